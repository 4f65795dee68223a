// A gang handed over with a monster once per tile it covers fights with
// that monster once.
#include "fight/rules/gang_members.hpp"

#include <gtest/gtest.h>

#include "fight/rules/fight_magic_fixture.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

class GangFightMembers : public FightMagicFixture {};

TEST_F(GangFightMembers, MonsterOnSeveralTilesIsOneMemberAtItsFirstPlace) {
    auto brute = monster("brute");
    auto shaman = monster("shaman");
    auto other = monster("brute");
    ASSERT_TRUE(brute && shaman && other);
    ASSERT_NE(brute->rezId, other->rezId);
    const auto gang = distinctGangMembers({brute, shaman, nullptr, brute, other, brute});
    ASSERT_EQ(gang.size(), 3u);
    EXPECT_EQ(gang[0], brute);
    EXPECT_EQ(gang[1], shaman);
    EXPECT_EQ(gang[2], other);
}

}  // namespace
}  // namespace cragholm::test
