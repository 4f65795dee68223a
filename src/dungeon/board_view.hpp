#pragma once
// The board of the dungeon scene, drawn piece by piece as the fog lifts: a
// tile with its walls, the board edges next to it, the doors on its walls
// and the entity standing on it; the marks (overlays) put on tiles. Every
// drawn piece is registered here and released by releaseAll().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dungeon/dungeon_state.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_object.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

class BoardView {
  public:
    // Drawing levels on the dungeon layer.
    enum Level : int { tile = 1, door = 2, wall = 2, entity = 3, hero = 4, tileOverlay = 4 };

    struct Hooks {
        // Touch-up on a tile not blocked.
        std::function<void(DungeonBoardTile&, TLEvent&)> onTileTapped;
        std::function<void(DungeonDoor&)> onDoorSelected;  // a door's overlay tapped
    };
    BoardView(DungeonState& state, std::string layerId, Hooks hooks);
    void setLayerId(std::string layerId) { layerId_ = std::move(layerId); }

    // Draws a tile with its walls, edges, doors and entity (an entity on
    // several tiles draws all of them); nothing for no tile or a drawn one.
    void addTileToScreen(TileRef ref);
    // A wall line, or the door standing on that wall.
    void addWallToScreen(const DungeonWall* wall);
    // A door's picture and, while closed, its overlay on the undiscovered side.
    void addDoorToScreen(DungeonDoor* door);
    // The overlay "dungeon/<id>.png" on a tile (a button with a tap action);
    // null when there is no such tile or it carries that overlay already.
    std::shared_ptr<TLNode> showTileOverlay(TileRef ref, const std::string& overlayId,
                                            std::optional<int> level = std::nullopt,
                                            std::function<void()> tap = {});
    void removeTileOverlay(TileRef ref, const std::string& overlayId);

    // The board icon of an instance (by class and rezId), or null.
    std::shared_ptr<TLObject> icon(const Entity& entity) const;
    void setIcon(const Entity& entity, std::shared_ptr<TLObject> icon);
    // Takes the entity's board icon off the board and forgets it.
    void removeIcon(const Entity& entity);
    // Takes a door's picture off the board and forgets it, so that the next
    // addDoorToScreen draws it afresh.
    void removeDoorPicture(const std::string& doorId);

    bool isTileDrawn(std::string_view id) const { return tiles_.count(std::string(id)) != 0; }
    const std::map<std::string, std::shared_ptr<TLObject>>& tiles() const { return tiles_; }
    const std::map<std::string, std::shared_ptr<TLObject>>& walls() const { return walls_; }
    const std::map<std::string, std::shared_ptr<TLObject>>& doors() const { return doors_; }
    bool hasOverlay(std::string_view tileId, const std::string& overlayId) const;

    // Removes every drawn piece at once and forgets it.
    void releaseAll();

  private:
    DungeonBoard& board() const;
    void drawTile(DungeonBoardTile& tile);
    void drawEdge(const std::string& key, double top, double left, bool vertical);
    std::shared_ptr<TLObject> drawLine(double top, double left, bool vertical);
    void revealEntity(DungeonBoardTile& tile);
    TLPlaceOptions at(double top, double left) const;

    DungeonState& state_;
    std::string layerId_;
    Hooks hooks_;
    std::map<std::string, std::shared_ptr<TLObject>> tiles_, walls_, doors_;
    std::map<std::string, std::map<std::string, std::shared_ptr<TLNode>>> overlays_;
    std::map<std::string, std::map<std::string, std::shared_ptr<TLObject>>> icons_;
};

// Sets the `tile_id` of a hero, monster, furniture, character or trap.
void setEntityTileId(Entity& entity, const std::string& tileId);
std::optional<std::string> entityTileId(const Entity& entity);

}  // namespace cragholm
