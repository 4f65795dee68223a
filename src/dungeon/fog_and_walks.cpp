/*
 * Uncovers tiles around a centre and moves entities between tiles, both as coroutines given to the
 * spawn hook. Reveals share one lock in the dungeon state and so run one after another. Walks
 * share a flags record per entity, through which a new walk stops the running one. The hero's walk
 * joins the two: its step and end callbacks start reveals, and its end also settles the exit
 * button.
 */
#include "dungeon/fog_and_walks.hpp"

#include <utility>

#include "dungeon/camera_and_input.hpp"
#include "dungeon/fog_scan.hpp"
#include "dungeon/hud/dungeon_hud.hpp"
#include "host/sdl/action.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

FogAndWalks::FogAndWalks(DungeonState& state, BoardView& view, DungeonHooks& hooks,
                         CameraAndInput& camera, DungeonHud& hud)
    : state_(state), view_(view), hooks_(hooks), camera_(camera), hud_(hud) {}

DungeonBoard& FogAndWalks::board() const {
    return *state_.dungeon.board();
}

void FogAndWalks::removeFogOfWarFromTile(TileRef ref, bool force, int radius, bool markVisited) {
    // The id is copied into the coroutine, which may still be waiting when whatever `ref` points
    // to has gone.
    hooks_.spawn(reveal(std::string(ref.id()), force, radius, markVisited));
}

void FogAndWalks::removeFogOfWarFromHero(bool force, std::optional<int> radius, bool markVisited) {
    removeFogOfWarFromTile(state_.hero.tile_id.value_or(""), force,
                           radius.value_or(state_.hero.fov), markVisited);
}

host::Task FogAndWalks::reveal(std::string tileId, bool force, int radius, bool markVisited) {
    // A waiting reveal looks again each frame. No suspension lies between seeing the lock free and
    // taking it, so two waiting reveals cannot both enter.
    while (state_.removeFogOfWarFromTileLock)
        co_await host::nextFrame();
    state_.removeFogOfWarFromTileLock = true;
    DungeonBoardTile* centre = board().tileById(tileId);
    if (centre) {
        view_.addTileToScreen(*centre);
        // A visited centre is not scanned again unless forced. The hero's steps pass markVisited
        // false, so the radius 2 reveal of his last step does not make the wider one at the walk's
        // end skip the same tile.
        if (force || !isVisited(centre->id)) {
            if (markVisited) visited_.insert(centre->id);
            for (int f = 1; f <= radius; ++f) {
                co_await host::nextFrame();
                // A ring in which no cell let its run go on ends the reveal: with radius 5 and
                // ring 2 closed all round, rings 3 to 5 are not scanned.
                if (!scanRing(*centre, f)) break;
            }
        }
    }
    state_.removeFogOfWarFromTileLock = false;
}

bool FogAndWalks::scanRing(const DungeonBoardTile& centre, int f) {
    return scanFogRing(state_.dungeon, centre, f,
                       [this](DungeonBoardTile& tile) { view_.addTileToScreen(tile); });
}

bool FogAndWalks::isWalking(const Entity& entity) const {
    auto it = walks_.find(&entity);
    return it != walks_.end() && it->second->animating;
}

void FogAndWalks::moveEntityToTile(Entity& entity, TileRef target, bool animate, WalkDone done,
                                   StepTest before, StepTest after, bool allowUndiscovered) {
    auto& flags = walks_[&entity];
    if (!flags) flags = std::make_shared<WalkFlags>();
    // While one walk waits for the running one to stop, a further request is dropped and its
    // `done` is not called.
    if (flags->stopRequested) return;
    hooks_.spawn(walk(entity.shared_from_this(), std::string(target.id()), animate, std::move(done),
                      std::move(before), std::move(after), allowUndiscovered));
}

