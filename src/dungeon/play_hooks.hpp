#pragma once
// Operations of the dungeon scene that the magic timer and the fight
// hand-off call: the scene installs the HUD's and the frame's (a test may
// put its own in their place); the loot is installed by its collaborator.
// The missions check after a kill is DungeonHooks::checkDungeonCompleted.
// Each may stay empty: the caller then skips it.
#include <functional>
#include <string>

#include "dungeon/fight_launch.hpp"

namespace cragholm {

class Monster;
struct Magic;

struct PlayHooks {
    // Refreshes every panel, the key slots and the selected weapon.
    std::function<void(bool animated)> updateHeroInfo;
    // The callbacks record's onHeroInfoUpdated with no caller, animated.
    std::function<void()> onHeroInfoUpdated;
    // The HUD's magic slots (from 1): an effect shown (null empties the
    // slot), a counter rewritten; the magic or keys panel brought forward.
    std::function<void(int slot, const Magic* magic)> setMagic;
    std::function<void(int slot, double ttl)> setDuration;
    std::function<void(bool magic, bool keys)> toggleMagicKeysPanel;
    // Shows a monster's loot with the verb, then calls `done`.
    std::function<void(Monster& monster, const std::string& verb, std::function<void()> done)>
        showEntityLoot;
};

}  // namespace cragholm
