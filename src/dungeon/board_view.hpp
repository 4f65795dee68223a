#pragma once
// The board of the dungeon scene, drawn piece by piece as the fog lifts: a
// tile with its walls, the board edges next to it, the doors on its walls
// and the entity standing on it; the marks (overlays) put on tiles. Every
// drawn piece is registered here and released by releaseAll().
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_object.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

class CameraAndInput;
class TapDispatch;

class BoardView {
  public:
    // Drawing levels on the dungeon layer.
    enum Level : int {
        tile = 1,
        door = 2,
        wall = 2,
        entity = 3,
        hero = 4,
        tileOverlay = 4,
        key = 5,
        toast = 5
    };
    static constexpr double kToastSeconds = 0.75;

    // A touch-up on a tile that is not blocked goes to the camera (a drag
    // ends there) and, when it was a tap, to the taps; a door's overlay
    // tapped goes to the taps; neither once the scene is closing.
    BoardView(DungeonState& state, std::string layerId, DungeonHooks& hooks, CameraAndInput& camera,
              TapDispatch& taps);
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

    // A short text on the board in a box `width` wide and `size` high with
    // its top-left at (top, left), in the toast font, white unless a colour
    // is given, removed 0.75 s later.
    void showToastAtPosition(double top, double left, const std::string& message, double size,
                             double width, std::optional<std::array<int, 3>> rgb = {});
    // The same centred above a tile.
    void showTileToast(TileRef ref, const std::string& message, double size, double width,
                       std::optional<std::array<int, 3>> rgb = {});
    // The same at a door: above a door between side-by-side tiles, over the
    // first tile of a door between stacked ones.
    void showDoorToast(const DungeonDoor& door, const std::string& message, double size,
                       double width, std::optional<std::array<int, 3>> rgb = {});
    std::size_t toastCount() const { return toasts_.size(); }
    // The texts of the toasts on the board now, in alphabetical order.
    std::vector<std::string> toastTexts() const;

    // The entity leaves the board: its tiles forget it, its icon is removed
    // and it is no longer counted as revealed.
    void removeEntityFromBoard(Entity& entity);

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
    DungeonHooks& hooks_;
    CameraAndInput& camera_;
    TapDispatch& taps_;
    std::map<std::string, std::shared_ptr<TLObject>> tiles_, walls_, doors_;
    std::map<std::string, std::map<std::string, std::shared_ptr<TLNode>>> overlays_;
    std::map<std::string, std::map<std::string, std::shared_ptr<TLObject>>> icons_;
    std::set<std::shared_ptr<TLNode>> toasts_;
};

// Sets the `tile_id` of a hero, monster, furniture, character or trap.
void setEntityTileId(Entity& entity, const std::string& tileId);
std::optional<std::string> entityTileId(const Entity& entity);

// The sign on the dark side of a closed door, after the language folder:
// "/blocked_door_overlay" for a door that never opens, "/open_door_key_overlay"
// for a door with a key, else "/open_door_overlay".
std::string doorOverlayName(const DungeonDoor& door);

}  // namespace cragholm
