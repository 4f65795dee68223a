// The scene manager on plain records: ids, stacks, the render table and the
// clear colour, touch order, key routing and its refusals.
#include <gtest/gtest.h>

#include "support/ui/scene_fixture.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm {
namespace {

namespace SM = ScenesManager;

// Scenes here are bare registry records with no Scene object behind them: show() registers one,
// lists its own layer and pushes it, and drawn() reads back what the screen holds. Tests mix these
// helpers with direct calls to the manager and look at SM::registry() for the stored state.
class ScenesManagerTest : public ::testing::Test, public test::SceneFixture {
  protected:
    // A scene on the screen with its own layer drawn.
    void show(const std::string& id, SM::SceneOptions options = {}) {
        // A failed ASSERT leaves just this helper, so the test body would go on with a scene that
        // has no table and was not pushed.
        ASSERT_TRUE(SM::registerScene(id, std::move(options)));
        // A scene with an empty render table draws nothing, so its own layer is listed before the
        // push.
        SM::setSceneRenderTable(id, {id});
        SM::pushSceneToScreen(id);
    }
    // The drawn layers as scene ids ("?" for a layer no scene owns).
    std::vector<std::string> drawn() const {
        // Layers are matched by pointer against the records and named by the key they are
        // registered under, so a scene with several layers yields several entries. The order is
        // the screen's, bottom first.
        std::vector<std::string> ids;
        for (const auto& layer : screen->copyRenderTable()) {
            std::string owner = "?";
            for (const auto& [id, record] : SM::registry().scenes)
                for (const auto& [layerId, l] : record.layers)
                    if (l == layer) owner = layerId;
            ids.push_back(owner);
        }
        return ids;
    }
    static SM::BackHandler answer(std::vector<std::string>& calls, std::string who,
                                  KeyAnswer a = KeyAnswer::handled) {
        // The handler holds calls by reference and the rest by value: the vector has to outlive
        // the last key press, while who may be a temporary.
        return [&calls, who, a] {
            calls.push_back(who);
            return a;
        };
    }
    static SM::SceneOptions exclusive(Color c) {
        SM::SceneOptions o;
        o.exclusive = true;
        o.clearColor = c;
        return o;
    }
    static SM::SceneOptions withBack(SM::BackHandler h) {
        SM::SceneOptions o;
        o.onBack = std::move(h);
        return o;
    }
    // A touchable square on a layer that records taps.
    void target(const std::string& layerId, std::vector<std::string>& taps, double left = 100) {
        // The square is 100 units wide and high from top 100 and the given left, so with left =
        // 400 a tap at 450, 150 lands in its middle.
        auto r = rect(100, left, 100, 100, layerId);
        r->setTouchable(true);
        r->setOnTouchUp([&taps, layerId](TLEvent&) { taps.push_back(layerId); });
    }
};

// The next number is appended to the last id tried, not to the plain name: after Dungeon and
// Dungeon1 comes Dungeon12, not Dungeon2.
TEST_F(ScenesManagerTest, SceneIdsAddTheirCounterToTheLastOne) {
    EXPECT_EQ(SM::genSceneId("Dungeon"), "Dungeon");
    // Registering is what makes an id taken, so it happens between the calls to push the search
    // one step further.
    SM::registerScene("Dungeon");
    EXPECT_EQ(SM::genSceneId("Dungeon"), "Dungeon1");
    SM::registerScene("Dungeon1");
    EXPECT_EQ(SM::genSceneId("Dungeon"), "Dungeon12");
    SM::registerScene("Dungeon12");
    EXPECT_EQ(SM::genSceneId("Dungeon"), "Dungeon123");
    // Only scenes count, not layers.
    SM::registerLayerForScene("Dungeon", "Village");
    // Village exists by now as a layer id of Dungeon, yet the plain name is still free for a
    // scene.
    EXPECT_EQ(SM::genSceneId("Village"), "Village");
}

// One set of scenes goes through a chain of changes, so each check depends on the steps before it.
// The topmost exclusive scene that is visible and has something to draw is the lowest scene drawn,
// and it sets the clear colour.
TEST_F(ScenesManagerTest, TheRenderTableFollowsTheStacksAndExclusivity) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    show("Village", exclusive(red));
    show("Popup");
    // HUDs have a stack of their own that is drawn after the scenes, so Zoom stays last even when
    // a scene is pushed later.
    EXPECT_TRUE(SM::registerHUD("Zoom"));
    SM::setSceneRenderTable("Zoom", {"Zoom"});
    SM::pushSceneToScreen("Zoom");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Popup", "Zoom"}));
    // Popup is not exclusive, so the colour comes from Village below it.
    EXPECT_EQ(display.clearColor().r, 1);

