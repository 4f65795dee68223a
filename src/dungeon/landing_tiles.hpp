#pragma once
// The landing tiles offered when the hero taps something out of reach: the
// free, drawn tiles around an entity (or on either side of a door) that see
// the entity's tile and from which the hero's tile can be reached. One tile
// walks the hero there at once; several are marked on the board and the
// player's next tap picks one (or withdraws the offer).
#include <functional>
#include <map>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"

namespace cragholm {

class LandingTiles {
  public:
    using Tiles = std::map<std::string, DungeonBoardTile*>;
    static constexpr const char* kOverlay = "jump_location_overlay";

    LandingTiles(DungeonState& state, BoardView& view, FogAndWalks& fog);

    // The tiles of the entity (all it covers, its anchor first); empty when
    // its tile names no tile or that tile records no entity.
    std::vector<DungeonBoardTile*> entityTiles(const Entity& entity) const;
    // The smallest distance in tiles between the hero's tile and a tile of
    // the entity; -1 when the entity is not on the board.
    int getHeroDistanceWithEntity(const Entity& entity) const;

    Tiles getValidTilesAroundEntity(const Entity& entity, bool skipHeroTile, bool requirePath);
    Tiles getValidTilesAroundDoor(const DungeonDoor& door, bool requirePath);

    // 0: no landing tile ("Nowhere to jump to"); 1: one, the hero walks there;
    // -1: several, marked until the player picks one.
    int heroJumpToLocation(const Entity& entity, bool skipHeroTile, bool requirePath, bool animate,
                           FogAndWalks::WalkDone done);
    int heroJumpToLocation(const DungeonDoor& door, bool requirePath, bool animate,
                           FogAndWalks::WalkDone done);
    void removeJumpTargetLocations();

    bool heroMustPickJumpLocation() const { return mustPick_; }
    bool isJumpLocation(std::string_view tileId) const {
        return offered_.count(std::string(tileId)) != 0;
    }
    // A tap while a choice is pending: on an offered tile the hero walks
    // there (true); any other tap withdraws the offer (false).
    bool pickJumpLocation(DungeonBoardTile& tile);

  private:
    bool validLandingTile(DungeonBoardTile* tile, const DungeonBoardTile* reference,
                          bool requirePath, const Tiles& taken);
    int offer(Tiles tiles, bool animate, FogAndWalks::WalkDone done);
    DungeonBoard& board() const;

    DungeonState& state_;
    BoardView& view_;
    FogAndWalks& fog_;
    Tiles offered_;
    bool mustPick_ = false;
    bool pendingAnimate_ = true;
    FogAndWalks::WalkDone pendingDone_;
};

}  // namespace cragholm
