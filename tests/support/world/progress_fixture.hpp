#pragma once
// A clean registry (the hero and the five item classes) over
// tests/fixtures/world/progress/resources: two heroes (knight, priest),
// a few items (a mace and the resurrection spell only a priest may use),
// and campaign packages: "moor" (two quests and a logo), "nologo",
// "noquests", "english" (no French name), "nodescription" (a plain-text
// description), "broken" (cut off) and "blank" ({}). Its mods folder holds
// "a_more_quests" (a patch adding a quest to "moor"), "b_moor_copy" (a whole
// "moor" file of its own, so it supplies the file and the first patches it)
// and "newland" (a campaign of its own); loadMods() loads them.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"

namespace cragholm::test {

inline const char* kProgressResources = "tests/fixtures/world/progress/resources/";
inline const char* kProgressMods = "tests/fixtures/world/progress/mods/";

class ProgressFixture : public RegistryFixture {
  public:
    ProgressFixture()
        : RegistryFixture(kProgressResources, registerHeroClass, registerItemClasses) {
        setTuning(Json::parse(R"({"packages": ["moor"]})"));
    }

    // The tuning values: `values` and what a new hero needs.
    static void setTuning(Json values) {
        values["mana_per_mind_point"] = 10;
        config().MiscValues = MiscValues::fromJSON(values);
    }

    void loadMods() {
        config().modsDirectory = kProgressMods;
        GameEntityMgr::loadAllMods();
    }
    static void setLanguage(const std::string& lang) {
        settingsSET(setting_keys::lang, lang, true);
    }

    std::shared_ptr<Hero> newHero(const std::string& classId) {
        return std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", classId, "common"));
    }
    std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                 const Json& overrides = Json()) {
        return GameEntityMgr::rez(cls, classId, "common", overrides);
    }
};

}  // namespace cragholm::test
