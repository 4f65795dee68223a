/*
 * Carries out what happens when the hero picks a closed door or inspects a trap. A door ends in a
 * popup, a teleport or openDoor, which redraws the door, lifts the fog and checks for completion.
 * A trap shows a popup whose answer arrives later; the answer is turned into an outcome, and the
 * outcome removes the trap, moves the hero past it or costs him body points. Trap outcomes also
 * release `monstersMoveTimerPause` and report through the TrapEnd callback, which may be empty.
 */
#include "dungeon/doors_keys_traps.hpp"

#include <utility>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "entities/characters/trap.hpp"
#include "entities/registry/item_components.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
constexpr double kToastSize = 32, kToastWidth = 200;

// A key without an entry, or with an empty sound name, plays nothing.
void playTrapSound(const Trap& trap, const std::string& key) {
    auto it = trap.sounds.sounds.find(key);
    if (it != trap.sounds.sounds.end() && !it->second.empty()) playSoundFX(it->second);
}
}  // namespace

DoorsKeysTraps::DoorsKeysTraps(DungeonState& state, BoardView& view, FogAndWalks& fog,
                               DungeonHooks& hooks, LandingTiles& landing,
                               ObjectTeleports& teleports, LootAndCompletion& loot,
                               HeroDeath& death)
    : state_(state),
      view_(view),
      fog_(fog),
      hooks_(hooks),
      landing_(landing),
      teleports_(teleports),
      loot_(loot),
      death_(death) {}

void DoorsKeysTraps::showTileToast(DungeonBoardTile& tile, const std::string& text) {
    if (!text.empty()) view_.showTileToast(tile, text, kToastSize, kToastWidth);
}

// The game is paused before the popup appears and resumed by its callback whatever the answer,
// which is why the int is ignored. The pause hook is optional in both places.
void DoorsKeysTraps::showDoorPopup(ConfirmOptions options) {
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    options.canClose = true;
    showPopupConfirm(std::move(options), life_.guard([this](int) {
        if (hooks_.pauseGame) hooks_.pauseGame(false);
    }));
}

void DoorsKeysTraps::onDoorSelected(DungeonDoor& door) {
    if (door.opened() || state_.disableTouchEvent || !door.tile1 || !door.tile2) return;
    // The order of the tests matters: a blocked door stays shut even with its key or in GodMode,
    // and a teleport door with a key demands the key before it takes the hero anywhere. GodMode
    // skips only the key test. The key is looked up, not used up.
    if (door.blocked) {
        print("Door is blocked " + door.id);
        ConfirmOptions o;
        o.image = config().commonResourcesPath + "confirm/door_blocked.png";
        o.title = Lang::text("Dungeon", "door_blocked", "title");
        o.message = Lang::text("Dungeon", "door_blocked", "message");
        showDoorPopup(std::move(o));
        return;
    }
    if (door.keyId && !config().GodMode && !state_.dungeon.collectedKeys.count(*door.keyId)) {
        print("Door requires key " + *door.keyId);
        const std::string name = Lang::text("Keys", "names", *door.keyId);
        ConfirmOptions o;
        o.image = loadKeyImage(*door.keyId, false);
        o.title = Lang::format({"RequiredKey", "title"}, {name});
        o.message = Lang::format({"RequiredKey", "message"}, {name});
        showDoorPopup(std::move(o));
        return;
    }
    if (!door.teleport.is_null()) {
        teleports_.teleportHeroFromObject(door);
        return;
    }
    openDoor(door);
}

void DoorsKeysTraps::openDoor(DungeonDoor& door) {
    // Has to come before addDoorToScreen, which skips any door still registered in the view. The
    // door is then drawn again in its open state, without an overlay.
    view_.removeDoorPicture(door.id);
    // Marks the door open and empties the sight and path caches, which
    // depend on closed doors; then the opening is recorded.
    state_.dungeon.openDoor(door);
    state_.dungeon.onActionDoorOpen(door);
    view_.addDoorToScreen(&door);
    // The name must equal the one addDoorToScreen built, language code plus sign. Which side
    // carried the overlay is not remembered, so both tiles are tried; removing one that is not
    // there does nothing.
    const std::string overlay = Lang::code() + doorOverlayName(door);
    view_.removeTileOverlay(*door.tile1, overlay);
    view_.removeTileOverlay(*door.tile2, overlay);
    playSoundFX("door_open");
    // Runs after the door is marked open and the sight cache is emptied, so that the view through
    // the doorway is worked out afresh.
    fog_.removeFogOfWarFromHero(true);
    loot_.checkDungeonCompleted();
}

