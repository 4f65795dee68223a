// The tavern over the village: a meal bought at its price, refused below
// it, closed without buying, in every language.
#include "village/upkeep/popup_tavern.hpp"

#include <gtest/gtest.h>

#include "support/village/village_fixture.hpp"
#include "world/hero/hero_upkeep.hpp"

namespace cragholm {
namespace {

// Each answer of the popup is appended to results, so a test checks both what was answered and how
// often: leaving three times gives {false, false, false}, and a second answer to one visit would
// show as an extra entry. A result that only kept the last value would hide that.
class PopupTavernTest : public ::testing::Test, public test::VillageFixture {
  protected:
    void open() {
        showPopupTavern([this](bool updated) { results.push_back(updated); });
    }
    std::vector<bool> results;
};

TEST_F(PopupTavernTest, AMealAtItsPriceHealsTheHeroAndReportsTheChange) {
    auto hero = newHero("warrior");
    hero->body = 0;
    // Set to a known value so that the check after the meal can prove it restores body points only
    // and leaves stamina at 10.
    hero->stamina = 10;
    // At 0 body points the meal costs the whole price of the tuning values.
    const double price = number(config().MiscValues->get("tavern_meal_price"));
    ASSERT_GT(price, 0);
    hero->gold = static_cast<long long>(price);
    open();
    EXPECT_EQ(topScene(), "PopupTavern");
    EXPECT_EQ(textOf("price"), UIUtils::wholeNumberText(price));
    EXPECT_EQ(textOf("message"), Lang::text("Tavern", "message"));
    const SceneParams box = UIUtils::centredBox(600, 512);
    // Only the upper 300 of the box's 512 units are compared. The picture must be taken before the
    // purchase, which closes the popup.
    EXPECT_TRUE(matchesGolden({box.top, box.left, 600, 300}, "village/tavern.png"));
    saveScreen();
    tapNamed("btnBuy");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(hero->body, hero->body_max);
    EXPECT_EQ(hero->stamina, 10);
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(topScene(), kVillage);
}

TEST_F(PopupTavernTest, BelowThePriceAToastSaysSoAndThePopupStaysOpen) {
    auto hero = newHero("warrior");
    hero->body = hero->body_max - 1;
    // The price depends on how hurt the hero is, so it is asked for this hero, one point short of
    // his maximum, and not read from the tuning values. One gold less is then the closest refusal.
    const double price = HeroUpkeep::tavernMealPrice(*hero);
    hero->gold = static_cast<long long>(price) - 1;
    open();
    key(SDLK_RETURN);  // Enter buys, without a click
    EXPECT_TRUE(log.contains("Show Toast\t" + Lang::text("Tavern", "need_gold")));
    runFrames(2);
    saveScreen("toast");
    EXPECT_EQ(topScene(), "PopupTavern");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(hero->gold, static_cast<long long>(price) - 1);
    EXPECT_EQ(hero->body, hero->body_max - 1);
    EXPECT_EQ(click->plays, 0);
    tapNamed("btnBuy");  // the button plays its click, then refuses too
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(topScene(), "PopupTavern");

    // Leaving: "no thanks", the close button and back all answer false.
    tapNamed("btnNo");
    open();
    tapNamed("btnClose");
    open();
    key(SDLK_ESCAPE);
    // Three answers from two further calls of open(): the popup that refused both purchases is the
    // one "no thanks" closes. The refusals themselves gave no answer.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(topScene(), kVillage);
    EXPECT_EQ(hero->gold, static_cast<long long>(price) - 1);
}

TEST_F(PopupTavernTest, ItClosesOnceWhenTwoWaysFireTogether) {
    auto hero = newHero("warrior");
    hero->gold = 1000;
    hero->body = 1;
    open();
    // Kept now, because after the purchase topScene() names another scene.
    const std::string id = topScene();
    // The three ways are fired with no frame between them, so back and Enter arrive when the
    // purchase has already answered. Either one getting through would add a second entry to
    // results.
    named<TLButton>("btnBuy")->trigger();
    ScenesManager::onBackButtonPressed();
    ScenesManager::onEnterButtonPressed();
    EXPECT_EQ(results, std::vector<bool>{true});
    // False means that no scene of that id was left to remove: the purchase had already
    // unregistered it.
    EXPECT_FALSE(ScenesManager::unregisterScene(id));
}

TEST_F(PopupTavernTest, WithoutAHeroThereIsNoTavern) {
    open();
    // The callback is answered even though no popup opens, so a caller that waits for it can go
    // on.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(topScene(), kVillage);
    EXPECT_TRUE(log.contains("[WARN] Tavern> No current hero"));
}

TEST_F(PopupTavernTest, EveryLanguageFitsItsBoxes) {
    auto hero = newHero("priestess");
    hero->body = 2;
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        // The language is switched before the popup opens, and Escape at the end of the round
        // closes it, so each round builds its texts anew.
        useLanguage(code);
        open();
        EXPECT_EQ(textOf("title"), Lang::text("Tavern", "title"));
        EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
        saveScreen(std::string(code));
        key(SDLK_ESCAPE);
    }
}

}  // namespace
}  // namespace cragholm
