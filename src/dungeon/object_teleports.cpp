/*
 * Picks a destination tile for the hero, plays a sound and sends him there. The door and furniture
 * overloads only gather a destination and a sound for the Json overload, which changes a list in
 * place, so a door's remaining destinations are remembered in the door itself.
 */
#include "dungeon/object_teleports.hpp"

#include "core/log.hpp"
#include "core/random.hpp"
#include "core/sound.hpp"
#include "entities/characters/furniture.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
// The object's own teleport sound, or "".
std::string teleportSound(const std::map<std::string, std::string>& sounds) {
    auto it = sounds.find("teleport");
    return it != sounds.end() ? it->second : "";
}
}  // namespace

void ObjectTeleports::teleportHeroFromObject(Json& destinations, const std::string& soundId) {
    std::string target;
    if (destinations.is_string()) {
        target = destinations.get<std::string>();
    } else if (destinations.is_array()) {
        if (destinations.empty()) return;
        // The copy must be taken before the first erase. It is keyed by the list's address, so
        // later calls find the full list again.
        if (!backups_.count(&destinations)) backups_[&destinations] = destinations;
        // random(1, n) - 1 gives an index from 0 to n - 1. With ["a", "b", "c"] a roll of 2 takes
        // "b" and leaves ["a", "c"].
        const auto at =
            static_cast<std::size_t>(random(1, static_cast<std::int64_t>(destinations.size())) - 1);
        if (destinations[at].is_string()) target = destinations[at].get<std::string>();
        destinations.erase(at);
        // Refilled as soon as the last entry is taken, so the next call finds a full list. An
        // entry that is no string or names no tile is used up like the others.
        if (destinations.empty()) destinations = backups_[&destinations];
    }
    if (target.empty() || !state_.dungeon.board()->tileById(target)) {
        print("[WARN] Dungeon> No teleport destination:", destinations.dump());
        return;
    }
    playSoundFX(soundId.empty() ? kDefaultSound : soundId);
    fog_.teleportHero(target);
}

void ObjectTeleports::teleportHeroFromObject(DungeonDoor& door) {
    teleportHeroFromObject(door.teleport, teleportSound(door.sounds));
}

void ObjectTeleports::teleportHeroFromObject(Furniture& furniture) {
    // A piece of furniture has one destination: no list to use up.
    Json destination = furniture.teleport ? Json(*furniture.teleport) : Json();
    teleportHeroFromObject(destination, teleportSound(furniture.sounds.sounds));
}

}  // namespace cragholm