    // A second exclusive scene hides the first; the HUD stays on top.
    show("Dungeon", exclusive(blue));
    // Popup was pushed before Dungeon, so it is hidden along with Village, though neither has left
    // the stack.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Dungeon", "Zoom"}));
    EXPECT_EQ(display.clearColor().b, 1);

    // Invisible, or with nothing to draw: nothing drawn, exclusivity ignored.
    SM::setSceneVisibility("Dungeon", false);
    // Nothing is pushed again: Village and Popup come back because the drawn layers are worked out
    // anew from the stacks.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Popup", "Zoom"}));
    SM::setSceneVisibility("Dungeon", true);
    // The scene was made visible again first, so the empty table alone is what drops it here.
    SM::setSceneRenderTable("Dungeon", {});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Popup", "Zoom"}));
    EXPECT_EQ(display.clearColor().r, 1);

    // No exclusive scene: the default colour.
    SM::setSceneExclusivity("Village", false);
    // Dungeon still has its exclusive flag and its blue, but with an empty table it does not count
    // for the colour either.
    EXPECT_NEAR(display.clearColor().r, 0.15, 1e-9);
    EXPECT_NEAR(display.clearColor().g, 0.16, 1e-9);

    // An exclusive HUD hides every scene.
    SM::setSceneExclusivity("Zoom", true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Zoom"}));
}

TEST_F(ScenesManagerTest, LayersThatGoAwayLeaveTheTableAndTheRestStays) {
    show("A");
    show("B");
    show("C");
    SM::registerLayerForScene("B", "B-shop");
    SM::registerLayerForScene("B", "B-hud");
    // The empty id and "nothing" name no registered layer and are dropped when the table is set,
    // so three of the five names are stored.
    SM::setSceneRenderTable("B", {"B", "", "B-shop", "B-hud", "nothing"});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "B", "B-shop", "B-hud", "C"}));
    EXPECT_EQ(SM::registry().scenes.at("B").renderTable,
              (std::vector<std::string>{"B", "B-shop", "B-hud"}));

    // B's table was set while B-shop existed. Once the layer is unregistered, the rebuild leaves
    // it out without a new setSceneRenderTable.
    SM::unregisterLayerForScene("B", "B-shop");
    SM::updateRenderedLayers();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "B", "B-hud", "C"}));

    // A scene in the middle leaves at once; those above it stay drawn.
    EXPECT_TRUE(SM::unregisterScene("B"));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(SM::registry().scenesStack, (std::vector<std::string>{"A", "C"}));
    // Unregistering the scene takes its remaining extra layer off the screen too, not just the one
    // that bears its name.
    EXPECT_EQ(screen->layers.count("B-hud"), 0u);
    // Positions count from 1 at the bottom: C was third and is second once B is gone.
    EXPECT_EQ(SM::getScenePositionOnScreen("C"), 2);
}

TEST_F(ScenesManagerTest, LayersCanBeLookedUpAnywhereAndLent) {
    show("Village");
    show("Inventory");
    auto shop = SM::registerLayerForScene("Village", "Villageshop");
    ASSERT_TRUE(shop);
    // Inventory does not own the shop layer yet, so the lookup has to go beyond the scene it is
    // given to find Village's record.
    EXPECT_EQ(SM::getLayer("Inventory", "Villageshop"), shop->layer);
    EXPECT_EQ(SM::getLayerCamera("Inventory", "Villageshop"), shop->camera);
    EXPECT_TRUE(SM::transferLayerForScene("Village", "Inventory", "Villageshop"));
    SM::setSceneRenderTable("Inventory", {"Inventory", "Villageshop"});
    // The lent layer takes its place in the borrower's table, above Inventory's own layer, instead
    // of staying down with Village.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Inventory", "Villageshop"}));
    // Village gave the layer away above, so a second transfer from it has nothing to move.
    EXPECT_FALSE(SM::transferLayerForScene("Village", "Inventory", "Villageshop"));
    EXPECT_TRUE(log.contains(
        "ScenesManager> Cannot transfer layer 'Villageshop', it is not registered for scene "
        "'Village'"));
    EXPECT_TRUE(SM::transferLayerForScene("Inventory", "Village", "Villageshop"));
    // Back in Village the layer is not drawn at all: Inventory no longer owns it, and Village's
    // own table lists just "Village".
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Inventory"}));
}

