#pragma once
// A registry holding the five item classes over the small item package of
// tests/fixtures/entities/items, with its tuning values installed.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"

namespace cragholm::test {

inline const char* kItemResources = "tests/fixtures/entities/items/resources/";

class ItemsFixture : public RegistryFixture {
  public:
    ItemsFixture() : RegistryFixture(kItemResources, registerItemClasses) {
        config().MiscValues =
            MiscValues::fromJSONFile(std::string(kItemResources) + "misc_values.json");
    }

    // An instance of the class, or null.
    template <class T>
    static std::shared_ptr<T> rez(const std::string& classId, const Json& overrides = Json()) {
        return std::dynamic_pointer_cast<T>(
            GameEntityMgr::rez(T::kEntityClass, classId, "", overrides));
    }
};

}  // namespace cragholm::test
