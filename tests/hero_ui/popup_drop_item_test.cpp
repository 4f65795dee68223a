// The quantity popup: one unit, all units, a typed count, closing, and the
// prices of the sell mode.
#include <gtest/gtest.h>

#include "hero_ui/popup_drop_item.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

class PopupDropItemTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    struct Answer {
        std::optional<int> result;
        std::optional<double> quantity;
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> answers;
    void open(const std::shared_ptr<Entity>& it, const std::string& mode) {
        showPopupDropItem(it, mode, [this](std::optional<int> r, std::optional<double> q) {
            answers.push_back({r, q});
        });
    }
    std::shared_ptr<Entity> potions(long quantity, double price = 25) {
        return item("Potion", "healing_potion", {{"quantity", quantity}, {"price", price}});
    }
};

TEST_F(PopupDropItemTest, OneAllOrACountAnswerTheirPairs) {
    auto seven = potions(7);
    open(seven, "chest_in");
    EXPECT_EQ(topScene().rfind("PopupDropItem", 0), 0u);
    EXPECT_EQ(textOf("title"), "Store in the Chest");
    EXPECT_EQ(textOf("message"), "Do you want to put the Healing Potion in the chest?");
    EXPECT_EQ(textOf("badgeTextOne"), "1");
    EXPECT_EQ(textOf("badgeTextAll"), "7");
    EXPECT_FALSE(findNamed("priceOne"));
    EXPECT_FALSE(findNamed("goldAll"));
    saveScreen("chest_in");
    tapNamed("btnOne");
    open(seven, "chest_out");
    EXPECT_EQ(textOf("title"), "Take from the Chest");
    tapNamed("btnAll");
    // Typing 9 for 7 shows 7; done answers 7.
    open(seven, "chest_in");
    tapNamed("btnCount");
    EXPECT_EQ(textOf("title"), "You have 7. How many to store?");
    EXPECT_FALSE(findNamed("price"));  // no running total outside the sell mode
    type("9");
    EXPECT_EQ(textOf("input"), "7");
    tapNamed("btnDone");
    EXPECT_EQ(answers, (std::vector<Answer>{{1, 1}, {2, 7}, {3, 7}}));
    EXPECT_TRUE(scenesOnScreen().size() == 1u);
    EXPECT_EQ(click->plays, 4);  // the popup's buttons; the keyboard's done too
    // The item itself is left alone.
    EXPECT_EQ(quantityOf(*seven), 7);
}

TEST_F(PopupDropItemTest, ClosingAnswersNothingAndClosingTheKeyboardAnswersZero) {
    auto seven = potions(7);
    open(seven, "sell");
    tapNamed("btnClose");
    open(seven, "sell");
    key(SDLK_ESCAPE);
    open(seven, "sell");
    tapNamed("btnCount");
    tapNamed("btnClose");  // the keyboard's
    EXPECT_EQ(answers, (std::vector<Answer>{{{}, {}}, {{}, {}}, {3, 0}}));
    EXPECT_EQ(scenesOnScreen().size(), 1u);
    // Enter does nothing on the popup itself.
    open(seven, "sell");
    key(SDLK_RETURN);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(topScene().rfind("PopupDropItem", 0), 0u);
    // Its objects go 0.1 s after it closed, a frame at a time.
    tapNamed("btnOne");
    runSeconds(1);
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(PopupDropItemTest, TheSellModeShowsUnitAndTotalPricesAndTheTypedTotal) {
    auto four = potions(4, 20);  // sells for 15 a unit
    open(four, "sell");
    EXPECT_EQ(textOf("title"), "Sell Item");
    EXPECT_EQ(textOf("priceOne"), "15");
    EXPECT_EQ(textOf("priceAll"), "60");
    EXPECT_TRUE(findNamed("goldOne"));
    saveScreen("sell");
    tapNamed("btnCount");
    type("2");
    EXPECT_EQ(textOf("price"), "30");
    saveScreen("typed");
    tapNamed("btnDone");
    EXPECT_EQ(answers, (std::vector<Answer>{{3, 2}}));
}

}  // namespace
}  // namespace cragholm
