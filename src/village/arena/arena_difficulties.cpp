/*
 * Collects the monsters in a map ordered by difficulty, then walks the whole numbers up from its
 * smallest key to make consecutive slots. What finds no slot is logged through firstLeftOut, whose
 * static list outlasts the call and so spans repeated groupings. Loading is the same grouping
 * applied to what the entity manager returns for the monster class.
 */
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

// The class's difficulty, when it is a whole number within int.
std::optional<int> wholeDifficulty(const Monster& monster) {
    if (!monster.difficulty_class) return std::nullopt;
    const double d = *monster.difficulty_class;
    // Accepts 3.0 and rejects 2.5, infinities and NaN. The limit of a million is tested before the
    // cast, because converting a double outside int's range is undefined; it also keeps `smallest
    // + kSlots - 1` from overflowing.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e6) return std::nullopt;
    return static_cast<int>(d);
}

// Whether the class is left out for the first time: each definition is
// logged once, however often the groups are made.
bool firstLeftOut(const std::shared_ptr<Monster>& monster) {
    // Weak pointers, so having been reported does not keep a definition alive. Expired ones are
    // dropped on the next call.
    static std::vector<std::weak_ptr<const Monster>> reported;
    std::erase_if(reported, [](const auto& weak) { return weak.expired(); });
    // Two pointers share an owner when neither orders before the other, so a definition is
    // recognised without locking the weak pointer.
    for (const auto& weak : reported)
        if (!weak.owner_before(monster) && !monster.owner_before(weak)) return false;
    reported.emplace_back(monster);
    return true;
}

}  // namespace

ArenaDifficulties ArenaDifficulties::group(const std::vector<std::shared_ptr<Entity>>& classes) {
    std::map<int, std::vector<std::shared_ptr<Monster>>> groups;
    for (const auto& entity : classes) {
        // The cast gives null for a null entity as well as for one of another type, so both are
        // passed over.
        auto monster = std::dynamic_pointer_cast<Monster>(entity);
        if (!monster) continue;
        const auto difficulty = wholeDifficulty(*monster);
        if (!difficulty) {
            if (firstLeftOut(monster))
                print("[WARN] Arena> Left out, no whole difficulty_class:", fullId(*monster));
            continue;
        }
        groups[*difficulty].push_back(std::move(monster));
    }
    ArenaDifficulties out;
    // The first and last keys are read next, which an empty map does not have.
    if (groups.empty()) return out;
    const int smallest = groups.begin()->first;
    const int largest = groups.rbegin()->first;
    // With difficulties from 3 to 12 this is min(12, 3 + 7) = 10: the slots stand for 3 to 10, and
    // the monsters of 11 and 12 are logged below.
    const int shownLargest = std::min(largest, smallest + kSlots - 1);
    for (int d = smallest; d <= shownLargest; ++d) {
        ArenaDifficultySlot slot;
        slot.position = d - smallest + 1;
        slot.difficulty = d;
        // Uses find because groups[d] would add an empty group for each gap.
        if (auto it = groups.find(d); it != groups.end()) slot.monsters = it->second;
        out.slots.push_back(std::move(slot));
    }
    for (auto it = groups.upper_bound(shownLargest); it != groups.end(); ++it)
        for (const auto& monster : it->second)
            if (firstLeftOut(monster))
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
    // The comparison reads through both pointers, so the list must hold no null.
    std::stable_sort(monsters.begin(), monsters.end(),
                     [](const auto& a, const auto& b) { return a->body < b->body; });
}

}  // namespace cragholm
