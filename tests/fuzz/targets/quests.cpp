// Quest files: a quest file of any content (a mod's quest of the quest
// fixtures' package) loads as a header and in full for a hero, or is
// refused, and a quest loaded in full answers for its board.
#include "core/config.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(quests) {
    test::RegistryFixture f{"tests/fixtures/world/quest/resources/", registerHeroClass,
                            registerItemClasses, registerCharacterClasses, registerMonsterClass};
    config().MiscValues =
        MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
    const std::string mods = f.home / "mods/";
    fuzz::writeFile(mods + "fuzz/resources/pkg/Dungeon/fuzzed.json", fuzz::text(data, size));
    config().modsDirectory = mods;
    GameEntityMgr::loadAllMods();
    (void)Dungeon::fromJSONFile(nullptr, "fuzzed", "pkg", true);
    auto hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
    fuzz::check(static_cast<bool>(hero), "the fixture's knight is missing");
    auto quest = Dungeon::fromJSONFile(hero.get(), "fuzzed", "pkg", false);
    if (!quest || !quest->hasBoard()) return;
    (void)quest->traceRay("1x1", "2x2");
    (void)quest->findPath("1x1", "2x2");
}

}  // namespace cragholm
