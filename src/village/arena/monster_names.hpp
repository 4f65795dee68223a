#pragma once
// The name a player knows a monster by: its own name in the current language
// ("Giant Rat"), or its race ("Rodent") when it has none.
#include <string>

#include "entities/registry/entity.hpp"

namespace cragholm {

inline std::string shownName(const Entity& monster) {
    return monster.ent.name.empty() ? monster.race() : monster.ent.name;
}

}  // namespace cragholm
