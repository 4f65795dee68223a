// The overrides file of the configuration: typed overrides never break the
// record, whatever the file says.
#include "core/config_overrides.hpp"
#include "core/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(config_overrides) {
    test::HostFixture host;
    auto overrides = fuzz::decoded(fuzz::text(data, size));
    if (!overrides || !overrides->is_object()) return;
    Config c = config();
    applyConfigOverrides(c, *overrides);
    // Applying the same overrides twice gives the same record as once.
    Config twice = c;
    applyConfigOverrides(twice, *overrides);
    fuzz::check(twice.settings == c.settings && twice.sizes == c.sizes &&
                    twice.isSteam == c.isSteam && twice.windowName == c.windowName,
                "overrides applied twice differ from once");
}

}  // namespace cragholm
