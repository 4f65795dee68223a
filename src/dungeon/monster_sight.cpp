/*
 * Answers questions of distance and sight between monsters and the hero from the current board,
 * keeping nothing between calls. The monster's covered tiles are narrowed to those nearest the
 * hero; distance is measured from one of these and rays are traced from them, so both tests speak
 * of the same tiles. Missing tiles or a missing board give -1, false or an empty list.
 */
#include "dungeon/monster_sight.hpp"

#include <limits>

#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
DungeonBoardTile* heroTile(DungeonState& state) {
    DungeonBoard* board = state.dungeon.board();
    return board && state.hero.tile_id ? board->tileById(*state.hero.tile_id) : nullptr;
}

// The covered tiles at the least distance from the hero's tile, in footprint order.
std::vector<DungeonBoardTile*> nearestTiles(DungeonState& state, const Monster& monster,
                                            const DungeonBoardTile& hero) {
    std::vector<DungeonBoardTile*> nearest;
    int least = std::numeric_limits<int>::max();
    for (DungeonBoardTile* tile : coveredTiles(state, monster)) {
        const int d = state.dungeon.board()->distanceInTiles(*tile, hero);
        // A negative distance is no distance and must not win as the least. For distances 3, 2, 2
        // the first tile is kept, then dropped for the second, and the third joins the second as a
        // tie.
        if (d < 0 || d > least) continue;
        if (d < least) nearest.clear();
        least = d;
        nearest.push_back(tile);
    }
    return nearest;
}
}  // namespace

std::vector<DungeonBoardTile*> coveredTiles(DungeonState& state, const Monster& monster) {
    std::vector<DungeonBoardTile*> out;
    DungeonBoard* board = state.dungeon.board();
    if (!board || !monster.tile_id) return out;
    DungeonBoardTile* anchor = board->tileById(*monster.tile_id);
    if (!anchor) return out;
    // The footprint is taken only from a record that belongs to this very monster; if the anchor
    // tile records another entity, the monster counts as covering the anchor alone.
    if (anchor->entityInfo && anchor->entityInfo->multiTiles.size() > 1 &&
        anchor->entityInfo->object.get() == &monster) {
        for (const auto& id : anchor->entityInfo->multiTiles)
            if (DungeonBoardTile* t = board->tileById(id)) out.push_back(t);
    }
    // Also reached when none of the footprint's ids names a tile, so a monster with a valid anchor
    // covers at least one tile.
    if (out.empty()) out.push_back(anchor);
    return out;
}

int getHeroDistanceWithEntity(DungeonState& state, const Monster& monster) {
    DungeonBoardTile* hero = heroTile(state);
    if (!hero) return -1;
    const auto nearest = nearestTiles(state, monster, *hero);
    // The listed tiles tie for the least distance, so measuring the first is enough.
    return nearest.empty() ? -1 : state.dungeon.board()->distanceInTiles(*nearest.front(), *hero);
}

bool clearLineToHero(DungeonState& state, const Monster& monster, double range) {
    DungeonBoardTile* hero = heroTile(state);
    if (!hero) return false;
    // One clear ray from a tied tile is enough, even if the others are blocked.
    for (DungeonBoardTile* tile : nearestTiles(state, monster, *hero))
        if (state.dungeon.traceRay(*tile, *hero, range)) return true;
    return false;
}

bool canMonsterAttack(DungeonState& state, const Monster& monster) {
    const int distance = getHeroDistanceWithEntity(state, monster);
    // The -1 for "no tile" needs its own test, as it would pass the upper limit.
    if (distance < 0 || distance > 1) return false;
    return clearLineToHero(state, monster, monster.fov);
}

std::vector<std::shared_ptr<Monster>> getMonstersAroundHero(DungeonState& state,
                                                            const Monster* skip) {
    std::vector<std::shared_ptr<Monster>> out;
    DungeonBoardTile* hero = heroTile(state);
    if (!hero) return out;
    // A hero tile was found, which proves that the board exists.
    DungeonBoard& board = *state.dungeon.board();
    for (int row = hero->row - 1; row <= hero->row + 1; ++row)
        for (int col = hero->col - 1; col <= hero->col + 1; ++col) {
            DungeonBoardTile* tile = board.tile(row, col);
            if (!tile || !tile->entityInfo || !tile->entityInfo->object) continue;
            if (tile->entityInfo->entityClass != Monster::kEntityClass) continue;
            auto monster = std::dynamic_pointer_cast<Monster>(tile->entityInfo->object);
            if (!monster || monster.get() == skip) continue;
            // Traced from the hero outwards with a fixed range of 1, whereas canMonsterAttack()
            // traces from the monster with its own `fov`.
            if (state.dungeon.traceRay(*hero, *tile, 1)) out.push_back(std::move(monster));
        }
    return out;
}

}  // namespace cragholm
