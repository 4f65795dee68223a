#pragma once
// The camera of the board layer and the keys of the dungeon scene. The
// camera's location is the world point at the top-left of the viewport and
// its scale the world units one viewport unit shows (larger: zoomed out);
// the scale stays between half and three times its initial value, and every
// change recentres the board on the hero.
#include <functional>
#include <memory>
#include <string>

#include "dungeon/dungeon_state.hpp"
#include "host/sdl/layer.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

class CameraAndInput {
  public:
    static constexpr double kZoomStep = 0.25;
    static constexpr double kKeyPan = 128;

    // `camera` gives the board layer's camera (null once the scene closed).
    CameraAndInput(DungeonState& state, std::function<std::shared_ptr<host::Camera>()> camera);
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

    // A released key: the four panning keys move the camera.
    bool onKey(int key);

    // Viewport size used for centring, in design units.
    double viewportWidth = 0, viewportHeight = 0;

  private:
    double applyLimits(host::Camera& camera, double scale);
    DungeonState& state_;
    std::function<std::shared_ptr<host::Camera>()> camera_;
    double initialScale_ = 1;
    double scale_ = 1;
};

}  // namespace cragholm
