#pragma once
// The base of the menus' full screens (settings, credits, keyboard help,
// release notes and the like), a ScrollingScreen with its frame built
// before the page:
//   - its own layer, the base: the background "bg" (device-adapted, ".jpg"),
//     left out in low-memory mode;
//   - "<id>list": the page, which a drag or the mouse wheel scrolls up and
//     down between 0 and the page's scroll limit (LayerScroll's rules);
//   - "<id>HUD": the header with the screen's title and a close button.
// Nothing scrolls while the game is paused, or while the scene has frozen
// its scrolling (a screen opened from it is on top). Back closes it; Enter
// and keys do nothing. Opening and closing are reported to the analytics
// facade under the page's name, with the current hero; closing calls the
// completion callback once, then releases the objects 0.1 s later.
//
//   class HelpScene final : public PageScene {
//     public:
//       explicit HelpScene(Done done) : PageScene({"Help", "help", "Help"}, std::move(done)) {}
//     protected:
//       void layOut() override {
//           pageText("body", "Esc: back", {top() + 100, left(), 400, 40}, "content", 30);
//           scroll().setBound(listLayer(), 0);
//       }
//   };
#include <array>
#include <functional>
#include <string>

#include "tiralon/tl_text.hpp"
#include "ui/scenes/scrolling_screen.hpp"

namespace cragholm {

class PageScene : public ScrollingScreen {
  public:
    using Done = std::function<void()>;
    struct Page {
        std::string baseName;  // the scene id's base
        std::string pageName;  // the analytics page
        std::string title;     // the header's title
        double titleWidth = 380;
    };
    using RGB = std::array<int, 3>;
    static constexpr RGB kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0},
        kMagenta{255, 0, 255};
    PageScene(Page page, Done onSceneCompleted);

  protected:
    // Builds the frame, then calls layOut() and buildHud().
    void build() final;
    // The page's content, on the list layer, with its scroll limit.
    virtual void layOut() = 0;
    // More on the HUD layer, after the header (the default: nothing).
    virtual void buildHud() {}
    // Beside the header, or at the top right when the header spans the
    // scene.
    double closeButtonLeft() const override;
    const Hero* reportedHero() const override;
    // Closes once; the completion callback runs after the page is reported
    // closed.
    void close() override;

    // The visible scene rectangle.
    const SceneParams& sceneRect() const { return scene_; }
    std::string listLayer() const { return layerId("list"); }
    std::string hudLayer() const { return layerId("HUD"); }

    // A text on a layer of the scene ("list" unless told), its font size
    // lowered when the translation runs taller than its box.
    std::shared_ptr<TLText> pageText(const std::string& name, const std::string& text,
                                     const SceneParams& box, const std::string& fontRole,
                                     double size, TLJustify alignment = TLJustify::Left,
                                     TLJustify valignment = TLJustify::Left, RGB rgb = kWhite,
                                     const std::string& layerSuffix = "list");
    // A picture of the common resources centred across the scene.
    std::shared_ptr<TLObject> centredImage(const std::string& name, const std::string& file,
                                           double top, const std::string& layerSuffix = "list");

  private:
    const Page page_;
    Done done_;
    SceneParams scene_;
};

}  // namespace cragholm
