/*
 * Moves and scales the board camera in answer to touches, the wheel, keys and the hero's steps.
 * The camera is fetched through the hook on each use and may be absent, in which case the calls do
 * nothing. Zoom requests all pass through applyLimits, which keeps `scale_`, the camera, the zoom
 * buttons and the centring in step. A drag lives in a few optionals that are filled when a touch
 * begins, used while it moves and cleared when it ends. Distances in viewport units are multiplied
 * by `scale_` to become world units.
 */
#include "dungeon/camera_and_input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "dungeon/hud/dungeon_hud.hpp"
#include "host/sdl/input_devices.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
// Only the number 1 inverts; a missing or non-numeric setting gives 1. The sign is read on each
// call, so a changed setting takes effect at once, and it turns the panning keys as well as the
// wheel.
double scrollSign() {
    const Json v = settingsGET(setting_keys::inverted_scroll);
    return v.is_number() && v.get<double>() == 1 ? -1 : 1;
}
}  // namespace

CameraAndInput::CameraAndInput(DungeonState& state, DungeonHooks& hooks, DungeonHud& hud)
    : state_(state), hooks_(hooks), hud_(hud) {}

std::shared_ptr<host::Camera> CameraAndInput::boardCamera() const {
    return hooks_.boardCamera ? hooks_.boardCamera() : nullptr;
}

void CameraAndInput::start() {
    // A new camera shows one world unit per viewport unit.
    initialScale_ = scale_ = 1;
    if (auto camera = boardCamera()) camera->setScl(scale_, scale_);
}

void CameraAndInput::centerCameraOnTilePosition(int row, int col) {
    auto camera = boardCamera();
    if (!camera) return;
    const TopLeft p = tilePositionToTopLeft(row, col);
    const double scale = scale_;
    // Half the viewport is turned into world units before it is subtracted. With a viewport 1000
    // wide at scale 2 and a tile centre at 1500, the camera's left goes to 1500 - 500 * 2 = 500.
    camera->setLoc(p.left + UIUtils::tileSizeDiv2 - viewportWidth / 2 * scale,
                   p.top + UIUtils::tileSizeDiv2 - viewportHeight / 2 * scale);
}

void CameraAndInput::centerCameraOnTile(TileRef ref) {
    const DungeonBoard* board = state_.dungeon.board();
    if (!board) return;
    if (const DungeonBoardTile* tile = board->resolve(ref))
        centerCameraOnTilePosition(tile->row, tile->col);
}

void CameraAndInput::centerCameraOnHero() {
    if (state_.hero.tile_id) centerCameraOnTile(*state_.hero.tile_id);
}

// `scale_` has to be stored before centring, since centerCameraOnTilePosition reads it. Going from
// 2.9 up by 0.25 asks for 3.15 and gives 3 when the initial scale is 1; the buttons are then told
// that only the lower side has room left.
double CameraAndInput::applyLimits(host::Camera& camera, double scale) {
    if (scale >= maxScale()) scale = maxScale();
    if (scale <= minScale()) scale = minScale();
    scale_ = scale;
    camera.setScl(scale, scale);
    hud_.updateZoomButtons(scale > minScale(), scale < maxScale());
    centerCameraOnHero();
    return scale;
}

double CameraAndInput::setCameraScl(double scl) {
    auto camera = boardCamera();
    return camera ? applyLimits(*camera, scl) : 0;
}

double CameraAndInput::cameraZoom(double delta) {
    auto camera = boardCamera();
    return camera ? applyLimits(*camera, scale_ + delta) : 0;
}

double CameraAndInput::userIncrementCameraZoom(double incValue) {
    const double scale = cameraZoom(incValue);
    // The value stored is the one after the limits, not the one asked for.
    settingsSET(setting_keys::dungeon_zoom, scale);
    return scale;
}

