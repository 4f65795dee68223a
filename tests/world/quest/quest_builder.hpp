#pragma once
// A small played quest for the mission and action-log tests: a 4 by 4
// board over the quest fixture package, with entities placed by hand.
//
//   2x2  Monster "goblin"             tag "boss"
//   3x3  Furniture "chest"            tag "chest1", loot: key "gold",
//                                     article "idol" tagged "idol1",
//                                     weapon "dagger" tagged "blade"
//   4x4  NonPlayingCharacter "hermit" tag "hermit1"
//   door between 1x1 and 1x2          tag "gate"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/lang.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot.hpp"
#include "entities/items/item_classes.hpp"
#include "support/registry_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

class QuestFixture : public ::testing::Test {
  public:
    QuestFixture() {
        Lang::load("en");
        reset();
    }

    // A fresh quest as described above.
    void reset() {
        dungeon = Dungeon::create("q1", "common");
        dungeon->setLayout(makeLayout(4, 4, {"1x1|1x2"}));
        DungeonBoard& board = dungeon->layout()->board();
        door = DungeonDoor::create(board.tileById("1x1"), board.tileById("1x2"), "gate");
        dungeon->layout()->addDoor(door);
        monster = place("Monster", "goblin", "boss", "2x2");
        chest = place("Furniture", "chest", "chest1", "3x3");
        npc = place("NonPlayingCharacter", "hermit", "hermit1", "4x4");
        Loot& loot = *lootCarrierOf(*chest->cls)->loot;
        loot.articles.push_back(
            GameEntityMgr::rez("Article", "idol", "common", {{"tag", "idol1"}}));
        loot.weapons.push_back(
            GameEntityMgr::rez("Weapon", "dagger", "common", {{"tag", "blade"}}));
        EXPECT_TRUE(loot.key == "gold" && loot.articles.back() && loot.weapons.back());
        f.log.lines.clear();
    }

    // An instance of the fixture package, with the tag when one is given.
    static std::shared_ptr<Entity> make(const std::string& cls, const std::string& classId,
                                        const std::string& tag = "") {
        auto instance =
            GameEntityMgr::rez(cls, classId, "common", tag.empty() ? Json() : Json{{"tag", tag}});
        EXPECT_TRUE(instance) << cls << " " << classId;
        return instance;
    }
    // Places a new instance on one tile, not shown yet.
    std::shared_ptr<PlacedEntity> place(const std::string& cls, const std::string& classId,
                                        const std::string& tag, const std::string& tileId) {
        auto placed = std::make_shared<PlacedEntity>();
        placed->cls = make(cls, classId, tag);
        placed->entityClass = cls;
        placed->tag = tag;
        dungeon->layout()->board().tileById(tileId)->entityInfo = placed;
        return placed;
    }
    void removeFrom(const std::string& tileId) {
        dungeon->layout()->board().tileById(tileId)->entityInfo.reset();
    }

    RegistryFixture f{"tests/fixtures/world/quest/resources/", registerMonsterClass,
                      registerCharacterClasses, registerItemClasses};
    std::unique_ptr<Dungeon> dungeon = Dungeon::create("q1", "common");
    std::shared_ptr<DungeonDoor> door;
    std::shared_ptr<PlacedEntity> monster;
    std::shared_ptr<PlacedEntity> chest;
    std::shared_ptr<PlacedEntity> npc;
};

}  // namespace cragholm::test
