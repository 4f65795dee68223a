/*
 * Routes taps on tiles and doors to the handler for what was tapped, or sets the hero walking when
 * it is out of reach. onTileTapped() picks a selection method by the entity's kind; that method
 * tests reach and either calls its handler or starts a walk whose arrival callback runs the same
 * method again. Reach is therefore judged afresh after a walk, and a walk that left the hero on
 * his starting tile ends the chain. The shared `disableTouchEvent` flag is tested at selection
 * too, so it also stops a tap resumed on arrival.
 */
#include "dungeon/tap_dispatch.hpp"

#include <memory>
#include <utility>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "host/sdl/prop.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
std::string dungeonText(const char* key) {
    return Lang::current().text({"Dungeon", key});
}
}  // namespace

TapDispatch::TapDispatch(DungeonState& state, BoardView& view, FogAndWalks& fog,
                         LandingTiles& landing, DungeonHooks& hooks, TapHandlers handlers)
    : handlers(std::move(handlers)),
      state_(state),
      view_(view),
      fog_(fog),
      landing_(landing),
      hooks_(hooks) {}

void TapDispatch::onTileTapped(DungeonBoardTile& tile) {
    if (state_.disableTouchEvent || !state_.started || tile.isBlocked()) return;
    // A tap that the pending choice does not accept goes on as an ordinary tap.
    if (landing_.heroMustPickJumpLocation() && landing_.pickJumpLocation(tile)) return;
    const auto record = tile.entityInfo;
    if (!record || !record->object) {
        flashTap(tile);
        fog_.moveHeroToTile(tile, true);
        return;
    }
    Entity& entity = *record->object;
    const std::string& cls = record->entityClass;
    print("Selected:", entity.rezId, cls);
    // Beyond the hero, a branch needs both the recorded class name and the C++ type to match; an
    // entity where they disagree ends in the "blocked" toast.
    if (cls == "Hero") {
        print("Tile is blocked (Hero)");
    } else if (auto* monster = dynamic_cast<Monster*>(&entity); monster && cls == "Monster") {
        print("Tile is blocked (Monster)");
        onMonsterSelected(tile, *monster);
    } else if (auto* furniture = dynamic_cast<Furniture*>(&entity);
               furniture && cls == "Furniture") {
        print("Tile is blocked (Furniture)");
        onFurnitureSelected(tile, *furniture);
    } else if (auto* npc = dynamic_cast<NonPlayingCharacter*>(&entity);
               npc && cls == "NonPlayingCharacter") {
        print("Tile is blocked (NonPlayingCharacter)");
        onNPCSelected(tile, *npc);
    } else if (auto* trap = dynamic_cast<Trap*>(&entity); trap && cls == "Trap") {
        print("Tile is blocked (Trap)");
        onTrapSelected(tile, *trap);
    } else {
        print("Tile is blocked (Object)");
        view_.showTileToast(tile, dungeonText("tile_blocked"), 32, 120);
    }
}

void TapDispatch::flashTap(DungeonBoardTile& tile) {
    auto overlay = view_.showTileOverlay(tile, kTapOverlay);
    if (!overlay) return;
    if (host::Prop* prop = overlay->getProp())
        prop->seekScl(0.1, 0.1, kTapFlashSeconds, host::Ease::Linear);
    // The tile's id is copied, so the delayed removal does not rely on the tile reference still
    // being valid.
    hooks_.after(kTapFlashSeconds, [this, id = tile.id] {
        view_.removeTileOverlay(std::string_view(id), kTapOverlay);
    });
}

bool TapDispatch::nextToAndSeen(const DungeonBoardTile& tile, const Entity& entity) const {
    // An unknown distance of -1 passes this test, so withinReach() has to reject negative
    // distances before it calls.
    if (landing_.getHeroDistanceWithEntity(entity) > 1) return false;
    const auto heroTile = state_.hero.tile_id;
    return heroTile && state_.dungeon.traceRay(*heroTile, tile, 0, false);
}

int TapDispatch::approach(const Entity& entity, std::function<void(DungeonBoardTile&)> again) {
    // The starting tile is noted before the walk, to tell on arrival whether the hero moved at
    // all.
    const auto from = state_.hero.tile_id;
    // shared_from_this() requires the entity to be owned by a shared_ptr. The weak pointer lets
    // the entity go while the hero is walking.
    std::weak_ptr<const Entity> weak = entity.shared_from_this();
    return landing_.heroJumpToLocation(
        entity, false, true, true,
        [this, from, weak, again = std::move(again)](Entity&, DungeonBoardTile&) {
            // Holding the locked pointer keeps the entity alive while `again` runs, which the raw
            // pointers captured by the callers depend on.
            auto target = weak.lock();
            if (!target) return;
            // A walk stopped before its first step (something stands in the
            // way) is not tried again at once.
            if (state_.hero.tile_id == from) {
                print("The hero cannot get closer to", target->rezId);
                return;
            }
            // The entity may have moved during the walk, so its tile is looked up anew and must
            // still record this same entity.
            const auto at = entityTileId(*target);
            DungeonBoardTile* tile = at ? state_.dungeon.board()->tileById(*at) : nullptr;
            if (tile && tile->entityInfo && tile->entityInfo->object == target) again(*tile);
        });
}

