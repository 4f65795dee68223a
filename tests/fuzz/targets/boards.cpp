// Board files: any record is built into a board or refused, and a board
// built answers for every one of its tiles.
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(boards) {
    test::HostFixture host;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    auto board = DungeonBoard::fromJSON(*json, "fuzz", "common");
    if (!board) return;
    for (int i = 0; i < board->tileCount() && i < 4096; ++i) {
        const auto& tile = board->tileAt(i);
        fuzz::check(board->tile(tile.row, tile.col) == &tile, "a tile is not where it says");
    }
}

}  // namespace cragholm
