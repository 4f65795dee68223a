/*
 * Raises a monster's attack, defense and body by random draws scaled to the hero's points.
 * raisedStrength works on plain values, and raiseStrength reads them from a Monster and writes the
 * result back. Percentages are compared and rounded in whole numbers, so a value exactly on a
 * limit is judged exactly.
 */
#include "fight/rules/gang_strength.hpp"

#include <algorithm>
#include <cstdint>

#include "core/log.hpp"
#include "core/random.hpp"

namespace cragholm::fight {

namespace {

constexpr const char* kAttackLog = "Adjust monster attack points : ";
constexpr const char* kDefenseLog = "Adjust monster defense points : ";
constexpr const char* kBodyLog = "Adjust monster body points : ";

// ceil(percent / 100 x base), in whole numbers: 0.3 x 10 is 3, where the
// product in doubles (3.0000000000000004) would round up to 4.
std::int64_t ceilPercent(int percent, int base) {
    const std::int64_t n = static_cast<std::int64_t>(percent) * base;
    // Adding 99 rounds a positive n up: 30% of 11 is 330, and 429 / 100 gives 4. For a negative n,
    // cutting towards zero is already the ceiling: -330 gives -3.
    return n >= 0 ? (n + 99) / 100 : -(-n / 100);
}

// Whether value is below percent / 100 x base.
bool below(int value, int percent, int base) {
    // Against 40% of 25, a value of 9 is below (900 < 1000) and a value of 10 is not.
    return static_cast<std::int64_t>(value) * 100 < static_cast<std::int64_t>(percent) * base;
}

// A whole number drawn from ceil(low% x base) to ceil(high% x base).
int draw(int low, int high, int base) {
    return static_cast<int>(random(ceilPercent(low, base), ceilPercent(high, base)));
}

}  // namespace

bool gangIsStrengthened(const Hero& hero, const std::string& dungeonId) {
    const auto it = hero.dungeons_completed.find(dungeonId);
    return it != hero.dungeons_completed.end() && it->second > 0;
}

MonsterStrength raisedStrength(const MonsterStrength& monster, int heroAttack, int heroDefense) {
    MonsterStrength out = monster;
    // Against a defense of 50, an attack of 19 is below 20 and draws from 15 to 38; a draw of 15
    // to 19 leaves it as it was.
    if (monster.attack > 0 && below(monster.attack, 40, heroDefense)) {
        const int drawn = draw(30, 75, heroDefense);
        if (drawn > out.attack) {
            print(kAttackLog, monster.attack, drawn, heroDefense);
            out.attack = drawn;
        }
    }
    if (monster.defense > 0 && below(monster.defense, 40, heroAttack)) {
        const int drawn = draw(20, 60, heroAttack);
        if (drawn > out.defense) {
            print(kDefenseLog, monster.defense, drawn, heroAttack);
            out.defense = drawn;
        }
    }
    // The test looks at the current body but the draw must beat body_max. A monster at 10 of 100
    // against an attack of 60 draws from 12 to 120, and a draw of 80 changes nothing.
    if (below(monster.body, 50, heroAttack)) {
        const int drawn = draw(20, 200, heroAttack);
        if (drawn > out.body_max) {
            print(kBodyLog, monster.body_max, drawn, heroAttack);
            out.body_max = drawn;
            out.body = std::max(out.body, drawn);
        }
    }
    return out;
}

void raiseStrength(Monster& monster, const AttackDefensePoints& hero) {
    const MonsterStrength now{monster.get_attack(), monster.get_defense(), monster.body,
                              monster.body_max};
    const MonsterStrength raised = raisedStrength(now, hero.attack, hero.defense);
    // The larger value is kept, so a field does not fall when its getter answered less than the
    // field holds.
    monster.attack = std::max(monster.attack, raised.attack);
    monster.defense = std::max(monster.defense, raised.defense);
    monster.body_max = std::max(monster.body_max, raised.body_max);
    monster.body = std::max(monster.body, raised.body);
}

}  // namespace cragholm::fight
