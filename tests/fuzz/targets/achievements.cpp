// Achievement records of the tuning values: any record makes an
// achievement or is refused, and an achievement answers for a hero.
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/progress/hero_achievement.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(achievements) {
    test::ProgressFixture f;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    auto achievement = HeroAchievement::fromJSON(*json);
    if (!achievement) return;
    for (const char* classId : {"knight", "priest"}) {
        auto hero = f.newHero(classId);
        fuzz::check(static_cast<bool>(hero), "a fixture hero is missing");
        (void)achievement->checkCompleted(*hero);
        (void)achievement->checkDoable(*hero);
    }
}

}  // namespace cragholm
