/*
 * Puts test tuning values into the global config, then builds heroes and items through the
 * registry and reaches straight into their weapon, armour and stack fields. The base fixture is
 * built first, from the resources folder and the two registration functions, so the tuning values
 * go in on top of it.
 */
#pragma once
// A fixture with a clean registry (the hero and the five item classes) over
// tests/fixtures/world/hero/resources.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"

namespace cragholm::test {

inline const char* kHeroFixtureResources = "tests/fixtures/world/hero/resources/";

class HeroFixture : public RegistryFixture {
  public:
    HeroFixture() : RegistryFixture(kHeroFixtureResources, registerHeroClass, registerItemClasses) {
        // Two level values are numbers and the last is a string, so the parser meets both forms.
        config().MiscValues = MiscValues::fromJSON(Json::parse(R"({
            "mana_per_mind_point": 10,
            "hero_to_quest_level": {"1": 1, "10": 2, "30": "3"}})"));
    }

    // A new hero of a class (the registry's rez of the full definition).
    std::shared_ptr<Hero> newHero(const std::string& classId, const Json& overrides = Json()) {
        // Null when rez gives nothing or an entity that is not a Hero.
        return std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez("Hero", classId, "common", overrides));
    }
    std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                 const Json& overrides = Json()) {
        return GameEntityMgr::rez(cls, classId, "common", overrides);
    }
    static WeaponFields& weapon(const std::shared_ptr<Entity>& e) {
        // The pointer is dereferenced unchecked, so the entity must have weapon fields.
        return *weaponFieldsOf(e.get());
    }
    static ArmorFields& armor(const std::shared_ptr<Entity>& e) { return *armorFieldsOf(e.get()); }
    static long quantity(const Entity* e) { return e->inventoryItem()->quantity; }
};

}  // namespace cragholm::test