bool CameraAndInput::onTouchEvent(const TLEvent& event) {
    // Outside the combined screen, disabled touches stop here. On the combined screen they may
    // still pan, but the release below then returns false, so no tap is dispatched.
    if (state_.disableTouchEvent && !config().combinedDungeonScreen) return false;
    auto camera = boardCamera();
    if (!camera) return false;
    const bool paused = session().gamePaused();
    // On Windows the right button pans and the left one only taps.
    const bool pans = !config().isWindows || event.extraEventType == "mouse_right";
    if (event.phase == "began") {
        if (!pans) return false;
        dragStart_ = dragLast_ = host::Point{event.x, event.y};
        panningId_.reset();
        onButton_ = event.target_button;
        // A touch that begins during a pause records no camera position, and moves without one are
        // ignored, so it cannot start panning once the pause ends.
        if (!paused) cameraStart_ = camera->getLoc();
        return false;
    }
    if (event.phase == "moved") {
        if (!pans || paused || onButton_ || !dragStart_ || !cameraStart_) return false;
        panningId_ = event.id;
        // Start minus current point, so the board follows the finger: a drag 50 to the left at
        // scale 2 moves the camera 100 world units right. It is measured from the start each time,
        // so steps do not accumulate errors.
        const double dx = dragStart_->x - event.x, dy = dragStart_->y - event.y;
        const bool deadZone = std::abs(dx) <= kDeadZone && std::abs(dy) <= kDeadZone;
        const bool jump = dragLast_ && ((dragLast_->x > 0 && event.x < dragLast_->x - kJump) ||
                                        (dragLast_->y > 0 && event.y < dragLast_->y - kJump));
        // Dropping the panning id also decides the release: a finger that comes back within 10
        // units of its start ends as a tap. For a jump, a last x of 500 followed by 390 is
        // ignored, and `dragLast_` keeps 500 for the next comparison.
        if (deadZone || jump) {
            panningId_.reset();
            return false;
        }
        dragLast_ = host::Point{event.x, event.y};
        camera->setLoc(cameraStart_->x + dx * scale_, cameraStart_->y + dy * scale_);
        return false;
    }
    if (event.phase == "ended") {
        // Has to be read before the resets below clear `panningId_`.
        const bool panned = panningId_ && *panningId_ == event.id;
        onButton_ = false;
        dragStart_.reset();
        dragLast_.reset();
        cameraStart_.reset();
        panningId_.reset();
        return !panned && !state_.disableTouchEvent;
    }
    return false;
}

void CameraAndInput::onScrollEvent(const TLEvent& event) {
    if (session().gamePaused()) return;
    if (state_.disableTouchEvent && !config().combinedDungeonScreen) return;
    userIncrementCameraZoom((event.direction > 0 ? kZoomStep : -kZoomStep) * scrollSign());
}

bool CameraAndInput::onKey(int key) {
    // The arrow codes 17 to 20 lie below the printable range, so they are sorted out before the
    // letters and digits.
    if (key < 32 || key > 127) return panByKey(key);
    switch (key) {
        case 'M':
        case 'm':
            hud_.press("btnMenu");
            return true;
        case 'I':
        case 'i':
            if (config().combinedDungeonScreen) return false;
            hud_.press("btnInventory");
            return true;
        default:
            break;
    }
    static const char* const tabs[] = {"potions", "spells", "weapons", "articles", "armors"};
    if (key >= '1' && key <= '5' && config().combinedDungeonScreen) {
        // The digit is the index plus one: '1' picks "potions" and '5' picks "armors".
        hud_.selectInventoryTab(tabs[key - '1']);
        return true;
    }
    return false;
}

bool CameraAndInput::panByKey(int key) {
    auto camera = boardCamera();
    if (!camera) return false;
    // Scaling the step keeps the shift on screen the same at every zoom: 128 viewport units are
    // 256 world units at scale 2.
    const double step = kKeyPan * scale_ * scrollSign();
    const auto loc = camera->getLoc();
    // The codes of the arrows: the view looks the way the arrow points.
    switch (key) {
        case host::keys::Down:  // 17
            camera->setLoc(loc.x, loc.y + step);
            return true;
        case host::keys::Up:  // 18
            camera->setLoc(loc.x, loc.y - step);
            return true;
        case host::keys::Right:  // 19
            camera->setLoc(loc.x + step, loc.y);
            return true;
        case host::keys::Left:  // 20
            camera->setLoc(loc.x - step, loc.y);
            return true;
        default:
            return false;
    }
}

void CameraAndInput::keepHeroInView() {
    if (panningId_ || !state_.hero.tile_id) return;
    auto camera = boardCamera();
    const DungeonBoard* board = state_.dungeon.board();
    if (!camera || !board || !(scale_ > 0)) return;
    const DungeonBoardTile* tile = board->resolve(*state_.hero.tile_id);
    if (!tile) return;
    const TopLeft p = tilePositionToTopLeft(tile->row, tile->col);
    // Where the tile's top-left lies in the viewport, moved the least that
    // keeps the whole tile kFollowMargin inside every edge (centred when the
    // viewport is too small for that).
    const double side = UIUtils::tileSize / scale_;
    // For an extent of 1000 and a side of 256 the allowed range is 192 to 552, so a tile at 700 is
    // placed at 552 and the camera moves by 148 viewport units. For an extent of 600 the upper
    // bound falls to 152, below 192, and the tile is centred at 172.
    auto place = [side](double at, double extent) {
        const double low = kFollowMargin, high = extent - kFollowMargin - side;
        if (high < low) return (extent - side) / 2;
        return std::clamp(at, low, high);
    };
    const auto loc = camera->getLoc();
    const double x = place((p.left - loc.x) / scale_, viewportWidth);
    const double y = place((p.top - loc.y) / scale_, viewportHeight);
    // Turns the viewport position back into a camera location; a tile already within the range
    // leaves the camera where it was.
    camera->setLoc(p.left - x * scale_, p.top - y * scale_);
}

}  // namespace cragholm