void DoorsKeysTraps::showInspectTrap(DungeonBoardTile& tile, Trap& trap, TrapEnd end) {
    // Actions and button labels are added in pairs, so answer n stands for `actions[n - 1]`. For a
    // trap that can only be disarmed, answer 1 means "disarm".
    std::vector<std::string> actions;
    ConfirmOptions o;
    if (trap.can_jump) {
        actions.push_back("jump");
        o.labels.push_back({Lang::text("Dungeon", "trap", "btn_jump")});
    }
    if (trap.can_disarm) {
        actions.push_back("disarm");
        o.labels.push_back({Lang::text("Dungeon", "trap", "btn_disarm")});
    }
    o.image = loadEntityImage(trap);
    o.title = trap.ent.name;
    o.message = trap.ent.description;
    o.canClose = true;
    // The answer comes after this method has returned, so the callback owns a pointer to the trap
    // and keeps the tile's id, not a reference to the tile.
    auto self = trap.shared_from_this();
    showPopupConfirm(std::move(o), life_.guard([this, tileId = tile.id, self, actions,
                                                end = std::move(end)](int answer) {
        Trap& t = static_cast<Trap&>(*self);
        DungeonBoardTile* at = state_.dungeon.board()->tileById(tileId);
        if (!at) return;
        // An answer outside the buttons becomes an empty action. What that means depends on the
        // list: with no action on offer the trap strikes, otherwise the inspection just ends.
        const std::string action =
            answer >= 1 && answer <= static_cast<int>(actions.size()) ? actions[answer - 1] : "";
        Hero& hero = state_.hero;
        if (action == "jump") {
            applyOutcome(*at, t,
                         t.try_jump(&hero) ? TrapOutcome::jump_success : TrapOutcome::jump_fail,
                         end);
        } else if (action == "disarm") {
            Entity* toolkit = hero.findItemByClass("Article", "toolkit", "common", {}, true);
            const auto* inv = toolkit ? toolkit->inventoryItem() : nullptr;
            // A toolkit without an inventory item counts as usable; one with an inventory item
            // needs a quantity above zero.
            const bool hasToolkit = toolkit && (!inv || inv->quantity > 0);
            const bool success = t.try_disarm(&hero, hasToolkit);
            // One toolkit is spent whether or not the attempt worked. Its package and class id are
            // copied first, so nothing reads the toolkit after dropItem.
            if (toolkit) {
                const std::string package = toolkit->ent.package;
                const std::string baseClassId = toolkit->ent.baseClassId;
                hero.dropItem(*toolkit, 1);
                state_.dungeon.stats.addQuantity(1, "Article", package, baseClassId);
            }
            const char* outcome = success ? TrapOutcome::disarm_success : TrapOutcome::disarm_fail;
            playTrapSound(t, outcome);
            applyOutcome(*at, t, outcome, end);
        } else if (actions.empty()) {
            // Nothing could be done: the trap strikes.
            playTrapSound(t, TrapOutcome::disarm_fail);
            showTileToast(*at, Lang::text("Dungeon", "trap", "result", "setoff"));
            inflictTrapDamage(t, TrapOutcome::disarm_success, end);
        } else {
            // The hero declined: monsters may move again, and the callback gets no outcome, which
            // tells this case from a tried action.
            state_.monstersMoveTimerPause = false;
            if (end) end(std::nullopt);
        }
    }));
}

void DoorsKeysTraps::applyOutcome(DungeonBoardTile& tile, Trap& trap, const std::string& outcome,
                                  const TrapEnd& end) {
    print("Trap Result:", outcome);
    showTileToast(tile, Lang::text("Dungeon", "trap", "result", outcome));
    if (outcome == TrapOutcome::disarm_success) {
        // The disarm is recorded while the trap is still in place. Completion is checked only
        // after removeTrap has taken it out of the revealed entities.
        state_.dungeon.onActionTrapDisarm(trap);
        state_.monstersMoveTimerPause = false;
        removeTrap(trap);
        loot_.checkDungeonCompleted();
        if (end) end(outcome);
    } else if (outcome == TrapOutcome::jump_success) {
        const int offered = landing_.heroJumpToLocation(trap, true, false, false, {});
        state_.dungeon.onActionTrapJump(trap);
        // A pending choice among several tiles releases the hold itself.
        if (offered != -1) state_.monstersMoveTimerPause = false;
        if (end) end(outcome);
    } else if (outcome == TrapOutcome::disarm_fail) {
        inflictTrapDamage(trap, outcome, end);
    } else {
        // A failed jump ends here: the trap stays, and no damage is taken in this branch.
        state_.monstersMoveTimerPause = false;
        if (end) end(outcome);
    }
}

void DoorsKeysTraps::inflictTrapDamage(Trap& trap, const std::string& outcome, const TrapEnd& end) {
    state_.monstersMoveTimerPause = false;
    Hero& hero = state_.hero;
    hero.body -= trap.damage;
    if (hooks_.showHeroHit) hooks_.showHeroHit();
    // Zero counts as dead: body 5 with damage 5 ends the hero just as body 3 with damage 5 does.
    // The callback runs before onHeroDead, and the hero info is refreshed only for a survivor.
    if (hero.body <= 0) {
        if (end) end(outcome);
        death_.onHeroDead();
        return;
    }
    if (end) end(outcome);
    if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(true);
}

void DoorsKeysTraps::removeTrap(Trap& trap) {
    // Holds the trap until the end of the method, because the tile records and the revealed set
    // released below may own the last other references to it.
    auto keep = trap.shared_from_this();
    if (DungeonBoard* board = state_.dungeon.board(); board && trap.tile_id) {
        // The tile is cleared only if its record belongs to this very trap, so another entity now
        // recorded there is left alone.
        if (DungeonBoardTile* anchor = board->tileById(*trap.tile_id);
            anchor && anchor->entityInfo &&
            (anchor->entityInfo->object.get() == &trap || anchor->entityInfo->cls.get() == &trap)) {
            // This copy keeps the record alive through the loop: the tiles being reset include its
            // holders, and `multiTiles` is read from it. The anchor is reset separately because a
            // trap on a single tile may have an empty list.
            const auto record = anchor->entityInfo;
            for (const auto& id : record->multiTiles)
                if (DungeonBoardTile* t = board->tileById(id)) t->entityInfo.reset();
            anchor->entityInfo.reset();
        }
    }
    auto& rezzed = state_.rezzedEntities["Trap"];
    rezzed.erase(keep);
    // The icon is found by class and rezId, so it is removed before unrez() is called on the trap.
    view_.removeIcon(trap);
    trap.unrez();
}

}  // namespace cragholm
