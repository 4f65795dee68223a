/*
 * Feeds raw pointer, button, key, wheel, finger and SDL events to the input manager and checks who
 * hears them, in which phase and under which press id. The fixture registers a global "touch"
 * listener before any test body runs, so a test can compare two records: what a Box got and what
 * `global` got. A press picks a drag target, which takes the following moves; the release is
 * "ended" or "cancelled" depending on what lies under the point then. The last tests go in through
 * SDL events and the InputDriver, which also runs frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/ui/input_driver.hpp"
#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

// A listening rectangle on the layer "main" that records the phases it gets.
struct Box {
    std::shared_ptr<TLObject> obj;
    std::vector<std::string> got;  // "<phase> <id>"
    // Runs after the phase is recorded, so a test can copy the event or change the manager's state
    // in the middle of a dispatch.
    std::function<void(TLEvent&)> onEvent;
};

class InputManagerTest : public ::testing::Test, public test::TLFixture {
  protected:
    InputManagerTest() {
        addLayer("main");
        TLListeners.addEventListener("touch", [this](TLEvent& e) {
            // An entry reads like "began 2 mouse_right". The word "targeted" would turn up in it
            // if an object's target leaked through to the global listeners.
            global.push_back(e.phase + " " + std::to_string(e.id) + (e.target ? " targeted" : "") +
                             (e.extraEventType ? " " + *e.extraEventType : ""));
            // A copy, so that fields such as tapCount can still be read once the dispatch is over.
            lastGlobal = e;
        });
    }

    // Later boxes lie on top (the main group's levels rise).
    Box& add(std::string, double x0, double y0, double x1, double y1) {
        // The handlers keep a raw pointer to the Box. Holding it by unique_ptr keeps that address
        // valid when `boxes` grows and moves its elements.
        auto b = std::make_unique<Box>();
        // rect takes top, left, width and height, so the corners are converted: (200, 0, 300, 100)
        // becomes top 0, left 200, width 100, height 100.
        b->obj = rect(y0, x0, x1 - x0, y1 - y0, "main");
        main->insert(b->obj);
        Box* raw = b.get();
        auto h = [raw](TLEvent& e) {
            raw->got.push_back(e.phase + " " + std::to_string(e.id));
            if (raw->onEvent) raw->onEvent(e);
        };
        b->obj->setOnTouchDown(h);
        b->obj->setOnTouchMove(h);
        // The touch-up handler also receives "cancelled", so three setters cover all four phases.
        b->obj->setOnTouchUp(h);
        boxes.push_back(std::move(b));
        return *raw;
    }
    void stopListening(Box& b) {
        // Null handlers end the listening but leave the object touchable, which is the case the
        // hit test has to pass over.
        b.obj->setOnTouchDown(nullptr);
        b.obj->setOnTouchMove(nullptr);
        b.obj->setOnTouchUp(nullptr);
    }

    std::vector<std::unique_ptr<Box>> boxes;
    std::vector<std::string> global;
    TLEvent lastGlobal;
};

TEST_F(InputManagerTest, PressAndReleaseOnOneObject) {
    Box& b = add("b", 0, 0, 100, 100);
    TLEvent ended;
    b.onEvent = [&](TLEvent& e) {
        // Copied inside the handler, so the checks below see the event exactly as the handler saw
        // it.
        if (e.phase == "ended") ended = e;
    };
    input.onPointer(10, 20);
    input.onLeftButton(true);
    input.onPointer(12, 22);
    input.onLeftButton(false);
    EXPECT_EQ(b.got, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
    // The release keeps the press point (10, 20) as its start although the pointer has since moved
    // to (12, 22).
    EXPECT_EQ(ended.xStart, 10);
    EXPECT_EQ(ended.yStart, 20);
    // The finger count has already dropped to 0 by the time the "ended" handler runs.
    EXPECT_EQ(ended.touchesNumber, 0);
    EXPECT_FALSE(input.DRAGGED_TARGET);
    // Global listeners come after the object and see no target of theirs.
    EXPECT_EQ(global, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
}

TEST_F(InputManagerTest, DragOffCancelsAndEveryoneSeesCancelled) {
    Box& b = add("b", 0, 0, 100, 100);
    Box& other = add("other", 200, 0, 300, 100);
    input.onPointer(10, 10);
    input.onLeftButton(true);
    // This point lies over `other`, but the press made b the drag target, so b gets the move. The
    // release outside b then reaches b as "cancelled", and `other` hears nothing.
    input.onPointer(250, 10);
    input.onLeftButton(false);
    EXPECT_EQ(b.got, (std::vector<std::string>{"began 1", "moved 1", "cancelled 1"}));
    EXPECT_TRUE(other.got.empty());
    EXPECT_EQ(global.back(), "cancelled 1");
}

TEST_F(InputManagerTest, ReleaseOnAnObjectAfterAPressOnNothing) {
    Box& b = add("b", 0, 0, 100, 100);
    // No box lies at (500, 500), so the press leaves no drag target. The move to (50, 50) is then
    // reported globally but not to b, while the release goes to the object under the point.
    input.onPointer(500, 500);
    input.onLeftButton(true);
    input.onPointer(50, 50);
    input.onLeftButton(false);
    EXPECT_EQ(b.got, (std::vector<std::string>{"ended 1"}));
    EXPECT_EQ(global, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
}

TEST_F(InputManagerTest, TheTopmostListeningObjectTakesThePress) {
    Box& under = add("under", 0, 0, 100, 100);
    Box& over = add("over", 0, 0, 100, 100);
    stopListening(over);  // touchable but with no handler: no shield
    input.onPointer(5, 5);
    input.onLeftButton(true);
    input.onLeftButton(false);
    EXPECT_EQ(under.got, (std::vector<std::string>{"began 1", "ended 1"}));
    EXPECT_TRUE(over.got.empty());
}

TEST_F(InputManagerTest, AHandlerMayHandTheDragToAnotherObject) {
    Box& b = add("b", 0, 0, 100, 100);
    Box& over = add("over", 0, 0, 100, 100);
    stopListening(over);
    b.onEvent = [&](TLEvent& e) {
        // Replaces the target from inside the press itself. The change has to outlast the "began"
        // dispatch, or b would go on to receive the move and the release.
        if (e.phase == "began") input.DRAGGED_TARGET = over.obj;
    };
    input.onPointer(5, 5);
    input.onLeftButton(true);
    input.onPointer(6, 6);
    input.onLeftButton(false);
    EXPECT_EQ(b.got, (std::vector<std::string>{"began 1"}));
    // The drag target has no handlers left: it takes the moves and the
    // release, which is a cancel since the point is over b, not over it.
    EXPECT_TRUE(over.got.empty());
    // The release at (6, 6) is inside both rectangles. The lookup passes over the box without
    // handlers and finds b, which is not the drag target, hence "cancelled".
    EXPECT_EQ(global, (std::vector<std::string>{"began 1", "moved 1", "cancelled 1"}));
}

TEST_F(InputManagerTest, MovesNeedAHeldButton) {
    add("b", 0, 0, 100, 100);
    input.onPointer(1, 1);
    input.onPointer(2, 2);
    EXPECT_TRUE(global.empty());
    // The position is tracked even though no event goes out, so that a later press knows where it
    // is.
    EXPECT_EQ(input.pointerXY(), std::make_pair(2.0, 2.0));
}

TEST_F(InputManagerTest, PressIdsKeysAndTheRightButtonTag) {
    std::vector<TLEvent> keysSeen;
    TLListeners.addEventListener("keyboard", [&](TLEvent& e) { keysSeen.push_back(e); });
    input.onPointer(1, 1);
    input.onLeftButton(true);
    input.onLeftButton(false);
    input.onKeyboard(65, true);
    input.onKeyboard(65, false);
    input.onRightButton(true);
    // The right press took id 2 and this one takes 3. Both releases then report 3, because a
    // release uses the latest id, and the left button's events are tagged too for as long as the
    // right one is down.
    input.onLeftButton(true);  // while the right button is held
    input.onLeftButton(false);
    input.onRightButton(false);
    ASSERT_EQ(keysSeen.size(), 2u);
    // Keys carry the id of the latest press and do not take one of their own: the next press below
    // is 2, not 4.
    EXPECT_EQ(keysSeen[0].id, 1);
    EXPECT_EQ(keysSeen[0].key, 65);
    EXPECT_TRUE(keysSeen[0].down);
    EXPECT_FALSE(keysSeen[0].up);
    EXPECT_TRUE(keysSeen[1].up);
    EXPECT_EQ(keysSeen[1].phase, "");
    // Key events carry no pointer data, although the pointer stands at (1, 1).
    EXPECT_EQ(keysSeen[1].x, 0);
    EXPECT_EQ(global, (std::vector<std::string>{"began 1", "ended 1", "began 2 mouse_right",
                                                "began 3 mouse_right", "ended 3 mouse_right",
                                                "ended 3 mouse_right"}));
}

TEST_F(InputManagerTest, WheelStepsCarryTheDirectionAndThePointer) {
    std::vector<TLEvent> steps;
    TLListeners.addEventListener("scroll", [&](TLEvent& e) { steps.push_back(e); });
    input.onPointer(30, 40);
    input.onWheel(true);
    input.onWheel(false);
    ASSERT_EQ(steps.size(), 2u);
    // The wheel flag maps true to -1 and false to 1. The step takes the last pointer position and
    // does not count as a touch.
    EXPECT_EQ(steps[0].direction, -1);
    EXPECT_EQ(steps[1].direction, 1);
    EXPECT_EQ(steps[0].x, 30);
    EXPECT_EQ(steps[0].y, 40);
    EXPECT_TRUE(global.empty());
}

TEST_F(InputManagerTest, APressWithoutAPositionIsDroppedButCounts) {
    Box& b = add("b", 0, 0, 100, 100);
    // No onPointer call has come before, so there is no place to press at. The id still advances
    // to 1, and the release brings the touch count back to 0.
    input.onLeftButton(true);
    input.onLeftButton(false);
    EXPECT_TRUE(global.empty());
    EXPECT_TRUE(b.got.empty());
    EXPECT_EQ(input.LAST_EVENT_ID, 1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputManagerTest, ASecondFingerStartsANewPressAndTakesTheDrag) {
    Box& a = add("a", 0, 0, 100, 100);
    Box& b = add("b", 200, 0, 300, 100);
    input.onTouch(host::TouchType::Down, 0, 10, 10, 1);
    input.onTouch(host::TouchType::Down, 1, 250, 10, 1);
    // Finger 0 moves, yet b gets "moved 2": there is one drag target and one current id, whichever
    // finger is moving.
    input.onTouch(host::TouchType::Move, 0, 12, 10, 0);
    input.onTouch(host::TouchType::Down, 2, 500, 500, 1);  // on nothing: clears the drag
    // The third press (id 3) hit nothing and cleared the target, so this move reaches neither box.
    input.onTouch(host::TouchType::Move, 0, 13, 10, 0);
    EXPECT_EQ(a.got, (std::vector<std::string>{"began 1"}));
    EXPECT_EQ(b.got, (std::vector<std::string>{"began 2", "moved 2"}));
    EXPECT_FALSE(input.DRAGGED_TARGET);
    input.onTouch(host::TouchType::Down, 0, 10, 10, 1);
    // A cancel stays "cancelled" even though the point is still inside a. The id is 4 because the
    // press on nothing used up 3.
    input.onTouch(host::TouchType::Cancel, 0, 10, 10, 0);
    EXPECT_EQ(a.got, (std::vector<std::string>{"began 1", "began 4", "cancelled 4"}));
    EXPECT_EQ(lastGlobal.tapCount, 0);
}

TEST_F(InputManagerTest, SdlEventsReachTheListenersThroughTheDevices) {
    Box& b = add("b", 0, 0, 100, 100);
    host::SdlInputDevices desktop;
    input.hookDevices(desktop, /*rightButton=*/false);
    std::vector<int> keys;
    TLListeners.addEventListener("keyboard", [&](TLEvent& e) {
        if (e.up) keys.push_back(e.key);
    });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 5;
    desktop.handle(e);
    // The same struct is sent again, so the button and the position (5, 5) carry over from the
    // press.
    e.type = SDL_MOUSEBUTTONUP;
    desktop.handle(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // not the Windows build: no events
    desktop.handle(e);
    // SDL_Event is a union: without the reset, bytes left by the button event would be read as key
    // fields.
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    desktop.handle(e);
    EXPECT_EQ(b.got, (std::vector<std::string>{"began 1", "ended 1"}));
    EXPECT_EQ(keys, (std::vector<int>{27}));
    // Neither the right button nor the key took an id, so the left press is still the latest.
    EXPECT_EQ(input.LAST_EVENT_ID, 1);
}

