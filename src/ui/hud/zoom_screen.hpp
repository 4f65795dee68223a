#pragma once
// The zoom-and-pan HUD: an overlay that magnifies the whole screen and lets
// the player drag the magnified picture around, whatever screen is showing.
// It works on the screen's one shared viewport, through which every layer
// is drawn, so it zooms and moves everything at once, its own buttons
// included.
//
// Closed, it is one small button in the top left corner; tapping it opens
// the HUD, which pauses the game and shows zoom-out, zoom-in and a button
// that resets the view or, when the view is not zoomed, closes the HUD.
// Closing gives the pause flag back the value it had when the HUD opened.
//
// It is made once at start-up (loadHUDZoomScreen), registered for good and
// off the screen; the setting "zoomscreen_hud" at 1 puts it on the screen.
//
//   auto hud = loadHUDZoomScreen();
//   if (settingsGET(setting_keys::zoomscreen_hud) == 1) hud->show();
#include <memory>
#include <optional>

#include "tiralon/tl_screen.hpp"
#include "ui/scenes/scene.hpp"
#include "world/session.hpp"

namespace cragholm {

class ZoomScreenHud final : public Scene {
  public:
    // Each zoom step changes the increment by this much; the view's scale
    // is its initial scale times (1 + increment).
    static constexpr double kZoomStep = 0.2;
    // The deepest zoom: 1 + increment never falls below 0.4 (2.5 times).
    static constexpr double kMinIncrement = -0.6;

    ZoomScreenHud();

    // With true (or nothing), puts the HUD on the HUD stack when it is not
    // there; with false, when it is there, takes it off and closes it.
    void show(std::optional<bool> on = std::nullopt);
    void hide() { show(false); }

    // On the HUD stack (closed or open).
    bool onScreen() const;
    // Open: the zoom buttons shown, the game paused.
    bool zoomOpen() const { return open_; }
    double increment() const { return increment_; }
    host::Point pan() const { return pan_; }

  protected:
    void build() override;

  private:
    // Opens or closes (forced: closes); the view is reset either way.
    void toggle(bool forceClose);
    void resetView();
    void zoom(double step);
    void placeButtons(host::Point pan);
    void onTouch(const TLEvent& event);
    std::shared_ptr<TLButton> makeButton(const std::string& name, const std::string& picture,
                                         bool withDisabled, double top, double left,
                                         std::function<void()> action);

    bool open_ = false;
    PauseToken pause_;  // held while the HUD is open
    double increment_ = 0;
    std::optional<double> placedIncrement_;  // at the last placement
    host::Point pan_{0, 0};
    host::Point drag_{0, 0};
    host::Point dragStart_{0, 0};
    TLScreen::ViewportSetting initial_;
    SceneParams scene_;
    host::Point corner_{0, 0};  // the buttons' corner: (left, top)
    std::optional<int> touchListener_;
};

// Builds the HUD closed and off the screen, and returns it.
std::shared_ptr<ZoomScreenHud> loadHUDZoomScreen();
// The HUD made at start-up, or null when there is none.
std::shared_ptr<ZoomScreenHud> zoomScreenHud();

}  // namespace cragholm
