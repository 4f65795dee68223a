#pragma once
// A registry holding the five item classes over the small item package of
// tests/fixtures/entities/items, with its tuning values installed.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {

inline const char* kItemResources = "tests/fixtures/entities/items/resources/";

class ItemsFixture : public HostFixture {
  public:
    ItemsFixture() {
        GameEntityMgr::reset();
        config().resourcesPath = kItemResources;
        config().modsDirectory.reset();
        config().modsDirectorySteam.reset();
        settingsSET("lang", "en", true);
        registerItemClasses();
        config().MiscValues =
            MiscValues::fromJSONFile(std::string(kItemResources) + "misc_values.json");
    }
    ~ItemsFixture() { GameEntityMgr::reset(); }

    // An instance of the class, or null.
    template <class T>
    static std::shared_ptr<T> rez(const std::string& classId, const Json& overrides = Json()) {
        return std::dynamic_pointer_cast<T>(
            GameEntityMgr::rez(T::kEntityClass, classId, "", overrides));
    }
};

}  // namespace cragholm::test
