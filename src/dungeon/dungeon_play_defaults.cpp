// The dungeon scene's own answers to the play hooks: the pause, the toasts
// over tiles and doors and on the HUD, the teleports of doors and furniture,
// the inventory screen (its shop tab for a character's shop) and the close.
// The hooks that other parts answer (fights, landing tiles, the menu, the
// panels) are filled by their owners.
#include <algorithm>

#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/sound.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "hero_ui/item_screens.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
constexpr double kBoardToastSeconds = 0.75;
constexpr int kToastLevel = 5;
}  // namespace

void DungeonScene::showBoardToast(double top, double left, const std::string& text, double size,
                                  double width) {
    TLTextOptions o;
    o.layer = layerId("Dungeon");
    o.top = top;
    o.left = left;
    o.width = width;
    o.height = size;
    o.size = size;
    o.font = UIUtils::fontFile("toast");
    auto toast = TLFactory::createText(text, o);
    if (!toast) return;
    toast->setLevel(kToastLevel);
    after(kBoardToastSeconds, [toast] { toast->remove(); });
}

void DungeonScene::installPlayHooks() {
    DungeonPlayHooks& h = playHooks_;
    loot_.lootToastLevel = config().combinedDungeonScreen ? 1 : 100;
    h.pauseGame = [this](bool isPaused) {
        Session& s = session();
        if (isPaused) {
            if (s.gamePaused) return;
            touchDisabledBeforePause_ = state_.disableTouchEvent;
            s.gamePaused = true;
            state_.disableTouchEvent = true;
        } else {
            if (!s.gamePaused) return;
            s.gamePaused = false;
            state_.disableTouchEvent = touchDisabledBeforePause_;
        }
    };
    h.clearScene = [this] { clearScene(); };
    h.showHudToast = [this](const std::string& text, double seconds, int level) {
        UIUtils::showToast(layerId("HUD"), text, seconds, {}, std::string("top"), level);
    };
    h.showTileToast = [this](DungeonBoardTile& tile, const std::string& text, double size,
                             double width) {
        const TopLeft p = tilePositionToTopLeft(tile.row, tile.col);
        showBoardToast(p.top - size, p.left + UIUtils::tileSizeDiv2 - width / 2, text, size, width);
    };
    h.showDoorToast = [this](DungeonDoor& door, const std::string& text, double size,
                             double width) {
        if (!door.tile1) return;
        const TopLeft p = tilePositionToTopLeft(door.tile1->row, door.tile1->col);
        if (door.horizontal)
            showBoardToast(p.top + UIUtils::tileSizeDiv2 - size / 2,
                           p.left + UIUtils::tileSizeDiv2 - width / 2, text, size, width);
        else
            showBoardToast(p.top - size, p.left + UIUtils::tileSize - width / 2, text, size, width);
    };
    // The inventory screen, in shop mode with a character's shop, or on its
    // inventory tab from a loot popup.
    h.openShop = [this](NonPlayingCharacter& character, DungeonPlayHooks::Done closed) {
        itemScreens().loadInventoryScene(
            &state_.dungeon, std::dynamic_pointer_cast<Hero>(state_.hero.shared_from_this()),
            "shop", character.shop, false, [closed](bool) { closed(); }, nullptr);
    };
    h.openInventory = [this](DungeonPlayHooks::Done closed) {
        itemScreens().loadInventoryScene(
            &state_.dungeon, std::dynamic_pointer_cast<Hero>(state_.hero.shared_from_this()),
            "inventory", nullptr, false, [closed](bool) { closed(); }, nullptr);
    };
    h.teleportHeroThroughDoor = [this](DungeonDoor& door) {
        auto sound = door.sounds.find("teleport");
        teleportHero(door.teleport, sound == door.sounds.end() ? "" : sound->second);
    };
    h.teleportHeroThroughFurniture = [this](Furniture& furniture) {
        if (!furniture.teleport) return;
        Json destination = *furniture.teleport;
        auto sound = furniture.sounds.sounds.find("teleport");
        teleportHero(destination, sound == furniture.sounds.sounds.end() ? "" : sound->second);
    };
}

void DungeonScene::teleportHero(Json& teleport, const std::string& soundId) {
    std::string destination;
    if (teleport.is_string()) {
        destination = teleport.get<std::string>();
    } else if (teleport.is_array()) {
        // The destinations of a list come in random order, each once, and
        // then the list starts again.
        auto& kept = teleportLists_[&teleport];
        if (kept.is_null()) kept = teleport;
        if (teleport.empty()) return;
        const auto pick =
            static_cast<std::size_t>(random(0, static_cast<std::int64_t>(teleport.size()) - 1));
        if (teleport[pick].is_string()) destination = teleport[pick].get<std::string>();
        teleport.erase(pick);
        if (teleport.empty()) teleport = kept;
    }
    if (destination.empty() || !state_.dungeon.board()->tileById(destination)) {
        print("[WARN] Dungeon> No teleport destination:", teleport.dump());
        return;
    }
    playSoundFX(soundId.empty() ? "teleport" : soundId);
    fog_.teleportHero(destination);
}

}  // namespace cragholm
