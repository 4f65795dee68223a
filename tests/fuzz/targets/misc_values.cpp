// The game-wide tuning values: any record builds them, and every reader of
// them answers.
#include "entities/registry/misc_values.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(misc_values) {
    test::HostFixture host;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    auto values = MiscValues::fromJSON(*json);
    if (!values) return;
    (void)values->packages();
    for (const char* cls : {"Weapon", "Armor", "Potion", ""})
        (void)values->defaultPricePerQ1(cls);
    (void)values->get("mana_per_mind_point");
}

}  // namespace cragholm
