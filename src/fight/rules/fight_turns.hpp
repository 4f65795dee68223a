#pragma once
// Whose turn it is and how long it lasts. Time is the wall clock in whole
// seconds (a turn's end may carry a fraction, which such a clock passes
// only at its next whole second); every function takes that reading, so the
// rules run without a scene or a timer.
#include <string>
#include "fight/rules/action_points.hpp"

namespace cragholm::fight {

inline constexpr int HERO_TURN = 1;
inline constexpr int MONSTER_TURN = -1;

struct TurnRules {
    bool turnBased = true;
    double monsterTurnDurationSeconds = 0.25;          // real-time
    double monsterTurnDurationSecondsTurnBased = 0.5;  // turn-based
};

class FightTurns {
  public:
    FightTurns(TurnRules rules, AttackSpeed speed);

    // Advances the turn at the clock reading `now`; answers whether the turn
    // callback is due (the turn changed hands, or `force`). Logs
    // "Hero's Turn, attack#<n>" or "Monster's Turn, attack#<n>".
    bool changeTurn(bool force, double now);
    // The monster engaged: the turn starts as the hero's, already over in
    // real time and ending after one attack turn-based.
    void startWithMonster();
    // New per-turn counts (they apply from the next turn start; the action
    // points from the next reset).
    void setAttackSpeed(const AttackSpeed& speed) { speed_ = speed; }

    // Turn-based: spends the cost of an item action (never below 0) and
    // answers whether the hero's turn is now over (no points left).
    bool spendActionPoints(int cost, double now);
    void resetActionPoints() { remainingActionPoints = speed_.actionPoints; }
    // Whether an action of that cost is allowed now.
    bool canAfford(int cost) const { return remainingActionPoints >= cost; }

    // Real-time: the timer images to show at the clock reading (whole
    // seconds left, at most 5).
    int timerImages(double now) const;
    // What one tick of the turns timer does, at the clock reading.
    enum class Tick { Nothing, HeroTimeOver, MonsterActs, FirstTurn };
    Tick tick(double now, bool effectsRunning) const;

    const AttackSpeed& speed() const { return speed_; }

    int turn = 0;
    double turnStarts = 0;
    double turnEnds = 0;
    int heroNumAttacksTurn = -1;
    int monsterNumAttacksTurn = -1;
    int remainingActionPoints = 0;
    bool heroGateOpen = false;

  private:
    TurnRules rules_;
    AttackSpeed speed_;
};

// The regeneration of one tick of the stand-alone fight's 1-s timer.
// The gains may hold fractions of a point (Hero::regain keeps them).
struct RegenerationGain {
    double stamina = 0;
    double mana = 0;
};
RegenerationGain regenerationGain(double staminaPerSecond, double manaPerSecond, bool isDevice,
                                  bool turnBased, bool turnChanged);

}  // namespace cragholm::fight
