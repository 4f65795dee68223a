#pragma once
// A whole fight without a scene, through the same rules the fight scene
// calls: turn-based, the hero engaging, every hero attack on the body zone,
// the monster stocking its spells at the start and, whenever its turn
// comes, casting or attacking as its weighted choice decides, the hero
// regaining stamina and mana at each change of turn as the stand-alone
// fight's timer gives them. There is no quest: timed magic does nothing.
#include <functional>
#include <memory>

#include "fight/rules/action_points.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::fight {

struct HeadlessFightOptions {
    ActionPointCosts costs{6, 0, 0, 0, 0, 0};
    double staminaPerSecond = 0;
    double manaPerSecond = 0;
    int maxRounds = 1000;  // a fight still running after this many rounds is a draw
    // Asked before each hero attack: a potion or spell the hero uses first
    // (null: it attacks). The use is charged as in the fight scene.
    std::function<std::shared_ptr<Entity>(const Hero&, const Monster&)> heroItem;
};

enum class FightOutcome { MonsterDead, HeroDead, Draw };

struct HeadlessFightResult {
    FightOutcome outcome = FightOutcome::Draw;
    int rounds = 0;        // hero turns begun
    int monsterCasts = 0;  // the monster's actions that were casts
    int heroItemsUsed = 0;
};

HeadlessFightResult runHeadlessFight(Hero& hero, Monster& monster,
                                     const HeadlessFightOptions& options);

}  // namespace cragholm::fight
