// Buttons made by the factory, pressed through SDL events.
#include <gtest/gtest.h>

#include "support/ui/input_driver.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

class TLButtonTest : public ::testing::Test, public test::TLFixture {
  protected:
    TLButtonTest() { addLayer("main"); }

    // A 64 by 32 button at (top 100, left 100), its centre (132, 116), with
    // over, disabled and selected images (all centred there).
    std::shared_ptr<TLButton> make(bool withOver = true, bool withDisabled = true) {
        TLButtonOptions o;
        o.layer = "main";
        o.top = 100;
        o.left = 100;
        if (withOver) o.imageOver = test::kFixtures + "quadrants_16x16.png";
        if (withDisabled) o.imageDisabled = test::kFixtures + "green_100x50.png";
        o.imageSelected = test::kFixtures + "spot_16x16.png";
        o.text = "OK";
        o.font = defaultTextFont();
        o.onTouchDown = [this](TLEvent* e) { calls.push_back(describe("down", e)); };
        o.onTouchUp = [this](TLEvent* e) { calls.push_back(describe("up", e)); };
        auto b = TLFactory::createButton(test::kFixtures + "blue_64x32.png", o);
        // Holds only the button made last. describe() compares against it, so after two calls
        // events of the first button are no longer written as "target".
        button = b;
        return b;
    }
    // Turns a handler call into one line, such as "down began target marked". The event is null
    // when the call comes from trigger() and not from a touch, so it is tested before use.
    std::string describe(const std::string& what, TLEvent* e) {
        if (!e) return what + " (no event)";
        return what + " " + e->phase + (e->target == button ? " target" : "") +
               (e->target_button ? " marked" : "");
    }

    std::vector<std::string> calls;
    std::shared_ptr<TLButton> button;
    // The callback lets the driver run fixture frames, so time passes for the display as well.
    test::InputDriver drive{loop, input, [this](double dt) { frame(dt); }};
};

TEST_F(TLButtonTest, PressAndReleaseOverTheButton) {
    auto b = make();
    ASSERT_TRUE(b);
    std::vector<bool> marks;
    // This listener hears the same events as the button. It finds them already marked, which lets
    // other listeners tell a touch on a button from one elsewhere.
    TLListeners.addEventListener("touch", [&](TLEvent& e) { marks.push_back(e.target_button); });
    // The centre of the button: 100 + 64 / 2 and 100 + 32 / 2.
    drive.press(132, 116);
    EXPECT_FALSE(b->getDefaultImage()->visible);
    EXPECT_TRUE(b->getOverImage()->visible);
    // Pressing hides the default image and shows the over image, and the drag target is the over
    // image, not the one that was hit.
    EXPECT_EQ(input.DRAGGED_TARGET, b->getOverImage());
    drive.release(132, 116);
    EXPECT_TRUE(b->getDefaultImage()->visible);
    EXPECT_FALSE(b->getOverImage()->visible);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down began target marked", "up ended target marked"}));
    EXPECT_EQ(marks, (std::vector<bool>{true, true}));
}

TEST_F(TLButtonTest, SlidingOffCancels) {
    auto b = make();
    drive.drag(132, 116, 400, 400, 3);
    // There is no "up" entry: leaving the button restores its look and drops the drag target, so
    // the later release does not reach the handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"down began target marked"}));
    EXPECT_TRUE(b->getDefaultImage()->visible);
    EXPECT_FALSE(b->getOverImage()->visible);
    EXPECT_FALSE(input.DRAGGED_TARGET);
}

TEST_F(TLButtonTest, WithoutAnOverImageTheReleaseOverItFires) {
    // With no over image to swap in, the default image must take both the press and the release.
    auto b = make(false);
    drive.tap(132, 116);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down began target marked", "up ended target marked"}));
    EXPECT_FALSE(input.DRAGGED_TARGET);
}