// A refused call answers false or an empty result and logs an error. The stack and the drawn
// layers are compared as well, to show that nothing moved.
TEST_F(ScenesManagerTest, RefusalsAreLoggedAndChangeNothing) {
    show("Village");
    EXPECT_FALSE(SM::registerScene("Village"));
    EXPECT_TRUE(log.contains("ScenesManager> Error, Scene 'Village' is already registered"));
    EXPECT_FALSE(SM::pushSceneToScreen("Village"));
    EXPECT_TRUE(
        log.contains("ScenesManager> Cannot push Scene 'Village' to screen, already pushed"));
    EXPECT_EQ(SM::registry().scenesStack, (std::vector<std::string>{"Village"}));
    // Registered but not pushed, which is the state that popping refuses.
    SM::registerScene("Other");
    EXPECT_FALSE(SM::popSceneFromScreen("Other"));
    EXPECT_TRUE(log.contains(
        "ScenesManager> Cannot pop scene 'Other' from screen, it is not on the screen"));
    // Layer ids are shared between scenes: Village already has a layer of that name, so Other can
    // neither take it nor, below, drop it.
    EXPECT_FALSE(SM::registerLayerForScene("Other", "Village"));
    EXPECT_TRUE(log.contains(
        "ScenesManager> Cannot register layer 'Village', it is already registered for scene "
        "'Other'"));
    EXPECT_FALSE(SM::unregisterLayerForScene("Other", "Village"));
    EXPECT_TRUE(
        log.contains("ScenesManager> Cannot unregister layer 'Village', it is not registered for "
                     "scene 'Other'"));
    EXPECT_FALSE(SM::getScene("Nowhere"));
    EXPECT_FALSE(SM::setSceneRenderTable("Nowhere", {}));
    EXPECT_TRUE(log.contains("ScenesManager> Error, Scene 'Nowhere' is not registered"));
    // Each error is followed by the registry and the stack.
    EXPECT_TRUE(log.contains("scenesStack"));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village"}));
}

TEST_F(ScenesManagerTest, PopAndPushAgainAndTraceMessages) {
    // The messages checked below are trace output, switched on by this flag.
    SM::registry().DEBUG = true;
    show("Village");
    EXPECT_TRUE(log.contains("ScenesManager> Registered scene 'Village'"));
    EXPECT_TRUE(log.contains("ScenesManager> Scene 'Village' added to screen"));
    EXPECT_TRUE(log.contains("ScenesManager> Updated Render Table for SCREEN:"));
    EXPECT_TRUE(SM::popSceneFromScreen("Village"));
    EXPECT_TRUE(log.contains("ScenesManager> Scene Village removed from screen"));
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(SM::getScenePositionOnScreen("Village"), std::nullopt);
    EXPECT_TRUE(SM::pushSceneToScreen("Village"));
    // Popping keeps the registration and the render table, so a push alone is enough to draw the
    // scene again.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village"}));

    // Setting the visibility it already has changes and rebuilds nothing.
    log.lines.clear();
    // The answer tells whether something changed, and an unset visibility counts as no change. The
    // log was emptied first because the rebuilds from the earlier pushes would still be found in
    // it.
    EXPECT_FALSE(SM::setSceneVisibility("Village", true));
    EXPECT_FALSE(SM::setSceneVisibility("Village", std::nullopt));
    EXPECT_FALSE(log.contains("Updated Render Table"));
    EXPECT_TRUE(SM::setSceneVisibility("Village", false));
    EXPECT_TRUE(log.contains("ScenesManager> Changed scene 'Village' visibility to "));
    EXPECT_TRUE(log.contains("Updated Render Table"));
}

TEST_F(ScenesManagerTest, TouchesGoToTheTopLayerAndStopAtACatchAllLayer) {
    std::vector<std::string> taps;
    show("Village");
    show("Panel");
    target("Village", taps, 100);
    target("Panel", taps, 400);
    // Panel is above Village but has nothing at x 150, and its layer does not catch touches, so
    // the tap falls through.
    drive.tap(150, 150);  // only the village has something there
    drive.tap(450, 150);
    EXPECT_EQ(taps, (std::vector<std::string>{"Village", "Panel"}));

    // A popup's layer catches every touch, even where it shows nothing.
    SM::registerAndPushSingleLayerScene("Popup");
    drive.tap(150, 150);
    drive.tap(450, 150);
    // Two taps were recorded before the popup came and none since.
    EXPECT_EQ(taps.size(), 2u);
    // A HUD above it is still reached.
    SM::registerHUD("Zoom");
    SM::setSceneRenderTable("Zoom", {"Zoom"});
    SM::pushSceneToScreen("Zoom");
    target("Zoom", taps, 700);
    drive.tap(750, 150);
    EXPECT_EQ(taps.back(), "Zoom");
}

