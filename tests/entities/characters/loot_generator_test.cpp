/*
 * Checks how weighted tables are rolled and how they decide what a monster or another entity
 * yields. A compiled table turns one integer draw into a key; the generator first rolls a loot
 * type for the monster's level, then an amount of gold or a kind of item. The tests steer those
 * draws through script(), which has to be called before the roll concerned. Tests that use
 * lootGenerator() call loadLootGenerator() first, once their fixture exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/characters/non_playing_character.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

TEST(LootGenerator, RollsByCumulativeWeights) {
    struct Case {
        const char* table;
        std::vector<std::int64_t> draws;
        std::vector<std::optional<std::string>> values;
        std::int64_t total;
    };
    // With "b" at 2.7 cut to 2 and "e" at 1, draws 1 and 2 give "b" and draw 3 gives "e"; the
    // zero, negative and string weights take no share. Each 1e300 counts as 9007199254740992, so
    // the next draw after that value lands on "b" and the total is twice it, still within 64 bits.
    const std::vector<Case> cases = {
        // Values in key order: "gold" takes 1 to 3, "nothing" 4.
        {R"({"gold": 3, "nothing": 1})", {1, 3, 4}, {"gold", "gold", "nothing"}, 4},
        // Weights of 0 or less, fractions and non-numbers.
        {R"({"a": 0, "b": 2.7, "c": -4, "d": "9", "e": 1})", {2, 3}, {"b", "e"}, 3},
        {R"({"gold": 0, "nothing": -1})", {}, {std::nullopt}, 0},
        {R"({})", {}, {std::nullopt}, 0},
        {R"([1, 2])", {}, {std::nullopt}, 0},
        // A mod's huge weight costs nothing more than a small one.
        {R"({"a": 1000000000, "b": 1})", {1000000000, 1000000001}, {"a", "b"}, 1000000001},
        {R"({"a": 1e300, "b": 1e300})",
         {9007199254740992, 9007199254740993},
         {"a", "b"},
         18014398509481984},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        const auto table = WeightTable::compile(Json::parse(c.table));
        EXPECT_EQ(table.total(), c.total) << c.table;
        host.script(c.draws);
        std::vector<std::optional<std::string>> got;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            got.push_back(table.roll());
        EXPECT_EQ(got, c.values) << c.table;
        // A table with a total of 0 has to return nothing without drawing at all. The count
        // catches a wasted draw that the returned value would not show.
        EXPECT_EQ(host.random.integerDraws, static_cast<int>(c.draws.size())) << c.table;
    }
}

TEST(LootGenerator, RollOnTableFollowsTheWeights) {
    CharactersFixture host;
    // Nothing is scripted here, so the draws come from the fallback generator, and the fixed seed
    // makes the result repeatable.
    host.random.fallback.seed(7);
    int gold = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i)
        gold += LootGenerator::rollOnTable(Json{{"gold", 3}, {"nothing", 1}}) == "gold";
    // Gold has 3 of the 4 weight units, so about 3000 of the 4000 rolls. The standard deviation of
    // that share is about 0.007, which puts the tolerance of 0.03, or 120 rolls, at more than four
    // deviations.
    EXPECT_NEAR(gold / double(kRolls), 0.75, 0.03);
}

TEST(LootGenerator, ReadsTheTablesFileAndItsModPatches) {
    CharactersFixture host;
    EXPECT_FALSE(LootGenerator::fromJSONFile(""));
    EXPECT_FALSE(LootGenerator::fromJSONFile("resources/no_tables.json"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load LootGenerator Class File :\tresources/no_tables.json"));

    loadLootGenerator();
    ASSERT_TRUE(lootGenerator());
    EXPECT_EQ(lootGenerator()->entityClass, "LootGenerator");
    // Read before the mods are loaded: this 3 is the base value that the patched table below
    // replaces with 0.
    EXPECT_EQ(lootGenerator()->get("loot_type_by_monster_level")["regular"]["1"]["gold"], 3);

    // The order matters: the directory is set before loadAllMods(), and the file is read again
    // after both, so that the new generator includes the patches.
    config().modsDirectory = test::kCharacterMods;
    GameEntityMgr::loadAllMods();
    auto patched = LootGenerator::fromJSONFile(LootGenerator::kFileName);
    ASSERT_TRUE(patched);
    const Json& regular = patched->get("loot_type_by_monster_level")["regular"];
    EXPECT_EQ(regular["1"], (Json{{"gold", 0}, {"nothing", 1}}));
    EXPECT_EQ(regular["2"], (Json{{"item", 1}}));
}

// The fields left out keep their defaults, and the expected logs show such a monster as neither
// boss nor tagged.
MonsterLootTraits regular(double level) {
    return {.baseClassId = "orc", .difficulty_class = level};
}

TEST(LootGenerator, MonsterLootByTypeAndLevel) {
    struct Case {
        const char* name;
        MonsterLootTraits monster;
        std::vector<std::int64_t> draws;
        std::optional<long long> gold;
        std::vector<std::string> logged;
    };
    // A null entry is enough to count as carrying a spell. The traits hold a bare pointer to this
    // object, so it has to outlive the cases.
    Loot withSpell;
    withSpell.spells.push_back(nullptr);
    // At level 1 the weights are gold 3 and nothing 1, so draw 1 selects gold, with 12 as its
    // amount, and draw 4 selects nothing. Rows without draws leave the rolls to the fallback
    // generator.
    const std::vector<Case> cases = {
        {"gold from the range", regular(1), {1, 12}, 12, {"Looting gold\t12"}},
        {"nothing", regular(1), {4}, std::nullopt, {"Nothing to loot"}},
        {"an item kind, none carried",
         regular(2),
         {},
         std::nullopt,
         {"Looting\tweapons", "Monster cannot loot this kind of item"}},
        {"a wizard's item kind by its mind, carried",
         {.baseClassId = "shaman", .mind = 2, .difficulty_class = 2, .loot = &withSpell},
         {},
         std::nullopt,
         {"Looting\tspells"}},
        {"a wizard without a table for its mind",
         {.baseClassId = "shaman", .mind = 3, .difficulty_class = 2},
         {},
         std::nullopt,
         {"No Item.Magic Table for monster\tshaman\tboss?\tfalse\ttagged?\tfalse\tlevel?\t2"}},
        {"rare items are not a loot type",
         regular(3),
         {},
         std::nullopt,
         {"INVALID loot TYPE\trare_item\t for monster\torc\tboss?\tfalse"}},
        {"weights that never come up", regular(4), {}, std::nullopt, {"No loot TYPE for monster"}},
        {"no table for the level",
         regular(9),
         {},
         std::nullopt,
         {"No loot TYPE TABLE for monster\torc\tboss?\tfalse\ttagged?\tfalse\tlevel?\t9"}},
        {"a tagged boss with a broken range",
         {.baseClassId = "dragon", .width = 2, .tagged = true, .difficulty_class = 5},
         {},
         std::nullopt,
         {"Invalid gold interval\t100"}},
        {"a boss without a gold table",
         {.baseClassId = "dragon", .height = 3, .difficulty_class = 5},
         {},
         std::nullopt,
         {"No Gold Table for monster\tdragon\tboss?\ttrue\ttagged?\tfalse\tlevel?\t5"}},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        loadLootGenerator();
        ASSERT_TRUE(lootGenerator());
        host.script(c.draws);
        const auto loot = lootGenerator()->getMonsterLoot(nullptr, c.monster);
        // Apart from the gold row, the rows expect an empty result, even when an item kind was
        // chosen and carried, so the log lines are what tells one reason from another.
        EXPECT_EQ(loot.has_value(), c.gold.has_value()) << c.name;
        if (loot && c.gold) {
            EXPECT_EQ(loot->gold, c.gold) << c.name;
        }
        for (const auto& line : c.logged)
            EXPECT_TRUE(host.log.contains(line)) << c.name << ": " << line;
        // Matched by the row's name, so the text here and in the table must change together;
        // otherwise the check is silently skipped.
        if (c.name == std::string("a wizard's item kind by its mind, carried")) {
            EXPECT_FALSE(host.log.contains("Monster cannot loot")) << c.name;
        }
    }
}

// A monster as the loot tables see it.
class TableMonster : public EntityOf<TableMonster>, public LootCarrier {
  public:
    std::optional<MonsterLootTraits> monsterLootTraits() const override {
        return MonsterLootTraits{.baseClassId = ent.baseClassId, .difficulty_class = 1};
    }
};

TEST(LootGenerator, EntityLootByClass) {
    CharactersFixture host;
    loadLootGenerator();
    ASSERT_TRUE(lootGenerator());
    const auto& generator = *lootGenerator();

    auto chest = CharactersFixture::rez<Furniture>("chest");
    ASSERT_TRUE(chest && chest->always_loot);
    // With always_loot the chest's own loot comes back without a table roll, so nothing is
    // scripted.
    const auto all = generator.getLoot(nullptr, *chest);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->key, "gold");
    EXPECT_TRUE(host.log.contains("Entity always loot"));

    auto barrel = CharactersFixture::rez<Furniture>("barrel");
    ASSERT_TRUE(barrel);
    // The barrel's definition holds 5 gold, yet without always_loot the generator returns nothing
    // for it.
    EXPECT_FALSE(generator.getLoot(nullptr, *barrel));
    auto merchant = CharactersFixture::rez<NonPlayingCharacter>("merchant");
    ASSERT_TRUE(merchant);
    EXPECT_FALSE(generator.getLoot(nullptr, *merchant));

    TableMonster orc;
    // This entity is built by hand and not by rez(), so attach() has to give it an identity before
    // the traits read ent.baseClassId.
    orc.ent.attach("Monster", "common", "orc", {});
    // Draw 1 lands on gold in the level 1 table, and 7 is the amount.
    host.script({1, 7});
    const auto gold = generator.getLoot(nullptr, orc);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->gold, 7);
}

}  // namespace
}  // namespace cragholm
