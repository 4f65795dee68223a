// The gang fight's bag of turns: counts by speed, the shuffle through the
// game's random source, the replayed cycles, the first draw, the rebuild on
// a change of the hero's speed and the removal of the dead.
#include "fight/rules/gang_turn_bag.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/fakes.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

class GangFightTurnBag : public ::testing::Test, public HostFixture {
  protected:
    // The shuffle's draws: j for i = n down to 2 (Fisher-Yates from the end).
    void shuffleDraws(std::initializer_list<std::int64_t> draws) {
        random.integers.insert(random.integers.end(), draws);
    }
    std::vector<std::string> drawTimes(GangTurnBag& bag, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(bag.next("Goblin1"));
        return out;
    }
    static long long count(const std::vector<std::string>& list, const std::string& id) {
        return std::count(list.begin(), list.end(), id);
    }
    long long logCount(const std::string& text) const {
        long long n = 0;
        for (const auto& line : log.lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(GangFightTurnBag, EachFighterStandsInTheBagInProportionToItsSpeed) {
    struct Case {
        int hero;
        std::vector<int> monsters;
        std::vector<int> turns;  // the hero's, then each monster's
    };
    const Case cases[] = {
        {100, {250, 100}, {1, 2, 1}},
        {100, {150}, {1, 1}},  // floor of 1.5
        {300, {100, 120}, {3, 1, 1}},
        {40, {100}, {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<GangFighter> monsters;
        for (std::size_t i = 0; i < c.monsters.size(); ++i)
            monsters.push_back({"Goblin" + std::to_string(i + 1), c.monsters[i]});
        GangTurnBag bag({"Hero1", c.hero}, monsters, false);
        bag.next("Goblin1");  // the first draw builds the bag
        std::vector<int> turns{bag.turnsPerCycle("Hero1")};
        int total = turns.front();
        for (const auto& m : monsters) {
            turns.push_back(bag.turnsPerCycle(m.id));
            total += turns.back();
            EXPECT_EQ(count(bag.bag(), m.id), turns.back()) << c.hero;
        }
        EXPECT_EQ(turns, c.turns) << "hero " << c.hero;
        EXPECT_EQ(static_cast<int>(bag.bag().size()), total) << c.hero;
        EXPECT_EQ(static_cast<int>(bag.cycle().size()), total - 1) << c.hero;
    }
}

TEST_F(GangFightTurnBag, ShuffledBagIsReplayedCycleAfterCycle) {
    // Hero 100 and a monster of 250: the bag is built hero first, H M M,
    // and shuffled to M H M (i = 3 keeps, i = 2 swaps the first two).
    shuffleDraws({3, 1});
    GangTurnBag bag({"Hero1", 100}, {{"Goblin1", 250}}, false);
    const auto first = drawTimes(bag, 3);
    EXPECT_EQ(bag.bag(), (std::vector<std::string>{"Goblin1", "Hero1", "Goblin1"}));
    // The first draw takes the hero's entry out of the first cycle.
    EXPECT_EQ(first, (std::vector<std::string>{"Hero1", "Goblin1", "Goblin1"}));
    EXPECT_EQ(random.integerDraws, 2);
    // Every later cycle is a copy of the bag in its order, with no shuffle.
    const auto later = drawTimes(bag, 6);
    EXPECT_EQ(later, (std::vector<std::string>{"Goblin1", "Hero1", "Goblin1", "Goblin1", "Hero1",
                                               "Goblin1"}));
    EXPECT_EQ(random.integerDraws, 2);
    EXPECT_EQ(logCount("Reset Turn Picker"), 3);
    EXPECT_TRUE(log.contains("Next Turn=Hero1\tGoblin1\t"));
}

TEST_F(GangFightTurnBag, FirstTurnGoesToTheSideAskedForWhateverTheShuffle) {
    // Hero 100, monsters of 100 and 200: built H A B B.
    {
        // Shuffled to B A B H: without startWithMonster the hero begins,
        // and the rest of the cycle keeps its order.
        shuffleDraws({1, 3, 2});
        GangTurnBag bag({"Hero1", 100}, {{"Orc1", 100}, {"Troll1", 200}}, false);
        EXPECT_EQ(bag.next("Orc1"), "Hero1");
        EXPECT_EQ(bag.bag(), (std::vector<std::string>{"Troll1", "Orc1", "Troll1", "Hero1"}));
        EXPECT_EQ(bag.cycle(), (std::vector<std::string>{"Troll1", "Orc1", "Troll1"}));
    }
    {
        // Left as H A B B: with startWithMonster a monster begins, the last
        // monster entry of the cycle.
        shuffleDraws({4, 3, 2});
        GangTurnBag bag({"Hero1", 100}, {{"Orc1", 100}, {"Troll1", 200}}, true);
        EXPECT_EQ(bag.next("Orc1"), "Troll1");
        EXPECT_EQ(bag.cycle(), (std::vector<std::string>{"Hero1", "Orc1", "Troll1"}));
        EXPECT_EQ(drawTimes(bag, 3), (std::vector<std::string>{"Hero1", "Orc1", "Troll1"}));
    }
}

TEST_F(GangFightTurnBag, OnlyAChangeOfTheHerosSpeedRebuildsTheBag) {
    GangTurnBag bag({"Hero1", 100}, {{"Goblin1", 250}}, false);
    bag.next("Goblin1");
    const auto builtBag = bag.bag();
    const auto cycle = bag.cycle();
    const int draws = random.integerDraws;
    // The monster got faster: nothing changes.
    EXPECT_FALSE(bag.updateHeroSpeed(100, {{"Goblin1", 500}}));
    EXPECT_EQ(bag.bag(), builtBag);
    EXPECT_EQ(bag.cycle(), cycle);
    EXPECT_EQ(bag.turnsPerCycle("Goblin1"), 2);
    EXPECT_EQ(random.integerDraws, draws);
    // The hero drank a speed potion: new counts (the monster's speed as it
    // is now), a new shuffle, and the cycle restarts from the whole bag.
    EXPECT_TRUE(bag.updateHeroSpeed(50, {{"Goblin1", 500}}));
    EXPECT_EQ(bag.turnsPerCycle("Hero1"), 1);
    EXPECT_EQ(bag.turnsPerCycle("Goblin1"), 10);
    EXPECT_EQ(bag.bag().size(), 11u);
    EXPECT_EQ(bag.cycle(), bag.bag());
    EXPECT_GT(random.integerDraws, draws);
    // The same speed again rebuilds nothing.
    bag.next("Goblin1");
    EXPECT_FALSE(bag.updateHeroSpeed(50, {{"Goblin1", 500}}));
    EXPECT_EQ(bag.cycle().size(), 10u);
}

TEST_F(GangFightTurnBag, KilledMonsterNeverActsAgain) {
    // Hero 100, Orc 100, Troll 300: five turns a cycle, three of them the
    // troll's.
    GangTurnBag bag({"Hero1", 100}, {{"Orc1", 100}, {"Troll1", 300}}, false);
    std::vector<std::string> drawn = drawTimes(bag, 2);
    const std::size_t left = bag.cycle().size();
    const long long trollLeft = count(bag.cycle(), "Troll1");
    bag.removeMonster("Troll1");
    // The cycle simply has fewer turns left, in the same order.
    EXPECT_EQ(bag.cycle().size(), left - static_cast<std::size_t>(trollLeft));
    EXPECT_EQ(count(bag.bag(), "Troll1"), 0);
    EXPECT_EQ(bag.turnsPerCycle("Troll1"), 0);
    drawn = drawTimes(bag, 12);
    EXPECT_EQ(count(drawn, "Troll1"), 0);
    EXPECT_EQ(count(drawn, "Hero1"), 6);
    // A rebuild counts only the living, even when handed the dead one.
    EXPECT_TRUE(bag.updateHeroSpeed(200, {{"Orc1", 100}, {"Troll1", 300}}));
    EXPECT_EQ(bag.bag().size(), 3u);  // hero 2, orc 1
    EXPECT_EQ(count(drawTimes(bag, 9), "Troll1"), 0);
    // The hero never leaves the bag.
    bag.removeMonster("Hero1");
    EXPECT_EQ(bag.turnsPerCycle("Hero1"), 2);
}

TEST_F(GangFightTurnBag, HeroOfSpeedZeroGetsOneTurnACycle) {
    // Slowed to 0: one turn, and the others counted against the slowest
    // monster rather than divided by 0.
    GangTurnBag bag({"Hero1", 0}, {{"Orc1", 100}, {"Troll1", 250}}, false);
    EXPECT_EQ(bag.next("Orc1"), "Hero1");
    EXPECT_EQ(bag.turnsPerCycle("Hero1"), 1);
    EXPECT_EQ(bag.turnsPerCycle("Orc1"), 1);
    EXPECT_EQ(bag.turnsPerCycle("Troll1"), 2);
    // Slowed to 0 mid-fight: the same counts.
    GangTurnBag slowed({"Hero1", 100}, {{"Orc1", 100}, {"Troll1", 250}}, false);
    slowed.next("Orc1");
    EXPECT_TRUE(slowed.updateHeroSpeed(0, {{"Orc1", 100}, {"Troll1", 250}}));
    EXPECT_EQ(slowed.bag().size(), 4u);
    EXPECT_EQ(count(slowed.bag(), "Hero1"), 1);
}

TEST_F(GangFightTurnBag, MonsterCoveringSeveralTilesIsOneFighter) {
    // A troll on two tiles next to the hero stands twice in the gang it was
    // handed: it still has its own turns once.
    GangTurnBag bag({"Hero1", 100}, {{"Troll1", 200}, {"Orc1", 100}, {"Troll1", 200}}, false);
    bag.next("Troll1");
    EXPECT_EQ(bag.turnsPerCycle("Troll1"), 2);
    EXPECT_EQ(count(bag.bag(), "Troll1"), 2);
    EXPECT_EQ(bag.bag().size(), 4u);
    EXPECT_EQ(bag.fighters().size(), 3u);
    EXPECT_TRUE(bag.updateHeroSpeed(200, {{"Troll1", 200}, {"Orc1", 100}, {"Troll1", 200}}));
    EXPECT_EQ(count(bag.bag(), "Troll1"), 2);
    EXPECT_EQ(bag.bag().size(), 5u);
}

}  // namespace
}  // namespace cragholm::test
