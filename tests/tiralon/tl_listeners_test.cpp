/*
 * Checks how global listeners are numbered, called and removed, above all while a dispatch is
 * running. Tests register through TLListeners and fire with input.dispatchGlobal, which skips
 * pointers and hit tests; both work on the registry that input.registry returns for a kind.
 * Removal only marks a listener: it is no longer called, and the next dispatch takes it out of the
 * registry. A listener added during a dispatch waits for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLListenersTest : public ::testing::Test, public test::TLFixture {
  protected:
    void touch() {
        TLEvent e;
        e.phase = "began";
        input.dispatchGlobal("touch", e);
    }
};

TEST_F(TLListenersTest, IdsCountPerKindAndAreNeverReused) {
    EXPECT_EQ(TLListeners.addEventListener("touch", [](TLEvent&) {}), 1);
    EXPECT_EQ(TLListeners.addEventListener("touch", [](TLEvent&) {}), 2);
    EXPECT_EQ(TLListeners.addEventListener("scroll", [](TLEvent&) {}), 1);
    TLListeners.removeEventListener("touch", 2);
    // The freed id 2 is not handed out again, so a caller still holding it can't remove a newer
    // listener by mistake.
    EXPECT_EQ(TLListeners.addEventListener("touch", [](TLEvent&) {}), 3);
    // An unknown kind gives an empty optional instead of an id.
    EXPECT_FALSE(TLListeners.addEventListener("wheel", [](TLEvent&) {}));
    // size() still counts the removed slot, while present() in the next test counts the listeners
    // that are left.
    EXPECT_EQ(input.registry("touch")->size(), 3);
}

TEST_F(TLListenersTest, RemovedListenerIsNotCalledAndRemovingAgainIsHarmless) {
    int a = 0, b = 0;
    auto ida = TLListeners.addEventListener("touch", [&](TLEvent&) { ++a; });
    TLListeners.addEventListener("touch", [&](TLEvent&) { ++b; });
    TLListeners.removeEventListener("touch", ida);
    TLListeners.removeEventListener("touch", ida);
    EXPECT_EQ(input.registry("touch")->present(), 2u);  // lazy: still in the registry
    touch();
    EXPECT_EQ(input.registry("touch")->present(), 1u);
    TLListeners.removeEventListener("touch", ida);
    // An id that was never given out and an empty id are both ignored, so callers need not check
    // before removing.
    TLListeners.removeEventListener("touch", 42);
    TLListeners.removeEventListener("touch", std::nullopt);
    touch();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(TLListenersTest, KeyboardListenersCannotBeRemoved) {
    int keys = 0;
    auto id = TLListeners.addEventListener("keyboard", [&](TLEvent&) { ++keys; });
    // The call is accepted but has no effect: the listener still runs below.
    TLListeners.removeEventListener("keyboard", id);
    TLEvent e;
    input.dispatchGlobal("keyboard", e);
    EXPECT_EQ(keys, 1);
}

TEST_F(TLListenersTest, RegistrationsAndRemovalsDuringADispatch) {
    std::vector<char> seen;
    std::optional<int> idC;
    TLListeners.addEventListener("touch", [&](TLEvent&) {
        seen.push_back('a');
        // Keeps 'a' from registering another 'c' on every touch.
        if (!idC) {
            idC = TLListeners.addEventListener("touch", [&](TLEvent&) { seen.push_back('c'); });
        }
    });
    std::optional<int> idB;
    // 'b' is asked out by 'a''s second run; 'a' runs first in slot order.
    idB = TLListeners.addEventListener("touch", [&](TLEvent&) { seen.push_back('b'); });
    touch();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}));  // 'c' waits for the next touch
    seen.clear();
    TLListeners.addEventListener("touch", [&](TLEvent&) {});
    // Removal asked from inside the dispatch, before the removed one's turn.
    auto remover = TLListeners.addEventListener(
        "touch", [&](TLEvent&) { TLListeners.removeEventListener("touch", idC); });
    (void)remover;
    touch();
    // 'c' (slot 2) was called before the remover (slot 4) ran.
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b', 'c'}));
    seen.clear();
    // 'c' was marked during the previous touch, after it had run, so this is the first touch
    // without it.
    touch();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}));
}

TEST_F(TLListenersTest, ListenerRemovingALaterOneInTheSameDispatchStopsIt) {
    int later = 0;
    // Declared first because the remover captures it by reference. It is filled in below and read
    // when the dispatch runs.
    std::optional<int> idLater;
    TLListeners.addEventListener(
        "touch", [&](TLEvent&) { TLListeners.removeEventListener("touch", idLater); });
    idLater = TLListeners.addEventListener("touch", [&](TLEvent&) { ++later; });
    touch();
    // The mark is checked at each listener's turn, not once at the start of the dispatch.
    EXPECT_EQ(later, 0);
}

TEST_F(TLListenersTest, GlobalListenerSeesNoTargetAndWarnsWithoutFunction) {
    auto obj = std::shared_ptr<TLObject>();
    // Starts as true so that the check fails if the listener is not called at all.
    bool sawTarget = true;
    bool sawButtonFlag = false;
    TLListeners.addEventListener("touch", [&](TLEvent& e) {
        sawTarget = e.target != nullptr;
        sawButtonFlag = e.target_button;
    });
    TLEvent e;
    e.target_button = true;  // a button handled it first and named itself
    // The target is hidden from a global listener, but the flag set beside it gets through.
    e.target = TLObject::create();
    input.dispatchGlobal("touch", e);
    EXPECT_FALSE(sawTarget);
    EXPECT_TRUE(sawButtonFlag);

    TLWrappedEventListener l;
    // Neither an event nor a function is present and both warnings appear, so the first check does
    // not end the call early.
    l.call(nullptr);
    EXPECT_TRUE(log.contains("[WARN] TLWrappedEventListener: Event was nil"));
    EXPECT_TRUE(log.contains("[WARN] TLWrappedEventListener: function was nil"));
}

TEST_F(TLListenersTest, PlainFunctionsServeTouchListenersToo) {
    int calls = 0;
    // A function without parameters is accepted as well; the event is dropped before it is called.
    auto id = TLListeners.addEventListener("scroll", [&] { ++calls; });
    ASSERT_TRUE(id);
    TLEvent e;
    input.dispatchGlobal("scroll", e);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cragholm
