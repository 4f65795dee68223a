/*
 * Runs EntityPlacement on a bare 5 by 5 board and reads the outcome from the tiles, from the
 * shared PlacementLoad and from the captured log. Single entries come first: their footprint, the
 * dry run and the record left on the tiles. Whole lists follow, then monsters drawn by level,
 * difficulty and traits from a scripted random source, and last the class overrides looked up by
 * tag. The placement sees later changes to the load it was built with, so tests set traits and
 * overrides there before a call and read keys and the tag counter from it afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "support/registry_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/entity_placement.hpp"

namespace cragholm {
namespace {

class PlacementTest : public ::testing::Test {
  protected:
    test::RegistryFixture f{"tests/fixtures/world/quest/resources/", registerMonsterClass,
                            registerCharacterClasses, registerItemClasses};
    std::unique_ptr<DungeonLayout> layout = test::makeLayout(5, 5);
    PlacementLoad load = [] {
        PlacementLoad l;
        // Refusals quote this name in the log, and the footprint test searches for it.
        l.fileName = "resources/common/Dungeon/q1.json";
        return l;
    }();
    // Needs the layout and the load, so it must stay declared after both: members are built in
    // declaration order. It is bound to that one layout, so a test that replaces `layout` must
    // build its own placement.
    EntityPlacement placement{*layout, load};

    // Every taken tile with the tag of its entity.
    std::map<std::string, std::string> taken() const {
        // Keyed by tile id, so a comparison does not depend on the order of the board's tiles; an
        // entity of four tiles appears four times.
        std::map<std::string, std::string> out;
        const DungeonBoard& board = layout->board();
        for (int i = 0; i < board.tileCount(); ++i)
            if (board.tileAt(i).entityInfo)
                out[board.tileAt(i).id] = board.tileAt(i).entityInfo->tag;
        return out;
    }
    const PlacedEntity* at(const char* tileId) const {
        // The id must name a tile of the board, as the lookup is dereferenced at once. A free tile
        // gives null.
        return layout->board().tileById(tileId)->entityInfo.get();
    }
    void occupy(const char* tileId) {
        // No instance is attached: the class name and tag are enough for the tile to count as
        // taken.
        auto record = std::make_shared<PlacedEntity>();
        record->entityClass = "Trap";
        record->tag = "old";
        layout->board().tileById(tileId)->entityInfo = record;
    }
    // Places one entry; true when placed.
    bool placeOne(const std::string& cls, Json entry) {
        // False covers two refusals: no instance could be made from the entry, or the instance
        // found no place.
        auto instance = placement.makeEntity(entry, cls);
        return instance && placement.place(entry, instance, cls, false);
    }
};

// Tile ids give the row first: a bench on 3x3 also takes 4x3 below it, and with "vertical": 1 it
// takes 3x4 beside it. The JSON value true does not count as 1: on 4x5 such a bench takes 4x5 and
// 5x5, where a vertical one would need 4x6, beyond the last column.
TEST_F(PlacementTest, FootprintsOnTheBoard) {
    using Tiles = std::map<std::string, std::string>;
    const struct {
        const char* what;
        const char* cls;
        const char* entry;
        // Neighbouring tiles with a wall between them, written "1x1|2x1". A footprint may not span
        // one.
        std::vector<std::string> walls;
        std::vector<const char*> occupied;
        // A tile made unusable without putting an entity on it, or null.
        const char* blocked;
        Tiles result;         // the tiles taken afterwards
        // Null also means that the entry is expected to fit. The line may name the tile at fault
        // and not the entry's own: the ogre on 1x1 reports the taken 2x2, and the vertical bench
        // on 2x5 reports 2 and 6, the row and column past the edge.
        const char* logLine;  // a line of a refusal
    } cases[] = {
        {"1x1",
         "Furniture",
         R"({"class": "chest", "tile": "1x1", "tag": "c"})",
         {},
         {},
         nullptr,
         {{"1x1", "c"}},
         nullptr},
        {"2x1",
         "Furniture",
         R"({"class": "bench", "tile": "3x3", "tag": "b"})",
         {},
         {},
         nullptr,
         {{"3x3", "b"}, {"4x3", "b"}},
         nullptr},
        {"2x1 vertical",
         "Furniture",
         R"({"class": "bench", "tile": "3x3", "tag": "b", "vertical": 1})",
         {},
         {},
         nullptr,
         {{"3x3", "b"}, {"3x4", "b"}},
         nullptr},
        {"vertical true is not vertical",
         "Furniture",
         R"({"class": "bench", "tile": "4x5", "tag": "b", "vertical": true})",
         {},
         {},
         nullptr,
         {{"4x5", "b"}, {"5x5", "b"}},
         nullptr},
        {"2x2",
         "Monster",
         R"({"class": "ogre", "tile": "4x4", "tag": "o"})",
         {},
         {},
         nullptr,
         {{"4x4", "o"}, {"4x5", "o"}, {"5x4", "o"}, {"5x5", "o"}},
         nullptr},
        {"2x1 over the bottom edge",
         "Furniture",
         R"({"class": "bench", "tile": "5x1"})",
         {},
         {},
         nullptr,
         {},
         "Furniture> Invalid 'entity' between walls\t5x1"},
        {"vertical over the right edge",
         "Furniture",
         R"({"class": "bench", "tile": "2x5", "vertical": 1, "mirror": 1})",
         {},
         {},
         nullptr,
         {},
         "resources/common/Dungeon/q1.json\t2x5\t2\t6"},
        {"2x2 over the corner",
         "Monster",
         R"({"class": "ogre", "tile": "5x5"})",
         {},
         {},
         nullptr,
         {},
         "Monster> Invalid 'entity' between walls\t5x5"},
        {"across a wall",
         "Furniture",
         R"({"class": "bench", "tile": "1x1"})",
         {"1x1|2x1"},
         {},
         nullptr,
         {},
         "Furniture> Invalid 'entity' between walls\t1x1"},
        {"off the board",
         "Trap",
         R"({"class": "pit", "tile": "9x9"})",
         {},
         {},
         nullptr,
         {},
         "Trap> Invalid 'tile' value / or already occupied\t9x9"},
        {"over a taken tile",
         "Monster",
         R"({"class": "ogre", "tile": "1x1"})",
         {},
         {"2x2"},
         nullptr,
         {{"2x2", "old"}},
         "Monster> Invalid 'tile' value / or already occupied\t2x2"},
        {"over a blocked tile",
         "Furniture",
         R"({"class": "bench", "tile": "3x3", "vertical": 1})",
         {},
         {},
         "3x4",
         {},
         "Furniture> "},
        {"a teleport to nowhere",
         "Furniture",
         R"({"class": "farpad", "tile": "1x1"})",
         {},
         {},
         nullptr,
         {},
         "Furniture> Invalid 'teleport' value"},
        {"a teleport on the board",
         "Furniture",
         R"({"class": "pad", "tile": "1x1", "tag": "p"})",
         {},
         {},
         nullptr,
         {{"1x1", "p"}},
         nullptr},
    };
    for (const auto& c : cases) {
        layout = test::makeLayout(5, 5, c.walls);
        // The fixture's placement belongs to the layout just replaced, so each case builds one on
        // the new board.
        EntityPlacement fresh(*layout, load);
        for (const char* tile : c.occupied)
            occupy(tile);
        // Kind 10 bars the tile although nothing stands on it: the vertical bench on 3x3 fails
        // because it needs 3x4.
        if (c.blocked) layout->board().tileById(c.blocked)->setKind(10);
        f.log.lines.clear();
        Json entry = Json::parse(c.entry);
        auto instance = fresh.makeEntity(entry, c.cls);
        // Entries that do not fit still yield an instance, so the refusal checked below comes from
        // place and not from makeEntity.
        ASSERT_TRUE(instance) << c.what;
        // The dry run answers as the placement does, and changes nothing.
        const bool fits = fresh.place(entry, instance, c.cls, true);
        EXPECT_TRUE(f.log.lines.empty()) << c.what;
        EXPECT_EQ(taken().size(), c.occupied.size()) << c.what;
        // The same entry and instance go in a second time, so the dry run must leave both usable.
        EXPECT_EQ(fresh.place(entry, instance, c.cls, false), fits) << c.what;
        EXPECT_EQ(fits, c.logLine == nullptr) << c.what;
        EXPECT_EQ(taken(), c.result) << c.what;
        if (c.logLine) {
            EXPECT_TRUE(f.log.contains(c.logLine)) << c.what;
            EXPECT_TRUE(f.log.contains(
                "Cannot Load Dungeon Class File:\tresources/common/Dungeon/q1.json\t"))
                << c.what;
        }
    }
}

TEST_F(PlacementTest, ThePlacedRecord) {
    ASSERT_TRUE(placeOne("Furniture", Json::parse(R"({"class": "bench", "tile": "3x3",
        "vertical": 1, "mirror": 1, "tag": "seat"})")));
    const PlacedEntity* bench = at("3x3");
    ASSERT_TRUE(bench);
    EXPECT_EQ(bench, at("3x4"));  // one record for the footprint
    EXPECT_EQ(bench->entityClass, "Furniture");
    EXPECT_EQ(bench->tag, "seat");
    EXPECT_TRUE(bench->vertical);
    EXPECT_TRUE(bench->mirror);
    // The entry's own tile comes first.
    EXPECT_EQ(bench->multiTiles, (std::vector<std::string>{"3x3", "3x4"}));
    // The tag reaches the instance as well as the record.
    EXPECT_EQ(bench->cls->ent.tag, "seat");
    // Placing an entity does not show it, so `object` stays unset.
    EXPECT_FALSE(bench->object);

    ASSERT_TRUE(placeOne("Monster", Json::parse(R"({"class": "ogre", "tile": "1x1"})")));
    EXPECT_EQ(at("1x1")->multiTiles, (std::vector<std::string>{"1x1", "1x2", "2x1", "2x2"}));

    ASSERT_TRUE(placeOne("Furniture", Json::parse(R"({"class": "chest", "tile": "5x5"})")));
    // A one-tile entity lists no tiles, not even its own, so code that walks multiTiles must
    // handle the empty list.
    EXPECT_TRUE(at("5x5")->multiTiles.empty());
    // The key comes from the chest's loot and is added to the load when the chest is placed.
    EXPECT_EQ(load.collectibleKeys, (std::set<std::string>{"gold"}));

    f.log.lines.clear();
    EXPECT_FALSE(placeOne("Trap", Json::parse(R"({"class": "pit", "tile": "5x5"})")));
    // The line names both sides: Furniture is the class of the chest already there, common/pit the
    // entry refused.
    EXPECT_TRUE(f.log.contains("Tile already occupied by \tFurniture\t5x5\tcommon/pit"));
}

// Untagged entries are tagged with their class and a running number shared by all the lists. The
// hermit takes 0 and the chest 1; the pad has its own tag and takes none; the bench refused on 1x1
// still uses up 2, so the first trap is Trap:3. A fault ends its own list, which keeps the valid
// entries for 5x3, 3x3, 2x3 and 4x4 off the board, while the next list is still read.
TEST_F(PlacementTest, ListsTagAndStopAtTheirFirstFault) {
    const Json file = Json::parse(R"({
        "entities": [{"entity_class": "NonPlayingCharacter", "class": "hermit", "tile": "5x1"},
                     {"class": "hermit", "tile": "5x2"},
                     {"entity_class": "Trap", "class": "pit", "tile": "5x3"}],
        "furnitures": [{"class": "chest", "tile": "1x1"},
                       {"class": "pad", "tile": "1x2", "tag": "pad"},
                       {"class": "bench", "tile": "1x1"},
                       {"class": "bench", "tile": "3x3"}],
        "traps": [{"class": "pit", "tile": "2x1"}, {"tile": "2x2"}, {"class": "pit", "tile": "2x3"}],
        "npcs": [{}, {"class": "hermit", "tile": "4x4"}],
        "monsters": [{"entity_class": "Trap", "class": "pit", "tile": "4x1"}]
    })");
    placement.loadEntityLists(file);
    EXPECT_EQ(taken(), (std::map<std::string, std::string>{
                           {"5x1", "NonPlayingCharacter:0"},
                           {"1x1", "Furniture:1"},
                           {"1x2", "pad"},
                           {"2x1", "Trap:3"},
                           {"4x1", "Trap:5"},
                       }));
    EXPECT_EQ(at("4x1")->entityClass, "Trap");  // an entry's own class wins
    // The "entities" list implies no class, unlike the other lists, so an entry without
    // "entity_class" is a fault there.
    EXPECT_TRUE(f.log.contains("Invalid 'entity_class' value\t5x2"));
    EXPECT_TRUE(f.log.contains("Tile already occupied by "));
    EXPECT_TRUE(f.log.contains("Furniture> Invalid 'tile' value / or already occupied\t1x1"));
    EXPECT_TRUE(f.log.contains("Invalid 'Trap'\t"));
    EXPECT_TRUE(f.log.contains("Invalid 'Trap' entity value\t2x2"));
    EXPECT_TRUE(f.log.contains("Invalid 'NonPlayingCharacter"));
    EXPECT_EQ(load.collectibleKeys, (std::set<std::string>{"gold"}));
    // The counter holds the next free number: the last tag given was Trap:5.
    EXPECT_EQ(load.anonymousCounter, 6);
}

// The index is keyed by quest level, then by difficulty class. The order of the ids matters
// because a draw picks by position: with goblin and kobold, a draw of 2 means the kobold.
TEST_F(PlacementTest, TheMonsterIndex) {
    const MonsterIndex& index = monstersByQuestLevel();
    EXPECT_EQ(index.at(1).at(1), (std::vector<std::string>{"goblin", "kobold"}));
    EXPECT_EQ(index.at(1).at(3), (std::vector<std::string>{"ogre", "wyrm"}));
    EXPECT_EQ(index.at(2).at(1), (std::vector<std::string>{"troll"}));
    EXPECT_EQ(index.at(5).at(1), (std::vector<std::string>{"imp"}));
    std::size_t count = 0;
    for (const auto& [level, byClass] : index)
        for (const auto& [difficulty, ids] : byClass)
            count += ids.size();
    EXPECT_EQ(count, 8u);  // "stray" and "lost" lack a level or a class
    // A second call returns the same object, so the index is not rebuilt for each draw.
    EXPECT_EQ(&monstersByQuestLevel(), &index);
}

// An entry's "quest_level" is an offset from the level of the quest, 1 here, and the sum is held
// between 1 and 5: -9 ends at level 1, 9 at level 5 (the imp), and 1 gives level 2 (the troll). An
// offset of 2 gives level 3, which has no monster of that difficulty, so nothing is drawn.
TEST_F(PlacementTest, DrawingByLevelDifficultyAndTraits) {
    const struct {
        const char* entry;
        // Traits in the entry replace those of the quest: forest against cave leaves the kobold
        // alone. If no candidate has a wanted trait the filter is dropped, so swamp leaves both
        // monsters and does not fall back on cave.
        std::vector<std::string> questTraits;
        // The one-based position that the random source hands out.
        std::int64_t draw;
        const char* drawn;  // null: nothing can be drawn
        std::size_t candidates;
    } cases[] = {
        {R"({"difficulty_class": 1})", {}, 2, "kobold", 2},
        {R"({"difficulty_class": 1, "quest_level": -9})", {}, 1, "goblin", 2},
        {R"({"difficulty_class": 1, "quest_level": 9})", {}, 1, "imp", 1},
        {R"({"difficulty_class": 1, "quest_level": 1})", {}, 1, "troll", 1},
        {R"({"difficulty_class": 1, "traits": ["forest"]})", {"cave"}, 1, "kobold", 1},
        {R"({"difficulty_class": 1})", {"cave"}, 1, "goblin", 1},
        {R"({"difficulty_class": 1, "traits": ["swamp"]})", {"cave"}, 2, "kobold", 2},
        {R"({"difficulty_class": 9})", {}, 1, nullptr, 0},
        {R"({"difficulty_class": 1, "quest_level": 2})", {}, 1, nullptr, 0},
    };
    for (const auto& c : cases) {
        load.questTraits = c.questTraits;
        f.random.integers = {c.draw};
        // The count would otherwise run on from the case before.
        f.random.integerDraws = 0;
        auto monster = placement.drawMonster(Json::parse(c.entry), {});
        if (!c.drawn) {
            EXPECT_FALSE(monster) << c.entry;
            continue;
        }
        ASSERT_TRUE(monster) << c.entry;
        EXPECT_EQ(monster->ent.baseClassId, c.drawn) << c.entry;
        // A single candidate needs no draw.
        EXPECT_EQ(f.random.integerDraws, c.candidates > 1 ? 1 : 0) << c.entry;
    }
    // Previous picks are left out, traits or not.
    f.random.integers = {1};
    EXPECT_EQ(placement.drawMonster(Json::parse(R"({"difficulty_class": 1})"), {"goblin"})
                  ->ent.baseClassId,
              "kobold");
    load.questTraits = {"cave"};
    // Previous picks are removed before the traits are applied. The goblin is the one cave
    // monster, so without it the trait filter matches nothing and is dropped, which leaves the
    // kobold.
    EXPECT_EQ(placement.drawMonster(Json::parse(R"({"difficulty_class": 1})"), {"goblin"})
                  ->ent.baseClassId,
              "kobold");
    // Unlike the traits, the exclusion is not relaxed when it leaves nobody.
    EXPECT_FALSE(
        placement.drawMonster(Json::parse(R"({"difficulty_class": 1})"), {"goblin", "kobold"}));

    f.log.lines.clear();
    EXPECT_FALSE(placement.drawMonster(Json::parse(R"({"quest_level": 1})"), {}));
    EXPECT_TRUE(f.log.contains("Invalid 'Monster'.difficulty_class value"));
}

TEST_F(PlacementTest, LargeDrawnMonstersAreDrawnAgainUntilOneFits) {
    // At "5x5" no 2 by 2 monster fits. The first draw is the giant, the
    // second may draw it once more, the third can only draw the mite.
    f.random.integers = {1, 1};
    placement.loadList(Json::parse(R"([{"difficulty_class": 4, "tile": "5x5"},
                                       {"class": "mite", "tile": "1x1"}])"),
                       "Monster");
    // The tag survives the redraws: the monster on 5x5 is still Monster:0, although the giant
    // first drawn under that tag was given up.
    EXPECT_EQ(taken(),
              (std::map<std::string, std::string>{{"1x1", "Monster:1"}, {"5x5", "Monster:0"}}));
    EXPECT_EQ(at("5x5")->cls->ent.baseClassId, "mite");
    // The last pick has one candidate left and takes no random number.
    EXPECT_EQ(f.random.integerDraws, 2);
}

TEST_F(PlacementTest, ARedrawWithNoCandidateLeftEndsTheList) {
    // Difficulty 3 at level 1 offers the ogre and the wyrm, and neither finds room on 5x4; the
    // ogre would need row 6.
    placement.loadList(Json::parse(R"([{"difficulty_class": 3, "tile": "5x4", "tag": "boss"},
                                       {"difficulty_class": 3, "tile": "1x1"},
                                       {"class": "mite", "tile": "3x3"}])"),
                       "Monster");
    EXPECT_TRUE(f.log.contains("Invalid 'Monster' entity value\t5x4"));
    // The small monster was placed at once; the boss found no room and the
    // monster set aside after it is left out.
    EXPECT_EQ(taken(), (std::map<std::string, std::string>{{"3x3", "Monster:1"}}));
}

TEST_F(PlacementTest, AFixedLargeMonsterIsNotDrawnAgain) {
    // A class named in the entry leaves nothing to redraw, so the refusal ends the list at once:
    // the wyrm is not placed although 1x1 is free.
    placement.loadList(Json::parse(R"([{"class": "ogre", "tile": "5x5"},
                                       {"class": "wyrm", "tile": "1x1"}])"),
                       "Monster");
    EXPECT_TRUE(f.log.contains("Monster> Invalid 'entity' between walls\t5x5"));
    EXPECT_TRUE(taken().empty());
}

TEST_F(PlacementTest, OverridesOfARestoredQuest) {
    // Overrides are found by entity class and then by tag, so for a generated tag such as
    // Monster:0 the entries must be numbered as they were when the override was recorded. The
    // troll belongs to level 2 and could not be drawn here at level 1, so finding it on 1x1 shows
    // that the override was used.
    load.entityOverrides["Monster"]["Monster:0"] = {"troll", "common"};
    // This tag matches too, but an entry that names its class keeps it.
    load.entityOverrides["Monster"]["fixed"] = {"troll", "common"};
    placement.loadList(Json::parse(R"([{"difficulty_class": 1, "tile": "1x1"},
                                       {"class": "goblin", "tile": "1x2", "tag": "fixed"}])"),
                       "Monster");
    EXPECT_TRUE(f.log.contains("Overriding\tMonster\ttroll\tMonster:0"));
    EXPECT_EQ(at("1x1")->cls->ent.baseClassId, "troll");
    EXPECT_EQ(at("1x2")->cls->ent.baseClassId, "goblin");
}

}  // namespace
}  // namespace cragholm
