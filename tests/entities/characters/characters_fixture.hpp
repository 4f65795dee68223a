#pragma once
// A registry holding the item classes and the furniture, trap and
// non-playing character classes over the small package of
// tests/fixtures/entities/characters.
#include <memory>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/game_entity_mgr.hpp"
#include "entities/items/item_classes.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {

inline const char* kCharacterResources = "tests/fixtures/entities/characters/resources/";
inline const char* kCharacterMods = "tests/fixtures/entities/characters/mods/";

class CharactersFixture : public HostFixture {
  public:
    CharactersFixture() {
        GameEntityMgr::reset();
        config().resourcesPath = kCharacterResources;
        config().modsDirectory.reset();
        config().modsDirectorySteam.reset();
        settingsSET("lang", "en", true);
        registerItemClasses();
        registerCharacterClasses();
    }
    ~CharactersFixture() {
        GameEntityMgr::reset();
        setLootGenerator(nullptr);
    }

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
