#pragma once
// A registry holding the item classes and the furniture, trap and
// non-playing character classes over the small package of
// tests/fixtures/entities/characters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/registry_fixture.hpp"

namespace cragholm::test {

inline const char* kCharacterResources = "tests/fixtures/entities/characters/resources/";
inline const char* kCharacterMods = "tests/fixtures/entities/characters/mods/";

class CharactersFixture : public RegistryFixture {
  public:
    CharactersFixture()
        : RegistryFixture(kCharacterResources, registerItemClasses, registerCharacterClasses) {}

    // An instance of the class, or null.
    template <class T>
    static std::shared_ptr<T> rez(const std::string& classId, const Json& overrides = Json()) {
        return std::dynamic_pointer_cast<T>(
            GameEntityMgr::rez(T::kEntityClass, classId, "", overrides));
    }

    // The next integer draws of random(), in order (each clamped to its range).
    void script(const std::vector<std::int64_t>& draws) {
        random.integers.assign(draws.begin(), draws.end());
    }
};

}  // namespace cragholm::test
