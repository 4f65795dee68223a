#pragma once
// The scroll rules of every scrolling screen: a drag moves the camera of the
// active layer up and down (its offset at the touch's start plus the
// pointer's travel upwards), and each mouse-wheel notch moves it 50 units (a
// notch down shows more of the page below; the other way round when the
// setting `inverted_scroll` is 1). The offset stays between 0 and the
// layer's bound, so a scroll stops where its content ends: a bound below 0
// (content shorter than the screen) counts as 0. A layer without a bound,
// or no active layer, does not scroll; nothing scrolls while the game is
// paused or while the scroller is frozen (a screen opened over its own).
#include <map>
#include <optional>
#include <string>

#include "tiralon/tl_event.hpp"

namespace cragholm {

class LayerScroll {
  public:
    static constexpr double kWheelStep = 50;

    // The layers of the scene `sceneId`; pointer positions are read in the
    // design units of the layer `pointerLayerId` (one that never moves).
    LayerScroll(std::string sceneId, std::string pointerLayerId);

    // The layer's scroll limit; an offset already past it moves back to it.
    void setBound(const std::string& layerId, double bound);
    // The layer that scrolls; none: nothing does.
    void setActive(std::optional<std::string> layerId);
    const std::optional<std::string>& active() const { return active_; }
    // While frozen, neither drag nor wheel moves the page.
    void freeze(bool frozen);
    // The layer's vertical camera offset (0 when it is not registered).
    double offset(const std::string& layerId) const;
    std::optional<double> bound(const std::string& layerId) const;
    // Moves the active layer to `offset`, kept between 0 and its bound.
    void scrollTo(double offset);

    // Whether the latest touch travelled further than a tap may (kTapSlop
    // units up or down from where it began), so that a release ending a
    // drag selects nothing, also while nothing scrolls (paused, frozen, no
    // active layer); kept from the move until the next touch begins.
    bool dragged() const { return dragged_; }
    static constexpr double kTapSlop = 30;

    void onTouch(const TLEvent& event);
    void onWheel(const TLEvent& event);

  private:
    void moveTo(const std::string& layerId, double offset);
    bool canScroll() const;

    std::string sceneId_, pointerLayerId_;
    std::map<std::string, double> bounds_;
    std::optional<std::string> active_;
    bool frozen_ = false;
    std::optional<double> touchStartY_;  // where the latest touch began
    std::optional<double> dragStartY_;   // and where its scrolling did
    double dragStartOffset_ = 0;
    bool dragged_ = false;
};

}  // namespace cragholm
