#pragma once
// The base of the village's full screens whose pages scroll (the
// statistics screens and the achievements scene): an exclusive scene that
// catches every touch, reports itself to the analytics facade under its page
// name when it opens and closes, moves its active page with drags and the
// mouse wheel (by the shared scroll rules of LayerScroll), closes on back, and releases its display
// objects at once when it closes (then frees the textures nobody uses in
// low-memory mode), before its completion runs.
#include <memory>
#include <optional>
#include <string>

#include "tiralon/tl_button.hpp"
#include "ui/scenes/layer_scroll.hpp"
#include "ui/scenes/scene.hpp"

namespace cragholm {

class Hero;

class ScrollingScreen : public Scene {
  public:
    // `clearColor`: the ground drawn under a screen without a background
    // picture (none: the default).
    ScrollingScreen(const std::string& baseName, std::string pageName, std::shared_ptr<Hero> hero,
                    std::optional<Color> clearColor = std::nullopt);

  protected:
    // Reports the page opened; the scroller exists from here on.
    void startScreen();
    // The frame of a screen with one scrolling list: its layers (its own,
    // "list" and "HUD", drawn in that order), the background (left out in
    // low-memory mode), the header with the title on the HUD ("header",
    // "title") and the close button at the top right ("btnClose"), which
    // plays the click and closes the screen.
    std::shared_ptr<TLButton> buildListFrame(const std::string& title, double titleWidth,
                                             int level);
    // The touch and wheel listeners, once the pages are built.
    void listenForScrolling();
    LayerScroll& scroll() { return *scroll_; }
    const std::shared_ptr<Hero>& hero() const { return hero_; }

    // The listeners go, the scene unregisters and the page is reported
    // closed; false (nothing done) when it was closed already. The caller
    // then runs its completion.
    bool closeScreen();
    // Back closes the screen.
    virtual void close() = 0;
    KeyAnswer onBack() override {
        close();
        return KeyAnswer::handled;
    }
    void releaseObjects() override;

  private:
    const std::string pageName_;
    std::shared_ptr<Hero> hero_;
    std::optional<LayerScroll> scroll_;
    std::optional<int> touchListener_, wheelListener_;
};

}  // namespace cragholm