TEST_F(InputManagerTest, DriverTapsDragsScrollsAndTypes) {
    Box& a = add("a", 0, 0, 100, 100);
    Box& b = add("b", 200, 0, 300, 100);
    // The driver advances time through this callback, so the fixture's own frame step runs between
    // its inputs.
    test::InputDriver drive(loop, input, [this](double dt) { frame(dt); });
    std::vector<std::string> seen;
    TLListeners.addEventListener("keyboard", [&](TLEvent& e) {
        seen.push_back(std::to_string(e.key) + (e.down ? "v" : "^"));
    });
    std::vector<int> wheel;
    TLListeners.addEventListener("scroll", [&](TLEvent& e) { wheel.push_back(e.direction); });

    drive.tap(50, 50);
    EXPECT_EQ(a.got, (std::vector<std::string>{"began 1", "ended 1"}));
    // A drag across from a to b: a keeps the moves and gets "cancelled".
    drive.drag(50, 50, 250, 50, 2);
    EXPECT_EQ(a.got, (std::vector<std::string>{"began 1", "ended 1", "began 2", "moved 2",
                                               "moved 2", "cancelled 2"}));
    EXPECT_TRUE(b.got.empty());
    drive.scroll(10, 10, -2);
    // A scroll of -2 arrives as two separate steps of direction -1, not as one event of size 2.
    EXPECT_EQ(wheel, (std::vector<int>{-1, -1}));
    drive.type("aB");
    drive.key(SDLK_RETURN);
    // The capital arrives as 66, the character typed, and not as 98, the code of the unshifted
    // key. Its release reports the same 66.
    EXPECT_EQ(seen, (std::vector<std::string>{"97v", "97^", "66v", "66^", "13v", "13^"}));
    EXPECT_GE(loop.frames(), 10u);
}

