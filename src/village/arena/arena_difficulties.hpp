#pragma once
// The training arena's monsters grouped by difficulty: every monster class
// of the game (the packages' own, then what mods add) goes to the group of
// its `difficulty_class`, in load order. The groups fill the difficulty
// popup's eight slots: slot 1 stands for the smallest difficulty and each
// next slot for the next whole number, so a difficulty inside the range
// that no monster carries still has its slot, with no monster in it.
//
// What does not fit is left out, each class logged once (the first time
// the groups are made with it): a class without a whole `difficulty_class`,
// and the classes of the difficulties above the eighth slot (smallest + 7).
#include <memory>
#include <vector>

namespace cragholm {

class Entity;
class Monster;

struct ArenaDifficultySlot {
    int position = 0;                                // 1 to kSlots, what the slot shows
    int difficulty = 0;                              // the `difficulty_class` it stands for
    std::vector<std::shared_ptr<Monster>> monsters;  // in load order; may be empty
};

struct ArenaDifficulties {
    static constexpr int kSlots = 8;

    // The filled slots, by position; none without a monster class.
    std::vector<ArenaDifficultySlot> slots;

    // Groups the class definitions given (anything not a monster is
    // passed over).
    static ArenaDifficulties group(const std::vector<std::shared_ptr<Entity>>& classes);
    // Groups every monster class of the game, loaded in full.
    static ArenaDifficulties load();
};

// Sorts monster classes by `body`, weakest first (equal ones keep their
// order).
void sortByBody(std::vector<std::shared_ptr<Monster>>& monsters);

}  // namespace cragholm
