// The blacksmith over the village: repairs bought at their price, refused
// below it, in every language.
#include "village/upkeep/popup_blacksmith.hpp"

#include <gtest/gtest.h>

#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "support/village/village_fixture.hpp"
#include "world/hero/hero_upkeep.hpp"

namespace cragholm {
namespace {

// Opens the blacksmith's popup on items built with a chosen number of uses, buys or leaves, then
// checks the item, the hero's gold and the answer. The popup is not handed a hero: it works on the
// current one, so newHero() has to come before open() wherever a repair is expected. Each popup's
// answer is appended to results, true after a purchase and false otherwise, so the vector also
// shows that none answered twice. Expected prices come from HeroUpkeep and are not written out as
// numbers.
class PopupBlacksmithTest : public ::testing::Test, public test::VillageFixture {
  protected:
    void open(std::shared_ptr<Entity> item) {
        showPopupBlacksmith(std::move(item), [this](bool updated) { results.push_back(updated); });
    }
    static long long price(const Entity& item, int uses) {
        // An item without a repair price gives -1, which the check for a price above 0 would
        // catch.
        return static_cast<long long>(HeroUpkeep::repairPrice(item, uses).value_or(-1));
    }
    std::vector<bool> results;
};

TEST_F(PopupBlacksmithTest, ARepairAtItsPriceAddsTheUsesAndReportsTheChange) {
    auto hero = newHero("warrior");
    // With no uses at the start, the count after the repair is exactly what was bought.
    auto crossbow = item("Weapon", "crossbow", Json{{"num_attack", 0}});
    ASSERT_TRUE(crossbow);
    open(crossbow);
    EXPECT_EQ(topScene(), "PopupBlacksmith");
    // Each choice shows its uses and its price, in whole gold.
    for (int uses : {10, 50, 100}) {
        const std::string n = std::to_string(uses);
        EXPECT_EQ(textOf("uses" + n), n);
        EXPECT_EQ(textOf("price" + n), std::to_string(price(*crossbow, uses)));
    }
    EXPECT_GT(price(*crossbow, 10), 0);
    EXPECT_LT(price(*crossbow, 10), price(*crossbow, 50));
    EXPECT_NE(textOf("message").find(crossbow->ent.name), std::string::npos);
    const SceneParams box = UIUtils::centredBox(600, 512);
    // Only the bottom strip of the box is compared: 360 + 152 is its full height of 512.
    EXPECT_TRUE(matchesGolden({box.top + 360, box.left, 600, 152}, "village/blacksmith.png"));
    saveScreen();

    // Exactly the price is enough: the purchase goes through and leaves 0 gold.
    hero->gold = price(*crossbow, 50);
    tapNamed("btnRepair50");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(weaponFieldsOf(crossbow.get())->num_attack, 50);
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(topScene(), kVillage);
}

TEST_F(PopupBlacksmithTest, BelowThePriceAToastSaysSoAndACheaperRepairCanStillBeBought) {
    auto hero = newHero("warrior");
    auto shield = item("Armor", "wooden_shield", Json{{"num_defense", 2}});
    ASSERT_TRUE(shield);
    // One gold short of the dearest repair. The next line makes sure the cheapest is still within
    // reach, as the Enter key buys it later.
    hero->gold = price(*shield, 100) - 1;
    ASSERT_GE(hero->gold, price(*shield, 10));
    open(shield);
    tapNamed("btnRepair100");
    EXPECT_TRUE(log.contains("Show Toast\t" + Lang::text("Blacksmith", "need_gold")));
    runFrames(2);
    saveScreen("toast");
    EXPECT_EQ(topScene(), "PopupBlacksmith");
    // A refusal changes nothing: the popup stays open, the shield keeps its 2 uses and no answer
    // is sent.
    EXPECT_EQ(armorFieldsOf(shield.get())->num_defense, 2);
    EXPECT_TRUE(results.empty());
    // Enter buys the ten uses, silently.
    const long long gold = hero->gold;
    key(SDLK_RETURN);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The bought uses are added to those left: 2 + 10 = 12.
    EXPECT_EQ(armorFieldsOf(shield.get())->num_defense, 12);
    // The price is asked for again when the shield already has 12 uses, so this expects the same
    // price as at 2.
    EXPECT_EQ(hero->gold, gold - price(*shield, 10));
    EXPECT_EQ(click->plays, 1);  // the refused button's click only

    // Leaving without buying answers false.
    open(shield);
    tapNamed("btnClose");
    open(shield);
    key(SDLK_ESCAPE);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(armorFieldsOf(shield.get())->num_defense, 12);
}

TEST_F(PopupBlacksmithTest, OnlyAPieceWithNoUsesLeftIsCalledWornOut) {
    newHero("warrior");
    struct Case {
        int uses;
        const char* message;
    };
    // The count of 1 is the edge: a single use left still gets the counting message, and only 0
    // changes the wording.
    for (const Case& c :
         {Case{22, "Uses left on your Wooden Shield: 22. How many more shall I add?"},
          Case{1, "Uses left on your Wooden Shield: 1. How many more shall I add?"},
          Case{0, "Your Wooden Shield is worn out. Shall I mend it for you?"}}) {
        SCOPED_TRACE(c.uses);
        open(item("Armor", "wooden_shield", Json{{"num_defense", c.uses}}));
        EXPECT_EQ(textOf("message"), c.message);
        key(SDLK_ESCAPE);
    }
}

TEST_F(PopupBlacksmithTest, OnlyALimitedWeaponOrArmourPieceOfACurrentHeroIsRepaired) {
    auto unlimited = item("Weapon", "longsword");
    auto potion = item(
        "Potion", GameEntityMgr::loadAllEntitiesFromClass("Potion", true).front()->ent.classId);
    // This must stay ahead of newHero(), since the crossbow itself could be repaired and only the
    // missing hero causes the refusal.
    open(item("Weapon", "crossbow"));  // no hero yet
    newHero("warrior");
    open(unlimited);
    open(potion);
    open(nullptr);
    // All four calls answer false by themselves, with no key pressed, and the village stays the
    // top scene.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(topScene(), kVillage);
    EXPECT_TRUE(log.contains("[WARN] Blacksmith> Nothing to repair:"));
    // The longsword keeps its -1, the count of a weapon without a limit; adding uses to it would
    // turn it into a limited one.
    EXPECT_EQ(weaponFieldsOf(unlimited.get())->num_attack, -1);
}

TEST_F(PopupBlacksmithTest, EveryLanguageFitsItsBoxes) {
    newHero("dwarf");
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        useLanguage(code);
        for (int uses : {0, 22}) {  // worn out, and with uses left
            auto armour = item("Armor", "spirit_wolf", Json{{"num_defense", uses}});
            open(armour);
            EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
            // The suffix keeps the second picture of a language from overwriting the first.
            saveScreen(std::string(code) + (uses ? "-used" : ""));
            key(SDLK_ESCAPE);
        }
    }
}

}  // namespace
}  // namespace cragholm
