#pragma once
// The base of every full screen whose pages scroll (the menus' pages on
// PageScene, the statistics screens, the achievements scene, the quest
// packages and the hero list): an exclusive scene that catches every touch,
// reports itself to the analytics facade under its page name when it opens
// and closes, moves its active page with drags and the mouse wheel (by the
// scroll rules of LayerScroll: a scroll stops where its content ends),
// closes on back, and releases its display objects when it closes.
//
//   class HeroListScene final : public ScrollingScreen {
//     public:
//       explicit HeroListScene(Done done)
//           : ScrollingScreen({"HeroList", "herolist", nullptr}), done_(std::move(done)) {}
//     protected:
//       void build() override {
//           startScreen();
//           buildListFrame({"Heroes", 300, 10, 15});
//           ... the rows on the layer layerId("list") ...
//           boundScrollToContent(layerId("list"));
//           scroll().setActive(layerId("list"));
//           listenForScrolling();
//       }
//       void close() override {
//           if (closeScreen() && done_) done_();
//       }
//   };
#include <functional>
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
    struct Screen {
        std::string baseName;        // the scene id's base
        std::string pageName;        // the analytics page
        std::shared_ptr<Hero> hero;  // reported with the page; none: no hero
        // The ground drawn under a screen without a background picture
        // (none: the default).
        std::optional<Color> clearColor = std::nullopt;
        // Closing releases the display objects at once (then frees the
        // textures nobody uses), before the completion runs; otherwise
        // 0.1 s later through the deferred clearing.
        bool releaseAtOnce = false;
    };
    explicit ScrollingScreen(Screen screen);

    // The close button's place in the frame: below the top, in from the
    // right edge.
    static constexpr double kCloseTop = 11, kCloseRight = 10;

    // The active page's vertical offset, 0 to its scroll limit (0 when no
    // page is active).
    double scrollOffset() const;
    double scrollLimit() const;

  protected:
    // Reports the page opened; the scroller exists from here on.
    void startScreen();
    // The frame of a screen with one scrolling list: its layers (its own,
    // "list" and "HUD", drawn in that order), the background (left out in
    // low-memory mode), the header with the title on the HUD ("header",
    // "title") and the close button ("btnClose", at closeButtonLeft()),
    // which plays the click and closes the screen.
    struct Frame {
        std::string title;
        double titleWidth = 380;
        int headerLevel = 10;
        int closeLevel = 15;
    };
    std::shared_ptr<TLButton> buildListFrame(const Frame& frame);
    // Where the frame's close button goes (the default: at the top right);
    // the header is kept by then.
    virtual double closeButtonLeft() const;
    // Bounds the page's scroll to what lies on it: at the limit its lowest
    // line or picture stops kContentEndMargin above the bottom of the
    // scene; a page that shows whole does not scroll. Called once the page
    // is built (and again when it changes).
    void boundScrollToContent(const std::string& layerId);
    static constexpr double kContentEndMargin = 20;
    // The handler of a button on a scrolling page: it answers a tap only,
    // never the release of a drag that ends over the button (nor one that
    // began on it), and nothing once the screen has closed.
    template <class F>
    TLButton::Callback onTap(F action) {
        return guarded([this, action = std::move(action)] {
            if (scroll_ && scroll_->dragged()) return;
            action();
        });
    }
    // The touch and wheel listeners, once the pages are built.
    void listenForScrolling();
    LayerScroll& scroll() { return *scroll_; }
    const std::shared_ptr<Hero>& hero() const { return hero_; }
    // The hero reported with the page (the default: the one given).
    virtual const Hero* reportedHero() const { return hero_.get(); }

    // Closes once: the listeners go, the scene unregisters, the page is
    // reported closed and `report` runs; then the objects are released.
    // False (nothing done) when it was closed already.
    bool closeScreen(const std::function<void()>& report = {});
    // What back and the close button do.
    virtual void close() = 0;
    KeyAnswer onBack() override {
        close();
        return KeyAnswer::handled;
    }
    void releaseObjects() override;

  private:
    const std::string pageName_;
    std::shared_ptr<Hero> hero_;
    const bool releaseAtOnce_;
    std::optional<LayerScroll> scroll_;
    std::optional<int> touchListener_, wheelListener_;
};

}  // namespace cragholm
