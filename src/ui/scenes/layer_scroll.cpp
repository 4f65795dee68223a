/*
 * Turns touch and wheel events into camera movement for one active layer of a scene. The offset
 * itself lives in the layer's camera, while this class holds the bounds, the active layer and the
 * state of the touch. Drag and wheel both pass canScroll and end in moveTo, which clamps.
 */
#include "ui/scenes/layer_scroll.hpp"

#include <algorithm>
#include <cmath>

#include "core/settings.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

LayerScroll::LayerScroll(std::string sceneId, std::string pointerLayerId)
    : sceneId_(std::move(sceneId)), pointerLayerId_(std::move(pointerLayerId)) {}

void LayerScroll::setBound(const std::string& layerId, double bound) {
    bounds_[layerId] = std::max(0.0, bound);
    // The bound is stored first because moveTo clamps to it: an offset of 300 under a new bound of
    // 120 becomes 120.
    if (offset(layerId) > bounds_[layerId]) moveTo(layerId, offset(layerId));
}

void LayerScroll::setActive(std::optional<std::string> layerId) {
    active_ = std::move(layerId);
    // A drag begun on the former layer must not move the new one; dragging resumes with the next
    // touch.
    dragStartY_.reset();
}

void LayerScroll::freeze(bool frozen) {
    frozen_ = frozen;
    dragStartY_.reset();
}

double LayerScroll::offset(const std::string& layerId) const {
    auto camera = ScenesManager::getLayerCamera(sceneId_, layerId);
    return camera ? camera->getLoc().y : 0;
}

std::optional<double> LayerScroll::bound(const std::string& layerId) const {
    auto it = bounds_.find(layerId);
    if (it == bounds_.end()) return std::nullopt;
    return it->second;
}

void LayerScroll::scrollTo(double offset) {
    if (active_) moveTo(*active_, offset);
}

void LayerScroll::moveTo(const std::string& layerId, double offset) {
    const auto limit = bound(layerId);
    auto camera = ScenesManager::getLayerCamera(sceneId_, layerId);
    if (!limit || !camera) return;
    // setBound stores no limit below 0, which keeps clamp's range valid.
    camera->setLoc(camera->getLoc().x, std::clamp(offset, 0.0, *limit));
}

bool LayerScroll::canScroll() const {
    return active_ && !frozen_ && !session().gamePaused();
}

void LayerScroll::onTouch(const TLEvent& event) {
    const double y = UIUtils::eventPosition(event, pointerLayerId_).y;
    // A drag is told from a tap whether or not the page may move.
    if (event.phase == "began") {
        touchStartY_ = y;
        dragged_ = false;
    } else if (event.phase == "moved" && touchStartY_ && std::abs(*touchStartY_ - y) > kTapSlop) {
        dragged_ = true;
    }
    if (!canScroll()) {
        // After a pause or freeze in mid-drag, the same touch does not pick the scrolling up
        // again.
        dragStartY_.reset();
        return;
    }
    if (event.phase == "began") {
        dragStartY_ = y;
        dragStartOffset_ = offset(*active_);
    } else if (event.phase == "moved" && dragStartY_) {
        // Reckoned from the drag's start: offset 100 and a pointer going from 400 to 350 give 150.
        scrollTo(dragStartOffset_ + (*dragStartY_ - y));
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        dragStartY_.reset();
    }
}

void LayerScroll::onWheel(const TLEvent& event) {
    if (!canScroll() || event.direction == 0) return;
    double step = event.direction < 0 ? kWheelStep : -kWheelStep;
    if (settingsGET(setting_keys::inverted_scroll) == 1) step = -step;
    scrollTo(offset(*active_) + step);
}

}  // namespace cragholm
