/*
 * Finds the tiles the hero can land on next to an entity or door, and either walks him there or
 * waits for a choice. Both heroJumpToLocation() forms collect candidates through
 * validLandingTile() and hand them to offer(). With several candidates, offer() marks them, stores
 * the walk's settings and pauses the monsters' timer until pickJumpLocation() or
 * removeJumpTargetLocations() ends the offer.
 */
#include "dungeon/landing_tiles.hpp"

#include <algorithm>
#include <utility>

#include "core/log.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

LandingTiles::LandingTiles(DungeonState& state, BoardView& view, FogAndWalks& fog)
    : state_(state), view_(view), fog_(fog) {}

// Dereferenced without a test, so a board must be loaded before the other methods are used.
DungeonBoard& LandingTiles::board() const {
    return *state_.dungeon.board();
}

std::vector<DungeonBoardTile*> LandingTiles::entityTiles(const Entity& entity) const {
    std::vector<DungeonBoardTile*> out;
    const auto tileId = entityTileId(entity);
    DungeonBoardTile* anchor = tileId ? board().tileById(*tileId) : nullptr;
    if (!anchor || !anchor->entityInfo) return out;
    for (const auto& id : anchor->entityInfo->multiTiles)
        if (DungeonBoardTile* t = board().tileById(id)) out.push_back(t);
    // An entity whose multiTiles yields no tile on the board is taken to cover its anchor alone.
    if (out.empty()) out.push_back(anchor);
    return out;
}

int LandingTiles::getHeroDistanceWithEntity(const Entity& entity) const {
    const auto heroTile = state_.hero.tile_id;
    if (!heroTile || !board().tileById(*heroTile)) return -1;
    int best = -1;
    for (DungeonBoardTile* t : entityTiles(entity)) {
        const int d = board().distanceInTiles(*heroTile, *t);
        // Negative distances are skipped, so -1, 4, 2 gives 2, and -1 is returned only when no
        // tile has a distance.
        if (d >= 0 && (best < 0 || d < best)) best = d;
    }
    return best;
}

// The cheap tests come first and the path search last. Without a reference tile the line of sight
// is not tested, as with doors.
bool LandingTiles::validLandingTile(DungeonBoardTile* tile, const DungeonBoardTile* reference,
                                    bool requirePath, const Tiles& taken) {
    if (!tile || !tile->visible || tile->entityInfo || taken.count(tile->id)) return false;
    if (reference && !state_.dungeon.traceRay(*reference, *tile, 0, false)) return false;
    if (!requirePath) return true;
    const auto heroTile = state_.hero.tile_id;
    if (!heroTile) return false;
    FindPathOptions options;
    // The path ends on the hero's own tile, so his own entity is ignored in the search.
    options.entityIdsToIgnore = {state_.hero.rezId};
    const auto path = state_.dungeon.findPath(*tile, *heroTile, options);
    return path && path->tiles && !path->tiles->empty();
}

LandingTiles::Tiles LandingTiles::getValidTilesAroundEntity(const Entity& entity, bool skipHeroTile,
                                                            bool requirePath) {
    Tiles out;
    const auto heroTile = state_.hero.tile_id.value_or("");
    for (DungeonBoardTile* covered : entityTiles(entity)) {
        // Each covered tile contributes the 3 by 3 block around it, and the blocks overlap: two
        // tiles side by side give 18 visits to 12 different tiles. Passing `out` as the taken set
        // spares an accepted tile a second ray and path test, while a tile rejected from one
        // covered tile may still be accepted from another.
        for (int row = covered->row - 1; row <= covered->row + 1; ++row) {
            for (int col = covered->col - 1; col <= covered->col + 1; ++col) {
                DungeonBoardTile* tile = board().tile(row, col);
                if (!tile || (skipHeroTile && tile->id == heroTile)) continue;
                if (validLandingTile(tile, covered, requirePath, out)) out[tile->id] = tile;
            }
        }
    }
    return out;
}

LandingTiles::Tiles LandingTiles::getValidTilesAroundDoor(const DungeonDoor& door,
                                                          bool requirePath) {
    Tiles out;
    // Either side of the door may be null; validLandingTile() rejects it.
    for (DungeonBoardTile* tile : {door.tile1, door.tile2})
        if (validLandingTile(tile, nullptr, requirePath, out)) out[tile->id] = tile;
    return out;
}

int LandingTiles::heroJumpToLocation(const Entity& entity, bool skipHeroTile, bool requirePath,
                                     bool animate, FogAndWalks::WalkDone done) {
    return offer(getValidTilesAroundEntity(entity, skipHeroTile, requirePath), animate,
                 std::move(done));
}

int LandingTiles::heroJumpToLocation(const DungeonDoor& door, bool requirePath, bool animate,
                                     FogAndWalks::WalkDone done) {
    return offer(getValidTilesAroundDoor(door, requirePath), animate, std::move(done));
}

int LandingTiles::offer(Tiles tiles, bool animate, FogAndWalks::WalkDone done) {
    if (tiles.empty()) {
        print("Nowhere to jump to");
        return 0;
    }
    // A new offer replaces one still pending.
    removeJumpTargetLocations();
    for (auto& [id, tile] : tiles) {
        view_.addTileToScreen(*tile);
        view_.showTileOverlay(*tile, kOverlay);
    }
    // Raw tile pointers are kept here, so the tiles must stay valid until the offer is removed.
    offered_ = std::move(tiles);
    if (offered_.size() == 1) {
        // The reference is to the tile itself, not to the map entry, so it outlives the clearing
        // of offered_ below.
        DungeonBoardTile& only = *offered_.begin()->second;
        fog_.moveHeroToTile(only, animate, std::move(done));
        removeJumpTargetLocations();
        return 1;
    }
    // The timer stays paused until removeJumpTargetLocations() runs, so each way out of a pending
    // choice must go through it.
    state_.monstersMoveTimerPause = true;
    mustPick_ = true;
    pendingAnimate_ = animate;
    pendingDone_ = std::move(done);
    return -1;
}

void LandingTiles::removeJumpTargetLocations() {
    if (offered_.empty() && !mustPick_) return;
    for (auto& [id, tile] : offered_)
        view_.removeTileOverlay(*tile, kOverlay);
    offered_.clear();
    // Only an offer that waits for a pick has paused the timer, so a single-tile offer leaves the
    // pause as it was.
    if (mustPick_) state_.monstersMoveTimerPause = false;
    mustPick_ = false;
    pendingDone_ = nullptr;
}

bool LandingTiles::pickJumpLocation(DungeonBoardTile& tile) {
    if (!mustPick_) return false;
    if (!isJumpLocation(tile.id)) {
        removeJumpTargetLocations();
        return false;
    }
    // Taken out before the offer is removed, because the removal clears pendingDone_ and the walk
    // would lose its callback.
    auto done = std::move(pendingDone_);
    const bool animate = pendingAnimate_;
    removeJumpTargetLocations();
    fog_.moveHeroToTile(tile, animate, std::move(done));
    return true;
}

}  // namespace cragholm
