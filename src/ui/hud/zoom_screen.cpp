/*
 * Magnifies and pans whatever is drawn through the shared viewport, and shifts its own buttons to
 * make up for it. The buttons and the touch listener drive it: toggle() flips between open and
 * closed, zoom() changes increment_, onTouch() turns a drag into an offset, and all three lead to
 * placeButtons(). Scale and offset are computed from initial_, so rounding does not build up in
 * the viewport. pan_ holds the finished drags, drag_ the one under way. build() must read initial_
 * and make the buttons before its closing toggle(true), which uses both.
 */
#include "ui/hud/zoom_screen.hpp"

#include <algorithm>

#include "core/sound.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kCornerGap = 5;  // the buttons' corner, from the scene's top left
constexpr double kOverlayWidth = 50;
constexpr double kZoomTop = 12;  // the zoom buttons, below the corner
constexpr double kZoomWidth = 74;
constexpr int kLevel = 10;
const char* const kFolder = "zoomscreen/";

Scene::Options hudOptions() {
    Scene::Options o;
    o.baseName = "ZoomLayer";
    o.hud = true;
    o.catchAllClicks = false;
    o.offScreen = true;
    return o;
}

// A borrowed pointer that the screen still owns, null without a screen or a viewport. Callers
// fetch it anew each time and check it.
host::Viewport* sharedViewport() {
    auto screen = TLScreen::current();
    return screen && screen->viewport ? screen->viewport.get() : nullptr;
}

}  // namespace

ZoomScreenHud::ZoomScreenHud() : Scene(hudOptions()) {}

void ZoomScreenHud::build() {
    if (auto screen = TLScreen::current()) initial_ = screen->viewport_info.init;
    scene_ = getSceneParams();
    corner_ = {scene_.left + kCornerGap, scene_.top + kCornerGap};
    addLayer("HUD");

    makeButton("btn_zoomON", "btn_zoom_overlay", false, corner_.y, corner_.x,
               [this] { toggle(false); });
    // Zooming out raises the increment and zooming in lowers it, because a smaller scale
    // magnifies: 0.4 gives 2.5 times.
    makeButton("btn_zoomOUT", "btn_zoomout", true, corner_.y + kZoomTop, corner_.x,
               [this] { zoom(kZoomStep); });
    makeButton("btn_zoomIN", "btn_zoomin", true, corner_.y + kZoomTop, corner_.x + kZoomWidth,
               [this] { zoom(-kZoomStep); });
    // Over the meeting edge of the two zoom buttons, above them.
    if (auto off = makeButton("btn_zoomOFF", "btn_zoom_overlay", false, corner_.y,
                              corner_.x + kOverlayWidth, [this] {
                                  // The exact test relies on zoom() and resetView() storing a true
                                  // 0. A view that is panned but not zoomed is put back too, since
                                  // toggle() ends in resetView().
                                  if (increment_ == 0)
                                      toggle(false);
                                  else
                                      resetView();
                              }))
        off->setLevel(kLevel + 1);

    touchListener_ = TLListeners.addEventListener(
        "touch", TLWrappedEventListener::Function(guarded([this](TLEvent& e) { onTouch(e); })));
    toggle(true);
}

std::shared_ptr<TLButton> ZoomScreenHud::makeButton(const std::string& name,
                                                    const std::string& picture, bool withDisabled,
                                                    double top, double left,
                                                    std::function<void()> action) {
    const std::string base = UIUtils::commonPath(kFolder + picture);
    TLButtonOptions o;
    o.layer = layerId("HUD");
    o.top = top;
    o.left = left;
    o.imageOver = base + "_h.png";
    if (withDisabled) o.imageDisabled = base + "_d.png";
    o.onTouchUp = guarded([action = std::move(action)] {
        playSoundFX("menu_click");
        action();
    });
    auto button = TLFactory::createButton(base + ".png", o);
    if (button) button->setLevel(kLevel);
    return keep(name, button);
}

bool ZoomScreenHud::onScreen() const {
    return ScenesManager::getScenePositionOnScreen(id(), true).has_value();
}

void ZoomScreenHud::show(std::optional<bool> on) {
    if (!isOpen()) return;
    if (on.value_or(true)) {
        if (!onScreen()) ScenesManager::pushSceneToScreen(id());
        return;
    }
    if (!onScreen()) return;
    ScenesManager::popSceneFromScreen(id());
    // Without this the pause would stay held and the view magnified, with no button left on the
    // screen to undo either.
    toggle(true);
}

void ZoomScreenHud::toggle(bool forceClose) {
    // With false the state is flipped, not set, so the same call both opens and closes. Comparing
    // with the old state keeps the pause balanced: a forced close of a closed HUD neither takes
    // nor releases it.
    const bool wasOpen = open_;
    open_ = forceClose ? false : !open_;
    // The HUD holds its own pause while it is open.
    if (open_ && !wasOpen)
        pause_ = session().takePause();
    else if (!open_ && wasOpen)
        pause_.release();
    for (const char* name : {"btn_zoomOFF", "btn_zoomOUT", "btn_zoomIN"})
        if (auto b = objectAs<TLButton>(name)) b->setVisible(open_);
    if (auto b = objectAs<TLButton>("btn_zoomON")) b->setVisible(!open_);
    if (open_)
        setRenderTable({"", "HUD"});
    else
        setRenderTable({"HUD"});
    resetView();
}