// Back is offered to the HUDs first and then to the scenes from the top down, passing over records
// without a handler. The list of calls keeps growing through the test, so its last check shows the
// whole order.
TEST_F(ScenesManagerTest, BackGoesToTheTopmostSceneWithABackHandler) {
    std::vector<std::string> calls;
    show("Village");  // no back handler
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::notHandled);
    show("Inventory", withBack(answer(calls, "Inventory")));
    SM::registerAndPushSingleLayerScene("Popup");  // no back handler either
    SM::registerHUD("Zoom");
    SM::setSceneRenderTable("Zoom", {"Zoom"});
    SM::pushSceneToScreen("Zoom");
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::handled);
    EXPECT_EQ(calls, (std::vector<std::string>{"Inventory"}));

    // A scene's false stops its stack; a HUD's false passes to the scenes.
    SM::setBackBtnCallback("Popup", answer(calls, "Popup", KeyAnswer::notHandled));
    // Inventory still has a handler that would answer handled, so notHandled shows that Popup
    // ended the search.
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::notHandled);
    SM::setBackBtnCallback("Zoom", answer(calls, "Zoom", KeyAnswer::notHandled));
    SM::setBackBtnCallback("Popup", nullptr);
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::handled);
    // The last press added two entries: Zoom declined, then Inventory answered, since Popup's
    // handler had been taken away.
    EXPECT_EQ(calls, (std::vector<std::string>{"Inventory", "Popup", "Zoom", "Inventory"}));

    // Hidden, off-screen and empty scenes are passed over.
    SM::setBackBtnCallback("Zoom", nullptr);
    SM::setSceneVisibility("Inventory", false);
    // The one back handler left belongs to Inventory, which is hidden, so there is nobody to
    // answer.
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::notHandled);
}

TEST_F(ScenesManagerTest, EnterAndKeysStopAtTheTopmostShownScene) {
    std::vector<std::string> calls;
    SM::SceneOptions handlers;
    handlers.onEnter = answer(calls, "Village");
    handlers.onKey = [&](int key) {
        calls.push_back("key " + std::to_string(key));
        return KeyAnswer::handled;
    };
    show("Village", handlers);
    EXPECT_EQ(SM::onEnterButtonPressed(), KeyAnswer::handled);
    // 'x' is 120 in ASCII, the number that appears in the recorded entry.
    EXPECT_EQ(SM::onKeyPressed('x'), KeyAnswer::handled);
    // A popup (or HUD) with the do-nothing handlers keeps them from below.
    SM::registerAndPushSingleLayerScene("Popup");
    // The answer nothing differs from notHandled: Popup took the key without doing anything, and
    // the search ended there.
    EXPECT_EQ(SM::onEnterButtonPressed(), KeyAnswer::nothing);
    EXPECT_EQ(SM::onKeyPressed('y'), KeyAnswer::nothing);
    // With Popup gone, the HUD alone stands between the key and Village.
    SM::unregisterScene("Popup");
    SM::registerHUD("Zoom");
    SM::setSceneRenderTable("Zoom", {"Zoom"});
    SM::pushSceneToScreen("Zoom");
    EXPECT_EQ(SM::onEnterButtonPressed(), KeyAnswer::nothing);
    // Without a handler at all, the scene is passed over.
    SM::setEnterBtnCallback("Zoom", nullptr);
    EXPECT_EQ(SM::onEnterButtonPressed(), KeyAnswer::handled);
    // Village is listed for the first and the last Enter. The presses stopped by Popup and Zoom,
    // 'y' among them, left no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"Village", "key 120", "Village"}));
}

// The handler removes the record it is stored in while it is still running, and then goes on using
// its captures. A manager that kept reading that record, or a handler called in place, would touch
// freed memory.
TEST_F(ScenesManagerTest, AHandlerMayCloseItsOwnSceneAndOpenAnother) {
    std::vector<std::string> calls;
    show("Village", withBack(answer(calls, "Village")));
    show("Popup", withBack([&] {
             calls.push_back("Popup");
             SM::unregisterScene("Popup");
             show("Next");
             return KeyAnswer::handled;
         }));
    EXPECT_EQ(SM::onBackButtonPressed(), KeyAnswer::handled);
    // One press reaches one handler: Village is not asked in the same press, although Popup is
    // gone by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"Popup"}));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Village", "Next"}));
    // The keys from the program reach the manager: Esc on key release.
    drive.key(SDLK_ESCAPE);
    // Next has no back handler, so this second press goes on to Village.
    EXPECT_EQ(calls, (std::vector<std::string>{"Popup", "Village"}));
}

}  // namespace
}  // namespace cragholm
