// The dungeon scene's answers to the play hooks, and the play's handlers
// plugged into the taps: a door, a trap, furniture or a character within
// reach goes to doors-keys-traps or furniture-and-characters; the missions
// checked by the restore of a quick-save go to loot-and-completion.
#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "hero_ui/item_screens.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

// Fills slots with lambdas that only capture the scene and look its collaborators up when called,
// so nothing runs here except the setting of the toast level. The scene must outlive every holder
// of these slots.
void DungeonScene::installPlayHooks() {
    taps_.handlers.furniture = [this](DungeonBoardTile& tile, Furniture& furniture) {
        furniture_.onFurnitureSelected(tile, furniture);
    };
    taps_.handlers.character = [this](DungeonBoardTile& tile, NonPlayingCharacter& character) {
        furniture_.onNPCSelected(tile, character);
    };
    // The dialog's outcome is dropped: `resume` runs after a jump, a disarm, a failure or a plain
    // close alike, so the tap's pause ends whichever way the player leaves.
    taps_.handlers.trap = [this](DungeonBoardTile& tile, Trap& trap, std::function<void()> resume) {
        doorsKeysTraps_.showInspectTrap(tile, trap,
                                        [resume](const std::optional<std::string>&) { resume(); });
    };
    taps_.handlers.door = [this](DungeonDoor& door) { doorsKeysTraps_.onDoorSelected(door); };
    hooks_.checkDungeonCompleted = [this] { loot_.checkDungeonCompleted(); };
    playHooks_.showEntityLoot = [this](Monster& monster, const std::string& verb,
                                       std::function<void()> done) {
        loot_.showEntityLoot(monster, verb, false, std::move(done));
    };

    DungeonPlayHooks& h = boardPlay_;
    loot_.lootToastLevel = config().combinedDungeonScreen ? 1 : 100;
    h.pauseGame = [this](bool isPaused) { pauseGame(isPaused); };
    h.updateHeroInfo = [this](bool animated) { updateHeroInfo(animated); };
    // A null caller means that no panel is left out; the scene's own refresh skips the panel
    // passed to it.
    h.heroUpdatedUpdateTabs = [this](bool force, bool animated) {
        heroUpdatedUpdateTabs(force, nullptr, animated);
    };
    h.showHeroHit = [this] { showHeroHit(); };
    // The handler is tested at each call and not here, so one assigned after this function has run
    // is still found, and an empty one does nothing.
    h.onHeroDead = [this] {
        if (onHeroDead) onHeroDead();
    };
    h.heroDistanceWithEntity = [this](const Entity& entity) {
        return landing_.getHeroDistanceWithEntity(entity);
    };
    h.clearScene = [this] { clearScene(); };
    h.heroJumpToLocation = [this](JumpTarget target, bool skipHeroTile, bool requirePath,
                                  bool animate, DungeonPlayHooks::Done done) {
        FogAndWalks::WalkDone arrived;
        // The wrapper drops the entity and tile that the walk reports. Without a `done`, `arrived`
        // stays empty, because a wrapper around an empty function would throw when the hero lands.
        if (done) arrived = [done](Entity&, DungeonBoardTile&) { done(); };
        // A door wins when both targets are set, and `skipHeroTile` plays no part for it.
        if (target.door)
            return landing_.heroJumpToLocation(*target.door, requirePath, animate,
                                               std::move(arrived));
        // A target with neither door nor entity answers 0, the same as finding no landing tile.
        if (!target.entity) return 0;
        return landing_.heroJumpToLocation(*target.entity, skipHeroTile, requirePath, animate,
                                           std::move(arrived));
    };
    h.teleportHeroThroughDoor = [this](DungeonDoor& door) {
        teleports_.teleportHeroFromObject(door);
    };
    h.teleportHeroThroughFurniture = [this](Furniture& furniture) {
        teleports_.teleportHeroFromObject(furniture);
    };
    h.showTileToast = [this](DungeonBoardTile& tile, const std::string& text, double size,
                             double width) { view_.showTileToast(tile, text, size, width); };
    h.showHudToast = [this](const std::string& text, double seconds, int level) {
        UIUtils::showToast(layerId("HUD"), text, seconds, {}, std::string("top"), level);
    };
    // The inventory screen, in shop mode with a character's shop, or on its
    // inventory tab from a loot popup.
    h.openShop = [this](NonPlayingCharacter& character, DungeonPlayHooks::Done closed) {
        // `closed` must not be empty, since it is called unchecked when the shop closes; the flag
        // the screen passes is ignored.
        itemScreens().loadInventoryScene(
            &state_.dungeon, std::dynamic_pointer_cast<Hero>(state_.hero.shared_from_this()),
            "shop", character.shop, false, [closed](bool) { closed(); }, nullptr);
    };
    h.openInventory = [this](DungeonPlayHooks::Done closed) {
        // `closed` is passed as a copy because it is still needed here: when no screen could be
        // opened it runs at once, so the caller's next step is not lost.
        if (!openInventoryScreen(closed)) closed();
    };
}

}  // namespace cragholm
