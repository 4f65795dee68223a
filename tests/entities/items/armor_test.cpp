/*
 * Checks the armour rules that depend on charges, price, level and kind, and that a piece survives
 * being saved. Instances are made from definitions with JSON overrides, and a saved piece is
 * restored the same way, by passing its save as overrides. That is why the rules for which
 * overrides are refused, ignored or taken also decide what a save may contain. Refusals give null
 * and are compared with the last line of the fixture's log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "entities/items/armor.hpp"
#include "items_fixture.hpp"

namespace cragholm {
namespace {

using test::ItemsFixture;

TEST(Armor, PricesSalesAndRepairs) {
    struct Case {
        const char* id;
        const char* overrides;
        double pricePerCharge, sell, repair10, repair100;
        bool canUpgrade;
    };
    // Worked for the plate with 4 charges left: 4 x 10 is 40, and three quarters of that is the 30
    // it sells for. With no charges left it sells for 0. When the price per charge becomes 6, ten
    // charges give 60 and a sale of 45.
    const std::vector<Case> cases = {
        // price 95 over 10 charges: 9.5 rounded up; full charges sell at 71.25 -> 71.
        {"plate", "{}", 10, 71, 30, 300, false},
        {"plate", R"({"num_defense": 4})", 10, 30, 30, 300, false},
        {"plate", R"({"num_defense": 0})", 10, 0, 30, 300, false},
        {"plate", R"({"price_per_q1": -2})", 6, 45, 18, 180, false},  // the tuning value
        // A pet's charges cost 0.4 of the price per charge, a shield's 0.3.
        {"wolf", "{}", 10, 37, 40, 400, false},
        {"buckler", "{}", 10, 37, 30, 300, false},
        {"towershield", "{}", 0, 6000, 0, 0, true},
        {"towershield", R"({"level": 10})", 0, 6000, 0, 0, false},
        // Charges but no price per charge: the ceiling.
        {"towershield", R"({"num_defense": 30})", 0, 6000, 0, 0, false},
        {"crown", "{}", 0, 4500, 0, 0, true},
        {"oldmail", "{}", 0, 15, 0, 0, false},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        auto a = ItemsFixture::rez<Armor>(c.id, Json::parse(c.overrides));
        const std::string what = std::string(c.id) + " " + c.overrides;
        ASSERT_TRUE(a) << what;
        EXPECT_EQ(a->itm.price_per_q1, c.pricePerCharge) << what;
        EXPECT_EQ(a->sellPrice(), c.sell) << what;
        // For the plate, 10 charges x 10 x 0.3 is 30; at 6 per charge it is 18. Without a price
        // per charge, repairs cost 0.
        EXPECT_EQ(a->repairPrice(10), c.repair10) << what;
        EXPECT_EQ(a->repairPrice(100), c.repair100) << what;
        EXPECT_EQ(a->canUpgrade(), c.canUpgrade) << what;
        // The info is there exactly when an upgrade is possible, so either one can be used as the
        // test.
        EXPECT_EQ(a->upgradeInfo().has_value(), c.canUpgrade) << what;
    }
}

TEST(Armor, UpgradeInfoAndUpgrade) {
    ItemsFixture host;
    auto tower = ItemsFixture::rez<Armor>("towershield");
    ASSERT_TRUE(tower);
    const auto info = tower->upgradeInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->defense, 5);  // 4 x 1.25
    EXPECT_EQ(info->attack, 0);   // handicap 1 / 1.5 rounds down to 0
    EXPECT_EQ(info->cost, 400);
    EXPECT_EQ(info->new_price, 9600);
    // Applies the same figures that upgradeInfo() announced: defense 5, handicap 0 and price 9600.
    tower->upgrade();
    EXPECT_EQ(tower->defense, 5);
    EXPECT_EQ(tower->attack_handicap, 0);
    EXPECT_EQ(tower->attack_bonus, 0);
    EXPECT_EQ(tower->itm.price, 9600);
    EXPECT_EQ(tower->level, 1);
    EXPECT_EQ(tower->defense_min, 1);

    auto crown = ItemsFixture::rez<Armor>("crown");
    const auto crownInfo = crown->upgradeInfo();
    ASSERT_TRUE(crownInfo);
    EXPECT_EQ(crownInfo->defense, 0);  // defense 0 stays 0
    EXPECT_EQ(crownInfo->attack, 3);   // bonus 2 x 1.1 rounded up
    EXPECT_EQ(crownInfo->cost, 300);
    EXPECT_EQ(crownInfo->new_price, 7200);
    // More calls than there are levels, so an upgrade at the top level must change nothing.
    for (int i = 0; i < 12; ++i)
        crown->upgrade();
    EXPECT_EQ(crown->level, 10);  // stops at the top level
    EXPECT_FALSE(crown->canUpgrade());
}

TEST(Armor, KindsAndWear) {
    ItemsFixture host;
    // The count and the names below belong together: a new kind has to be added to both.
    EXPECT_EQ(Armor::Kind.size(), 6u);
    for (const char* name : {"body", "arms", "legs", "head", "shield", "pet"})
        EXPECT_TRUE(findArmorKind(name)) << name;
    EXPECT_FALSE(findArmorKind("wings"));

    // The override is ignored and does not refuse the piece, which stays a pet.
    auto wolf = ItemsFixture::rez<Armor>("wolf", Json{{"kind", "body"}});
    ASSERT_TRUE(wolf);
    EXPECT_EQ(wolf->kind, "pet");  // the kind cannot be overridden
    EXPECT_EQ(wolf->armorKind(), "pet");
    EXPECT_TRUE(wolf->canDefend());
    // 0 charges is a valid value for a worn piece, which can then no longer defend.
    auto worn = ItemsFixture::rez<Armor>("wolf", Json{{"num_defense", 0}});
    EXPECT_FALSE(worn->canDefend());
}

TEST(Armor, DefinitionRefusals) {
    struct Case {
        const char* id;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"cloak",
         "Cannot Load Armor Class from source:\tresources/common/Armor/cloak.json\t"
         "Invalid 'kind' value\t"},
        {"wings",
         "Cannot Load Armor Class from source:\tresources/common/Armor/wings.json\t"
         "Invalid 'kind' value\t"},
        {"paper",
         "Cannot Load Armor Class from source:\tresources/common/Armor/paper.json\t"
         "Invalid 'num_defense' value\t"},
        {"absent", "Cannot Load Armor Class from source :\tresources/common/Armor/absent.json\t"},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        EXPECT_EQ(GameEntityMgr::rez("Armor", c.id), nullptr) << c.id;
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(host.log.lines.empty()) << c.id;
        // The whole line must match, with its closing tab, and it must be the last one logged. The
        // message for an absent file has a space before the colon; the one for a bad value does
        // not.
        EXPECT_EQ(host.log.trimmed().back(), c.line) << c.id;
    }
}

TEST(Armor, OverrideRefusalsAndIgnoredValues) {
    ItemsFixture host;
    // -1 stands for unlimited charges, so -2 is the first value below the permitted range.
    EXPECT_EQ(GameEntityMgr::rez("Armor", "plate", "", Json{{"num_defense", -2}}), nullptr);
    EXPECT_EQ(host.log.trimmed().back(),
              "Cannot Rez Armor Class:\tplate\tInvalid 'num_defense' value\t");
    EXPECT_EQ(GameEntityMgr::rez("Armor", "plate", "", Json{{"attack_bonus", -1}}), nullptr);
    EXPECT_EQ(host.log.trimmed().back(),
              "Cannot Rez Armor Class:\tplate\tInvalid 'attack_bonus' value\t");

    // A defense of 0 is ignored: the piece keeps its 2 and its class id. A defense of 3 is a real
    // change and gives the variation "plate_1".
    auto kept = ItemsFixture::rez<Armor>("plate", Json{{"defense", 0}});
    EXPECT_EQ(kept->defense, 2);
    EXPECT_EQ(kept->ent.classId, "plate");
    auto stronger = ItemsFixture::rez<Armor>("plate", Json{{"defense", 3}});
    EXPECT_EQ(stronger->ent.classId, "plate_1");
}

TEST(Armor, SaveAndRestore) {
    ItemsFixture host;
    // A definition's charges below -1 are kept as unlimited, so the saved
    // piece restores (an override below -1 is refused).
    auto old = ItemsFixture::rez<Armor>("oldmail");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->num_defense, -1);
    const Json saved = old->toSaveJSON();
    EXPECT_EQ(saved["num_defense"], -1);
    EXPECT_FALSE(saved.contains("kind"));
    EXPECT_FALSE(saved.contains("defense_min"));
    auto back = ItemsFixture::rez<Armor>("oldmail", saved);
    ASSERT_TRUE(back);
    // Saving the restored piece again must give the same JSON, which catches a value that is
    // written but not read back.
    EXPECT_EQ(back->toSaveJSON(), saved);

    auto tower = ItemsFixture::rez<Armor>("towershield");
    tower->upgrade();
    tower->upgrade();
    const Json towerSaved = tower->toSaveJSON();
    // The save is laid over a fresh definition, so whatever the two upgrades changed has to come
    // from it.
    auto towerBack = ItemsFixture::rez<Armor>("towershield", towerSaved);
    ASSERT_TRUE(towerBack);
    EXPECT_EQ(towerBack->kind, "shield");
    EXPECT_EQ(towerBack->defense_min, 1);
    EXPECT_EQ(towerBack->defense, tower->defense);
    EXPECT_EQ(towerBack->level, 2);
    // A handicap of 0 must be taken from the save, because the definition starts at 1. Ignoring
    // it, as a defense of 0 is ignored, would undo part of the upgrade.
    EXPECT_EQ(towerBack->attack_handicap, 0);
    EXPECT_EQ(towerBack->itm.price, tower->itm.price);
    EXPECT_EQ(towerBack->toSaveJSON(), towerSaved);
}

}  // namespace
}  // namespace cragholm
