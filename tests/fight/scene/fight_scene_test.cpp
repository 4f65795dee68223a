// The fight scene played as a player plays it: stand-alone over a host
// scene standing for the dungeon, and combined in its right-hand column.
#include <gtest/gtest.h>

#include "fight/scene/fight_fixture.hpp"

namespace cragholm::test {
namespace {

class FightSceneTest : public ::testing::Test, public FightFixture {};

TEST_F(FightSceneTest, StandAloneFightIsBuiltAndPushed) {
    useGameArt();
    auto f = open();
    ASSERT_TRUE(scene());
    EXPECT_EQ(f.layer, "Fight");
    EXPECT_EQ(topScene(), "Fight");
    EXPECT_TRUE(part("btnAttack"));
    EXPECT_TRUE(part("monsterPicture"));
    saveScreen();
}

}  // namespace
}  // namespace cragholm::test
