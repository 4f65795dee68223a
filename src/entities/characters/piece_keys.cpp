/*
 * Reads the size and the sound ids of board pieces, leaving the fields as they were when a key is
 * missing or unusable.
 */
#include "entities/characters/piece_keys.hpp"

#include <algorithm>

#include "entities/items/equipment_prices.hpp"

namespace cragholm {

void readPieceSize(const Json& json, PieceSize& size) {
    const Json& given = member(json, "size");
    if (!given.is_array() || given.size() < 2) return;
    const Json& a = given[0];
    const Json& b = given[1];
    if (!a.is_number() || !b.is_number()) return;
    // Both numbers must pass or neither is taken: [0.5, 2] gives 1 by 2, while [0, 2] changes
    // nothing.
    if (!(a.get<double>() > 0) || !(b.get<double>() > 0)) return;
    // A fraction above 0 still covers one tile.
    size = {std::max(1, equipment::clampToInt(a.get<double>())),
            std::max(1, equipment::clampToInt(b.get<double>()))};
}

void storeSoundIds(const Json& ids, std::span<const char* const> keys, Json& soundIds,
                   EntitySounds& sounds) {
    // The whole record replaces the old one, but a key without a string id keeps its former sound.
    soundIds = ids;
    for (const char* key : keys) {
        const Json& id = member(ids, key);
        if (id.is_string()) GameEntityMgr::loadEntitySound(sounds, key, id.get<std::string>());
    }
}

bool soundIdsDiffer(const Json& overrides, const Json& soundIds) {
    const Json& given = member(overrides, "sound_ids");
    return !given.is_null() && given != soundIds;
}

}  // namespace cragholm
