/*
 * Keeps a numbered list of elements, computes each one's cell as if page 1 were showing, and
 * shifts them all by whole page widths to show another page. Touches enter through the listener
 * that init installs, drag the objects directly, and on release pick a page and start a transition
 * for each object. Program calls change currentPage and take the same doSwipe path, or place the
 * objects at once through doJump. Insertions and removals recount the pages and lay out again. Set
 * options and elements before init, and register observers after it.
 */
#include "tiralon/extras/page_swipe/tl_page_swipe.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.hpp"
#include "tiralon/extras/transitions/tl_transition.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

namespace {
// The slot holds a weak reference, so being active does not keep a page swipe alive; once it is
// destroyed, active() gives null.
std::weak_ptr<TLPageSwipe>& activeSlot() {
    static std::weak_ptr<TLPageSwipe> slot;
    return slot;
}
}  // namespace

std::shared_ptr<TLPageSwipe> TLPageSwipe::create() {
    auto swipe = std::shared_ptr<TLPageSwipe>(new TLPageSwipe());
    swipe->options.time = 0;
    return swipe;
}

std::shared_ptr<TLPageSwipe> TLPageSwipe::active() {
    return activeSlot().lock();
}

int TLPageSwipe::pageSize() const {
    // A grid needs a row and a column; init says so when it has neither.
    return std::max(1, options.rows) * std::max(1, options.columns);
}

void TLPageSwipe::countPages() {
    const int n = getSize();
    // Rounds up, so a partly filled page counts: 13 elements at 6 a page give (13 + 5) / 6 = 3.
    pages = (n + pageSize() - 1) / pageSize();
}

std::pair<double, double> TLPageSwipe::layoutOf(int position) const {
    const int size = pageSize();
    const int columns = std::max(1, options.columns);
    // With 2 rows and 3 columns, position 8 gives page 2, k = 1, row 1 and column 2: cells fill
    // row by row, then the next page begins. Its x is offsetX plus one cell and divider plus one
    // pageW.
    const int page = (position - 1) / size + 1;
    const int k = (position - 1) % size;
    const int row = k / columns + 1;
    const int column = k % columns + 1;
    const double x = options.offsetX + (column - 1) * (options.cellW + options.dividerX) +
                     (page - 1) * options.pageW;
    const double y = options.offsetY + (row - 1) * (options.cellH + options.dividerY);
    return {x, y};
}

void TLPageSwipe::init() {
    if (options.rows < 1 || options.columns < 1) {
        print("[WARN] TLPageSwipe: a page needs at least one row and one column; using 1");
    }
    activeSlot() = weak_from_this();
    countPages();
    arrange();
    if (!touchListenerId) {
        // The listener holds the page swipe weakly, so the input manager does not keep it alive,
        // and a touch after its destruction finds nothing to do. The id check prevents a second
        // listener when init runs again.
        std::weak_ptr<TLPageSwipe> self = weak_from_this();
        touchListenerId =
            inputManager().addGlobalListenerToEvent("touch",
                                                    [self](TLEvent& e) {
                                                        // Only the active page swipe takes touches.
                                                        auto me = self.lock();
                                                        if (me && me == TLPageSwipe::active())
                                                            me->touchSwipe(e);
                                                    },
                                                    {"TLPageSwipe", nullptr});
    }
    registeredFunctions.clear();
    canSwipe = true;
}

void TLPageSwipe::arrange() {
    for (int i = 1; i <= getSize(); ++i) {
        const auto& object = elements[i - 1].object;
        if (!object) continue;
        const auto [x, y] = layoutOf(i);
        object->assignX(x);
        object->assignY(y);
    }
}

int TLPageSwipe::registerFunction(Observer fn) {
    registeredFunctions.push_back(std::move(fn));
    return static_cast<int>(registeredFunctions.size());
}

void TLPageSwipe::removeRegisteredFunction(int number) {
    if (number < 1 || number > static_cast<int>(registeredFunctions.size())) return;
    registeredFunctions.erase(registeredFunctions.begin() + (number - 1));
}

void TLPageSwipe::callRegisteredFunctions(const std::string& phase) {
    const auto observers = registeredFunctions;  // an observer may change the list
    for (const auto& fn : observers)
        if (fn) fn(phase);
}

