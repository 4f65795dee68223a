#pragma once
// The page swipe: display objects laid out in a grid of pages side by side
// that the player drags horizontally. A release that travelled further than
// `touchLength` turns to the next or previous page, and every element then
// glides to its place on the current page. Pages also change by program,
// animated (goToPage) or at once (jumpToPage). Observers hear of each phase
// by name ("touchSwipeBegan", "touchSwipeMoved", "touchSwipeEnded",
// "touchSwipeCancelled", "endedSwipe", "goToPage", "endedJump").
//
// Only the page swipe initialised last is active: it alone takes touches,
// and the end of every page move is told to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/action.hpp"

namespace cragholm {

class TLNode;
struct TLEvent;

struct TLPageSwipeElement {
    std::shared_ptr<TLNode> object;
    std::string name;  // for the lookups by name
};

struct TLPageSwipeOptions {
    double touchLength = 100;  // a release must travel further to turn the page
    host::Ease mode = host::Ease::Smooth;
    int rows = 0, columns = 0;  // one page's grid
    double offsetX = 0, offsetY = 0;
    double dividerX = 0, dividerY = 0;
    double cellW = 0, cellH = 0;
    double pageW = 0;  // from one page to the next
    double touchAreaStartingX = 0, touchAreaStartingY = 0;
    double touchAreaW = 0, touchAreaH = 0;
    // A page move's length in milliseconds; 1000 when absent.
    std::optional<double> time;
};

// What the factory's createPageSwipe takes: the options replace the whole
// record (a page move without `time` lasts 1000 ms).
struct TLPageSwipeParams {
    TLPageSwipeOptions options;
    std::vector<TLPageSwipeElement> elements;
};

class TLPageSwipe : public std::enable_shared_from_this<TLPageSwipe> {
  public:
    using Observer = std::function<void(const std::string& phase)>;
    struct Place {
        int page = 1;
        int number = 1;               // the place on the page
        std::optional<int> position;  // in the list; absent when not found
    };

    // A new page swipe (a page move of no length until options say more).
    static std::shared_ptr<TLPageSwipe> create();
    // The one taking touches, if any.
    static std::shared_ptr<TLPageSwipe> active();

    // Becomes the active page swipe, counts the pages, lays the elements out
    // as for page 1, listens to touches and forgets every observer.
    void init();
    // Every element at its place as for page 1.
    void arrange();

    // The observer's number (its place in the list, from 1).
    int registerFunction(Observer fn);
    // Later observers move down one number.
    void removeRegisteredFunction(int number);

    void goToPage(int page);
    void jumpToPage(int page);

    // Positions count from 1; none, or one beyond the size, appends.
    void insert(TLPageSwipeElement element, std::optional<int> position = std::nullopt);
    // None, or one beyond the size, takes the last. With removeObject the
    // element's object also leaves the display.
    void removeElementByNumber(bool removeObject, std::optional<int> position = std::nullopt);
    void removeElementByPageAndNumber(bool removeObject, int page, int number);
    void swapElementsByNames(const std::string& a, const std::string& b);
    void swapElementsByObjects(const std::shared_ptr<TLNode>& a, const std::shared_ptr<TLNode>& b);
    void swapElementsByPageAndNumber(int pageA, int numberA, int pageB, int numberB);
    void swapElementsByNumbers(int a, int b);

    // Lookups: null when nothing is there.
    const TLPageSwipeElement* getElementByName(const std::string& elementName) const;
    Place getPageAndNumberByElement(const std::shared_ptr<TLNode>& object) const;
    const TLPageSwipeElement* getElementByPageAndNumber(int page, int number) const;
    const TLPageSwipeElement* getElementByGlobalNumber(int position) const;
    int getElementsInLastPage() const;
    int getSize() const { return static_cast<int>(elements.size()); }

    // Stops listening and removes every element's object from the display;
    // no page swipe is active afterwards.
    void remove();

    std::string getType() const { return "TLPageSwipe"; }
    void setAlpha(double value);
    void setVisibility(bool value);
    void setIDInGroup(int) {}
    void setLevel(int) {}

    // The touch listener's work (public so that input can be fed directly).
    void touchSwipe(const TLEvent& event);

    std::string name;
    TLPageSwipeOptions options;
    std::vector<TLPageSwipeElement> elements;
    int pages = 0;
    int currentPage = 1;
    double tempx = 0;   // the pointer's last x
    double forcex = 0;  // the x change of the last move
    std::optional<double> STARTINGX;
    bool isMoving = false;
    bool canSwipe = false;
    std::optional<int> touchListenerId;
    std::vector<Observer> registeredFunctions;

  protected:
    TLPageSwipe() = default;

  private:
    int pageSize() const;
    void countPages();
    // The layout position of element `position` as for page 1.
    std::pair<double, double> layoutOf(int position) const;
    double pageShift() const { return -(currentPage - 1) * options.pageW; }
    bool inTouchArea(double x, double y) const;
    void decidePage(double x);
    void doSwipe();
    void doJump();
    void endSwipe();
    void endJump();
    void callRegisteredFunctions(const std::string& phase);
    void changed();
    static int positionOf(int page, int number, int size) { return (page - 1) * size + number; }
};

}  // namespace cragholm
