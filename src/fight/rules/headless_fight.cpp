#include "fight/rules/headless_fight.hpp"

#include <algorithm>

#include "fight/rules/attack_exchange.hpp"
#include "fight/rules/fight_turns.hpp"

namespace cragholm::fight {

HeadlessFightResult runHeadlessFight(Hero& hero, Monster& monster,
                                     const HeadlessFightOptions& options) {
    HeadlessFightResult result;
    TurnRules rules;
    rules.turnBased = true;
    FightTurns turns(rules, computeAttackSpeed(hero.get_attack_speed(), monster.get_attack_speed(),
                                               options.actionPointsTotal));
    double now = 0;
    int lastTurn = -1;
    while (result.rounds <= options.maxRounds) {
        if (monster.body <= 0) {
            result.outcome = FightOutcome::MonsterDead;
            return result;
        }
        if (hero.body <= 0) {
            result.outcome = FightOutcome::HeroDead;
            return result;
        }
        now += 1;
        if (turns.turn != lastTurn) {
            const auto gain = regenerationGain(options.staminaPerSecond, options.manaPerSecond,
                                               false, true, true);
            hero.stamina = std::min(hero.stamina_max, hero.stamina + gain.stamina);
            hero.mana = std::min(hero.mana_max, hero.mana + gain.mana);
            lastTurn = turns.turn;
        }
        switch (turns.tick(now, false)) {
            case FightTurns::Tick::FirstTurn:
                turns.changeTurn(true, now);
                ++result.rounds;
                break;
            case FightTurns::Tick::MonsterActs: {
                const auto points = hero.getAttackDefensePoints(hero.selectedWeapon.get(), nullptr);
                monsterAttacks(hero, monster, points, false, monster.is_paralized());
                if (hero.body <= 0) break;
                turns.turnEnds = now;
                turns.changeTurn(true, now);
                if (turns.turn == HERO_TURN) ++result.rounds;
                break;
            }
            case FightTurns::Tick::HeroTimeOver:
            case FightTurns::Tick::Nothing: {
                if (turns.turn != HERO_TURN) break;
                const auto points = hero.getAttackDefensePoints(hero.selectedWeapon.get(), nullptr);
                const auto attack = heroAttacks(hero, monster, points);
                if (!attack.attacked) {
                    // Too tired for the weapon in hand: fight on bare-handed.
                    hero.selectedWeapon.reset();
                    break;
                }
                if (attack.monsterDead) break;
                turns.changeTurn(false, now);
                break;
            }
        }
    }
    result.outcome = FightOutcome::Draw;
    return result;
}

}  // namespace cragholm::fight