bool TLPageSwipe::inTouchArea(double x, double y) const {
    // The edges themselves lie outside, so an area of zero width or height, the default, takes no
    // touch.
    return options.touchAreaStartingX < x && x < options.touchAreaStartingX + options.touchAreaW &&
           options.touchAreaStartingY < y && y < options.touchAreaStartingY + options.touchAreaH;
}

void TLPageSwipe::touchSwipe(const TLEvent& event) {
    if (!canSwipe) return;
    const std::string& phase = event.phase;
    if (inTouchArea(event.x, event.y)) {
        if (phase == "began") {
            callRegisteredFunctions("touchSwipeBegan");
            tempx = event.x;
            STARTINGX = event.x;
        } else if (phase == "moved") {
            callRegisteredFunctions("touchSwipeMoved");
            // Each move shifts by the distance since the previous event: from 200 to 190 gives
            // forcex = -10. Using the whole distance from STARTINGX would count earlier moves
            // again.
            forcex = event.x - tempx;
            for (const auto& e : elements)
                if (e.object) e.object->assignX(e.object->x() + forcex);
            tempx = event.x;
            isMoving = true;
        } else if (phase == "ended") {
            decidePage(event.x);
            doSwipe();
            isMoving = false;
            callRegisteredFunctions("touchSwipeEnded");
        }
    } else if (phase == "ended" && isMoving) {
        // A drag released outside the area still settles, and may turn the page; without this the
        // objects would stay where the drag left them.
        decidePage(event.x);
        doSwipe();
        isMoving = false;
        callRegisteredFunctions("touchSwipeCancelled");
    }
}

void TLPageSwipe::decidePage(double x) {
    // With touchLength 100, a drag from 300 to 180 travels 120 and turns to the next page; one to
    // exactly 200 does not turn. At the first or last page the number stays, and doSwipe then
    // glides everything back.
    if (!STARTINGX || std::abs(*STARTINGX - x) <= options.touchLength) return;
    if (*STARTINGX > x) {
        if (currentPage < pages) ++currentPage;
    } else if (currentPage > 1) {
        --currentPage;
    }
}

void TLPageSwipe::doSwipe() {
    const TLTransition transition;
    const double shift = pageShift();
    for (int i = 1; i <= getSize(); ++i) {
        const auto& object = elements[i - 1].object;
        if (!object) continue;
        TLTransitionParams p;
        p.type = TLTransition::MOVE;
        // The target comes from the layout, not from the object's present x, so whatever offset
        // the drag left is undone. On page 3 with pageW 320 the shift is -640.
        p.x = layoutOf(i).first + shift;
        p.y = object->y();
        p.time = options.time.value_or(1000);
        p.mode = options.mode;
        // The element whose position is the page count carries the end.
        if (i == pages) {
            p.onComplete = [](const std::shared_ptr<TLNode>&) {
                // Looks the page swipe up when the move ends, so the callback keeps nothing alive
                // and does nothing if none is active by then.
                if (auto swipe = TLPageSwipe::active()) swipe->endSwipe();
            };
        }
        transition.run(object, p);
    }
}

void TLPageSwipe::endSwipe() {
    callRegisteredFunctions("endedSwipe");
    isMoving = false;
}

void TLPageSwipe::doJump() {
    const double shift = pageShift();
    for (int i = 1; i <= getSize(); ++i) {
        const auto& object = elements[i - 1].object;
        if (!object) continue;
        const auto [x, y] = layoutOf(i);
        object->assignX(x + shift);
        object->assignY(y);
    }
}

void TLPageSwipe::endJump() {
    callRegisteredFunctions("endedJump");
}

void TLPageSwipe::goToPage(int page) {
    // Asking for the page already current starts no move and tells no observer, unlike jumpToPage,
    // which reports "endedJump" either way.
    if (page == currentPage) return;
    // Beyond the last page is the last; below the first (a number below 1,
    // or no pages at all) is the first.
    currentPage = std::max(1, std::min(page, pages));
    doSwipe();
    callRegisteredFunctions("goToPage");
}

void TLPageSwipe::jumpToPage(int page) {
    if (page != currentPage) {
        currentPage = std::max(1, std::min(page, pages));
        doJump();
    }
    endJump();
}

void TLPageSwipe::changed() {
    countPages();
    arrange();
}

void TLPageSwipe::insert(TLPageSwipeElement element, std::optional<int> position) {
    if (!position || *position > getSize()) {
        elements.push_back(std::move(element));
    } else {
        const int at = std::max(1, *position);
        elements.insert(elements.begin() + (at - 1), std::move(element));
    }
    changed();
}

