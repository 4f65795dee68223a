/*
 * Moves a column of objects by changing one position, y_, from which the place of each row is
 * worked out. A drag writes y_ and leaves its last distance in deltay; after the release the tick
 * in step() uses deltay up as speed, springs y_ back towards its bounds or creeps towards postogo.
 * The tick is taken away when the list comes to rest, and a release or goToElement() starts it
 * again. Observers run in the middle of this work and may remove the list, so removed_ is tested
 * again before going on.
 */
#include "tiralon/extras/listview/tl_list_view.hpp"

#include <algorithm>
#include <cmath>

#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_thread.hpp"

namespace cragholm {

namespace {
// Weak, so being the active list view does not keep it alive.
std::weak_ptr<TLListView>& activeSlot() {
    static std::weak_ptr<TLListView> slot;
    return slot;
}

// Speed lost per tick: a fling at 10 units per tick comes to rest after about 50 ticks if no bound
// stops it first.
constexpr double kFriction = 0.2;
// Half of kFriction, so a speed above 0.1 that drops by 0.2 per tick lands in the rest band
// instead of jumping over it.
constexpr double kRestSpeed = 0.1;
constexpr double kFlingSpeed = 1;
constexpr double kSpringDivisor = 20;
// The spring ends once its step is smaller than this, which means less than 2 units (0.1 * 20)
// were left before that step.
constexpr double kSpringStop = 0.1;
}  // namespace

std::shared_ptr<TLListView> TLListView::create() {
    return std::shared_ptr<TLListView>(new TLListView());
}

TLListView::~TLListView() {
    // The tick carries our lifetime and stops with it; the touch listener
    // holds only a weak reference.
    life_.end();
}

std::shared_ptr<TLListView> TLListView::active() {
    return activeSlot().lock();
}

bool TLListView::isActive() const {
    return !removed_ && active().get() == this;
}

double TLListView::touchW() const {
    return options.touchW.value_or(TLFactory::width);
}
double TLListView::touchH() const {
    return options.touchH.value_or(TLFactory::height);
}
double TLListView::bottomLimit() const {
    return options.bottomLimit.value_or(TLFactory::height + 100);
}

// Each accessor gives the option or its default, so writing the result back fixes the defaults
// here; a second init() keeps the values of the first.
void TLListView::init() {
    options.cellH = cellH();
    options.cellW = cellW();
    options.maxScrollingForceY = maxScrollingForceY();
    options.minY = minY();
    options.maxY = maxY();
    options.limit = limit();
    options.touchStartX = touchStartX();
    options.touchStartY = touchStartY();
    options.touchW = touchW();
    options.touchH = touchH();
    options.timestep = timestep();
    options.checkElements = checkElements();
    options.topLimit = topLimit();
    options.bottomLimit = bottomLimit();

    removed_ = false;
    activeSlot() = std::static_pointer_cast<TLListView>(shared_from_this());
    organizeItems();
    // A second init() keeps the listener it has, so a touch is not handled twice. The callback's
    // weak reference lets the list view die while still registered.
    if (!touchListenerId) {
        std::weak_ptr<TLListView> weak = std::static_pointer_cast<TLListView>(shared_from_this());
        touchListenerId = TLListeners.addEventListener("touch", [weak](TLEvent& e) {
            if (auto self = weak.lock()) self->touchEvent(e);
        });
    }
    // Works after an earlier remove() only because removed_ was cleared above.
    createTimer();
    isToScroll = false;
    postogo = 0;
    // Observers registered before init() are dropped here, so register them afterwards.
    registeredFunctions.clear();
    scrolled = false;
    needScroll = false;
}

void TLListView::organizeItems() {
    options.x = x_;
    options.y = y_;
    // Row i, from 0, sits at y_ + i * cellH: with y_ 100 and cells of 50 the third row is at 200
    // plus its offset. An empty row still takes up its cell, and checkElements does not apply
    // here.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        if (!e || !e->object) continue;
        e->object->assignX(x_ + e->offsetX);
        e->object->assignY(y_ + static_cast<double>(i) * cellH() + e->offsetY);
    }
}

void TLListView::setX(double v) {
    x_ = v;
    options.x = v;
    for (const auto& e : elements) {
        if (e && e->object) e->object->assignX(v + e->offsetX);
    }
}

void TLListView::setY(double v) {
    y_ = v;
    options.y = v;
    const bool check = checkElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        if (!e || !e->object) continue;
        const double ny = v + static_cast<double>(i) * cellH() + e->offsetY;
        // A row left out here keeps the y it was last given.
        if (check && !(ny > topLimit() && ny < bottomLimit())) continue;
        e->object->assignY(ny);
    }
}

void TLListView::setAlpha(double a) {
    for (const auto& e : elements) {
        if (e && e->object) e->object->setAlpha(a);
    }
}

