#pragma once
// The fog of war and walks on the board. A reveal runs as a coroutine, ring
// by ring around a tile, one ring a frame, drawing what the centre sees;
// one reveal runs at a time. A walk runs as a coroutine per entity, one
// tile a glide along a path computed at its start; a newer walk of the
// same entity cancels the running one after its current step.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "host/base/coroutine.hpp"

namespace cragholm {

class CameraAndInput;
class DungeonHud;

class FogAndWalks {
  public:
    // Called with the entity and the walk's target tile when a walk ends.
    using WalkDone = std::function<void(Entity&, DungeonBoardTile&)>;
    using StepTest = std::function<bool(Entity&, DungeonBoardTile&)>;
    // Seconds one step's glide takes.
    static constexpr double kStepSeconds = 0.05;

    // Reveals and walks run as the scene's coroutines; the camera follows
    // the hero's steps and teleports, and the HUD shows the exit button
    // while his walk ends on an exit tile.
    FogAndWalks(DungeonState& state, BoardView& view, DungeonHooks& hooks, CameraAndInput& camera,
                DungeonHud& hud);

    // Starts a reveal around the tile (queued behind a running one).
    void removeFogOfWarFromTile(TileRef ref, bool force, int radius, bool markVisited = true);
    // The same around the hero's tile; the radius defaults to his `fov`.
    void removeFogOfWarFromHero(bool force, std::optional<int> radius = std::nullopt,
                                bool markVisited = true);
    bool isVisited(std::string_view tileId) const { return visited_.count(std::string(tileId)); }
    bool revealRunning() const { return state_.removeFogOfWarFromTileLock; }

    // Starts a walk of the entity to the target tile.
    void moveEntityToTile(Entity& entity, TileRef target, bool animate, WalkDone done = {},
                          StepTest before = {}, StepTest after = {},
                          bool allowUndiscovered = false);
    // The hero's walk: a reveal of radius 2 after each step (the camera
    // keeping him in view), one of his `fov` at the end, then `done`, then
    // the exit button shown on an exit tile and hidden elsewhere.
    void moveHeroToTile(TileRef target, bool animate, WalkDone done = {});
    // The hero put on the tile at once, the camera centred there.
    void teleportHero(const std::string& tileId);
    bool isWalking(const Entity& entity) const;

  private:
    struct WalkFlags {
        bool animating = false;
        bool stopRequested = false;
    };
    host::Task reveal(std::string tileId, bool force, int radius, bool markVisited);
    host::Task walk(std::shared_ptr<Entity> entity, std::string target, bool animate, WalkDone done,
                    StepTest before, StepTest after, bool allowUndiscovered);
    bool scanRing(const DungeonBoardTile& centre, int f);
    // Moves the entity's record to the tile; the glide to await, or null.
    std::shared_ptr<host::Action> step(Entity& entity, DungeonBoardTile& tile, bool glide);
    DungeonBoard& board() const;
    void onHeroWalkEnded(DungeonBoardTile& tile);

    DungeonState& state_;
    BoardView& view_;
    DungeonHooks& hooks_;
    CameraAndInput& camera_;
    DungeonHud& hud_;
    std::set<std::string> visited_;
    std::map<const Entity*, std::shared_ptr<WalkFlags>> walks_;
};

}  // namespace cragholm