void TLPageSwipe::removeElementByNumber(bool removeObject, std::optional<int> position) {
    if (elements.empty()) return;
    int at = getSize();
    if (position && *position <= getSize()) at = *position;
    if (at < 1) return;
    // The copy keeps the object alive past the erase, so it can still be taken off the display.
    auto gone = elements[at - 1];
    elements.erase(elements.begin() + (at - 1));
    if (removeObject && gone.object) gone.object->remove();
    changed();
}

void TLPageSwipe::removeElementByPageAndNumber(bool removeObject, int page, int number) {
    removeElementByNumber(removeObject, positionOf(page, number, pageSize()));
}

void TLPageSwipe::swapElementsByNumbers(int a, int b) {
    if (a < 1 || b < 1 || a > getSize() || b > getSize()) return;
    std::swap(elements[a - 1], elements[b - 1]);
    arrange();
}

void TLPageSwipe::swapElementsByPageAndNumber(int pageA, int numberA, int pageB, int numberB) {
    swapElementsByNumbers(positionOf(pageA, numberA, pageSize()),
                          positionOf(pageB, numberB, pageSize()));
}

void TLPageSwipe::swapElementsByObjects(const std::shared_ptr<TLNode>& a,
                                        const std::shared_ptr<TLNode>& b) {
    // Both positions are found before anything is swapped; a null or unlisted object leaves its
    // position absent and cancels the swap.
    const auto pa = getPageAndNumberByElement(a).position;
    const auto pb = getPageAndNumberByElement(b).position;
    if (pa && pb) swapElementsByNumbers(*pa, *pb);
}

void TLPageSwipe::swapElementsByNames(const std::string& a, const std::string& b) {
    const auto* ea = getElementByName(a);
    const auto* eb = getElementByName(b);
    if (ea && eb) swapElementsByObjects(ea->object, eb->object);
}

const TLPageSwipeElement* TLPageSwipe::getElementByName(const std::string& elementName) const {
    const TLPageSwipeElement* found = nullptr;
    // The scan runs to the end, so of several elements with the same name the last one wins. The
    // pointer leads into elements and may go stale once the list changes.
    for (const auto& e : elements)
        if (e.name == elementName) found = &e;
    return found;
}

TLPageSwipe::Place TLPageSwipe::getPageAndNumberByElement(
    const std::shared_ptr<TLNode>& object) const {
    Place place;
    if (!object) return place;
    for (int i = 1; i <= getSize(); ++i)
        if (elements[i - 1].object == object) place.position = i;
    if (place.position) {
        // With 6 a page, position 8 gives page 2 and number 2, the inverse of positionOf: (2 - 1)
        // * 6 + 2 = 8.
        const int g = *place.position;
        place.page = 1 + (g - 1) / pageSize();
        place.number = g - (place.page - 1) * pageSize();
    }
    return place;
}

const TLPageSwipeElement* TLPageSwipe::getElementByPageAndNumber(int page, int number) const {
    return getElementByGlobalNumber(positionOf(page, number, pageSize()));
}

const TLPageSwipeElement* TLPageSwipe::getElementByGlobalNumber(int position) const {
    if (position < 1 || position > getSize()) return nullptr;
    return &elements[position - 1];
}

int TLPageSwipe::getElementsInLastPage() const {
    // With 14 elements at 6 a page, 14 - 6 * 2 leaves 2. A remainder of 0 means the last page is
    // full, so 12 elements give 6.
    const int last = getSize() - pageSize() * (getSize() / pageSize());
    return last == 0 ? pageSize() : last;
}

void TLPageSwipe::remove() {
    if (touchListenerId) inputManager().removeGlobalListenerToEvent("touch", touchListenerId);
    touchListenerId.reset();
    canSwipe = false;
    // The loop walks a copy, so a change to elements while objects are being removed cannot upset
    // it.
    const auto gone = elements;
    for (const auto& e : gone)
        if (e.object) e.object->remove();
    activeSlot().reset();
}

void TLPageSwipe::setAlpha(double value) {
    for (const auto& e : elements)
        if (e.object) e.object->setAlpha(value);
}

void TLPageSwipe::setVisibility(bool value) {
    for (const auto& e : elements)
        if (e.object) e.object->assignVisible(value);
}

}  // namespace cragholm
