// The confirm dialog and the keyboard drawn with the game's own pictures,
// over a screen, in every language: what a player sees. Each frame goes to
// build/screens/.
#include <gtest/gtest.h>

#include "core/lang.hpp"
#include "support/ui/page_checks.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {
namespace {

// The fixture puts a plain scene with a background picture beneath the popups. Each test then
// opens a popup, saves the frame and measures the popup's objects against the frame drawn in its
// background.
class PopupsGameArtTest : public ::testing::Test, public test::SceneFixture {
  protected:
    PopupsGameArtTest() {
        // The game's pictures are switched on before anything is drawn, and the scene is shown
        // before the background that is placed in it by name.
        useGameArt();
        showPlainScene("Below");
        UIUtils::createSceneBackgroundImage(UIUtils::commonPath("bg_pc.jpg"), "Below");
    }
    // Every object of the popup lies inside the background's frame, clear of
    // its corner brackets.
    void expectInsideTheFrame(const std::string& id) {
        const SceneParams box = UIUtils::centredBox(600, 512);
        const auto& frame = UIUtils::popup_frame;
        for (const auto& node : test::sceneObjects(id)) {
            // The background and the shade are not held to the frame. Objects without a name are
            // skipped too, so a new part of a popup is measured only if it has a name.
            if (node->name == "bg" || node->name == "shade" || node->name.empty()) continue;
            const auto [top, left] = test::topLeftOf(node);
            double w = 0, h = 0;
            // A button is measured by its default image. A node that is neither a button nor a
            // `TLObject` keeps a size of 0, so only its top left point is checked.
            if (auto b = std::dynamic_pointer_cast<TLButton>(node)) {
                w = b->getDefaultImage()->getOriginalWidth();
                h = b->getDefaultImage()->getOriginalHeight();
            } else if (auto o = std::dynamic_pointer_cast<TLObject>(node)) {
                w = o->getOriginalWidth();
                h = o->getOriginalHeight();
            }
            EXPECT_GE(left, box.left + frame.edge) << node->name;
            EXPECT_LE(left + w, box.left + box.width - frame.edge) << node->name;
            EXPECT_GE(top, box.top + frame.edge) << node->name;
            EXPECT_LE(top + h, box.top + box.height - frame.edge) << node->name;
            // Clear of the four corner squares.
            const bool nearLeft = left < box.left + frame.corner;
            const bool nearRight = left + w > box.left + box.width - frame.corner;
            const bool nearTop = top < box.top + frame.corner;
            const bool nearBottom = top + h > box.top + box.height - frame.corner;
            // Touching one side strip is allowed; lying in a side strip and in a top or bottom
            // strip at once is not. If the corner were 50, an object 20 from the left and 60 from
            // the top would pass when it ends above the bottom strip, but at 40 from the top it
            // would fail.
            EXPECT_FALSE((nearLeft || nearRight) && (nearTop || nearBottom)) << node->name;
        }
    }
};

// The dialog is filled with a picture, four points, a badge, three buttons and a close button, so
// that long translations have the least room.
TEST_F(PopupsGameArtTest, ConfirmDialogInEveryLanguage) {
    for (const auto code : Lang::kCodes) {
        // The language is set before the options are built, because the texts are looked up at
        // that moment.
        useLanguage(std::string(code));
        ConfirmOptions o;
        o.image = UIUtils::commonPath("confirm/gold_stash.png");
        o.title = Lang::text("ConfirmExit", "title");
        o.message = Lang::text("ConfirmExit", "message");
        ConfirmPoints points;
        points.gold = 1250.0;
        points.attack = 4.0;
        points.defense = 2.0;
        points.mind = std::string("-");
        points.quantity = 3;
        o.points = points;
        o.labels = {{Lang::text("Dungeon", "loot_popup", "btn_keep")},
                    {Lang::text("Dungeon", "loot_popup", "btn_discard")},
                    {Lang::text("Dungeon", "loot_popup", "btn_inventory")}};
        o.canClose = true;
        showPopupConfirm(std::move(o), [](int) {});
        const std::string id = topScene();
        saveScreen(std::string(code));
        EXPECT_EQ(test::overflowingTexts(id), std::vector<std::string>{}) << code;
        expectInsideTheFrame(id);
        // Back works here because `canClose` is true; it clears the popup so that the next
        // `topScene()` names the new one.
        key(SDLK_ESCAPE);
    }
}

TEST_F(PopupsGameArtTest, KeyboardInEveryLanguage) {
    for (const auto code : Lang::kCodes) {
        useLanguage(std::string(code));
        KeyboardInputOptions o;
        o.title = Lang::text("Game", "HeroName", "title");
        o.maxLength = 10;
        showPopupKeyboardInput(std::move(o), [](const KeyboardResult&) {});
        const std::string id = topScene();
        // Six characters fit the limit of 10, so the whole name is in the saved frame.
        type("Aldric");
        saveScreen(std::string(code));
        EXPECT_EQ(test::overflowingTexts(id), std::vector<std::string>{}) << code;
        expectInsideTheFrame(id);
        key(SDLK_ESCAPE);
    }
    // The price dialog is drawn once, in the last language of the loop. Typing 12 gives a price of
    // 12 * 35 = 420.
    KeyboardInputOptions price;
    price.title = Lang::text("BuyItem", "title_Q");
    price.mode = KeyboardMode::price;
    price.priceFunction = [](double q) { return q * 35; };
    showPopupKeyboardInput(std::move(price), [](const KeyboardResult&) {});
    type("12");
    saveScreen("price");
    expectInsideTheFrame(topScene());
}

}  // namespace
}  // namespace cragholm
