#pragma once
// Keys that the pieces standing on a board (furniture, traps, non-playing
// characters) read alike: the tiles they cover and their sound ids.
#include <array>
#include <span>
#include <string>

#include "core/json.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

// Two whole numbers (rows and columns, or width and height); 1 by 1 unless
// a definition gives another size.
using PieceSize = std::array<int, 2>;

// `size`: taken only when it is a list of two numbers both above 0.
void readPieceSize(const Json& json, PieceSize& size);

// The `sound_ids` of a definition or an override: the record is kept as
// given, and the non-empty id under each of the keys becomes the piece's
// sound of that key.
void storeSoundIds(const Json& ids, std::span<const char* const> keys, Json& soundIds,
                   EntitySounds& sounds);

// True when the override gives `sound_ids` and it differs from the kept one.
bool soundIdsDiffer(const Json& overrides, const Json& soundIds);

}  // namespace cragholm
