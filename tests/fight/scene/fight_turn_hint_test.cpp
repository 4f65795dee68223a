// The item panel's "wait for your turn" hint in a fight, in both modes: it
// shows while the hero waits for the monster and goes with the monster's
// death, the fight's end giving the panel back its use.
#include <gtest/gtest.h>

#include "fight/scene/fight_fixture.hpp"

namespace cragholm::test {
namespace {

constexpr std::initializer_list<std::int64_t> kHeroMisses = {0, 2, 2, 2};
constexpr std::initializer_list<std::int64_t> kGoblinMisses = {6, 6, 6, 4, 4};
constexpr std::initializer_list<std::int64_t> kHeroHitsForTwo = {0, 1, 3, 6};

class FightTurnHintTest : public ::testing::TestWithParam<bool>, public FightFixture {
  protected:
    static bool hintShown(const HeroInventoryPanel& panel) {
        const auto& reason = panel.detail().reason;
        return shown(reason) &&
               reason->getText() == Lang::text("Inventory", "cannot_use_reasons", "wait_for_turn");
    }
    static bool useShown(const HeroInventoryPanel& panel) { return shown(panel.useButton()); }
};

TEST_P(FightTurnHintTest, TheHintShowsInTheMonstersTurnAndGoesWithItsDeath) {
    give(*hero, "Potion", "healing_potion", 1);
    hero->body = 6;  // the potion has body points to give
    goblin->body = 2;
    script(kHeroMisses);
    script(kGoblinMisses);
    script(kHeroHitsForTwo);
    Open how;
    how.combined = GetParam();
    open(how);
    auto panel = scene()->state().heroInventory;
    ASSERT_TRUE(panel);
    panel->setSelectedTab("potions", true);
    panel->setSelectedSlot(1, 1);
    ASSERT_TRUE(panel->selectedEntry());

    runUntil([&] { return canAttack(); });
    EXPECT_FALSE(hintShown(*panel));
    EXPECT_TRUE(useShown(*panel));
    attack();  // misses: the monster's turn
    runUntil([&] { return hintShown(*panel); });
    EXPECT_TRUE(hintShown(*panel));
    EXPECT_FALSE(useShown(*panel));
    saveScreen("waiting");

    runUntil([&] { return canAttack(); });
    attack();  // the killing blow
    EXPECT_EQ(goblin->body, 0);
    EXPECT_FALSE(hintShown(*panel));
    EXPECT_EQ(panel->detail().reason->getText(), "");
    EXPECT_FALSE(useShown(*panel));
    runSeconds(0.5);  // the tombstone: no turn to wait for
    EXPECT_FALSE(hintShown(*panel));
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    if (GetParam()) {
        // The dungeon's panel is back to its full use.
        EXPECT_FALSE(hintShown(*hostInventory));
        EXPECT_TRUE(useShown(*hostInventory));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FightTurnHintTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Combined" : "StandAlone"; });

}  // namespace
}  // namespace cragholm::test