void TLListView::setVisibility(bool v) {
    for (const auto& e : elements) {
        if (e && e->object) e->object->assignVisible(v);
    }
}

void TLListView::insertElement(std::shared_ptr<TLListElement> element,
                               std::optional<int> position) {
    if (!element) return;
    const int size = getSize();
    // With three rows, position 3 puts the element before the last one and position 4 appends it.
    if (!position || *position > size) {
        elements.push_back(std::move(element));
    } else {
        const int at = std::max(*position, 1);
        elements.insert(elements.begin() + (at - 1), std::move(element));
    }
    organizeItems();
}

void TLListView::removeElement(bool removeObject, std::optional<int> position) {
    if (elements.empty()) return;
    const int size = getSize();
    int at = size;
    if (position && *position <= size) at = std::max(*position, 1);
    // Keeps the element alive past the erase, so its object can still be taken off the display.
    auto gone = elements[static_cast<std::size_t>(at - 1)];
    elements.erase(elements.begin() + (at - 1));
    if (removeObject && gone && gone->object) gone->object->remove();
    organizeItems();
}

void TLListView::swapElements(int a, int b) {
    const int size = getSize();
    if (a < 1 || b < 1 || a > size || b > size) return;
    std::swap(elements[static_cast<std::size_t>(a - 1)], elements[static_cast<std::size_t>(b - 1)]);
}

std::shared_ptr<TLListElement> TLListView::getElement(int i) const {
    if (i < 1 || i > getSize()) return nullptr;
    return elements[static_cast<std::size_t>(i - 1)];
}

std::optional<int> TLListView::getNumberByObject(const std::shared_ptr<TLNode>& object) const {
    // An object held by several rows gives the last of their positions.
    std::optional<int> found;
    for (int i = 1; i <= getSize(); ++i) {
        const auto& e = elements[static_cast<std::size_t>(i - 1)];
        if (object && e && e->object == object) found = i;
    }
    return found;
}

// Solves touchStartY = y + (i - 1) * cellH for y: with cells of 50 and a touch area starting at 0,
// element 3 gives -100.
double TLListView::targetOf(int i) const {
    return -i * cellH() + touchStartY() + cellH();
}

void TLListView::goToElement(int i) {
    isToScroll = true;
    postogo = targetOf(i);
    createTimer();
}

void TLListView::jumpToElement(int i) {
    setY(targetOf(i));
    // A tick left running would carry the list on from its new place.
    removeTimer();
}

void TLListView::remove() {
    // Comes before removed_ is set, so observers still hear "endedScroll" if a tick was running;
    // once the flag is set they are told nothing.
    removeTimer();
    if (touchListenerId) TLListeners.removeEventListener("touch", touchListenerId);
    touchListenerId.reset();
    const auto all = elements;
    for (const auto& e : all) {
        if (e && e->object) e->object->remove();
    }
    removed_ = true;
    activeSlot().reset();
}

void TLListView::createTimer() {
    // Keeps to one tick at a time, and stops code still running after a remove() from starting
    // another.
    if (timer_ || removed_) return;
    std::weak_ptr<TLListView> weak = std::static_pointer_cast<TLListView>(shared_from_this());
    timer_ = TLMainThread::addTimedAction(
        timestep(),
        [weak] {
            if (auto self = weak.lock()) self->step();
        },
        std::nullopt, life_.token());
}

void TLListView::removeTimer() {
    if (!timer_) return;
    // timer_ is emptied before the observers are called, so one of them can start a new tick, for
    // instance through goToElement().
    auto t = std::move(timer_);
    timer_.reset();
    TLMainThread::removeAction(t);
    callRegisteredFunctions("endedScroll");
}

void TLListView::callRegisteredFunctions(const std::string& phase) {
    // An observer may remove the list view or register another one.
    const auto observers = registeredFunctions;
    for (const auto& fn : observers) {
        if (removed_) return;
        if (fn) fn(phase);
    }
}

bool TLListView::inTouchArea(double px, double py) const {
    return touchStartX() < px && px < touchStartX() + touchW() && touchStartY() < py &&
           py < touchStartY() + touchH();
}

