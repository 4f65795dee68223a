#pragma once
// The camera of the board layer and the keys of the dungeon scene. The
// camera's location is the world point at the top-left of the viewport and
// its scale the world units one viewport unit shows (larger: zoomed out);
// the scale stays between half and three times its initial value, and every
// change recentres the board on the hero.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "host/sdl/layer.hpp"
#include "tiralon/tl_event.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

class DungeonHud;

class CameraAndInput {
  public:
    static constexpr double kZoomStep = 0.25;
    static constexpr double kKeyPan = 128;
    // A move within this many units of the touch's start pans nothing; one
    // that jumps more than kJump left or up of the last point is dropped.
    static constexpr double kDeadZone = 10;
    static constexpr double kJump = 100;

    // The board layer's camera comes from the scene (`boardCamera`); the
    // keys press the HUD's buttons, and every zoom change updates its zoom
    // buttons.
    CameraAndInput(DungeonState& state, DungeonHooks& hooks, DungeonHud& hud);
    // Takes the camera's scale of the moment as the initial scale.
    void start();

    void centerCameraOnTilePosition(int row, int col);
    void centerCameraOnTile(TileRef ref);
    void centerCameraOnHero();
    // The resulting scale; 0 without a camera.
    double setCameraScl(double scl);
    double cameraZoom(double delta);
    // cameraZoom, then stores the scale in the setting `dungeon_zoom`.
    double userIncrementCameraZoom(double incValue);
    double minScale() const { return initialScale_ / 2; }
    double maxScale() const { return initialScale_ * 3; }
    double scale() const { return scale_; }

    // A touch of the board: a move beyond 10 units from its start pans the
    // camera from where it stood when the touch began. True for the release
    // of a touch that did not pan (a tap to dispatch).
    bool onTouchEvent(const TLEvent& event);

    // A wheel step: up zooms out by a step, down zooms in (the other way
    // round with `inverted_scroll`); nothing while paused, nor while taps are
    // disabled outside the combined screen.
    void onScrollEvent(const TLEvent& event);

    // A released key: the four panning keys move the camera; M and I press
    // the menu and inventory buttons; on the combined screen 1 to 5 pick
    // the inventory panel's tab. True when the key did something.
    bool onKey(int key);

    // After a step of the hero: when his tile comes within kFollowMargin of
    // an edge of the viewport (or lies outside it), the camera moves just
    // enough to bring it back inside; nothing while a drag pans.
    void keepHeroInView();
    static constexpr double kFollowMargin = 192;

    // Viewport size used for centring, in design units.
    double viewportWidth = 0, viewportHeight = 0;

  private:
    double applyLimits(host::Camera& camera, double scale);
    bool panByKey(int key);
    std::shared_ptr<host::Camera> boardCamera() const;

    DungeonState& state_;
    DungeonHooks& hooks_;
    DungeonHud& hud_;
    double initialScale_ = 1;
    double scale_ = 1;
    // The drag: where it began, the last accepted point, the camera there.
    std::optional<host::Point> dragStart_, dragLast_, cameraStart_;
    std::optional<int> panningId_;
    bool onButton_ = false;
};

}  // namespace cragholm
