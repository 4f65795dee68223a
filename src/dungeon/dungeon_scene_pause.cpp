// The start of a quest resumed from its quick-save.
#include "core/log.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

// Needs `quicksave` to be set and the board to be built, since both are dereferenced without a
// test.
void DungeonScene::restoreFromQuicksave() {
    Dungeon& dungeon = state_.dungeon;
    DungeonBoard& board = *dungeon.board();
    const Json& position = (*dungeon.quicksave)["hero_position"];
    std::string heroTile = position.is_string() ? position.get<std::string>() : "";
    if (!board.tileById(heroTile)) {
        print("[WARN] Dungeon> The saved hero tile is not on the board:", heroTile);
        heroTile = dungeon.entrance->id;
    }
    fog_.teleportHero(heroTile);
    for (int i = 0; i < board.tileCount(); ++i) {
        DungeonBoardTile& tile = board.tileAt(i);
        // `visible` comes from the save, but such a tile may not be drawn yet. The flag is cleared
        // first, so addTileToScreen receives it as a tile still to be shown; tiles drawn by the
        // teleport are skipped.
        if (!tile.visible || view_.isTileDrawn(tile.id)) continue;
        tile.visible = false;
        view_.addTileToScreen(tile);
    }
    // A second pass, so the overlays go on after the saved tiles are drawn. Furniture covering two
    // tiles is met twice but marked once.
    for (int i = 0; i < board.tileCount(); ++i) {
        DungeonBoardTile& tile = board.tileAt(i);
        if (!tile.entityInfo || !tile.entityInfo->object) continue;
        Entity& entity = *tile.entityInfo->object;
        const auto at = entityTileId(entity);
        if (!at || *at != tile.id) continue;  // marked once, on its own tile
        if (auto* npc = dynamic_cast<NonPlayingCharacter*>(&entity); npc && npc->talked)
            view_.showTileOverlay(tile, "npc_talked_overlay");
        else if (auto* f = dynamic_cast<Furniture*>(&entity); f && f->opened)
            view_.showTileOverlay(tile, "object_inspected_overlay");
    }
    loot_.checkDungeonCompleted();
}

}  // namespace cragholm
