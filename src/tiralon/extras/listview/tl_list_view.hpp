#pragma once
// A vertical list of display objects, one per cell of fixed height, that
// the user scrolls by dragging. A release carries the list on with the last
// drag speed, slowed by a constant friction; the list may be pulled or
// flung `limit` units beyond its resting bounds and then springs back. A
// tap on a cell calls that element's onClick. It drives itself with a
// repeating tick and a global touch listener and tells its observers each
// phase ("step", "endedScroll", "beganTouch", "movedTouch", "endedTouch",
// "cancelledTouch").
//
// One list view is active at a time: the one initialised last. Only the
// active one acts on its ticks and touches; removing any list view leaves
// none active.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/lifetime.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

class TLTimer;
struct TLListElement;

// What an element's onClick receives besides the touch event.
struct TLListTap {
    std::shared_ptr<TLListElement> target;
};

// One row, supplied by the caller in display order.
struct TLListElement {
    std::shared_ptr<TLNode> object;
    double offsetX = 0, offsetY = 0;  // the object's offset within its cell
    std::function<void(const TLListTap&, TLEvent&)> onClick;
};

// Absent options take their defaults when the list view is initialised.
struct TLListOptions {
    std::optional<double> cellH, cellW;              // 50, 50
    std::optional<double> maxScrollingForceY;        // 30 units per tick
    std::optional<double> minY, maxY;                // 0, 100: the resting bounds of y
    std::optional<double> limit;                     // 100: how far past them it may go
    std::optional<double> touchStartX, touchStartY;  // 0, 0
    std::optional<double> touchW, touchH;            // the design size
    std::optional<double> timestep;                  // 1/60 s
    std::optional<bool> checkElements;               // false
    std::optional<double> topLimit, bottomLimit;     // -100, design height + 100
    // The last written position.
    double x = 0, y = 0;
};

class TLListView : public TLNode {
  public:
    using Observer = std::function<void(const std::string& phase)>;

    static std::shared_ptr<TLListView> create();
    ~TLListView() override;

    std::string getType() const override { return "TLListView"; }

    // Fills the absent options, becomes the active list view, lays the
    // elements out, registers the touch listener and starts the tick.
    void init();
    void organizeItems();

    // --- field rules: writes of x and y re-lay the elements out ---
    double x() override { return x_; }
    double y() override { return y_; }
    void assignX(double v) override { setX(v); }
    void assignY(double v) override { setY(v); }
    void assignVisible(bool v) override { setVisibility(v); }
    void setVisible(bool v) override { setVisibility(v); }
    void setAlpha(double a) override;
    void setX(double v);
    // With checkElements, only the elements whose new y lies strictly
    // inside (topLimit, bottomLimit) move.
    void setY(double v);
    void setVisibility(bool v);
    // A group may hold a list view: these do nothing.
    void setLevel(int) override {}
    void setParentGroup(const std::shared_ptr<TLGroup>&) override {}
    host::Prop* getProp() const override { return nullptr; }

    void registerFunction(Observer fn) { registeredFunctions.push_back(std::move(fn)); }

    // Positions count from 1. Without a position, or past the end, the
    // element is appended; below 1 it goes first.
    void insertElement(std::shared_ptr<TLListElement> element, std::optional<int> position = {});
    // Without a position, or past the end, the last element; nothing on an
    // empty list. removeObject also takes its object off the display.
    void removeElement(bool removeObject, std::optional<int> position = {});
    // Exchanges two records; the new order shows at the next write of y.
    void swapElements(int a, int b);

    std::shared_ptr<TLListElement> getElement(int i) const;
    int getSize() const { return static_cast<int>(elements.size()); }
    std::shared_ptr<TLListElement> getObjectByNumber(int i) const { return getElement(i); }
    std::optional<int> getNumberByObject(const std::shared_ptr<TLNode>& object) const;
    double getTotalHeight() const { return cellH() * getSize(); }

    // Scrolls 1 unit per tick until element i's cell is at the top of the
    // touch area.
    void goToElement(int i);
    // Puts element i's cell there at once.
    void jumpToElement(int i);

    // Stops the tick, unregisters the touch listener and removes every
    // element's object from the display. No list view is active afterwards.
    void remove() override;

    // --- the moving parts (public for the framework's tests) ---
    void step();
    void createTimer();
    void removeTimer();
    void touchEvent(TLEvent& event);
    void callRegisteredFunctions(const std::string& phase);
    bool tickRunning() const { return timer_ != nullptr; }
    bool isActive() const;
    static std::shared_ptr<TLListView> active();

    // Option values (the defaults until init has filled them).
    double cellH() const { return options.cellH.value_or(50); }
    double cellW() const { return options.cellW.value_or(50); }
    double maxScrollingForceY() const { return options.maxScrollingForceY.value_or(30); }
    double minY() const { return options.minY.value_or(0); }
    double maxY() const { return options.maxY.value_or(100); }
    double limit() const { return options.limit.value_or(100); }
    double touchStartX() const { return options.touchStartX.value_or(0); }
    double touchStartY() const { return options.touchStartY.value_or(0); }
    double touchW() const;
    double touchH() const;
    double timestep() const { return options.timestep.value_or(1.0 / 60.0); }
    bool checkElements() const { return options.checkElements.value_or(false); }
    double topLimit() const { return options.topLimit.value_or(-100); }
    double bottomLimit() const;

    // --- fields ---
    TLListOptions options;
    std::vector<std::shared_ptr<TLListElement>> elements;
    bool canScrollY = true;
    double deltay = 0;      // speed, units per tick
    double tmpY = 0;        // the pointer's last y
    double olddeltay = 0;   // the speed of the previous move
    double beganDelta = 0;  // the drag anchor: pointer y minus list y
    bool isTouching = false;
    bool isScrollingY = false;  // a fling faster than 1 unit per tick, not yet cleared
    bool isChooseDone = false;  // while true a release in the area is not handled
    bool scrolled = false;      // the current touch has moved
    bool needScroll = false;    // a spring-back is in progress
    bool isToScroll = false;    // a steady scroll is in progress
    double postogo = 0;         // its target y
    std::optional<int> touchListenerId;
    std::vector<Observer> registeredFunctions;

  private:
    TLListView() = default;
    bool inTouchArea(double px, double py) const;
    double targetOf(int i) const;
    void springBack();

    double x_ = 0, y_ = 0;
    bool removed_ = false;
    std::shared_ptr<TLTimer> timer_;
    host::Lifetime life_;
};

// What the factory's createList takes.
struct TLListParams {
    TLListOptions options;
    std::vector<std::shared_ptr<TLListElement>> elements;
    // All four given: centred in that box; else at (x, y).
    std::optional<double> left, top, width, height;
    double x = 0, y = 0;
    bool canScrollY = true;
};

}  // namespace cragholm
