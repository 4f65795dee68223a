#pragma once
// Whose turn comes next when the hero fights a whole gang. Every fighter
// (the hero and each living monster, keyed by its instance id) stands in a
// bag as many times a cycle as its attack speed allows against the slowest
// fighter; the bag is shuffled once when it is built and then replayed,
// cycle after cycle, until the hero's speed changes.
#include <string>
#include <string_view>
#include <vector>

namespace cragholm::fight {

// One fighter as the bag sees it: its instance id and its attack speed
// (with the quest's timed magic).
struct GangFighter {
    std::string id;
    int attackSpeed = 0;
};

// A fighter's turns a cycle, as counted when the bag was built.
struct GangFighterTurns {
    std::string id;
    int attackSpeed = 0;
    int numTurnsTotal = 1;
};

// The turns a cycle of each fighter, in the order given: the slowest gets 1,
// every other floor(speed / slowest), at least 1. A speed of 0 (a hero
// slowed to a halt) gets 1 and is not the slowest the others are counted
// against. An id given twice is one fighter, counted once.
std::vector<GangFighterTurns> gangTurnCounts(const std::vector<GangFighter>& fighters);

class GangTurnBag {
  public:
    // The fight as it opens: the hero and the monsters of the gang in gang
    // order. The bag itself is built, and shuffled, by the first draw.
    // With `startWithMonster` the first turn goes to a monster, else to the
    // hero.
    GangTurnBag(GangFighter hero, std::vector<GangFighter> monsters, bool startWithMonster);

    // Takes the next fighter out of the current cycle and answers its id.
    // A cycle found empty is refilled first ("Reset Turn Picker"): by
    // building the bag on the first draw, later by copying the bag in its
    // order. The first draw takes the hero's last entry (a monster's last
    // entry with `startWithMonster`), every later one the cycle's first.
    // Logs "Next Turn=" with the fighter's id and `activeMonsterId`.
    std::string next(std::string_view activeMonsterId);

    // Called on every tick of the turns timer with the hero's speed now and
    // the living monsters' speeds: when the hero's speed differs from the
    // one last counted, the bag is built again (new counts, new shuffle)
    // and the current cycle restarts from the whole new bag. A change of a
    // monster's speed alone rebuilds nothing. Answers whether it rebuilt.
    bool updateHeroSpeed(int heroSpeed, const std::vector<GangFighter>& livingMonsters);

    // A monster died: every entry of its id leaves the bag and the current
    // cycle, and no later build counts it.
    void removeMonster(std::string_view id);

    bool isHero(std::string_view id) const { return id == hero_.id; }
    const std::vector<std::string>& bag() const { return bag_; }
    const std::vector<std::string>& cycle() const { return cycle_; }
    const std::vector<GangFighterTurns>& fighters() const { return fighters_; }
    // A fighter's turns a cycle; 0 when it is not in the fight.
    int turnsPerCycle(std::string_view id) const;

  private:
    void build();
    std::string takeFirstDraw();

    GangFighter hero_;
    std::vector<GangFighter> monsters_;  // the living, in gang order
    std::vector<std::string> dead_;
    bool startWithMonster_ = false;
    bool firstTurn_ = true;
    bool built_ = false;
    std::vector<GangFighterTurns> fighters_;
    std::vector<std::string> bag_;
    std::vector<std::string> cycle_;
};

}  // namespace cragholm::fight