TEST_F(InputManagerTest, DriverTypesTheCharactersAPlayerTypes) {
    test::InputDriver drive(loop, input, [this](double dt) { frame(dt); });
    std::u32string typed, released;
    std::vector<int> specials;
    TLListeners.addEventListener("keyboard", [&](TLEvent& e) {
        // Control codes go to `specials`, with a negative sign for the release; the rest is
        // collected as text.
        if (e.key < 32 || e.key == 127)
            specials.push_back(e.down ? e.key : -e.key);
        else
            (e.down ? typed : released).push_back(static_cast<char32_t>(e.key));
    });
    drive.type("Hello, World!");
    EXPECT_EQ(typed, U"Hello, World!");
    EXPECT_EQ(released, typed);
    typed.clear();
    released.clear();
    // UTF-8 bytes in, code points out: C3 AB is U+00EB and C5 90 is U+0150. A hex escape swallows
    // every hex digit after it, so a letter from a to f straight behind one would change the byte.
    drive.type("Zo\xc3\xab: \xc5\x90s #1 (~_~)?");
    EXPECT_EQ(typed, U"Zo\u00eb: \u0150s #1 (~_~)?");
    EXPECT_EQ(released, typed);
    typed.clear();
    released.clear();
    // A French keyboard's top row: the 1 key types '&', with shift '1'.
    drive.keyTyping(SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, "&");
    // Key code and scan code are the same as in the call above; the modifier and the text differ,
    // and the text decides what is reported.
    drive.keyTyping(SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_LSHIFT, "1");
    drive.key(SDLK_SLASH, KMOD_LSHIFT);
    EXPECT_EQ(typed, U"&1?");
    EXPECT_EQ(released, typed);
    drive.key(SDLK_ESCAPE);
    drive.key(SDLK_BACKSPACE, KMOD_LSHIFT);
    drive.key(SDLK_LEFT);
    // Shift leaves backspace at 8. The left arrow is reported as 20, below 32, so it lands among
    // the specials.
    EXPECT_EQ(specials, (std::vector<int>{27, -27, 8, -8, 20, -20}));
}

TEST_F(InputManagerTest, DriverOnATouchScreen) {
    Box& a = add("a", 0, 0, 100, 100);
    test::InputDriver drive(
        loop, input, [this](double dt) { frame(dt); }, false, true);
    // SDL gives finger positions as fractions of the window: (32, 48) in 640 by 960 is 0.05 each
    // way.
    drive.setTouchWindow(640, 960);
    drive.touch(SDL_FINGERDOWN, 32, 48);
    drive.touch(SDL_FINGERUP, 32, 48);
    drive.tap(50, 50);  // a phone has no mouse
    EXPECT_EQ(a.got, (std::vector<std::string>{"began 1", "ended 1"}));
}

TEST_F(InputManagerTest, ClosingTheWindowEndsTheFrameLoop) {
    test::InputDriver drive(loop, input, [this](double dt) { frame(dt); });
    SDL_Event e{};
    e.type = SDL_QUIT;
    // This only queues the event. The loop learns of it when the next frame reads the queue, hence
    // the check on either side of drive.frame().
    SDL_PushEvent(&e);
    EXPECT_FALSE(loop.quitting());
    drive.frame();
    EXPECT_TRUE(loop.quitting());
}

}  // namespace
}  // namespace cragholm
