// The loot tables: any record builds a generator, and it answers for
// monsters of every kind without failing.
#include "entities/characters/loot_generator.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(loot_tables) {
    test::HostFixture host;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    auto generator = LootGenerator::fromJSON(*json);
    if (!generator) return;
    for (const double mind : {0.0, 1.0, 3.0, 7.0}) {
        for (const bool tagged : {false, true}) {
            MonsterLootTraits monster;
            monster.baseClassId = "orc";
            monster.mind = mind;
            monster.difficulty_class = mind;
            monster.tagged = tagged;
            monster.width = tagged ? 2 : 1;
            (void)generator->getMonsterLoot(nullptr, monster);
        }
    }
    for (const auto& [key, table] : generator->values.items())
        (void)LootGenerator::rollOnTable(table);
}

}  // namespace cragholm
