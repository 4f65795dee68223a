/*
 * Passes the turn between hero and monster by counting attacks down and by setting the clock
 * reading at which a turn may end. A timer asks tick what is due, and the caller acts on the
 * answer with changeTurn, since tick itself changes nothing. spendActionPoints goes through the
 * same changeTurn when an item uses up the hero's points. Until the first changeTurn or
 * startWithMonster, `turn` is 0 and belongs to neither side.
 */
#include "fight/rules/fight_turns.hpp"

#include <algorithm>

#include "core/log.hpp"

namespace cragholm::fight {

FightTurns::FightTurns(TurnRules rules, AttackSpeed speed) : rules_(rules), speed_(speed) {
    remainingActionPoints = speed_.actionPoints;
}

void FightTurns::startWithMonster() {
    turn = HERO_TURN;
    // From -1 the next changeTurn counts down to -2 and hands over to the monster even without
    // `force`.
    heroNumAttacksTurn = -1;
    turnEnds = 0;
    heroGateOpen = true;
}

bool FightTurns::changeTurn(bool force, double now) {
    const int before = turn;
    turnStarts = now;
    if (turn == HERO_TURN) {
        --heroNumAttacksTurn;
        if (heroNumAttacksTurn <= 0 || force) {
            turn = MONSTER_TURN;
            turnEnds = turnStarts + (rules_.turnBased ? rules_.monsterTurnDurationSecondsTurnBased
                                                      : rules_.monsterTurnDurationSeconds);
            monsterNumAttacksTurn = speed_.monsterNumAttacksTotal;
        }
    } else {
        // `force` does not skip attacks the monster has left: from 2, a forced call leaves 1 and
        // the monster keeps the turn. An opening `turn` of 0 also lands here, drops from -1 to -2
        // and so gives the hero the first turn.
        --monsterNumAttacksTurn;
        if (monsterNumAttacksTurn <= 0) {
            turn = HERO_TURN;
            turnEnds = turnStarts + speed_.heroAttackDuration;
            heroNumAttacksTurn = speed_.heroNumAttacksTotal;
            if (rules_.turnBased) resetActionPoints();
        }
    }
    if (turn == HERO_TURN) {
        print("Hero's Turn, attack#" + std::to_string(heroNumAttacksTurn));
        heroGateOpen = true;
    } else {
        print("Monster's Turn, attack#" + std::to_string(monsterNumAttacksTurn));
        heroGateOpen = false;
    }
    return turn != before || force;
}

bool FightTurns::spendActionPoints(int cost, double now) {
    if (cost > 0) remainingActionPoints -= cost;
    remainingActionPoints = std::max(0, remainingActionPoints);
    if (turn == HERO_TURN && remainingActionPoints == 0) {
        changeTurn(true, now);
        return true;
    }
    return false;
}

int FightTurns::timerImages(double now) const {
    // With 2.5 s left, 3.5 is cut to 3 images; from 4 s upwards the answer stays 5.
    return std::min(5, static_cast<int>(1 + (turnEnds - now)));
}

FightTurns::Tick FightTurns::tick(double now, bool effectsRunning) const {
    if (turn == HERO_TURN) {
        if (rules_.turnBased) return Tick::Nothing;
        return now >= turnEnds && !effectsRunning ? Tick::HeroTimeOver : Tick::Nothing;
    }
    if (turn == MONSTER_TURN) {
        return now >= turnEnds && !effectsRunning ? Tick::MonsterActs : Tick::Nothing;
    }
    return Tick::FirstTurn;
}

RegenerationGain regenerationGain(double staminaPerSecond, double manaPerSecond, bool isDevice,
                                  bool turnBased, bool turnChanged) {
    double factor = isDevice ? 5 : 1;
    // Turn-based, a tick without a change of turn gives nothing and one with it gives double, so a
    // device gets 5 x 2 = 10 times the rate.
    if (turnBased) factor *= turnChanged ? 2 : 0;
    return {staminaPerSecond * factor, manaPerSecond * factor};
}

}  // namespace cragholm::fight
