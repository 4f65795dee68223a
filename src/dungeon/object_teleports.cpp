#include "dungeon/object_teleports.hpp"

#include "core/random.hpp"
#include "core/sound.hpp"
#include "entities/characters/furniture.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {

namespace {
std::string soundOr(const std::map<std::string, std::string>& sounds) {
    auto it = sounds.find("teleport");
    return it != sounds.end() && !it->second.empty() ? it->second : ObjectTeleports::kDefaultSound;
}
}  // namespace

void ObjectTeleports::teleport(Json& destinations, const std::string& key,
                               const std::string& sound) {
    std::string target;
    if (destinations.is_string()) {
        target = destinations.get<std::string>();
    } else if (destinations.is_array()) {
        if (destinations.empty()) return;
        if (!backups_.count(key)) backups_[key] = destinations;
        const auto at =
            static_cast<std::size_t>(random(1, static_cast<std::int64_t>(destinations.size())) - 1);
        if (destinations[at].is_string()) target = destinations[at].get<std::string>();
        destinations.erase(at);
        if (destinations.empty()) destinations = backups_[key];
    }
    if (target.empty()) return;
    playSoundFX(sound);
    fog_.teleportHero(target);
}

void ObjectTeleports::teleportHeroFromObject(DungeonDoor& door) {
    teleport(door.teleport, "door:" + door.id, soundOr(door.sounds));
}

void ObjectTeleports::teleportHeroFromObject(Furniture& furniture) {
    Json destination = furniture.teleport ? Json(*furniture.teleport) : Json();
    teleport(destination, "furniture:" + furniture.rezId, soundOr(furniture.sounds.sounds));
}

}  // namespace cragholm
