/*
 * Exercises a weapon from loading to wear: prices, upgrades, saving, refusals and class
 * variations, over the fixture's small item package. Each test builds an ItemsFixture before
 * touching an entity, because its constructor empties the registry, points the configuration at
 * the test resources and installs the tuning values that later calls read. Definitions come from
 * getBaseClass and instances from rez, which may take JSON overrides. Registry and configuration
 * are shared state, so a fixture has to live as long as the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/lang.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "items_fixture.hpp"

namespace cragholm {
namespace {

using test::ItemsFixture;

TEST(Weapon, PricesSalesAndRepairs) {
    struct Case {
        const char* id;
        const char* overrides;
        // The repair columns come out as price per charge x argument x 0.25, rounded down: 5 x 10
        // x 0.25 = 12.5 gives 12, and 3 x 50 x 0.25 = 37.5 gives 37. The weapon's own number of
        // charges plays no part.
        double pricePerCharge, sell, repair10, repair50, repair100;
        bool canUpgrade;
    };
    // Selling pays three quarters of charges left x price per charge, rounded down and never above
    // three quarters of the price. A sword with 8 charges gives 8 x 5 x 0.75 = 30; a full one
    // gives 20 x 5 x 0.75 = 75, which is also its ceiling. The upgrade column needs a price above
    // 5000, a level below 10 and unlimited charges, so the greataxe loses it at level 10 or with
    // 500 charges.
    const std::vector<Case> cases = {
        // price 100, 20 charges: 5 a charge; full charges sell at the ceiling 75.
        {"sword", "{}", 5, 75, 12, 62, 125, false},
        {"sword", R"({"num_attack": 8})", 5, 30, 12, 62, 125, false},
        {"sword", R"({"num_attack": 0})", 5, 0, 12, 62, 125, false},
        // Charges left but no price per charge: the ceiling, as if unlimited.
        {"sword", R"({"num_attack": 8, "price_per_q1": 0})", 0, 75, 0, 0, 0, false},
        // An invalid price per charge falls back to the tuning value (4).
        {"sword", R"({"price_per_q1": -1})", 4, 60, 10, 50, 100, false},
        // The definition's own price per charge: 3 x 0.75 x 10 = 22.5.
        {"pricey", "{}", 3, 22, 7, 37, 75, false},
        // Unlimited charges, price 150: 112.5 rounded down.
        {"dagger", "{}", 0, 112, 0, 0, 0, false},
        // A worn-out definition: the tuning value per charge, sold for nothing.
        {"brokenclub", "{}", 4, 0, 10, 50, 100, false},
        {"brokenclub", R"({"num_attack": 10})", 4, 30, 10, 50, 100, false},
        {"greataxe", "{}", 0, 4500, 0, 0, 0, true},
        {"greataxe", R"({"level": 9})", 0, 4500, 0, 0, 0, true},
        {"greataxe", R"({"level": 10})", 0, 4500, 0, 0, 0, false},
        {"greataxe", R"({"num_attack": 500})", 0, 4500, 0, 0, 0, false},
        {"runeblade", "{}", 0, 3750, 0, 0, 0, true},
        {"fencing", "{}", 0, 3750, 0, 0, 0, false},  // exactly 5000 is not enough
    };
    for (const auto& c : cases) {
        // A new fixture for each row empties the registry, so a definition or variation made for
        // one row can't reach the next.
        ItemsFixture host;
        auto w = ItemsFixture::rez<Weapon>(c.id, Json::parse(c.overrides));
        ASSERT_TRUE(w) << c.id << " " << c.overrides;
        const std::string what = std::string(c.id) + " " + c.overrides;
        EXPECT_EQ(w->itm.price_per_q1, c.pricePerCharge) << what;
        // Wear doesn't lower the buying price: the sword without charges still costs 100, though
        // it sells for 0.
        EXPECT_EQ(w->buyPrice(), w->itm.price) << what;
        EXPECT_EQ(w->sellPrice(), c.sell) << what;
        EXPECT_EQ(w->repairPrice(10), c.repair10) << what;
        EXPECT_EQ(w->repairPrice(50), c.repair50) << what;
        EXPECT_EQ(w->repairPrice(100), c.repair100) << what;
        EXPECT_EQ(w->canUpgrade(), c.canUpgrade) << what;
        // Both agree here because the fixture installed the tuning values; without them
        // canUpgrade() can be true while upgradeInfo() is empty.
        EXPECT_EQ(w->upgradeInfo().has_value(), c.canUpgrade) << what;
    }
}

TEST(Weapon, UpgradeInfoAndUpgrade) {
    ItemsFixture host;
    auto axe = ItemsFixture::rez<Weapon>("greataxe");
    ASSERT_TRUE(axe);
    const auto info = axe->upgradeInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->attack, 11);   // 10 x 1.1 is exactly 11.0
    // Defense is reported as one signed number: a handicap shows as negative, a bonus as positive,
    // as with the runeblade further down.
    EXPECT_EQ(info->defense, -2);  // handicap 3 / 1.5
    EXPECT_EQ(info->cost, 600);
    EXPECT_EQ(info->new_price, 6601);  // 6000 x 1.1 lands a hair above 6600
    // Nothing changes until upgrade() is called.
    EXPECT_EQ(axe->attack, 10);
    EXPECT_EQ(axe->defense_handicap, 3);

    // The upgrade must apply just what upgradeInfo() announced: attack 11, handicap 2 (the -2
    // above) and price 6601. It also raises the level by one.
    axe->upgrade();
    EXPECT_EQ(axe->attack, 11);
    EXPECT_EQ(axe->defense_handicap, 2);
    EXPECT_EQ(axe->defense_bonus, 0);
    EXPECT_EQ(axe->itm.price, 6601);
    EXPECT_EQ(axe->level, 1);

    // Up to level 10: the handicap shrinks to 0 and stays there.
    const std::vector<int> attacks = {13, 15, 17, 19, 21, 24, 27, 30, 33};
    // Handicaps are divided by 1.5 and rounded down: 2 / 1.5 = 1.33 gives 1, then 1 / 1.5 = 0.67
    // gives 0.
    const std::vector<int> handicaps = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    // Nine steps lead from level 1 to level 10. Each attack grows from the previous rounded value,
    // not from the original 10: 11 x 1.1 = 12.1 gives 13, then 13 x 1.1 = 14.3 gives 15. The loop
    // takes its bound from attacks, so handicaps needs as many entries.
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        ASSERT_TRUE(axe->canUpgrade()) << "level " << axe->level;
        axe->upgrade();
        EXPECT_EQ(axe->attack, attacks[i]) << "level " << axe->level;
        EXPECT_EQ(axe->defense_handicap, handicaps[i]) << "level " << axe->level;
        // A handicap that has reached 0 doesn't turn into a bonus on later upgrades.
        EXPECT_EQ(axe->defense_bonus, 0) << "level " << axe->level;
    }
    EXPECT_EQ(axe->level, 10);
    EXPECT_FALSE(axe->canUpgrade());
    EXPECT_FALSE(axe->upgradeInfo());
    // Comparing the whole saved form catches a change in any saved field, price and level
    // included.
    const auto before = axe->toSaveJSON();
    axe->upgrade();  // does nothing at the top level
    EXPECT_EQ(axe->toSaveJSON(), before);

    auto blade = ItemsFixture::rez<Weapon>("runeblade");
    // This weapon starts with a bonus instead of a handicap, so the upgrade multiplies its defense
    // where the axe's handicap was divided.
    const auto bladeInfo = blade->upgradeInfo();
    ASSERT_TRUE(bladeInfo);
    EXPECT_EQ(bladeInfo->attack, 6);   // 5.5 rounded up
    EXPECT_EQ(bladeInfo->defense, 2);  // bonus 1 x 1.1 rounded up
    EXPECT_EQ(bladeInfo->cost, 501);   // 500.1
    // A price of 5001 fits both figures: a tenth of it is 500.1, and 5001 x 1.1 = 5501.1 rounds up
    // to 5502.
    EXPECT_EQ(bladeInfo->new_price, 5502);
    blade->upgrade();
    EXPECT_EQ(blade->defense_bonus, 2);
    EXPECT_EQ(blade->defense_handicap, 0);

    // The definition is untouched by an instance's upgrades.
    auto definition =
        std::dynamic_pointer_cast<Weapon>(GameEntityMgr::getBaseClass("Weapon", "greataxe"));
    EXPECT_EQ(definition->attack, 10);
    EXPECT_EQ(definition->itm.price, 6000);
}

TEST(Weapon, NoUpgradeWithoutTuningValues) {
    ItemsFixture host;
    // This has to follow the fixture, whose constructor installs the tuning values and would
    // overwrite an earlier null.
    config().MiscValues = nullptr;
    auto axe = ItemsFixture::rez<Weapon>("greataxe");
    // canUpgrade() judges the weapon alone and stays true. upgradeInfo() needs the tuning value,
    // so it logs a warning and returns nothing, and upgrade() then leaves level and attack as they
    // were.
    ASSERT_TRUE(axe->canUpgrade());
    EXPECT_FALSE(axe->upgradeInfo());
    EXPECT_TRUE(host.log.contains("[WARN] Missing tuning value equipment_upgrade\tWeapon"));
    axe->upgrade();
    EXPECT_EQ(axe->level, 0);
    EXPECT_EQ(axe->attack, 10);
}

TEST(Weapon, SaveAndRestore) {
    ItemsFixture host;
    auto sword = ItemsFixture::rez<Weapon>("sword", Json{{"num_attack", 7}, {"tag", "quest"}});
    ASSERT_TRUE(sword);
    const Json saved = sword->toSaveJSON();
    // The sound and attack_min are not part of the saved form; a restore takes them from the
    // definition again.
    EXPECT_EQ(saved, Json::parse(R"({"class": "sword", "package": "common", "name": "Sword",
        "description": "A plain sword", "tag": "quest", "price": 100, "price_per_q1": 5,
        "quantity": 1, "weight": 2, "attack": 3, "num_attack": 7, "defense_handicap": 0,
        "defense_bonus": 0, "level": 0, "range": 1})"));
    auto back = ItemsFixture::rez<Weapon>("sword", saved);
    ASSERT_TRUE(back);
    // A name saved as plain text always counts as a change.
    EXPECT_EQ(back->ent.classId, "sword_1");
    EXPECT_EQ(back->num_attack, 7);
    EXPECT_EQ(back->sound, "common/attack_sword");
    // The two forms match although the restored sword is sword_1, because "class" holds the
    // definition's id and not the variation's. A further restore therefore starts from "sword"
    // again.
    EXPECT_EQ(back->toSaveJSON(), saved);

    // An upgraded weapon comes back as a class variation with its new values.
    auto axe = ItemsFixture::rez<Weapon>("greataxe");
    axe->upgrade();
    const Json axeSaved = axe->toSaveJSON();
    auto axeBack = ItemsFixture::rez<Weapon>("greataxe", axeSaved);
    ASSERT_TRUE(axeBack);
    // Variations are numbered per definition: the axe gets _1 although sword_1 already exists in
    // this registry.
    EXPECT_EQ(axeBack->ent.classId, "greataxe_1");
    EXPECT_EQ(axeBack->attack, 11);
    EXPECT_EQ(axeBack->defense_handicap, 2);
    EXPECT_EQ(axeBack->level, 1);
    EXPECT_EQ(axeBack->itm.price, 6601);
    EXPECT_EQ(axeBack->attack_min, 2);  // not saved: from the definition
    EXPECT_EQ(axeBack->itm.armor_kind_restriction, std::set<std::string>{"shield"});
    EXPECT_EQ(axeBack->toSaveJSON(), axeSaved);
}

TEST(Weapon, SavedValuesComeBackAsSaved) {
    // Fractional values a hand-edited or damaged file may hold: whatever the
    // first restore keeps, the next save and restore give back unchanged.
    struct Case {
        const char* cls;
        const char* id;
        const char* overrides;
    };
    const std::vector<Case> cases = {
        {"Weapon", "sword", R"({"attack": 0.5})"},
        {"Weapon", "sword", R"({"attack": 7.5})"},
        {"Weapon", "sword", R"({"attack_min": 0.5})"},
        {"Weapon", "sword", R"({"defense_bonus": 0.5})"},
        {"Weapon", "sword", R"({"defense_bonus": 2, "defense_handicap": 0.5})"},
        {"Weapon", "sword", R"({"defense_handicap": 2, "defense_bonus": 0.5})"},
        {"Weapon", "sword", R"({"num_attack": -0.5})"},
        {"Armor", "plate", R"({"defense": 0.5})"},
        {"Armor", "plate", R"({"defense_min": 0.5})"},
        {"Armor", "plate", R"({"attack_handicap": 1, "attack_bonus": 0.25})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.overrides);
        ItemsFixture host;
        Json overrides = Json::parse(c.overrides);
        overrides["name"] = "Kept";  // saved names are plain texts
        auto first = GameEntityMgr::rez(c.cls, c.id, "", overrides);
        ASSERT_TRUE(first);
        const Json saved = first->toSaveJSON();
        // The second restore reads the first one's saved form, not the raw overrides, so a value
        // dropped or adjusted the first time has to be stable from then on.
        auto back = GameEntityMgr::rez(c.cls, c.id, "", saved);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toSaveJSON(), saved);
    }
    // A fraction below 1 changes nothing: the handicap stays.
    ItemsFixture host;
    // A bonus of 1 would clear the handicap, as OverridesMakeVariations shows; 0.5 doesn't count
    // as a bonus.
    auto axe =
        ItemsFixture::rez<Weapon>("sword", Json{{"defense_handicap", 2}, {"defense_bonus", 0.5}});
    ASSERT_TRUE(axe);
    EXPECT_EQ(axe->defense_handicap, 2);
    // An attack below 1 is passed over and the definition's 3 stays.
    EXPECT_EQ(ItemsFixture::rez<Weapon>("sword", Json{{"attack", 0.5}})->attack, 3);
}

TEST(Weapon, DefinitionRefusals) {
    struct Case {
        const char* id;
        std::string line;
    };
    // Sound files are logged with the fixture's real path, while definition files are logged under
    // the plain "resources/" prefix, so just the songblade line needs this root.
    const std::string root = test::kItemResources;
    const std::vector<Case> cases = {
        {"longbow",
         "Cannot Load Weapon Class source:\tresources/common/Weapon/longbow.json\tAttack range too "
         "hight\t"},
        {"songblade", "Cannot Load Weapon Class source:\t" + root +
                          "common/Common/sounds/attack_song.ogg\tSound not found\tsong\t"},
        {"absent", "Cannot Load Weapon Class source:\tresources/common/Weapon/absent.json\t"},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        EXPECT_EQ(GameEntityMgr::getBaseClass("Weapon", c.id), nullptr) << c.id;
        // Asking for an instance has to fail too, since rez depends on the definition that was
        // refused.
        EXPECT_EQ(GameEntityMgr::rez("Weapon", c.id), nullptr) << c.id;
        EXPECT_FALSE(host.log.lines.empty()) << c.id;
        // Lines are compared whole, trailing tab included. For the absent file no reason follows
        // the path.
        EXPECT_EQ(host.log.trimmed().back(), c.line) << c.id;
    }
}

TEST(Weapon, OverrideRefusals) {
    struct Case {
        const char* overrides;
        const char* reason;
    };
    // The values lie just or well outside the limits: num_attack -2 is refused, while -1 is what
    // the bare hands carry.
    const std::vector<Case> cases = {
        {R"({"range": 1001})", "Attack range too high"},
        {R"({"num_attack": -2})", "Invalid 'num_attack' value"},
        {R"({"defense_bonus": -1})", "Invalid 'defense_bonus' value"},
        {R"({"defense_handicap": -3})", "Invalid 'defense_handicap' value"},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        EXPECT_EQ(GameEntityMgr::rez("Weapon", "sword", "", Json::parse(c.overrides)), nullptr);
        // "Cannot Rez" with the class id marks a refused override; a refused definition logs
        // "Cannot Load" with its source path.
        EXPECT_EQ(host.log.trimmed().back(),
                  std::string("Cannot Rez Weapon Class:\tsword\t") + c.reason + "\t");
        // The definition stays cached and usable.
        EXPECT_TRUE(GameEntityMgr::rez("Weapon", "sword")) << c.overrides;
    }
}

TEST(Weapon, OverridesMakeVariations) {
    ItemsFixture host;
    // Overrides equal to the definition's own values are no change, so the instance keeps the
    // plain class id.
    auto plain = ItemsFixture::rez<Weapon>("sword", Json{{"level", 0}, {"attack", 3}});
    EXPECT_EQ(plain->ent.classId, "sword");
    auto strong = ItemsFixture::rez<Weapon>("sword", Json{{"attack", 4}});
    EXPECT_EQ(strong->ent.classId, "sword_1");
    // A new sound alone is enough for a variation, and it takes the next free number after the
    // stronger sword.
    auto noisy = ItemsFixture::rez<Weapon>("sword", Json{{"sound_id", "clang"}});
    EXPECT_EQ(noisy->ent.classId, "sword_2");
    EXPECT_EQ(noisy->sound, "clang");
    // A weapon keeps either a bonus or a handicap. When both are given and the bonus is at least
    // 1, the bonus wins and the handicap becomes 0.
    auto both =
        ItemsFixture::rez<Weapon>("greataxe", Json{{"defense_handicap", 2}, {"defense_bonus", 1}});
    EXPECT_EQ(both->defense_bonus, 1);
    EXPECT_EQ(both->defense_handicap, 0);
    // An empty array is a real override that lifts the "shield" restriction; it isn't read as a
    // missing value.
    auto unrestricted =
        ItemsFixture::rez<Weapon>("greataxe", Json{{"armor_kind_restriction", Json::array()}});
    EXPECT_TRUE(unrestricted->itm.armor_kind_restriction.empty());
    EXPECT_EQ(unrestricted->ent.classId, "greataxe_2");
}

TEST(Weapon, BareHandsNeedNoFile) {
    ItemsFixture host;
    // The language is switched after the fixture, which selects "en", so the texts compared below
    // come from the German set.
    ASSERT_EQ(Lang::load("de"), "de");
    const std::string name = Lang::text("Inventory", "noweapon", "name");
    // Without this check, the comparison with the weapon's name could pass on two empty texts.
    ASSERT_FALSE(name.empty());
    auto hands = ItemsFixture::rez<Weapon>(Weapon::NoWeaponClassId);
    ASSERT_TRUE(hands);
    EXPECT_EQ(hands->ent.classId, "noweapon");
    EXPECT_EQ(hands->attack, 1);
    EXPECT_EQ(hands->range, 1);
    EXPECT_EQ(hands->num_attack, -1);
    EXPECT_EQ(hands->itm.weight, 0);
    EXPECT_EQ(hands->getStamina(), 0);
    EXPECT_EQ(hands->buyPrice(), 0);
    EXPECT_EQ(hands->itm.price_per_q1, 0);
    EXPECT_EQ(hands->sellPrice(), 0);
    EXPECT_TRUE(hands->canAttack());
    EXPECT_FALSE(hands->canUpgrade());
    EXPECT_EQ(hands->ent.name, name);
    EXPECT_EQ(hands->ent.description, Lang::text("Inventory", "noweapon", "description"));
    // A missing file would be logged as a load failure, so the absence of that line shows that
    // none was looked for in vain.
    EXPECT_FALSE(host.log.contains("Cannot Load Weapon Class"));
}

TEST(Weapon, StaminaAndWear) {
    ItemsFixture host;
    auto sword = ItemsFixture::rez<Weapon>("sword");
    // Stamina follows the weight: the sword weighs 2 and costs 2, while the weightless bare hands
    // cost 0.
    EXPECT_EQ(sword->getStamina(), 2);
    EXPECT_TRUE(sword->canAttack());
    auto dagger = ItemsFixture::rez<Weapon>("dagger");
    EXPECT_EQ(dagger->getStamina(), 1);  // no weight given weighs 1
    auto worn = ItemsFixture::rez<Weapon>("brokenclub");
    // Its definition has no charges left, and a weapon without charges can't attack.
    EXPECT_FALSE(worn->canAttack());
}

}  // namespace
}  // namespace cragholm
