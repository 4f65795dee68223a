// The dungeon scene's one record of outward operations: a stand-in put in a
// slot sees that operation's calls from every part of the scene.
#include <vector>

#include "dungeon/dungeon_play_fixture.hpp"
#include "entities/magic/magic.hpp"

namespace cragholm {
namespace {

class DungeonHooksTest : public test::DungeonPlayFixture {};

TEST_F(DungeonHooksTest, AStandInForTheHerosRefreshSeesTheFightsAndTheMagicTimersCalls) {
    makeBoard(3, 4, {}, "2x2");
    auto goblin = placeMonster("goblin", {"2x3"});
    Magic strength;
    strength.subject = "Hero";
    strength.effect = "strength";
    strength.duration = 2;
    Magic active = strength.rez();
    active.spellCasterClass = "Hero";
    dungeon->activeMagic.push_back(active);
    auto scene = openAndSettle();
    std::vector<bool> refreshes;
    scene->hooks().updateHeroInfo = [&](bool animated) { refreshes.push_back(animated); };
    // The fight hand-off, after the fight.
    discover(*scene, "2x3");
    scene->startFight(*goblin, false);
    fight.load();
    fight.end(FightResult::monsterDead);
    EXPECT_EQ(refreshes, std::vector<bool>{false});
    // The magic timer, when the effect begins and when it has run out.
    runSeconds(4);
    EXPECT_TRUE(dungeon->activeMagic.empty());
    EXPECT_EQ(refreshes, (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace cragholm