host::Task FogAndWalks::walk(std::shared_ptr<Entity> entity, std::string targetId, bool animate,
                             WalkDone done, StepTest before, StepTest after,
                             bool allowUndiscovered) {
    std::shared_ptr<WalkFlags> flags = walks_[entity.get()];
    // The newer walk raises the flag and waits for the running one to clear `animating`. It lowers
    // the flag before its own steps, or its first step would end it too.
    if (flags->animating) {
        flags->stopRequested = true;
        while (flags->animating)
            co_await host::nextFrame();
        flags->stopRequested = false;
    }
    DungeonBoardTile* target = board().tileById(targetId);
    if (!target) co_return;
    flags->animating = true;
    // An animated walk that begins while the hero fights takes the other branch: the entity is put
    // on the target in one move, unless `before` refuses.
    if (animate && !state_.hero.fighting) {
        FindPathOptions options;
        // The path may cross tiles held by heroes and monsters, who can have moved on by then; the
        // loop looks at each tile when its turn comes and stops in front of an occupied one.
        options.entityClassesToIgnore = {"Hero", "Monster"};
        options.allowInvisibleTiles = allowUndiscovered;
        const auto from = entityTileId(*entity).value_or("");
        const auto path = state_.dungeon.findPath(from, *target, options);
        if (path && path->tiles) {
            const auto tiles = path->tiles;
            for (DungeonBoardTile* tile : *tiles) {
                // A cancelled walk ends without `done`, and the entity stays on the last tile it
                // reached.
                if (flags->stopRequested) {
                    flags->animating = false;
                    co_return;
                }
                if (state_.hero.fighting || tile->entityInfo) break;
                if (before && before(*entity, *tile)) break;
                if (auto glide = step(*entity, *tile, true)) co_await glide->done();
                // The glide's end writes the exact place.
                if (auto icon = view_.icon(*entity)) {
                    const TopLeft p = tilePositionToTopLeft(tile->row, tile->col);
                    icon->setTopLeftLocation(p.top, p.left);
                }
                if (after && after(*entity, *tile)) break;
            }
        }
    } else if (!before || !before(*entity, *target)) {
        step(*entity, *target, false);
        if (after) after(*entity, *target);
    }
    flags->animating = false;
    // A walk cut short by a fight, an occupied tile or a step test gets here too, as does one
    // without a path, so the target passed is no proof that the entity stands on it.
    if (done) done(*entity, *target);
}

// The board's record changes at once and the glide moves just the icon, so other code finds the
// entity on the new tile while it is still drawn on its way.
std::shared_ptr<host::Action> FogAndWalks::step(Entity& entity, DungeonBoardTile& tile,
                                                bool glide) {
    std::shared_ptr<PlacedEntity> record;
    if (const auto from = entityTileId(entity))
        if (DungeonBoardTile* old = board().tileById(*from)) {
            // The record travels with the entity when the old tile holds it, and is made anew
            // otherwise. It is taken before the old tile is cleared, so a move onto the entity's
            // own tile also ends with the record in place.
            if (old->entityInfo && old->entityInfo->object.get() == &entity)
                record = old->entityInfo;
            old->entityInfo.reset();
        }
    if (!record) record = std::make_shared<PlacedEntity>();
    record->object = entity.shared_from_this();
    record->cls = record->object;
    record->entityClass = entity.ent.entityClass;
    setEntityTileId(entity, tile.id);
    tile.entityInfo = record;
    auto icon = view_.icon(entity);
    if (!icon) return nullptr;
    const TopLeft p = tilePositionToTopLeft(tile.row, tile.col);
    if (!glide) {
        icon->setTopLeftLocation(p.top, p.left);
        return nullptr;
    }
    return icon->setTopLeftLocation(p.top, p.left, kStepSeconds, host::Ease::Linear);
}

void FogAndWalks::moveHeroToTile(TileRef target, bool animate, WalkDone done) {
    auto afterStep = [this](Entity&, DungeonBoardTile&) {
        removeFogOfWarFromHero(false, 2, false);
        camera_.keepHeroInView();
        return false;
    };
    moveEntityToTile(
        state_.hero, target, animate,
        [this, done = std::move(done)](Entity& entity, DungeonBoardTile& tile) {
            removeFogOfWarFromHero(false, std::nullopt, true);
            if (done) done(entity, tile);
            onHeroWalkEnded(tile);
        },
        {}, afterStep);
}

void FogAndWalks::teleportHero(const std::string& tileId) {
    DungeonBoardTile* tile = board().tileById(tileId);
    if (!tile) return;
    moveHeroToTile(*tile, false);
    // The camera is given the tile, not the hero, whose jump may still be waiting for a running
    // walk to stop.
    camera_.centerCameraOnTile(*tile);
}

void FogAndWalks::onHeroWalkEnded(DungeonBoardTile& tile) {
    if (state_.closing) return;
    if (tile.is_exit.value_or(false)) {
        const TopLeft p = tilePositionToTopLeft(tile.row, tile.col);
        // The button sits one tile above the exit: with a tileSize of 32, a tile whose top is 96
        // gets it at 64.
        hud_.showExitButton(p.top - UIUtils::tileSize, p.left);
    } else {
        hud_.hideExitButton();
    }
}

}  // namespace cragholm
