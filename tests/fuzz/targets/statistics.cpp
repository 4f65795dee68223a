// The player's statistics file: any content loads (as an empty record when
// broken), and what was loaded is saved and loaded back unchanged.
#include "core/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(statistics) {
    test::HostFixture host;
    fuzz::writeFile(config().playerStatsFilename, fuzz::text(data, size));
    const EntitiesStats loaded = loadPlayerStats();
    fuzz::check(savePlayerStats(loaded), "the statistics could not be saved");
    const EntitiesStats again = loadPlayerStats();
    fuzz::check(again == loaded, "saved statistics load back changed");
}

}  // namespace cragholm