void ZoomScreenHud::resetView() {
    increment_ = 0;
    pan_ = {0, 0};
    // Cleared as well, so that a drag cut short by the reset is not added to pan_ when its touch
    // ends.
    drag_ = {0, 0};
    if (auto* v = sharedViewport()) {
        v->setScale(initial_.scale.x, initial_.scale.y);
        v->setOffset(initial_.offset.x, initial_.offset.y);
    }
    placeButtons(pan_);
}

void ZoomScreenHud::zoom(double step) {
    // From 0 the steps give -0.2, -0.4 and -0.6, where the clamp stops; at -0.4 the scale is 0.6
    // of the initial one.
    increment_ = std::clamp(increment_ + step, kMinIncrement, 0.0);
    // Steps of 0.2 added up drift; the floor and 0 must be met exactly.
    if (std::abs(increment_) < 1e-9) increment_ = 0;
    if (std::abs(increment_ - kMinIncrement) < 1e-9) increment_ = kMinIncrement;
    if (auto* v = sharedViewport())
        v->setScale(initial_.scale.x * (1 + increment_), initial_.scale.y * (1 + increment_));
    // The pan is unchanged, but the shift that counters it depends on the increment.
    placeButtons(pan_);
}

void ZoomScreenHud::placeButtons(host::Point pan) {
    // Empty before the first placement, so that call sets the state of both buttons. During a drag
    // the increment stays the same and this block is skipped.
    if (placedIncrement_ != increment_) {
        placedIncrement_ = increment_;
        if (auto out = objectAs<TLButton>("btn_zoomOUT")) {
            if (increment_ >= 0)
                out->disable();
            else
                out->enable();
        }
        if (auto in = objectAs<TLButton>("btn_zoomIN")) {
            if (increment_ <= kMinIncrement)
                in->disable();
            else
                in->enable();
        }
    }
    // Counter the view's movement, so that the buttons stay in the corner.
    const double sx = pan.x * (1 + increment_), sy = pan.y * (1 + increment_);
    // With a scene 1000 wide, a pan of 0.1 and an increment of -0.6, sx is 0.04 and the buttons
    // move by 20.
    const double dx = scene_.width * sx / 2, dy = scene_.height * sy / 2;
    const double top = corner_.y + dy, left = corner_.x + dx;
    if (auto b = objectAs<TLButton>("btn_zoomOFF"))
        b->setTopLeftLocation(top, left + kOverlayWidth);
    if (auto b = objectAs<TLButton>("btn_zoomOUT")) b->setTopLeftLocation(top + kZoomTop, left);
    if (auto b = objectAs<TLButton>("btn_zoomIN"))
        b->setTopLeftLocation(top + kZoomTop, left + kZoomWidth);
}

void ZoomScreenHud::onTouch(const TLEvent& e) {
    if (!open_) return;
    auto* v = sharedViewport();
    if (!v) return;
    // Fractions of the window, so that the moving view does not feed back
    // into the drag.
    const double w = v->rect().x1 - v->rect().x0, h = v->rect().y1 - v->rect().y0;
    if (w <= 0 || h <= 0) return;
    if (e.phase == "began") {
        dragStart_ = {e.x, e.y};
        drag_ = {0, 0};
    } else if (e.phase == "moved") {
        // At an increment of -0.6, a drag of 100 to the left in a window 1000 wide gives 0.1 * 1.6
        // = 0.16.
        drag_ = {(dragStart_.x - e.x) / w * (1 - increment_),
                 (dragStart_.y - e.y) / h * (1 - increment_)};
        v->setOffset(initial_.offset.x - (pan_.x + drag_.x),
                     initial_.offset.y + (pan_.y + drag_.y));
        placeButtons({pan_.x + drag_.x, pan_.y + drag_.y});
    } else if (e.phase == "ended") {
        // Until here pan_ has not changed: each move is measured from the drag's start and added
        // to the old pan, so moves do not add up twice.
        pan_ = {pan_.x + drag_.x, pan_.y + drag_.y};
        drag_ = {0, 0};
    }
}

std::shared_ptr<ZoomScreenHud> loadHUDZoomScreen() {
    return Scene::open<ZoomScreenHud>();
}

std::shared_ptr<ZoomScreenHud> zoomScreenHud() {
    // The cast gives null for scenes of other types, so the first owner that really is this HUD is
    // returned.
    for (const auto& [id, record] : ScenesManager::registry().scenes) {
        if (auto hud = std::dynamic_pointer_cast<ZoomScreenHud>(record.owner)) return hud;
    }
    return nullptr;
}

}  // namespace cragholm
