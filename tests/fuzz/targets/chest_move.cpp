// The record of a move between a hero and the chest, as a killed run may
// leave it: a record of any content is finished or kept aside, never left
// in place to be read again, and what it wrote reads back without failing.
#include <filesystem>

#include "core/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/progress/hero_chest_saves.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(chest_move) {
    test::ProgressFixture f;
    const std::string& record = config().chestMoveFilename;
    fuzz::writeFile(record, fuzz::text(data, size));
    finishInterruptedChestMove();
    fuzz::check(!std::filesystem::exists(record), "the record of the move is still there");
    finishInterruptedChestMove();
    (void)listSavedHeroes();
    (void)HeroChest::restoreFromFile(config().heroChestFilename);
}

}  // namespace cragholm
