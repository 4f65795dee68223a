/*
 * Follows a trap from its definition, through instances that draw their attempt limits, to jumping
 * and disarming. The random source is scripted, and both the limits and the dice take their
 * numbers from it, so the order of calls matters: numbers for the limits are scripted before the
 * instance is made, those for the dice after it. Many checks also compare integerDraws, to prove
 * that a certain outcome used no roll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "entities/characters/trap.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

TEST(Trap, DefinitionKeys) {
    CharactersFixture host;
    auto spikes = GameEntityMgr::getBaseClass("Trap", "spikes");
    ASSERT_TRUE(spikes);
    // A cast to a reference throws if the entity is not a Trap. The reference is valid only while
    // spikes holds the object.
    const auto& t = dynamic_cast<const Trap&>(*spikes);
    EXPECT_TRUE(t.can_jump);
    EXPECT_TRUE(t.can_disarm);
    EXPECT_EQ(t.damage, 2);
    EXPECT_EQ(t.size, (PieceSize{1, 2}));
    // The definition leaves both limits at -1; real limits are set when an instance is made.
    EXPECT_EQ(t.max_try_jump, -1);
    EXPECT_EQ(t.max_try_disarm, -1);
    EXPECT_EQ(t.sounds.sounds,
              (std::map<std::string, std::string>{{"disarm_fail", "spikes_fail"},
                                                  {"disarm_success", "spikes_off"}}));
    // A header stops before the sounds.
    auto header = GameEntityMgr::getBaseClass("Trap", "spikes", "", true);
    ASSERT_TRUE(header);
    EXPECT_TRUE(dynamic_cast<const Trap&>(*header).sounds.sounds.empty());

    auto pit = GameEntityMgr::getBaseClass("Trap", "pit");
    ASSERT_TRUE(pit);
    // One permitted action is enough for a valid trap: the pit can be jumped but not disarmed.
    // With neither, as for "inert" below, the definition is refused.
    EXPECT_TRUE(dynamic_cast<const Trap&>(*pit).can_jump);
    EXPECT_FALSE(dynamic_cast<const Trap&>(*pit).can_disarm);

    EXPECT_FALSE(GameEntityMgr::getBaseClass("Trap", "inert"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load Trap Class source:\tresources/common/Trap/inert.json"
                          "\tTrap cannot be jumped nor disarmed"));
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Trap", "harmless"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load Trap Class source:\tresources/common/Trap/"
                          "harmless.json\t Invalid 'damage' value\t0"));
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Trap", "missing"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load Trap Class source :\tresources/common/Trap/missing.json"));
}

TEST(Trap, InstancesDrawTheirLimitsAndTakeOverrides) {
    struct Case {
        const char* overrides;
        // The disarm limit is drawn first and the jump limit second, so {2, 3} means 2 attempts to
        // disarm and 3 to jump. An empty list means that nothing may be drawn.
        std::vector<std::int64_t> draws;
        int maxDisarm, maxJump;
        bool canJump, canDisarm;
        int damage;
        bool variation;
    };
    // A limit of 0 or a limit given as text is ignored and drawn instead; 2 and 3 are taken as
    // they are and need no draw. Limits do not make a variation.
    const std::vector<Case> cases = {
        {"{}", {2, 3}, 2, 3, true, true, 2, false},
        {"{}", {1, 1}, 1, 1, true, true, 2, false},
        {R"({"max_try_disarm": 0, "max_try_jump": "2"})", {2, 1}, 2, 1, true, true, 2, false},
        {R"({"max_try_disarm": 2, "max_try_jump": 3})", {}, 2, 3, true, true, 2, false},
        // Flags: 1 is taken but is not the field's true; neither action is allowed.
        {R"({"can_jump": true, "damage": 2})", {1, 1}, 1, 1, true, true, 2, false},
        {R"({"can_jump": 1})", {1, 1}, 1, 1, true, true, 2, true},
        {R"({"can_jump": false, "can_disarm": 0})", {1, 1}, 1, 1, false, false, 2, true},
        {R"({"damage": 5})", {1, 1}, 1, 1, true, true, 5, true},
        {R"({"sound_ids": {"disarm_fail": "other"}})", {1, 1}, 1, 1, true, true, 2, true},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        // Must come before rez, which is where the limits are drawn.
        host.script(c.draws);
        auto trap = CharactersFixture::rez<Trap>("spikes", Json::parse(c.overrides));
        ASSERT_TRUE(trap) << c.overrides;
        // Shows that the limits are the only thing drawn while the instance is made.
        EXPECT_EQ(host.random.integerDraws, static_cast<int>(c.draws.size())) << c.overrides;
        EXPECT_EQ(trap->max_try_disarm, c.maxDisarm) << c.overrides;
        EXPECT_EQ(trap->max_try_jump, c.maxJump) << c.overrides;
        EXPECT_EQ(trap->can_jump, c.canJump) << c.overrides;
        EXPECT_EQ(trap->can_disarm, c.canDisarm) << c.overrides;
        EXPECT_EQ(trap->damage, c.damage) << c.overrides;
        // The flag given as 1 still allows the jump but counts as a change, while true and damage
        // 2 equal the definition and keep the id.
        EXPECT_EQ(trap->ent.classId != "spikes", c.variation) << c.overrides;
    }
}

TEST(Trap, InvalidDamageOverrideIsRefused) {
    // Bad damage refuses the instance, unlike a bad attempt limit, which is only ignored.
    for (const char* overrides : {R"({"damage": 0})", R"({"damage": -1})", R"({"damage": "x"})"}) {
        CharactersFixture host;
        EXPECT_FALSE(CharactersFixture::rez<Trap>("spikes", Json::parse(overrides))) << overrides;
        EXPECT_TRUE(host.log.contains("Cannot Rez Trap Class:\tspikes\t Invalid 'damage' value"))
            << overrides;
    }
}

TEST(Trap, SoundOverrideIsThatInstancesOnly) {
    CharactersFixture host;
    auto a = CharactersFixture::rez<Trap>("spikes", Json{{"sound_ids", {{"disarm_fail", "x"}}}});
    auto b = CharactersFixture::rez<Trap>("spikes");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sounds.sounds.at("disarm_fail"), "x");
    // The override replaces only the sound it names; the other one still comes from the
    // definition.
    EXPECT_EQ(a->sounds.sounds.at("disarm_success"), "spikes_off");
    EXPECT_EQ(b->sounds.sounds.at("disarm_fail"), "spikes_fail");
}

// A spikes trap with its limits given.
std::shared_ptr<Trap> spikes(int maxJump, int maxDisarm) {
    // With both limits given, making the trap draws nothing, so a script set afterwards feeds only
    // the dice.
    return CharactersFixture::rez<Trap>(
        "spikes", Json{{"max_try_jump", maxJump}, {"max_try_disarm", maxDisarm}});
}

TEST(Trap, JumpForEveryFace) {
    // White die faces 1, 3 and 6 are skulls.
    const bool skull[] = {true, false, true, false, false, true};
    for (int face = 1; face <= 6; ++face) {
        CharactersFixture host;
        auto trap = spikes(3, 2);
        ASSERT_TRUE(trap);
        host.script({face});
        EXPECT_EQ(trap->try_jump(), skull[face - 1]) << face;
        // A success leaves the counter at 0 and a failure adds one.
        EXPECT_EQ(trap->num_try_jump, skull[face - 1] ? 0 : 1) << face;
    }

    CharactersFixture host;
    auto trap = spikes(3, 2);
    // Faces 2 and 5 are no skulls, so two of the three attempts fail.
    host.script({2, 5});
    EXPECT_FALSE(trap->try_jump());
    EXPECT_FALSE(trap->try_jump());
    const int draws = host.random.integerDraws;
    EXPECT_TRUE(trap->try_jump());  // the third attempt is certain
    EXPECT_EQ(host.random.integerDraws, draws);
    EXPECT_EQ(trap->num_try_jump, 0);
    EXPECT_FALSE(trap->disarmed);  // a jump leaves the trap armed

    // With a limit of 1 the first attempt is already the last one and succeeds without a roll. The
    // counter goes back to 0, so every later jump is certain too.
    auto sure = spikes(1, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sure->try_jump());
    EXPECT_EQ(host.random.integerDraws, draws);

    // The pit could not be disarmed in the first place, so now neither action is allowed. That
    // refuses a definition but not an instance.
    auto pit = CharactersFixture::rez<Trap>("pit", Json{{"can_jump", false}});
    ASSERT_TRUE(pit);
    // Set by hand to show that a jump which is not allowed does not count as an attempt.
    pit->num_try_jump = 1;
    EXPECT_FALSE(pit->try_jump());
    EXPECT_EQ(pit->num_try_jump, 1);
}

TEST(Trap, DisarmForEveryFaceWithAndWithoutToolkit) {
    // With a toolkit: success unless the white die shows a skull (1, 3, 6).
    // Without: success when the black die shows a shield (2, 5).
    const bool withKit[] = {false, true, false, true, true, false};
    const bool withoutKit[] = {false, true, false, false, true, false};
    for (int face = 1; face <= 6; ++face) {
        for (bool kit : {true, false}) {
            CharactersFixture host;
            auto trap = spikes(3, 2);
            ASSERT_TRUE(trap);
            host.script({face});
            const bool expected = kit ? withKit[face - 1] : withoutKit[face - 1];
            EXPECT_EQ(trap->try_disarm(nullptr, kit), expected) << face << " " << kit;
            // Only a success marks the trap as disarmed.
            EXPECT_EQ(trap->disarmed, expected) << face << " " << kit;
            EXPECT_EQ(trap->num_try_disarm, expected ? 0 : 1) << face << " " << kit;
            // A failure makes the second attempt certain.
            if (!expected) {
                // The limit is 2, so after one failure the next attempt must succeed without
                // touching the dice.
                const int draws = host.random.integerDraws;
                EXPECT_TRUE(trap->try_disarm(nullptr, kit));
                EXPECT_EQ(host.random.integerDraws, draws);
                EXPECT_EQ(trap->num_try_disarm, 0);
            }
        }
    }
}

TEST(Trap, DisarmedAndUndisarmableTraps) {
    CharactersFixture host;
    auto trap = spikes(3, 1);
    EXPECT_TRUE(trap->try_disarm(nullptr, false));  // limit 1: certain
    // An odd value that would change if the next call counted an attempt or reset the counter. The
    // trap is already disarmed, so the call succeeds at once.
    trap->num_try_disarm = 5;
    const int draws = host.random.integerDraws;
    EXPECT_TRUE(trap->try_disarm(nullptr, false));
    EXPECT_EQ(trap->num_try_disarm, 5);
    EXPECT_EQ(host.random.integerDraws, draws);

    trap->can_disarm = false;
    // The permission is checked before the state: the trap is disarmed already, yet the answer is
    // false.
    EXPECT_FALSE(trap->try_disarm(nullptr, true));
    EXPECT_EQ(trap->num_try_disarm, 5);

    // An instance of an instance draws its limits anew and keeps its counters.
    auto fresh = CharactersFixture::rez<Trap>("spikes");
    fresh->num_try_jump = 2;
    // Scripted after the first instance has drawn its own limits, so 1 and 2 go to the copy made
    // next.
    host.script({1, 2});
    auto again = std::dynamic_pointer_cast<Trap>(fresh->rez());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->max_try_disarm, 1);
    EXPECT_EQ(again->max_try_jump, 2);
    EXPECT_EQ(again->num_try_jump, 2);
}

}  // namespace
}  // namespace cragholm