TEST_F(TLButtonTest, TheRightButtonWorksOnlyOnWindows) {
    make();
    drive.tap(132, 116, SDL_BUTTON_RIGHT);
    // This driver was made without the right button flag, so the tap does not reach the handlers.
    EXPECT_TRUE(calls.empty());
    test::InputDriver windows(
        loop, input, [this](double dt) { frame(dt); }, /*rightButton=*/true);
    std::vector<std::string> tags;
    TLListeners.addEventListener(
        "touch", [&](TLEvent& e) { tags.push_back(e.extraEventType.value_or("-")); });
    windows.tap(132, 116, SDL_BUTTON_RIGHT);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down began target marked", "up ended target marked"}));
    // Both the press and the release carry the tag, so a listener can tell a right click in either
    // phase.
    EXPECT_EQ(tags, (std::vector<std::string>{"mouse_right", "mouse_right"}));
}

TEST_F(TLButtonTest, DisabledOrHiddenButtonsIgnoreTouchesAndTrigger) {
    auto b = make();
    b->trigger();
    // trigger() runs only the touch up handler and passes no event, so a handler used with it must
    // accept null.
    EXPECT_EQ(calls, (std::vector<std::string>{"up (no event)"}));
    calls.clear();
    b->disable();
    EXPECT_FALSE(b->getDefaultImage()->visible);
    EXPECT_TRUE(b->getDisabledImage()->visible);
    drive.tap(132, 116);
    b->trigger();
    EXPECT_TRUE(calls.empty());
    b->enable();
    EXPECT_TRUE(b->getDefaultImage()->visible);
    EXPECT_FALSE(b->getDisabledImage()->visible);
    b->setVisible(false);
    // Disabling changes the state of a hidden button but must not bring its disabled image onto
    // the screen.
    b->disable();
    EXPECT_FALSE(b->getDefaultImage()->visible);
    EXPECT_FALSE(b->getDisabledImage()->visible);
    drive.tap(132, 116);
    b->trigger();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TLButtonTest, ADisabledButtonWithoutADisabledImageStillShieldsWhatIsBelow) {
    int below = 0;
    auto under = rect(100, 100, 64, 32, "main");
    under->setOnTouchUp([&](TLEvent&) { ++below; });
    auto b = make(true, false);
    b->disable();
    EXPECT_TRUE(b->getDefaultImage()->visible);
    // The default image is still showing and takes the tap, so neither the button's handlers nor
    // the square below hear it.
    drive.tap(132, 116);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(below, 0);
    // Once hidden by setVisible, a disabled button shows no image at all.
    b->setVisible(true);
    EXPECT_FALSE(b->getDefaultImage()->visible);
    drive.tap(132, 116);
    // With no image left to hit, the tap now reaches the square.
    EXPECT_EQ(below, 1);
}

TEST_F(TLButtonTest, ADisabledButtonShowingItsDisabledImageLetsTouchesThrough) {
    int below = 0;
    auto under = rect(100, 100, 64, 32, "main");
    // Adds one only for a release in the "ended" phase, so other phases cannot raise the count.
    under->setOnTouchUp([&](TLEvent& e) { below += e.phase == "ended"; });
    auto b = make();
    b->disable();
    drive.tap(132, 116);
    // The difference from the button without a disabled image is which image shows: here the
    // disabled one replaces the default image, and it does not take touches.
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TLButtonTest, SelectedImageVisibilityAlphaAndMoves) {
    auto b = make();
    b->setSelected(true);
    EXPECT_TRUE(b->getSelectedImage()->visible);
    b->setVisible(false);
    // Hiding overrides the selection without forgetting it; showing the button again brings the
    // selected image back.
    EXPECT_FALSE(b->getSelectedImage()->visible);
    b->setVisible(true);
    EXPECT_TRUE(b->getSelectedImage()->visible);
    b->setSelected(false);
    EXPECT_FALSE(b->getSelectedImage()->visible);

    b->setAlpha(0.5);
    EXPECT_EQ(b->getDefaultImage()->alpha, 0.5);
    EXPECT_EQ(b->getOverImage()->alpha, 0.5);
    // setAlpha reaches the default and over images only. The disabled and selected images keep
    // their own alpha.
    EXPECT_NE(b->getDisabledImage()->alpha, 0.5);
    EXPECT_NE(b->getSelectedImage()->alpha, 0.5);

    // The label sits at the button's top-left corner and moves with it.
    ASSERT_TRUE(b->getLabel());
    EXPECT_DOUBLE_EQ(b->getLabel()->x(), 100);
    EXPECT_DOUBLE_EQ(b->getLabel()->y(), 100);
    EXPECT_DOUBLE_EQ(b->x(), 132);
    EXPECT_DOUBLE_EQ(b->y(), 116);
    // Top comes before left. The 64 by 32 default image gives the centre x 300 + 32 = 332, while
    // the 16 wide over image is centred at 300 + 8 = 308.
    b->setTopLeftLocation(200, 300);
    EXPECT_DOUBLE_EQ(b->getLabel()->x(), 300);
    EXPECT_DOUBLE_EQ(b->getLabel()->y(), 200);
    EXPECT_DOUBLE_EQ(b->x(), 332);
    EXPECT_DOUBLE_EQ(b->getOverImage()->x(), 308);  // each image by its own size
    b->setText("Cancel");
    EXPECT_EQ(b->getLabel()->getText(), "Cancel");
}

