// The quick-save file: any content restores a quest over the quest
// fixtures or is refused, and a restored quest makes its quick-save record.
// (A restored quest has no hero on its board until its screen places it,
// so that record is not restored again here.)
#include "world/quest/quicksave.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(quicksave) {
    test::RegistryFixture f{"tests/fixtures/world/quest/resources/", registerHeroClass,
                            registerItemClasses, registerCharacterClasses, registerMonsterClass};
    Lang::load("en");
    config().MiscValues =
        MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
    config().environment.appVersion = "1.2.3";
    fuzz::writeFile(config().quicksaveFilename, fuzz::text(data, size));
    auto restored = Dungeon::restoreQuicksave(false);
    if (restored.dungeon && restored.hero) {
        const Json record = buildQuicksaveRecord(*restored.dungeon, *restored.hero);
        fuzz::check(record.is_object() && record.contains("hero"),
                    "a restored quest makes no quick-save record");
    }
    session() = Session{};
}

}  // namespace cragholm
