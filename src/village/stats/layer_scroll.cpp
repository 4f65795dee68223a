/*
 * Scrolls the layers of a scene vertically by moving each layer's camera, whose y is the scroll
 * offset itself. Drags and wheel steps both end in moveTo(), which keeps the offset within the
 * layer's bound. Only the active layer moves, and only once setBound() has given it a bound.
 */
#include "village/stats/layer_scroll.hpp"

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
    bounds_[layerId] = bound;
}

void LayerScroll::setActive(std::optional<std::string> layerId) {
    active_ = std::move(layerId);
    // A drag begun on the former layer must not carry its start offset over to the new one.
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

// With a bound of 300, 340 ends at 300 and -20 at 0; a negative bound would win over 0.
void LayerScroll::moveTo(double offset) {
    if (!active_) return;
    const auto limit = bound(*active_);
    auto camera = ScenesManager::getLayerCamera(sceneId_, *active_);
    if (!limit || !camera) return;
    // At least 0 first, then at most the bound.
    offset = std::min(std::max(offset, 0.0), *limit);
    camera->setLoc(camera->getLoc().x, offset);
}

void LayerScroll::onTouch(const TLEvent& event) {
    // Cleared before the pause check, so a new press never inherits the last drag's mark.
    if (event.phase == "began") dragged_ = false;
    if (session().gamePaused() || !active_) {
        // After a pause, moves are ignored until the next "began".
        dragStartY_.reset();
        return;
    }
    const double y = UIUtils::eventPosition(event, pointerLayerId_).y;
    if (event.phase == "began") {
        dragStartY_ = y;
        dragStartOffset_ = offset(*active_);
    } else if (event.phase == "moved" && dragStartY_) {
        if (std::abs(*dragStartY_ - y) > kTapSlop) dragged_ = true;
        // Measured from the drag's start, not the last event: start y 400, offset 50, pointer now
        // at 340 gives 110.
        moveTo(dragStartOffset_ + (*dragStartY_ - y));
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        dragStartY_.reset();
    }
}

void LayerScroll::onWheel(const TLEvent& event) {
    if (session().gamePaused() || !active_ || event.direction == 0) return;
    double step = event.direction < 0 ? kWheelStep : -kWheelStep;
    if (settingsGET(setting_keys::inverted_scroll) == 1) step = -step;
    moveTo(offset(*active_) + step);
}

}  // namespace cragholm
