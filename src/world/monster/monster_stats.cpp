// The monster's stats under the quest's timed magic, its paralysis and its
// dice.
#include <algorithm>

#include "entities/items/dice.hpp"
#include "world/hero/hero_values.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

using hero_values::whole;

// Without a dungeon the callback is not called at all, so each caller's starting value stands. The
// callbacks in the methods below return true to go on and false once they have their answer.
template <class Fn>
void Monster::forEachActiveMagic(const Dungeon* dungeon, Fn&& fn) const {
    if (dungeon) dungeon->forEachActiveMagic(kEntityClass, ent.baseClassId, fn);
}

// The sum runs in long long and is clamped once at the end, so neither overflow nor the order of
// the magics alters the result. With base 3, a minus of 5, a plus of 1 and least 1, the sum is -1
// and 1 is returned. Without a dungeon the base is returned unclamped.
int Monster::withMagic(int base, const Dungeon* dungeon, const char* plus, const char* minus,
                       int least) const {
    if (!dungeon) return base;
    long long value = base;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == plus)
            value += whole(m.quantity);
        else if (m.effect == minus)
            value -= whole(m.quantity);
        return true;
    });
    return static_cast<int>(std::clamp<long long>(value, least, 2147483647));
}

int Monster::get_attack(const Dungeon* dungeon) const {
    return withMagic(attack, dungeon, "attack_plus", "attack_minus", 1);
}

int Monster::get_defense(const Dungeon* dungeon) const {
    return withMagic(defense, dungeon, "defense_plus", "defense_minus", 0);
}

int Monster::get_attack_speed(const Dungeon* dungeon) const {
    return withMagic(attack_speed, dungeon, "speed_plus", "speed_minus", 1);
}

// An effect that sets the mind outright beats the plus and minus effects: whatever they have added
// to `value` is replaced. With mind 4, a "mind_plus" of 2 and then a "mind_set" of 1, the result
// is 1.
int Monster::get_mind(const Dungeon* dungeon) const {
    if (!dungeon) return mind;
    long long value = mind;
    std::optional<int> answer;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == "mind_1")
            answer = 1;
        else if (m.effect == "mind_set")
            answer = whole(m.quantity);
        else if (m.effect == "mind_all")
            answer = mind_max;
        else if (m.effect == "mind_plus")
            value += whole(m.quantity);
        else if (m.effect == "mind_minus")
            value -= whole(m.quantity);
        return !answer;
    });
    if (answer) value = *answer;
    return static_cast<int>(std::clamp<long long>(value, 0, 2147483647));
}

bool Monster::is_paralized(const Dungeon* dungeon) const {
    if (paralized || !dungeon) return paralized;
    bool found = false;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        // Assigned afresh for each magic, so the walk has to end on a match; a later magic would
        // set it back to false.
        found = m.effect == "paralize";
        return !found;
    });
    return found;
}

// One die is rolled per point of the `attack` field itself, not of get_attack(), so zero rolls
// none.
int Monster::rollAttackDice() const {
    int skulls = 0;
    for (int i = 0; i < attack; ++i)
        if (AttackDefenseDie::blackSkullRoll()) ++skulls;
    return skulls;
}

int Monster::rollDefenseDice() const {
    int shields = 0;
    for (int i = 0; i < defense; ++i)
        if (AttackDefenseDie::blackShieldRoll()) ++shields;
    return shields;
}

}  // namespace cragholm
