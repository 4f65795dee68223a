/*
 * Checks how loot is read from JSON into a carrier and how dropItem() turns it into drops. Reading
 * fills the key, the gold and five item lists, and stops at an unknown key or at an item that
 * cannot be made. Dropping either hands out everything, when always_loot is set, or rolls a chance
 * for each kind present and picks one winner. The tests script those draws in the order they are
 * used, and the main drop test also counts them, so a missing or extra draw fails. describe()
 * reduces a drop list to short strings for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/loot.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

// Gives 0 for an item that is neither weapon nor armour, so the caller has to check the kind to
// tell that from a weapon with no charges left. Unlimited charges come through as -1.
int charges(const Entity& item) {
    if (const auto* w = dynamic_cast<const WeaponFields*>(&item)) return w->num_attack;
    if (const auto* a = dynamic_cast<const ArmorFields*>(&item)) return a->num_defense;
    return 0;
}

// "key gold", "gold 50", "Weapon sword 4" (with charges), "Potion healing",
// or "nothing".
std::vector<std::string> describe(const DropList& drops) {
    std::vector<std::string> out;
    for (const auto& d : drops) {
        if (!d.entityClass) {
            // A drop without a class stands for nothing and has to be empty. One that still
            // carries an item, gold or a key becomes "bad", which matches no expected string.
            out.push_back(d.item || d.gold || !d.key.empty() ? "bad" : "nothing");
        } else if (*d.entityClass == kDoorKeyDropClass) {
            out.push_back("key " + d.key);
        } else if (*d.entityClass == kGoldDropClass) {
            out.push_back("gold " + std::to_string(d.gold));
        } else {
            // A class without an item is written as "null", so a broken drop fails the comparison
            // and does not crash the test.
            std::string s = *d.entityClass + " " + (d.item ? d.item->ent.baseClassId : "null");
            // Charges are added for weapons and armour alone; for a potion, charges() would put a
            // meaningless 0 into the text.
            if (d.item &&
                (d.item->ent.entityClass == "Weapon" || d.item->ent.entityClass == "Armor"))
                s += " " + std::to_string(charges(*d.item));
            out.push_back(s);
        }
    }
    return out;
}

// A piece of furniture without a trap whose placement gives it this loot.
std::shared_ptr<Furniture> carrying(const Json& loot, const Json& always = Json()) {
    // The placement's loot takes the place of the barrel's own 5 gold, so the JSON under test is
    // all there is to drop.
    Json overrides = {{"loot", loot}};
    // Null leaves always_loot out of the placement altogether. An explicit false is not null and
    // does reach the overrides, which the row with a key and false depends on.
    if (!always.is_null()) overrides["always_loot"] = always;
    return CharactersFixture::rez<Furniture>("barrel", overrides);
}

// A carrier with no entity around it, so that reading can be tested without any furniture
// definition.
struct TestCarrier : LootCarrier {};

TEST(LootReading, KeysGoldAndListsInOrder) {
    struct Case {
        const char* loot;
        // Set before the reading, so that a row can tell always_loot being reset from its being
        // left alone.
        bool alwaysBefore;
        std::optional<std::string> key;
        std::optional<long long> gold, goldMin;
        std::vector<std::size_t> sizes;  // weapons, armors, spells, potions, articles
        bool always;
        const char* logged;
    };
    // A loot with a known key turns always_loot on, and one read through without a key turns it
    // off even if it was on. In the row with three lists, the weapon entry without a class is
    // skipped, the helmet is kept and "nosuch" ends the reading, so neither the mail nor the
    // potion is read: {1, 1, 0, 0, 0}. The gold of 10 stays, since it is read before the items.
    const std::vector<Case> cases = {
        {R"({"key": "skeleton", "gold": 40, "gold_min": 20})",
         false,
         "skeleton",
         40,
         20,
         {0, 0, 0, 0, 0},
         true,
         nullptr},
        // gold_min must lie below gold; gold must be above 0.
        {R"({"gold": 40, "gold_min": 40})",
         true,
         std::nullopt,
         40,
         std::nullopt,
         {0, 0, 0, 0, 0},
         false,
         nullptr},
        {R"({"gold": 0, "gold_min": 5})",
         false,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {0, 0, 0, 0, 0},
         false,
         nullptr},
        {R"({"gold": 12.9})",
         false,
         std::nullopt,
         12,
         std::nullopt,
         {0, 0, 0, 0, 0},
         false,
         nullptr},
        // An unknown key stops at once: no gold, no items, always_loot as it was.
        {R"({"key": "copper", "gold": 50, "weapons": [{"class": "sword"}]})",
         true,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {0, 0, 0, 0, 0},
         true,
         "Error Loading Furniture Class, loot key Id not found"},
        {R"({"key": 7, "gold": 50})",
         false,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {0, 0, 0, 0, 0},
         false,
         "Error Loading Furniture Class, loot key Id not found"},
        // An item that cannot be made stops the reading; what came before stays.
        {R"({"gold": 10, "weapons": [{"class": "sword"}, {}],
             "armors": [{"class": "helmet"}, {"class": "nosuch"}, {"class": "mail"}],
             "potions": [{"class": "healing"}]})",
         false,
         std::nullopt,
         10,
         std::nullopt,
         {1, 1, 0, 0, 0},
         false,
         "Error Loading Furniture Class, Armor class not found"},
        // Ids from data are single path components.
        {R"({"gold": 3, "potions": [{"class": "healing", "package": ".."}]})",
         false,
         std::nullopt,
         3,
         std::nullopt,
         {0, 0, 0, 0, 0},
         false,
         "Refused entity definition path"},
        {R"({"spells": [{"class": "spark"}], "potions": [{"class": "healing", "quantity": 3}],
             "articles": [{}, {"class": "toolkit"}, {"class": "amulet"}]})",
         true,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {0, 0, 1, 1, 2},
         false,
         nullptr},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        TestCarrier carrier;
        carrier.always_loot = c.alwaysBefore;
        GameEntityMgr::loadEntityLoot("Furniture", carrier, Json::parse(c.loot));
        // The carrier has a loot object even when the reading stopped at once, so the checks below
        // can dereference it.
        ASSERT_TRUE(carrier.loot) << c.loot;
        const Loot& loot = *carrier.loot;
        EXPECT_EQ(loot.key, c.key) << c.loot;
        EXPECT_EQ(loot.gold, c.gold) << c.loot;
        EXPECT_EQ(loot.gold_min, c.goldMin) << c.loot;
        const std::vector<std::size_t> sizes = {loot.weapons.size(), loot.armors.size(),
                                                loot.spells.size(), loot.potions.size(),
                                                loot.articles.size()};
        EXPECT_EQ(sizes, c.sizes) << c.loot;
        EXPECT_EQ(carrier.always_loot, c.always) << c.loot;
        // Null in a row means that no line is demanded, not that the log has to be empty.
        if (c.logged) {
            EXPECT_TRUE(host.log.contains(c.logged)) << c.loot;
        }
    }
}

TEST(LootReading, NullLootChangesNothingAndItemsKeepTheirOverrides) {
    CharactersFixture host;
    TestCarrier carrier;
    // A new carrier already owns a loot object, so it can be written to directly. The 7 and the
    // flag are marks that reading a null has to leave in place.
    carrier.loot->gold = 7;
    carrier.always_loot = true;
    GameEntityMgr::loadEntityLoot("Monster", carrier, Json());
    EXPECT_EQ(carrier.loot->gold, 7);
    EXPECT_TRUE(carrier.always_loot);

    GameEntityMgr::loadEntityLoot("Monster", carrier,
                                  Json::parse(R"({"potions": [{"class": "healing", "quantity": 3}],
                        "weapons": [{"class": "spear", "package": "extra", "num_attack": 2}]})"));
    // The sizes are asserted first because indexing an empty vector would be undefined behaviour.
    ASSERT_EQ(carrier.loot->potions.size(), 1u);
    EXPECT_EQ(carrier.loot->potions[0]->inventoryItem()->quantity, 3);
    ASSERT_EQ(carrier.loot->weapons.size(), 1u);
    // The entry does two jobs: package selects the definition, and num_attack overrides a value of
    // the instance made from it.
    EXPECT_EQ(carrier.loot->weapons[0]->ent.package, "extra");
    EXPECT_EQ(charges(*carrier.loot->weapons[0]), 2);
}

// Without always_loot the draws come in this order: a chance for each kind present, a pick among
// the kinds if several passed, a pick within a list of several items, and last the amount of gold
// or the charges. Gold passes at 30 or less, a weapon at 10 or less, a potion at 20 or less. A
// step with one possible outcome makes no draw.
TEST(LootDrops, EveryBranchOverScriptedDraws) {
    struct Case {
        const char* name;
        const char* loot;
        Json always;
        bool goldIfNoLoot;
        // The top of the gold tried when there is no loot. A value of 25 allows a draw of 17,
        // while 3 is raised to 10 and leaves nothing to draw.
        long long mostGold;
        std::vector<std::int64_t> draws;  // every integer draw the drop makes
        std::vector<std::string> drops;
    };
    // The key turns always_loot on, so all of it drops without a draw: gold without a gold_min is
    // the full 50, and the helmet and the sword keep their 4 and 6 charges.
    const char* everything = R"({"key": "gold", "gold": 50, "weapons": [{"class": "sword"}],
        "armors": [{"class": "helmet"}], "potions": [{"class": "healing"}],
        "spells": [{"class": "spark"}], "articles": [{"class": "amulet"}]})";
    // With {0, 10, 2, 4} both chances pass, 2 picks the second candidate, the sword, and 4 is its
    // charges. With {30, 0, 1, 25} the 1 picks gold, and 25 lies between 20 and 40. With {31, 10,
    // 3} gold fails, so there is no pick among kinds and 3 is already the charges.
    const char* goldAndSword = R"({"gold": 40, "gold_min": 20, "weapons": [{"class": "sword"}]})";
    // In the row with six kinds, six chances of 0 all pass and the 5 picks the fifth candidate,
    // the spell. This order is not the one in which everything drops, where potion and spell come
    // before armour and weapon. For gold 5 the top is raised to 10, which leaves 10 as the sole
    // amount and needs no draw. The club's -1 charges skip their draw as well.
    const std::vector<Case> cases = {
        {"a key drops everything, charges full, in order",
         everything,
         Json(),
         false,
         0,
         {},
         {"key gold", "gold 50", "Potion healing", "Spell spark", "Armor helmet 4",
          "Weapon sword 6", "Article amulet"}},
        {"always: gold between gold_min and gold",
         R"({"gold": 40, "gold_min": 20})",
         1,
         false,
         0,
         {33},
         {"gold 33"}},
        {"always: a gold below 10 raises the top to 10",
         R"({"gold": 8, "gold_min": 5})",
         true,
         false,
         0,
         {10},
         {"gold 10"}},
        {"gold 5 fails its chance", R"({"gold": 5})", Json(), false, 0, {31}, {"nothing"}},
        {"gold 5 passes: exactly 10", R"({"gold": 5})", Json(), false, 0, {30}, {"gold 10"}},
        {"gold and weapon: weapon picked, charges cut",
         goldAndSword,
         Json(),
         false,
         0,
         {0, 10, 2, 4},
         {"Weapon sword 4"}},
        {"gold and weapon: gold picked",
         goldAndSword,
         Json(),
         false,
         0,
         {30, 0, 1, 25},
         {"gold 25"}},
        {"gold and weapon: both fail", goldAndSword, Json(), false, 0, {31, 11}, {"nothing"}},
        {"gold and weapon: only the weapon passes",
         goldAndSword,
         Json(),
         false,
         0,
         {31, 10, 3},
         {"Weapon sword 3"}},
        {"only a key", R"({"key": "skeleton"})", Json(), false, 0, {}, {"key skeleton"}},
        {"nothing at all", "{}", Json(), false, 0, {}, {"nothing"}},
        {"gold without loot up to the most given", "{}", Json(), true, 25, {0, 17}, {"gold 17"}},
        {"gold without loot: at least 10", "{}", Json(), true, 3, {0}, {"gold 10"}},
        {"unlimited charges stay unlimited",
         R"({"weapons": [{"class": "club"}]})",
         Json(),
         false,
         0,
         {0},
         {"Weapon club -1"}},
        {"armour charges cut",
         R"({"armors": [{"class": "helmet"}]})",
         Json(),
         false,
         0,
         {10, 2},
         {"Armor helmet 2"}},
        {"potion passes at 20",
         R"({"potions": [{"class": "healing"}]})",
         Json(),
         false,
         0,
         {20},
         {"Potion healing"}},
        {"potion fails at 21",
         R"({"potions": [{"class": "healing"}]})",
         Json(),
         false,
         0,
         {21},
         {"nothing"}},
        {"one item of a list",
         R"({"articles": [{"class": "toolkit"}, {"class": "amulet"}]})",
         Json(),
         false,
         0,
         {0, 2},
         {"Article amulet"}},
        {"candidates in order gold, weapon, armour, potion, spell, article",
         R"({"gold": 30, "weapons": [{"class": "sword"}], "armors": [{"class": "helmet"}],
             "potions": [{"class": "healing"}], "spells": [{"class": "spark"}],
             "articles": [{"class": "amulet"}]})",
         Json(),
         false,
         0,
         {0, 0, 0, 0, 0, 0, 5},
         {"Spell spark"}},
        {"a key drops everything even when the placement says false",
         R"({"key": "magic", "gold": 9})",
         false,
         false,
         0,
         {},
         {"key magic", "gold 9"}},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        auto box = carrying(Json::parse(c.loot), c.always);
        ASSERT_TRUE(box) << c.name;
        // Scripted after the box is made, so that a draw made while building it cannot use up a
        // value meant for the drop.
        host.script(c.draws);
        // Counting from here leaves out earlier draws. The count matters because scripted values
        // are clamped to their range, so a misplaced draw could still give a plausible drop.
        const int before = host.random.integerDraws;
        const auto drops = GameEntityMgr::dropItem(nullptr, *box, c.goldIfNoLoot, c.mostGold);
        EXPECT_EQ(describe(drops), c.drops) << c.name;
        EXPECT_EQ(host.random.integerDraws - before, static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(LootDrops, EveryDropIsAnInstanceOfItsOwn) {
    CharactersFixture host;
    auto definition = GameEntityMgr::getBaseClass("Furniture", "chest");
    ASSERT_TRUE(definition);
    auto monster = carrying(Json::parse(R"({"weapons": [{"class": "sword"}]})"));
    ASSERT_TRUE(monster);
    // A reference into the monster's own list, so it shows any change that a drop makes to the
    // listed sword.
    const auto& listed = monster->loot->weapons.at(0);

    // The 0 passes the weapon's chance and 2 is the charges; with a single weapon in the list
    // there is no draw to pick it.
    host.script({0, 2});
    auto first = GameEntityMgr::dropItem(nullptr, *monster);
    ASSERT_EQ(describe(first), std::vector<std::string>{"Weapon sword 2"});
    // The drop is a new instance with its own rezId, and cutting it to 2 charges leaves the listed
    // sword at 6.
    EXPECT_NE(first[0].item, listed);
    EXPECT_NE(first[0].item->rezId, listed->rezId);
    EXPECT_EQ(charges(*listed), 6);

    // What happens to a dropped item stays with it.
    dynamic_cast<WeaponFields&>(*first[0].item).num_attack = 0;
    host.script({0, 5});
    auto second = GameEntityMgr::dropItem(nullptr, *monster);
    EXPECT_EQ(describe(second), std::vector<std::string>{"Weapon sword 5"});
    EXPECT_NE(second[0].item, first[0].item);

    // Two instances of one definition own their lists, and a chest that
    // always loots hands out copies too.
    auto a = CharactersFixture::rez<Furniture>("chest");
    auto b = CharactersFixture::rez<Furniture>("chest");
    ASSERT_TRUE(a && b);
    // If the two pieces shared a loot object with each other or with the definition, emptying this
    // list would empty theirs too.
    a->loot->weapons.clear();
    EXPECT_EQ(b->loot->weapons.size(), 1u);
    EXPECT_EQ(dynamic_cast<Furniture&>(*definition).loot->weapons.size(), 1u);
    auto drops = GameEntityMgr::dropItem(nullptr, *b);
    ASSERT_EQ(drops.size(), 6u);
    for (const auto& d : drops) {
        // Key and gold drops carry no item, so there is nothing to compare.
        if (!d.item) continue;
        for (const auto* list :
             {&b->loot->weapons, &b->loot->armors, &b->loot->potions, &b->loot->articles}) {
            for (const auto& item : *list)
                EXPECT_NE(d.item, item);
        }
    }
    // The potion keeps its quantity and its own effects.
    const auto potion = std::find_if(drops.begin(), drops.end(),
                                     [](const LootDrop& d) { return d.entityClass == "Potion"; });
    // Asserted, not merely expected, because the iterator is dereferenced below.
    ASSERT_NE(potion, drops.end());
    EXPECT_EQ(potion->item->inventoryItem()->quantity, 2);
    ASSERT_EQ(potion->item->magicItem()->magic.size(), 1u);
    // Compares addresses: a shared effect would let a change to the dropped potion reach the one
    // still listed.
    EXPECT_NE(&potion->item->magicItem()->magic[0], &b->loot->potions[0]->magicItem()->magic[0]);
}

TEST(LootDrops, DebugLinesNameTheEntity) {
    CharactersFixture host;
    auto box = carrying(Json::parse(R"({"gold": 30})"));
    ASSERT_TRUE(box);
    // The 0 passes the gold chance and 12 is the amount, so this one call logs all three lines
    // checked below.
    host.script({0, 12});
    GameEntityMgr::dropItem(nullptr, *box, false, 0, true);
    EXPECT_TRUE(host.log.contains("can drop\tGold"));
    EXPECT_TRUE(host.log.contains("will drop\tGold"));
    EXPECT_TRUE(host.log.contains("dropped\tGold\t12"));
    // One above the 30 at which gold still passes. The log may still hold the first call's lines,
    // so the check looks for a line that belongs to a failed drop.
    host.script({31});
    GameEntityMgr::dropItem(nullptr, *box, false, 0, true);
    EXPECT_TRUE(host.log.contains("nothing dropped"));
}

TEST(LootDrops, AnEntityWithoutLootDropsNothing) {
    CharactersFixture host;
    auto portal = CharactersFixture::rez<Furniture>("portal");
    ASSERT_TRUE(portal);
    // Leaves a null pointer, unlike the empty loot object of a barrel placed with empty loot;
    // dropItem() has to cope with both.
    portal->loot.reset();
    EXPECT_EQ(describe(GameEntityMgr::dropItem(nullptr, *portal)),
              std::vector<std::string>{"nothing"});
    // With gold allowed in the absence of loot, 0 passes the chance and 40 is the amount, within
    // the given top of 50.
    host.script({0, 40});
    EXPECT_EQ(describe(GameEntityMgr::dropItem(nullptr, *portal, true, 50)),
              std::vector<std::string>{"gold 40"});
}

}  // namespace
}  // namespace cragholm
