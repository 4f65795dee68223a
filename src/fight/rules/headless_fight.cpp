/*
 * Plays a turn-based fight by stepping a clock of its own one second a pass and asking
 * FightTurns::tick what is due. Each pass checks for a death, gives regeneration if the turn has
 * changed, then carries out at most one action. An action that kills just leaves the switch, and
 * the check at the top of the next pass sets the outcome. Hero and monster are changed in place,
 * so the caller sees their state after the fight.
 */
#include "fight/rules/headless_fight.hpp"

#include <algorithm>

#include "fight/rules/attack_exchange.hpp"
#include "fight/rules/fight_items.hpp"
#include "fight/rules/fight_turns.hpp"
#include "fight/rules/monster_magic.hpp"

namespace cragholm::fight {

namespace {

AttackSpeed attackSpeedOf(const Hero& hero, const Monster& monster, const ActionPointCosts& costs) {
    return computeAttackSpeed(hero.get_attack_speed(), monster.get_attack_speed(), costs.total);
}

}  // namespace

HeadlessFightResult runHeadlessFight(Hero& hero, Monster& monster,
                                     const HeadlessFightOptions& options) {
    HeadlessFightResult result;
    TurnRules rules;
    rules.turnBased = true;
    FightTurns turns(rules, attackSpeedOf(hero, monster, options.costs));
    MonsterMagic magic = prepareMonsterMagic(monster);
    double now = 0;
    // `turn` opens at 0, which differs from -1, so the first pass already gives one gain.
    int lastTurn = -1;
    // A round is counted as a hero turn begins, so with maxRounds at 2 the loop ends as the third
    // one starts.
    while (result.rounds <= options.maxRounds) {
        // Tested before the hero, so a fight in which both have died counts as the monster's
        // death.
        if (monster.body <= 0) {
            result.outcome = FightOutcome::MonsterDead;
            return result;
        }
        if (hero.body <= 0) {
            result.outcome = FightOutcome::HeroDead;
            return result;
        }
        // A whole second outlasts the 0.5 s monster turn: one begun at 5 ends at 5.5, and the
        // monster acts at 6.
        now += 1;
        if (turns.turn != lastTurn) {
            const auto gain = regenerationGain(options.staminaPerSecond, options.manaPerSecond,
                                               false, true, true);
            hero.regain(gain.stamina, gain.mana);
            lastTurn = turns.turn;
        }
        switch (turns.tick(now, false)) {
            case FightTurns::Tick::FirstTurn:
                turns.changeTurn(true, now);
                ++result.rounds;
                break;
            case FightTurns::Tick::MonsterActs: {
                // A paralysed monster does nothing, but the turn still moves on below.
                if (!monster.is_paralized()) {
                    if (auto item = chooseMonsterMagic(magic, monster, hero, nullptr)) {
                        ++result.monsterCasts;
                        const auto cast = castMonsterMagic(magic, *item, hero, nullptr, monster);
                        turns.setAttackSpeed(attackSpeedOf(hero, monster, options.costs));
                        if (cast.heroDead || cast.monsterDead) break;
                    } else {
                        const auto points =
                            hero.getAttackDefensePoints(hero.selectedWeapon.get(), nullptr);
                        monsterAttacks(hero, monster, points, false, false);
                        if (hero.body <= 0) break;
                    }
                }
                turns.turnEnds = now;
                turns.changeTurn(true, now);
                // A monster with attacks left keeps the turn, and no round is counted until the
                // hero's begins.
                if (turns.turn == HERO_TURN) ++result.rounds;
                break;
            }
            case FightTurns::Tick::HeroTimeOver:
            case FightTurns::Tick::Nothing: {
                // tick also answers Nothing while a monster's turn is still running, and the hero
                // must not act then.
                if (turns.turn != HERO_TURN) break;
                if (options.heroItem) {
                    auto item = options.heroItem(hero, monster);
                    // The price is checked first, because heroUsesMagicItem takes the unit and
                    // applies the magic as soon as it is called.
                    if (item && turns.canAfford(options.costs.costOf(item->ent.entityClass)) &&
                        heroUsesMagicItem(hero, monster, nullptr, *item)) {
                        ++result.heroItemsUsed;
                        chargeItemUse(hero, *item, options.costs, &turns, now);
                        // The use may have ended the fight or the hero's turn.
                        break;
                    }
                }
                const auto points = hero.getAttackDefensePoints(hero.selectedWeapon.get(), nullptr);
                const auto attack = heroAttacks(hero, monster, points);
                if (!attack.attacked) {
                    // Too tired for the weapon in hand: fight on bare-handed.
                    hero.selectedWeapon.reset();
                    // The turn is not passed on, so the hero attacks again on the next pass with
                    // no weapon selected.
                    break;
                }
                if (attack.monsterDead) break;
                // Unforced, so this uses up one of the hero's attacks and hands over when none is
                // left.
                turns.changeTurn(false, now);
                break;
            }
        }
    }
    result.outcome = FightOutcome::Draw;
    return result;
}

}  // namespace cragholm::fight
