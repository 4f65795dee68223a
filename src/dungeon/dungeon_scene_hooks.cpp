// The dungeon scene's answers to its collaborators (the one record they all
// hold), and the handlers of board taps: a monster next to the hero starts
// the fight, a door, a trap, furniture or a character within reach goes to
// doors-keys-traps or furniture-and-characters.
#include <utility>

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

DungeonHooks DungeonScene::makeHooks() {
    DungeonHooks h;
    h.sceneId = [this] { return id(); };
    h.boardCamera = [this] { return ScenesManager::getLayerCamera(id(), layerId("Dungeon")); };
    h.after = [this](double seconds, DungeonHooks::Done fn) { after(seconds, std::move(fn)); };
    h.spawn = [this](host::Task task) { spawn(std::move(task)); };
    h.keep = [this](const std::string& name, const std::shared_ptr<TLNode>& node) {
        keep(name, node);
    };
    h.pauseGame = [this](bool paused) { pauseGame(paused); };
    h.clearScene = [this] { clearScene(); };
    h.showFightLoadingLayers = [this] { showFightLoadingLayers(); };
    h.showRunningLayers = [this] { showRunningLayers(); };

    h.updateHeroInfo = [this](bool animated) { updateHeroInfo(animated); };
    h.heroUpdatedUpdateTabs = [this](bool force, bool animated) {
        heroUpdatedUpdateTabs(force, nullptr, animated);
    };
    h.onHeroInfoUpdated = [this] { onHeroInfoUpdated(nullptr, true); };
    h.showHeroHit = [this] { showHeroHit(); };
    h.showHudToast = [this](const std::string& text, double seconds, int level) {
        UIUtils::showToast(layerId("HUD"), text, seconds, {}, std::string("top"), level);
    };

    h.showMenu = [this] { showMenu(); };
    h.showHeroInventory = [this] { showHeroInventory(); };
    // The inventory screen, in shop mode with a character's shop, or on its
    // inventory tab from a loot popup.
    h.openShop = [this](NonPlayingCharacter& character, DungeonHooks::Done closed) {
        itemScreens().loadInventoryScene(
            &state_.dungeon, std::dynamic_pointer_cast<Hero>(state_.hero.shared_from_this()),
            "shop", character.shop, false, [closed](bool) { closed(); }, nullptr);
    };
    h.openInventory = [this](DungeonHooks::Done closed) {
        if (!openInventoryScreen(closed)) closed();
    };
    return h;
}

TapHandlers DungeonScene::makeTapHandlers() {
    TapHandlers t;
    // A tap on a monster next to the hero: the hero starts the fight.
    t.startFight = [this](Monster& monster) { fights_.startFight(monster, false); };
    t.furniture = [this](DungeonBoardTile& tile, Furniture& furniture) {
        furniture_.onFurnitureSelected(tile, furniture);
    };
    t.character = [this](DungeonBoardTile& tile, NonPlayingCharacter& character) {
        furniture_.onNPCSelected(tile, character);
    };
    t.trap = [this](DungeonBoardTile& tile, Trap& trap, std::function<void()> resume) {
        doorsKeysTraps_.showInspectTrap(tile, trap,
                                        [resume](const std::optional<std::string>&) { resume(); });
    };
    t.door = [this](DungeonDoor& door) { doorsKeysTraps_.onDoorSelected(door); };
    return t;
}

}  // namespace cragholm