TEST_F(TLButtonTest, RemoveLeavesTheGroupOneShorter) {
    auto first = make();
    auto second = make();
    const int before = main->getSize();
    second->remove();
    // A button counts as one member of the group, however many images it has.
    EXPECT_EQ(main->getSize(), before - 1);
    // Removal also lets go of the images, so the getters return null afterwards.
    EXPECT_FALSE(second->getDefaultImage());
    EXPECT_EQ(first->idInGroup, 1);
    // A handler that removes its own button is safe.
    first->setOnTouchUp([&](TLEvent*) { first->remove(); });
    drive.tap(132, 116);
    EXPECT_FALSE(first->getDefaultImage());
    EXPECT_EQ(main->getSize(), before - 2);
}

TEST_F(TLButtonTest, LevelsComeFromTheGroupForEveryPart) {
    auto b = make();
    const int level = b->getDefaultImage()->getLevel();
    // All parts share one level, so the button is stacked as a unit among the other members of the
    // group.
    EXPECT_EQ(b->getOverImage()->getLevel(), level);
    EXPECT_EQ(b->getLabel()->getLevel(), level);
    EXPECT_EQ(b->getDefaultImage()->getParentGroup(), main);
    b->setLevel(40);
    EXPECT_EQ(b->getSelectedImage()->getLevel(), 40);
    // The group's highest level follows a level set on a member directly.
    EXPECT_EQ(main->getHighestLevel(), 40);
}

TEST_F(TLButtonTest, WritingOneAxisKeepsTheOtherWhereTheButtonIs) {
    auto b = make();
    b->setTopLeftLocation(200, 300);
    b->assignX(400);
    EXPECT_DOUBLE_EQ(b->x(), 400);
    // The stored y is out of date after setTopLeftLocation, so the write has to take y from the
    // present position: 200 + 16 = 216. With the stored value the button would jump up by 100.
    EXPECT_DOUBLE_EQ(b->y(), 216);  // where setTopLeftLocation put it, not the stored 116
    EXPECT_DOUBLE_EQ(b->getLabel()->y(), 200);
    b->setTopLeftLocation(10, 20);
    b->assignY(50);
    // The same for the other axis: left 20 plus half the width of 64 gives 52.
    EXPECT_DOUBLE_EQ(b->x(), 52);
    EXPECT_DOUBLE_EQ(b->y(), 50);
    EXPECT_DOUBLE_EQ(b->getLabel()->x(), 20);
}

TEST_F(TLButtonTest, AllPropsAreTheImagesPresentThenTheLabel) {
    auto b = make();
    // The order is fixed: default, over, disabled, selected, then the label.
    EXPECT_EQ(b->getAllProps(), (std::vector<host::Prop*>{
                                    b->getDefaultImage()->getProp(), b->getOverImage()->getProp(),
                                    b->getDisabledImage()->getProp(),
                                    b->getSelectedImage()->getProp(), b->getLabel()->getProp()}));
    TLButtonOptions o;
    o.layer = "main";
    auto bare = TLFactory::createButton(test::kFixtures + "blue_64x32.png", o);
    ASSERT_TRUE(bare);
    // Without text there is no label, and absent images leave no null entries in the list.
    EXPECT_EQ(bare->getAllProps(), (std::vector<host::Prop*>{bare->getDefaultImage()->getProp()}));
    bare->remove();
    // After removal the list is empty, so a loop over it does nothing.
    EXPECT_TRUE(bare->getAllProps().empty());
}

}  // namespace
}  // namespace cragholm