void TLListView::step() {
    if (!isActive() || elements.empty() || !canScrollY) return;
    // An observer may drop the last outside reference; this one keeps the object alive until the
    // method returns.
    auto keep = shared_from_this();
    callRegisteredFunctions("step");
    if (removed_) return;

    if (deltay > 0) {
        deltay -= kFriction;
    } else if (deltay < 0) {
        deltay += kFriction;
    }
    // Caps what a drag leaves behind: a last move of 80 units goes on at 30 per tick by default.
    deltay = std::clamp(deltay, -maxScrollingForceY(), maxScrollingForceY());

    if (deltay >= -kRestSpeed && deltay <= kRestSpeed) {
        deltay = 0;
        // At rest the tick is still needed while the list lies outside its bounds or a steady
        // scroll is under way.
        const bool springDue = !isTouching && (y_ > maxY() || y_ < minY());
        if (!needScroll && !springDue && !isToScroll) removeTimer();
        if (removed_) return;
    }

    // Each direction tests only its own end, so a list at one end can still move back. A speed of
    // 0 takes the second branch and writes the same y again, which also shows an order changed by
    // swapElements().
    if (deltay > 0) {
        if (y_ < maxY() + limit()) setY(y_ + deltay);
    } else if (y_ > minY() - limit()) {
        setY(y_ + deltay);
    }

    // Marks a fling, so that touchEvent() treats the next release as its end and not as a tap.
    if (deltay > kFlingSpeed || deltay < -kFlingSpeed) isScrollingY = true;

    if (!isTouching) springBack();
    if (removed_) return;

    if (isToScroll) {
        if (y_ > postogo) setY(y_ - 1);
        if (y_ <= postogo) setY(y_ + 1);
        // The last stretch is one jump, so fractional targets are met exactly: from 93 towards
        // 90.5 the list steps to 92, then is set to 90.5.
        if (std::abs(y_ - postogo) < 2) {
            setY(postogo);
            isToScroll = false;
            removeTimer();
        }
    }
}

void TLListView::springBack() {
    double stepSize = 0;
    if (y_ > maxY()) {
        // Drops the rest of the fling, so that only the spring moves the list: 40 units past maxY
        // it goes back 2, then 1.9, and so on.
        deltay = 0;
        stepSize = (y_ - maxY()) / kSpringDivisor;
        setY(y_ - stepSize);
    } else if (y_ < minY()) {
        deltay = 0;
        stepSize = (minY() - y_) / kSpringDivisor;
        setY(y_ + stepSize);
    } else {
        return;
    }
    needScroll = true;
    if (stepSize < kSpringStop) {
        removeTimer();
        needScroll = false;
    }
}

void TLListView::touchEvent(TLEvent& event) {
    // Only the active list view acts; handing the touches (and ticks) of the
    // others to it as well would handle each of them more than once.
    if (!isActive()) return;
    const std::string& phase = event.phase;
    if (phase != "began" && phase != "moved" && phase != "ended") return;
    auto keep = shared_from_this();

    if (canScrollY && inTouchArea(event.x, event.y)) {
        if (phase == "began") {
            tmpY = event.y;
            isTouching = true;
            callRegisteredFunctions("beganTouch");
            if (removed_) return;
            beganDelta = event.y - y_;
            olddeltay = 0;
            // A spring-back keeps its tick during the touch; otherwise the list moves only with
            // the pointer until the release.
            if (!needScroll) removeTimer();
            if (removed_) return;
            deltay = 0;
        } else if (phase == "moved") {
            deltay = event.y - tmpY;
            tmpY = event.y;
            callRegisteredFunctions("movedTouch");
            if (removed_) return;
            scrolled = true;
            if (deltay > 0 && y_ < maxY() + limit()) {
                // The first move and each turn only take a new anchor. With y_ 20 and a touch at
                // 300, a move to 310 sets the anchor to 290 and one to 325 puts the list at 35.
                // After a pull past the limit, turning back therefore moves the list without first
                // making up the extra distance.
                if (olddeltay > 0) {
                    setY(event.y - beganDelta);
                } else {
                    beganDelta = event.y - y_;
                }
            } else if (deltay < 0 && y_ > minY() - limit()) {
                if (olddeltay < 0) {
                    setY(event.y - beganDelta);
                } else {
                    beganDelta = event.y - y_;
                }
            }
            olddeltay = deltay;
        } else if (!isScrollingY && !isChooseDone) {
            if (!scrolled) {
                // A copy, since onClick may insert or remove rows.
                const auto rows = elements;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const auto& e = rows[i];
                    if (!e || !e->onClick) continue;
                    // The cell is tested, not the object, so offsets do not count: with y_ 100 and
                    // cells of 50, a tap at 170 hits the second row. A tap exactly on a border
                    // hits none.
                    const double top = y_ + static_cast<double>(i) * cellH();
                    if (x_ < event.x && event.x < x_ + cellW() && top < event.y &&
                        event.y < top + cellH()) {
                        e->onClick(TLListTap{e}, event);
                        if (removed_) return;
                    }
                }
            }
            callRegisteredFunctions("endedTouch");
            if (removed_) return;
            isTouching = false;
            scrolled = false;
            // deltay still holds the last drag distance, which the new tick turns into a fling.
            createTimer();
        }
    }

    // Handles a release wherever it happens, even outside the touch area. A touch that stops a
    // fast fling ends here too, so it clicks no row.
    if (phase == "ended" && isScrollingY) {
        isScrollingY = false;
        isTouching = false;
        callRegisteredFunctions("cancelledTouch");
        if (removed_) return;
        scrolled = false;
        createTimer();
    }
}

}  // namespace cragholm
