#pragma once
// A clean registry over tests/fixtures/fight/magic/resources: a knight
// (attack 4, defense 4, body 10, mind 5), a goblin shaman of mind 3 with
// two healing potions, a brute of mind 0, and spells and potions of every
// kind the monster's choice sorts. Integers drawn by random() are scripted.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/config.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::test {

class FightMagicFixture : public ::testing::Test, public RegistryFixture {
  protected:
    FightMagicFixture()
        : RegistryFixture("tests/fixtures/fight/magic/resources/", registerHeroClass,
                          registerMonsterClass, registerItemClasses) {
        config().MiscValues = MiscValues::fromJSON(Json::parse(R"({"mana_per_mind_point": 10})"));
    }
    std::shared_ptr<Hero> knight() {
        return std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
    }
    std::shared_ptr<Monster> monster(const std::string& classId, const Json& overrides = Json()) {
        auto made = std::dynamic_pointer_cast<Monster>(
            GameEntityMgr::rez("Monster", classId, "common", overrides));
        if (!made) {
            for (const auto& line : log.trimmed())
                ADD_FAILURE() << line;
        }
        return made;
    }
    // An item of the class with that many units, its effects aimed for the
    // holder ("Hero" against "Monster", or the other way round).
    std::shared_ptr<Entity> item(const char* cls, const char* classId, long quantity,
                                 const char* holder = "Monster") {
        auto made = GameEntityMgr::rez(cls, classId, "common");
        made->inventoryItem()->quantity = quantity;
        const std::string enemy = std::string(holder) == "Hero" ? "Monster" : "Hero";
        made->magicItem()->updateSubject(holder, enemy);
        return made;
    }
    void script(std::initializer_list<std::int64_t> draws) {
        random.integers.insert(random.integers.end(), draws);
    }
};

}  // namespace cragholm::test
