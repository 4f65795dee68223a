/*
 * Feeds JSON keys to the weapon and armour fields and checks what they keep, refuse and write
 * back. A definition read answers with a bool, while overrides answer with an optional bool: empty
 * means refused, and a held value tells whether the piece now counts as a variation. In the
 * tables, a refusal must leave exactly one log line and a success none. Saved keys are passed back
 * through the overrides, so whatever a save writes has to be accepted there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// The JSON is handed over already parsed; this path serves as the source name expected in the log
// lines.
const std::string kWeaponSource = "resources/common/Weapon/blade.json";
const std::string kArmorSource = "resources/common/Armor/plate.json";

// The one log line a refused read or rez left, tabs between values.
std::string onlyLine(const test::HostFixture& host) {
    const auto lines = host.log.trimmed();
    // Any other number of lines comes back as text such as "(0 lines)", so the comparison fails
    // showing the count instead of indexing an empty list.
    return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " lines)";
}

TEST(WeaponKeys, DefinitionRefusals) {
    struct Case {
        const char* json;
        const char* line;  // nullptr: the read succeeds without a line
    };
    // The whole log line is compared, so the prefix, the reason and the closing tab must match to
    // the letter.
    const std::string p = "Cannot Load Weapon Class source:\t" + kWeaponSource + "\t";
    // Attack must be a number above 0, so 0.5 passes while a missing key, 0 and the string "3" do
    // not. Range must lie above 0 and may reach 1000. For num_attack, 0 is accepted and -2 is
    // refused. A bonus of 0 does not count as having a value, which is why it may stand beside a
    // handicap of 2.
    const std::vector<Case> cases = {
        {R"({"attack": 3, "range": 1})", nullptr},
        {R"({"range": 1})", "Invalid 'attack' value"},
        {R"({"attack": 0, "range": 1})", "Invalid 'attack' value"},
        {R"({"attack": "3", "range": 1})", "Invalid 'attack' value"},
        {R"({"attack": 3, "range": 1, "attack_min": -1})", "Invalid 'attack_min' value"},
        {R"({"attack": 3, "range": 1, "num_attack": -2})", "Invalid 'num_attack' value"},
        {R"({"attack": 3, "range": 1, "num_attack": 0})", nullptr},
        {R"({"attack": 3, "range": 1, "defense_handicap": -1})",
         "Invalid 'defense_handicap' value"},
        {R"({"attack": 3, "range": 1, "defense_bonus": -1})", "Invalid 'defense_bonus' value"},
        {R"({"attack": 3, "range": 1, "defense_bonus": 1, "defense_handicap": 1})",
         "Both 'defense_bonus' and 'defense_handicap' have value"},
        {R"({"attack": 3, "range": 1, "defense_bonus": 0, "defense_handicap": 2})", nullptr},
        {R"({"attack": 3})", "Invalid 'range' value"},
        {R"({"attack": 3, "range": 0})", "Invalid 'range' value"},
        {R"({"attack": 3, "range": 1000})", nullptr},
        {R"({"attack": 3, "range": 1001})", "Attack range too hight"},
        // The rules judge the numbers as written, before the whole part is kept.
        {R"({"attack": 3, "range": 1, "num_attack": -1.5})", "Invalid 'num_attack' value"},
        {R"({"attack": 3, "range": 1, "attack_min": -0.5})", "Invalid 'attack_min' value"},
        {R"({"attack": 3, "range": 1, "defense_handicap": -0.5})",
         "Invalid 'defense_handicap' value"},
        {R"({"attack": 3, "range": 1, "defense_bonus": 2, "defense_handicap": 0.5})",
         "Both 'defense_bonus' and 'defense_handicap' have value"},
        {R"({"attack": 0.5, "range": 1})", nullptr},
    };
    for (const auto& c : cases) {
        // A new fixture and new fields for each case keep log lines and values of one case out of
        // the next.
        test::HostFixture host;
        WeaponFields w;
        const bool ok = w.readDefinitionKeys(Json::parse(c.json), kWeaponSource, "resources/");
        if (c.line) {
            EXPECT_FALSE(ok) << c.json;
            EXPECT_EQ(onlyLine(host), p + c.line + "\t") << c.json;
        } else {
            EXPECT_TRUE(ok) << c.json;
            EXPECT_TRUE(host.log.lines.empty()) << c.json;
        }
    }
}

TEST(WeaponKeys, DefinitionValuesAndDefaults) {
    test::HostFixture host;
    WeaponFields w;
    ASSERT_TRUE(w.readDefinitionKeys(Json::parse(R"({"attack": 4, "range": 2.5})"), kWeaponSource,
                                     "resources/"));
    EXPECT_EQ(w.level, 0);
    EXPECT_EQ(w.attack, 4);
    EXPECT_EQ(w.attack_min, 0);
    // A missing num_attack becomes -1, the unlimited count, and canAttack below has to accept it.
    EXPECT_EQ(w.num_attack, -1);
    EXPECT_EQ(w.range, 2.5);
    EXPECT_FALSE(w.sound_id);
    EXPECT_FALSE(w.sound);
    EXPECT_TRUE(w.canAttack());

    // Zero charges are a valid definition, but the weapon made from it cannot attack.
    WeaponFields worn;
    ASSERT_TRUE(worn.readDefinitionKeys(
        Json::parse(R"({"attack": 4, "range": 1, "num_attack": 0, "level": 3, "attack_min": 2})"),
        kWeaponSource, "resources/"));
    EXPECT_FALSE(worn.canAttack());
    EXPECT_EQ(worn.level, 3);
    EXPECT_EQ(worn.attack_min, 2);
}

TEST(WeaponKeys, AttackSoundMustExist) {
    test::HostFixture host;
    test::TempDir root;
    // With the temporary folder as resource root, the id "sword" leads to this file, and the read
    // then stores the sound as "common/attack_sword".
    root.write("common/Common/sounds/attack_sword.ogg", "ogg");

    WeaponFields ok;
    ASSERT_TRUE(
        ok.readDefinitionKeys(Json::parse(R"({"attack": 1, "range": 1, "sound_id": "sword"})"),
                              kWeaponSource, root.path()));
    EXPECT_EQ(ok.sound_id, "sword");
    EXPECT_EQ(ok.sound, "common/attack_sword");

    // The id is put between "attack_" and ".ogg" in the reported path. "axe" names a file that was
    // not written, the second id would need a folder called "attack_..", and "." gives
    // "attack_..ogg", so each one has to be refused.
    for (const char* id : {"axe", "../sounds/attack_sword", "."}) {
        // One fixture serves the whole loop, so the log is emptied before each read; otherwise
        // onlyLine would count the earlier refusals too.
        host.log.lines.clear();
        WeaponFields w;
        Json json = Json::parse(R"({"attack": 1, "range": 1})");
        json["sound_id"] = id;
        EXPECT_FALSE(w.readDefinitionKeys(json, kWeaponSource, root.path())) << id;
        // This refusal names the sound path that was tried and the id, not the weapon source used
        // by the other refusals.
        EXPECT_EQ(onlyLine(host), "Cannot Load Weapon Class source:\t" + root.path() +
                                      "/common/Common/sounds/attack_" + id +
                                      ".ogg\tSound not found\t" + id + "\t");
    }
}

TEST(WeaponKeys, PricePerCharge) {
    struct Case {
        const char* json;
        double price, fallback, expected;
    };
    // The price is spread over the charges and rounded up, so 100 over 20 gives 5. An explicit
    // price_per_q1 wins over that division. Zero charges cannot be divided by and give the
    // fallback 7, while -1 or a missing count gives 0.
    const std::vector<Case> cases = {
        {R"({"num_attack": 20})", 100, 7, 5},
        {R"({"num_attack": 3})", 100, 7, 34},  // 33.3 rounded up
        {R"({"num_attack": 20, "price_per_q1": 2})", 100, 7, 2},
        {R"({"num_attack": 0})", 100, 7, 7},
        {R"({"num_attack": -1})", 100, 7, 0},
        {R"({})", 100, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weaponPricePerCharge(Json::parse(c.json), c.price, c.fallback), c.expected)
            << c.json;
}

// Starting point for the override tests. The values set here are not zero, so an override that is
// wrongly applied or wrongly ignored shows up, and the bonus of 2 lets a case prove that a new
// handicap clears it.
WeaponFields baseWeapon() {
    WeaponFields w;
    w.level = 2;
    w.attack = 3;
    w.attack_min = 1;
    w.num_attack = 10;
    w.defense_bonus = 2;
    w.range = 1;
    return w;
}

TEST(WeaponKeys, Overrides) {
    struct Case {
        const char* json;
        // Expected content of the returned optional: true when the override makes the weapon
        // differ from its class in a way that counts.
        bool variation;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*check)(const WeaponFields&, const std::set<std::string>&);
    };
    // A level or attack of 0 is ignored and leaves the base value. Repeating the base value, as
    // with attack 3, is no variation. A changed level or num_attack is applied but does not count
    // as a variation either, whereas a changed attack, attack_min, bonus, handicap, range, sound
    // or armour list does.
    const std::vector<Case> cases = {
        {R"({})", false, [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.attack, 3); }},
        {R"({"level": 0})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.level, 2); }},
        {R"({"level": 5})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.level, 5); }},
        {R"({"attack": 3})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.attack, 3); }},
        {R"({"attack": 0})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.attack, 3); }},
        {R"({"attack": 7})", true,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.attack, 7); }},
        {R"({"attack_min": 4})", true,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.attack_min, 4); }},
        {R"({"num_attack": 4})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.num_attack, 4); }},
        {R"({"num_attack": -1})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.num_attack, -1); }},
        {R"({"defense_handicap": 1})", true,
         [](const WeaponFields& w, const auto&) {
             // Setting a handicap of 1 also wipes the base bonus of 2, so the weapon never holds
             // both.
             EXPECT_EQ(w.defense_handicap, 1);
             EXPECT_EQ(w.defense_bonus, 0);
         }},
        {R"({"defense_handicap": 1, "defense_bonus": 3})", true,
         [](const WeaponFields& w, const auto&) {
             // A definition with both keys is refused, but overrides take them in turn: handicap 1
             // clears bonus 2, then bonus 3 clears handicap 1.
             EXPECT_EQ(w.defense_handicap, 0);  // the bonus comes second and wins
             EXPECT_EQ(w.defense_bonus, 3);
         }},
        {R"({"defense_bonus": 2})", false,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.defense_bonus, 2); }},
        {R"({"range": 1000})", true,
         [](const WeaponFields& w, const auto&) { EXPECT_EQ(w.range, 1000); }},
        {R"({"sound_id": "bow"})", true,
         [](const WeaponFields& w, const auto&) {
             // An override stores the id unchanged as the sound too, while a definition turns
             // "sword" into "common/attack_sword".
             EXPECT_EQ(w.sound_id, "bow");
             EXPECT_EQ(w.sound, "bow");
         }},
        {R"({"armor_kind_restriction": ["shield", "wings", "pet"]})", true,
         [](const WeaponFields&, const std::set<std::string>& kinds) {
             // The new list replaces the starting "head" instead of adding to it, and "wings" is
             // dropped as no armour kind.
             EXPECT_EQ(kinds, (std::set<std::string>{"pet", "shield"}));
         }},
        {R"({"armor_kind_restriction": ["head"]})", false,
         [](const WeaponFields&, const std::set<std::string>& kinds) {
             // The list equals the starting set, so nothing counts as changed.
             EXPECT_EQ(kinds, (std::set<std::string>{"head"}));
         }},
        // A name that is no armour kind makes the list differ; it is dropped.
        {R"({"armor_kind_restriction": ["head", "wings"]})", true,
         [](const WeaponFields&, const std::set<std::string>& kinds) {
             EXPECT_EQ(kinds, (std::set<std::string>{"head"}));
         }},
        {R"({"armor_kind_restriction": []})", true,
         [](const WeaponFields&, const std::set<std::string>& kinds) {
             // An empty list is not the same as a missing key: it removes the restriction on
             // "head" and makes a variation.
             EXPECT_TRUE(kinds.empty());
         }},
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        auto w = baseWeapon();
        // Starts with one kind so that the list cases can tell an equal list from a different one.
        std::set<std::string> kinds{"head"};
        const auto result = w.applyOverrides(Json::parse(c.json), "blade", kinds);
        // This asks whether the optional holds a value, so an accepted override that is no
        // variation passes; the next line compares the value inside.
        ASSERT_TRUE(result) << c.json;
        EXPECT_EQ(*result, c.variation) << c.json;
        c.check(w, kinds);
        EXPECT_TRUE(host.log.lines.empty()) << c.json;
    }
}

TEST(WeaponKeys, OverrideRefusals) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The fractional cases show that the check comes before the fraction is cut off: -1.5 would
    // become -1, the accepted unlimited count, and -0.5 would become 0.
    const std::vector<Case> cases = {
        {R"({"num_attack": -2})", "Invalid 'num_attack' value"},
        {R"({"defense_handicap": -1})", "Invalid 'defense_handicap' value"},
        {R"({"defense_bonus": -1})", "Invalid 'defense_bonus' value"},
        {R"({"range": 1001})", "Attack range too high"},
        {R"({"num_attack": -1.5})", "Invalid 'num_attack' value"},
        {R"({"defense_bonus": -0.5})", "Invalid 'defense_bonus' value"},
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        auto w = baseWeapon();
        std::set<std::string> kinds;
        // Passes for an empty optional alone; a held false would mean "accepted, no variation" and
        // would fail here.
        EXPECT_FALSE(w.applyOverrides(Json::parse(c.json), "blade", kinds)) << c.json;
        // Override refusals name the class id "blade" where definition refusals name the source
        // path.
        EXPECT_EQ(onlyLine(host),
                  std::string("Cannot Rez Weapon Class:\tblade\t") + c.reason + "\t");
    }
}

TEST(WeaponKeys, SaveKeysRestoreThroughOverrides) {
    test::HostFixture host;
    auto w = baseWeapon();
    w.range = 2;
    Json saved;
    w.writeSaveKeys(saved);
    EXPECT_EQ(saved, Json::parse(R"({"attack": 3, "num_attack": 10, "defense_handicap": 0,
                                     "defense_bonus": 2, "level": 2, "range": 2})"));
    // Range accepts fractions such as 2.5, but a whole value has to be written as 2. The text is
    // searched because a comparison of numbers may not tell 2 from 2.0.
    EXPECT_EQ(saved.dump().find("2.0"), std::string::npos);

    WeaponFields fresh;
    // Attack and range start at values other than the saved 3 and 2, so the second save matches
    // only if the overrides really replaced them.
    fresh.attack = 1;
    fresh.range = 1;
    std::set<std::string> kinds;
    // The save holds both handicap 0 and bonus 2. The restore works because the zero handicap is
    // harmless and the bonus is applied after it.
    ASSERT_TRUE(fresh.applyOverrides(saved, "blade", kinds));
    Json again;
    fresh.writeSaveKeys(again);
    EXPECT_EQ(again, saved);
}

TEST(ArmorKeys, DefinitionRefusals) {
    struct Case {
        const char* json;
        const char* line;  // nullptr: the read succeeds without a line
    };
    // Armour refusals have two prefixes that differ by the word "from". Table entries start with
    // "from|" or "plain|" to pick one, and of the keys tried here defense_min is the one that uses
    // the plain form.
    const std::string from = "Cannot Load Armor Class from source:\t" + kArmorSource + "\t";
    const std::string plain = "Cannot Load Armor Class source:\t" + kArmorSource + "\t";
    // A defense of 0 is valid, unlike a weapon's attack of 0. A num_defense of 0 is refused, and
    // so is 0.5, which would be cut down to 0. An attack_bonus of 0.5 still counts as a value
    // beside a handicap.
    const std::vector<Case> cases = {
        {R"({"kind": "body", "defense": 2})", nullptr},
        {R"({"kind": "body", "defense": 0})", nullptr},
        {R"({"defense": 2})", "from|Invalid 'kind' value"},
        {R"({"kind": "wings", "defense": 2})", "from|Invalid 'kind' value"},
        {R"({"kind": "body"})", "from|Invalid 'defense' value"},
        {R"({"kind": "body", "defense": -1})", "from|Invalid 'defense' value"},
        {R"({"kind": "pet", "defense": 1, "defense_min": -1})",
         "plain|Invalid 'defense_min' value"},
        {R"({"kind": "head", "defense": 1, "num_defense": 0})", "from|Invalid 'num_defense' value"},
        {R"({"kind": "head", "defense": 1, "attack_handicap": -2})",
         "from|Invalid 'attack_handicap' value"},
        {R"({"kind": "head", "defense": 1, "attack_bonus": -2})",
         "from|Invalid 'attack_bonus' value"},
        {R"({"kind": "head", "defense": 1, "attack_bonus": 1, "attack_handicap": 2})",
         "from|Both 'attack_bonus' and 'attack_handicap' have value"},
        {R"({"kind": "head", "defense": -0.5})", "from|Invalid 'defense' value"},
        {R"({"kind": "head", "defense": 1, "attack_bonus": 0.5, "attack_handicap": 2})",
         "from|Both 'attack_bonus' and 'attack_handicap' have value"},
        {R"({"kind": "head", "defense": 1, "num_defense": 0.5})",
         "from|Invalid 'num_defense' value"},
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        ArmorFields a;
        const bool ok = a.readDefinitionKeys(Json::parse(c.json), kArmorSource);
        if (c.line) {
            const std::string expectedLine = c.line;
            // For "from|Invalid 'kind' value" the bar is at index 4: the text before it picks the
            // prefix and the text after it is the reason.
            const auto bar = expectedLine.find('|');
            const std::string expected = (expectedLine.substr(0, bar) == "from" ? from : plain) +
                                         expectedLine.substr(bar + 1) + "\t";
            EXPECT_FALSE(ok) << c.json;
            EXPECT_EQ(onlyLine(host), expected) << c.json;
        } else {
            EXPECT_TRUE(ok) << c.json;
            EXPECT_TRUE(host.log.lines.empty()) << c.json;
        }
    }
}

TEST(ArmorKeys, ChargesBelowMinusOneAreStoredAsUnlimited) {
    test::HostFixture host;
    ArmorFields a;
    ASSERT_TRUE(a.readDefinitionKeys(
        Json::parse(R"({"kind": "shield", "defense": 2, "num_defense": -5})"), kArmorSource));
    // The -5 must not be kept, because overrides refuse counts below -1 and the piece's own save
    // would then fail to restore.
    EXPECT_EQ(a.num_defense, -1);
    Json saved;
    a.writeSaveKeys(saved);
    ArmorFields restored = a;
    EXPECT_TRUE(restored.applyOverrides(saved, "plate"));  // the saved copy restores
    EXPECT_EQ(restored.num_defense, -1);
}

TEST(ArmorKeys, PricePerCharge) {
    // 95 over 10 charges is 9.5, rounded up to 10. Unlimited or missing charges give 0, and there
    // is no fallback argument as there is for weapons.
    EXPECT_EQ(armorPricePerCharge(Json::parse(R"({"num_defense": 10})"), 95), 10);  // 9.5 up
    EXPECT_EQ(armorPricePerCharge(Json::parse(R"({"num_defense": 10, "price_per_q1": 3})"), 95), 3);
    EXPECT_EQ(armorPricePerCharge(Json::parse(R"({"num_defense": -1})"), 95), 0);
    EXPECT_EQ(armorPricePerCharge(Json::parse(R"({})"), 95), 0);
}

TEST(ArmorKeys, OverridesAndRefusals) {
    ArmorFields base;
    base.kind = "body";
    base.defense = 3;
    base.num_defense = 20;
    // A handicap is set so that an attack_bonus override has something to clear.
    base.attack_handicap = 1;

    struct Case {
        const char* json;
        std::optional<bool> variation;  // nothing: refused
        const char* reason;
    };
    // A defense of 0 is ignored and an equal one changes nothing. A new num_defense is applied
    // without making a variation, and kind is passed over without a log line.
    const std::vector<Case> cases = {
        {R"({"defense": 0})", false, nullptr},
        {R"({"defense": 3})", false, nullptr},
        {R"({"defense": 4})", true, nullptr},
        {R"({"defense_min": 1})", true, nullptr},
        {R"({"num_defense": 5})", false, nullptr},
        {R"({"kind": "pet"})", false, nullptr},
        {R"({"attack_bonus": 2})", true, nullptr},
        {R"({"num_defense": -2})", std::nullopt, "Invalid 'num_defense' value"},
        {R"({"attack_handicap": -1})", std::nullopt, "Invalid 'attack_handicap' value"},
        {R"({"attack_bonus": -1})", std::nullopt, "Invalid 'attack_bonus' value"},
        {R"({"num_defense": -1.5})", std::nullopt, "Invalid 'num_defense' value"},
        {R"({"attack_handicap": -0.5})", std::nullopt, "Invalid 'attack_handicap' value"},
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        auto a = base;
        const auto result = a.applyOverrides(Json::parse(c.json), "plate");
        // Both sides are optionals, so this one comparison covers refusal as well as the variation
        // flag.
        EXPECT_EQ(result, c.variation) << c.json;
        if (c.reason)
            EXPECT_EQ(onlyLine(host),
                      std::string("Cannot Rez Armor Class:\tplate\t") + c.reason + "\t");
        else
            EXPECT_TRUE(host.log.lines.empty()) << c.json;
        // Holds for accepted and refused overrides alike, including the case that asks for "pet".
        EXPECT_EQ(a.kind, "body");
    }

    // Several keys at once: the bonus of 2 clears the handicap of 1, defense 0 leaves the 3 in
    // place, and the charges become 7.
    auto a = base;
    ASSERT_TRUE(a.applyOverrides(
        Json::parse(R"({"attack_bonus": 2, "defense": 0, "num_defense": 7})"), "plate"));
    EXPECT_EQ(a.attack_bonus, 2);
    EXPECT_EQ(a.attack_handicap, 0);
    EXPECT_EQ(a.defense, 3);
    EXPECT_EQ(a.num_defense, 7);
}

}  // namespace
}  // namespace cragholm
