#pragma once
// A whole fight without a scene, through the same rules the fight scene
// calls: turn-based, the hero engaging, every hero attack on the body zone,
// the monster attacking whenever its turn comes (it casts nothing), the
// hero regaining stamina and mana at each change of turn as the stand-alone
// fight's timer gives them.
#include "fight/rules/action_points.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::fight {

struct HeadlessFightOptions {
    int actionPointsTotal = 6;
    int staminaPerSecond = 0;
    int manaPerSecond = 0;
    int maxRounds = 1000;  // a fight still running after this many rounds is a draw
};

enum class FightOutcome { MonsterDead, HeroDead, Draw };

struct HeadlessFightResult {
    FightOutcome outcome = FightOutcome::Draw;
    int rounds = 0;  // hero turns begun
};

HeadlessFightResult runHeadlessFight(Hero& hero, Monster& monster,
                                     const HeadlessFightOptions& options);

}  // namespace cragholm::fight
