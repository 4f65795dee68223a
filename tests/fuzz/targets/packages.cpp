// Campaign packages: a package file of any content (a mod's package) loads
// and checks, or is refused, and a package loaded answers for its quests.
#include "core/config.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/progress/dungeons_package.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(packages) {
    test::ProgressFixture f;
    const std::string mods = f.home / "mods/";
    fuzz::writeFile(mods + "fuzz/resources/fuzzland/package.json", fuzz::text(data, size));
    // A patch over the fixture's own "moor" too.
    fuzz::writeFile(mods + "fuzz/resources/moor/package.json", fuzz::text(data, size));
    config().modsDirectory = mods;
    GameEntityMgr::loadAllMods();
    for (const char* id : {"fuzzland", "moor"}) {
        auto package = DungeonsPackage::fromJSONFile(id, false);
        if (!package) continue;
        (void)package->questIds();
        (void)package->logoPath();
        (void)package->isCompletedBy({{"moor/one", 1}});
    }
}

}  // namespace cragholm