void TapDispatch::onMonsterSelected(DungeonBoardTile& tile, Monster& monster) {
    if (state_.disableTouchEvent) return;
    const int distance = landing_.getHeroDistanceWithEntity(monster);
    if (distance < 0) return;
    // Distance alone decides here; unlike the other kinds, a monster is not tested for line of
    // sight.
    if (distance <= 1 || config().GodMode) {
        if (handlers.startFight) handlers.startFight(monster);
        return;
    }
    auto* m = &monster;
    // On arrival the distance is measured again: if the monster has moved from 1 to 3 tiles away,
    // another walk starts instead of a fight.
    const int offered =
        approach(monster, [this, m](DungeonBoardTile& t) { onMonsterSelected(t, *m); });
    // A result of 0 means that no walk was on offer, and the toast tells the player so.
    if (offered == 0) view_.showTileToast(tile, dungeonText("monster_too_far"), 32, 200);
}

// False means either that the tap is refused or that a walk was requested; the caller returns in
// both cases, and `again` brings the entity back with its tile on arrival. An entity without a
// valid distance is refused even in God mode.
template <class T>
bool TapDispatch::withinReach(DungeonBoardTile& tile, T& entity,
                              void (TapDispatch::*again)(DungeonBoardTile&, T&)) {
    if (state_.disableTouchEvent || landing_.getHeroDistanceWithEntity(entity) < 0) return false;
    if (config().GodMode || nextToAndSeen(tile, entity)) return true;
    T* target = &entity;
    approach(entity, [this, target, again](DungeonBoardTile& t) { (this->*again)(t, *target); });
    return false;
}

void TapDispatch::onFurnitureSelected(DungeonBoardTile& tile, Furniture& furniture) {
    if (!withinReach(tile, furniture, &TapDispatch::onFurnitureSelected)) return;
    if (handlers.furniture)
        handlers.furniture(tile, furniture);
    else
        print("Tap> no handler for furniture", furniture.rezId);
}

void TapDispatch::onNPCSelected(DungeonBoardTile& tile, NonPlayingCharacter& npc) {
    if (!withinReach(tile, npc, &TapDispatch::onNPCSelected)) return;
    if (handlers.character)
        handlers.character(tile, npc);
    else
        print("Tap> no handler for the character", npc.rezId);
}

void TapDispatch::onTrapSelected(DungeonBoardTile& tile, Trap& trap) {
    if (!withinReach(tile, trap, &TapDispatch::onTrapSelected)) return;
    // Paused only once the trap is within reach, so a tap that merely sends the hero walking
    // leaves the game running.
    hooks_.pauseGame(true);
    state_.monstersMoveTimerPause = true;
    auto resume = [this] { hooks_.pauseGame(false); };
    if (handlers.trap) {
        handlers.trap(tile, trap, resume);
    } else {
        print("Tap> no handler for the trap", trap.rezId);
        // With no handler there is no dialog to end the pause, so both holds are undone at once.
        state_.monstersMoveTimerPause = false;
        resume();
    }
}

void TapDispatch::onDoorSelected(DungeonDoor& door) {
    if (door.opened() || state_.disableTouchEvent || !door.tile1 || !door.tile2) return;
    const auto heroTile = state_.hero.tile_id;
    if (!heroTile) return;
    DungeonBoard& board = *state_.dungeon.board();
    const int d1 = board.distanceInTiles(*heroTile, *door.tile1);
    const int d2 = board.distanceInTiles(*heroTile, *door.tile2);
    // The nearer side is the one tested for sight, and a tie goes to `tile1`. With distances 3 and
    // 2, `side` is `tile2` and `distance` is 2.
    DungeonBoardTile* side = d2 < d1 ? door.tile2 : door.tile1;
    const int distance = std::min(d1, d2);
    const bool sight = state_.dungeon.traceRay(*heroTile, *side, 0, false, {&door});
    const bool drawnBothSides = door.tile1->visible && door.tile2->visible;
    // Two visible sides stand in for a clear ray, but not for distance: a door 1 tile away with
    // both sides visible is in reach without sight, one 2 tiles away is not.
    if (!config().GodMode && (distance > 1 || (!sight && !drawnBothSides))) {
        print("Door too far from the hero", distance);
        // The first tap on a far door records its id and starts a walk; while that id stands,
        // another try shows the toast instead. This also ends the chain when the hero arrives and
        // is still too far away.
        if (state_.lastDoorSelected == door.id) {
            view_.showDoorToast(door, dungeonText("door_too_far"), 28, 200);
            return;
        }
        state_.lastDoorSelected = door.id;
        const auto from = heroTile;
        landing_.heroJumpToLocation(door, true, true,
                                    [this, from, id = door.id](Entity&, DungeonBoardTile&) {
                                        // No progress means no second attempt. Otherwise the door
                                        // is looked up by its id, so one that no longer exists is
                                        // dropped.
                                        if (state_.hero.tile_id == from) return;
                                        if (DungeonDoor* d = state_.dungeon.doorById(id))
                                            onDoorSelected(*d);
                                    });
        return;
    }
    if (handlers.door)
        handlers.door(door);
    else
        print("Tap> no handler for the door", door.id);
}

}  // namespace cragholm
