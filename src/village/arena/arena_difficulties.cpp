#include "village/arena/arena_difficulties.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "core/log.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {

namespace {

std::string fullId(const Monster& monster) {
    return monster.ent.package + "::" + monster.ent.classId;
}

}  // namespace

ArenaDifficulties ArenaDifficulties::group(const std::vector<std::shared_ptr<Entity>>& classes) {
    std::map<int, std::vector<std::shared_ptr<Monster>>> groups;
    for (const auto& entity : classes) {
        auto monster = std::dynamic_pointer_cast<Monster>(entity);
        if (!monster) continue;
        const int difficulty = static_cast<int>(monster->difficulty_class.value_or(0));
        groups[difficulty].push_back(std::move(monster));
    }
    ArenaDifficulties out;
    if (groups.empty()) return out;
    const int smallest = groups.begin()->first;
    const int largest = groups.rbegin()->first;
    const int shownLargest = std::min(largest, smallest + kSlots - 1);
    for (int d = smallest; d <= shownLargest; ++d) {
        ArenaDifficultySlot slot;
        slot.position = d - smallest + 1;
        slot.difficulty = d;
        if (auto it = groups.find(d); it != groups.end()) slot.monsters = it->second;
        out.slots.push_back(std::move(slot));
    }
    for (auto it = groups.upper_bound(shownLargest); it != groups.end(); ++it)
        for (const auto& monster : it->second)
            print("[WARN] Arena> Left out, difficulty_class " + std::to_string(it->first) +
                      " is past the eight slots (" + std::to_string(smallest) + " to " +
                      std::to_string(shownLargest) + "):",
                  fullId(*monster));
    return out;
}

ArenaDifficulties ArenaDifficulties::load() {
    return group(GameEntityMgr::loadAllEntitiesFromClass(Monster::kEntityClass));
}

void sortByBody(std::vector<std::shared_ptr<Monster>>& monsters) {
    std::stable_sort(monsters.begin(), monsters.end(),
                     [](const auto& a, const auto& b) { return a->body < b->body; });
}

}  // namespace cragholm
