// The shared chest: a chest file of any content restores or is refused,
// and a chest that restores saves, restores and saves again to the same
// record.
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(chest) {
    test::ProgressFixture f;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    auto chest = HeroChest::restoreFromJSON("fuzz", *json);
    if (!chest) return;
    const Json first = chest->toSaveJSON();
    auto restored = HeroChest::restoreFromJSON("fuzz", first);
    fuzz::check(static_cast<bool>(restored), "a saved chest does not restore");
    const Json second = restored->toSaveJSON();
    fuzz::check(second == first, "save, restore and save again changed the chest:\n" +
                                     first.dump() + "\n" + second.dump());
    fuzz::check(restored->saveToFile(f.home / "heroes_chest.json"),
                "a restored chest could not be written");
}

}  // namespace cragholm
