#pragma once
// A fixture with a clean registry (the hero, the monster and the five item
// classes) over tests/fixtures/world/monster/resources, and an empty quest
// whose timed magic a test fills.
#include <memory>
#include <optional>
#include <string>

#include "core/config.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

inline const char* kMonsterFixtureResources = "tests/fixtures/world/monster/resources/";

class MonsterFixture : public RegistryFixture {
  public:
    MonsterFixture()
        : RegistryFixture(kMonsterFixtureResources, registerHeroClass, registerMonsterClass,
                          registerItemClasses) {
        config().MiscValues = MiscValues::fromJSON(Json::parse(R"({
            "mana_per_mind_point": 10, "magic_upgrade_percent": 10})"));
    }

    std::shared_ptr<Monster> newMonster(const std::string& classId,
                                        const Json& overrides = Json()) {
        return std::dynamic_pointer_cast<Monster>(
            GameEntityMgr::rez("Monster", classId, "common", overrides));
    }
    std::shared_ptr<Monster> definition(const std::string& classId, bool headerOnly = false) {
        return std::dynamic_pointer_cast<Monster>(
            GameEntityMgr::getBaseClass("Monster", classId, "common", headerOnly));
    }

    // Appends a timed effect to the quest's magic in force.
    void live(const char* subject, const char* effect, double quantity, double ttl = 10,
              std::optional<std::string> subjectClassId = std::nullopt) {
        Magic m;
        m.subject = subject;
        m.effect = effect;
        m.quantity = quantity;
        m.duration = ttl > 0 ? ttl : 5;
        m.ttl = ttl;
        m.subjectClassId = std::move(subjectClassId);
        dungeon->activeMagic.push_back(m);
    }

    std::unique_ptr<Dungeon> dungeon = Dungeon::create("q1", "common");
};

}  // namespace cragholm::test
