/*
 * Exercises the quest's action log from two sides: how one entry is read from and written to JSON,
 * and what each onAction recorder of a Dungeon leaves behind. Both tests walk a table of cases.
 * The first feeds JSON text to DungeonAction::fromJSON and checks either the written form or the
 * logged refusal. The second calls one recorder per row after reset(), then compares counters,
 * entity statistics, log entries and quick-save requests together, so an effect too many fails as
 * surely as one too few.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "world/quest/action_log.hpp"
#include "world/quest/quest_builder.hpp"

namespace cragholm {
namespace {

using ActionLogTest = test::QuestFixture;
using Actions = std::vector<DungeonAction>;

TEST_F(ActionLogTest, EntriesAndTheirJSONForm) {
    const struct {
        const char* json;
        const char* line;  // a refusal's log line; null: accepted
        const char* written;
    } cases[] = {
        {R"({"action": "kill", "param": "boss"})", nullptr, R"({"action":"kill","param":"boss"})"},
        {R"({"action": "mission_achieved", "param": 2})", nullptr,
         R"({"action":"mission_achieved","param":2})"},
        {R"({"action": "trap_disarm", "param": "t1", "extra": 1})", nullptr,
         R"({"action":"trap_disarm","param":"t1"})"},
        {R"({"action": "trap_jump", "param": "t1"})",
         "Cannot Load DungeonAction class - invalid action:\ttrap_jump\t", nullptr},
        {R"({"param": "t1"})", "Cannot Load DungeonAction class - invalid action:\tnot defined\t",
         nullptr},
        {R"({"action": "open_door"})",
         "Cannot Load DungeonAction class - action requires parameter:\topen_door\t", nullptr},
        {R"({"action": "open_door", "param": ""})",
         "Cannot Load DungeonAction class - action requires parameter:\topen_door\t", nullptr},
        {R"({"action": "mission_achieved", "param": 0})",
         "Cannot Load DungeonAction class - action requires parameter:\tmission_achieved\t",
         nullptr},
    };
    for (const auto& c : cases) {
        // Two rows expect the same open_door line, so without clearing, the second could pass on
        // the line the first one left.
        f.log.lines.clear();
        const auto entry = DungeonAction::fromJSON(Json::parse(c.json));
        if (!c.line) {
            ASSERT_TRUE(entry) << c.json;
            // The text is compared exactly: the unknown "extra" field is dropped and the number 2
            // is written as 2, not 2.0.
            EXPECT_EQ(entry->toJSON().dump(), c.written) << c.json;
            // What was written must read back as an equal entry, since a saved log passes through
            // both directions.
            EXPECT_EQ(DungeonAction::fromJSON(entry->toJSON()), entry) << c.json;
        } else {
            EXPECT_FALSE(entry) << c.json;
            EXPECT_TRUE(f.log.contains(c.line)) << c.json;
        }
    }
    f.log.lines.clear();
    // A null value is refused silently, unlike an object without an action, which logs "not
    // defined".
    EXPECT_FALSE(DungeonAction::fromJSON(Json()));
    EXPECT_TRUE(f.log.lines.empty());

    // One text and one numeric parameter: 1.0 is written as 1 and its text is "1", while "gate"
    // gives no number at all.
    const Actions log{{"open_door", "gate"}, {"mission_achieved", 1.0}};
    EXPECT_EQ(actionsToJSON(log).dump(),
              R"([{"action":"open_door","param":"gate"},{"action":"mission_achieved","param":1}])");
    EXPECT_EQ(log[1].paramNumber(), 1.0);
    EXPECT_EQ(log[1].paramText(), "1");
    EXPECT_FALSE(log[0].paramNumber());
}

TEST_F(ActionLogTest, EachRecorderCountsLogsAndAsksForAQuicksave) {
    // The log's length at each quick-save request: the entry comes first.
    std::vector<std::size_t> saves;
    // Stores the log's length rather than a mere flag: the door row yields {1}, and a save
    // requested before the entry was added would yield {0}.
    const auto hook = [&](Dungeon& d) { saves.push_back(d.actions.size()); };
    using Counters = std::map<std::string, double>;
    // The package is left out because the check below looks each one up under "common".
    struct Entity3 {
        const char* cls;
        const char* classId;
    };
    // Counting, logging and saving vary independently. A trap jump is counted and saved but not
    // logged, matching the refusal of trap_jump as an entry above; an untagged trap disarmed is
    // counted only.
    const struct {
        const char* what;
        // Takes the fixture as an argument so that the door, monster or chest is looked up when
        // the row runs, after reset(), and not when the table is built.
        std::function<void(ActionLogTest&)> record;
        Counters actions;
        std::vector<Entity3> entities;  // counted once each
        Actions log;
        bool saved;
    } cases[] = {
        {"door",
         [](ActionLogTest& t) { t.dungeon->onActionDoorOpen(*t.door); },
         {{"open_door", 1}},
         {},
         {{"open_door", "gate"}},
         true},
        {"trap jump",
         [](ActionLogTest& t) { t.dungeon->onActionTrapJump(*t.make("Trap", "pit", "t1")); },
         {{"trap_jump", 1}},
         {},
         {},
         true},
        {"tagged trap disarmed",
         [](ActionLogTest& t) { t.dungeon->onActionTrapDisarm(*t.make("Trap", "pit", "t1")); },
         {{"trap_disarm", 1}},
         {{"Trap", "pit"}},
         {{"trap_disarm", "t1"}},
         true},
        {"untagged trap disarmed",
         [](ActionLogTest& t) { t.dungeon->onActionTrapDisarm(*t.make("Trap", "pit")); },
         {{"trap_disarm", 1}},
         {{"Trap", "pit"}},
         {},
         false},
        {"monster killed",
         [](ActionLogTest& t) { t.dungeon->onActionMonsterKill(*t.monster->cls); },
         {},
         {{"Monster", "goblin"}},
         {{"kill", "boss"}},
         true},
        {"untagged monster killed",
         [](ActionLogTest& t) { t.dungeon->onActionMonsterKill(*t.make("Monster", "goblin")); },
         {},
         {{"Monster", "goblin"}},
         {},
         false},
        {"talk",
         [](ActionLogTest& t) { t.dungeon->onActionNPCTalk(*t.npc->cls); },
         {{"talk_npc", 1}},
         {},
         {{"talk_npc", "hermit1"}},
         true},
        {"inspect",
         [](ActionLogTest& t) { t.dungeon->onActionObjectInspect(*t.chest->cls); },
         {},
         {{"Furniture", "chest"}},
         {{"inspect_object", "chest1"}},
         true},
        {"key",
         [](ActionLogTest& t) { t.dungeon->onActionFindKey("gold"); },
         {{"find_key", 1}},
         {},
         {{"find_key", "gold"}},
         true},
        {"empty key",
         [](ActionLogTest& t) { t.dungeon->onActionFindKey(""); },
         {{"find_key", 1}},
         {},
         {},
         false},
        {"mission",
         [](ActionLogTest& t) { t.dungeon->onActionMissionAchieved(3); },
         {{"mission_completed", 1}},
         {},
         {{"mission_achieved", 3.0}},
         true},
    };
    for (const auto& c : cases) {
        reset();
        saves.clear();
        // Installed after reset(), which leaves a dungeon without a quick-save, as the last block
        // of this test relies on.
        dungeon->quicksaveWriter = hook;
        c.record(*this);
        // Whole maps are compared, so a counter that should not have been touched fails the row
        // too.
        EXPECT_EQ(dungeon->stats.actions, c.actions) << c.what;
        double counted = 0;
        for (const auto& e : c.entities)
            counted += dungeon->stats.count(e.cls, "common", e.classId);
        EXPECT_EQ(counted, double(c.entities.size())) << c.what;
        // The sum above looks only at expected entities and is 0 for a row without them. This
        // total covers every class in the statistics, so a count made under an unexpected class
        // shows up here.
        std::size_t classes = 0;
        for (const auto& [cls, packages] : dungeon->stats.entities)
            classes += packages.size();
        EXPECT_EQ(classes, c.entities.size()) << c.what;
        EXPECT_EQ(dungeon->actions, c.log) << c.what;
        // Equality also fixes the number of requests: one for a saved row, none otherwise. The
        // trap jump expects {0}, a request with an empty log.
        EXPECT_EQ(saves,
                  c.saved ? std::vector<std::size_t>{c.log.size()} : std::vector<std::size_t>{})
            << c.what;
    }

    // A kill enters the tag the missions and the quick-save read; an
    // untagged monster enters none.
    reset();
    dungeon->onActionMonsterKill(*monster->cls);
    dungeon->onActionMonsterKill(*make("Monster", "goblin"));
    EXPECT_EQ(dungeon->killedTaggedMonsters, std::set<std::string>{"boss"});

    // Without a quick-save installed, recording still counts and logs.
    reset();
    dungeon->onActionDoorOpen(*door);
    dungeon->onActionDoorOpen(*door);
    // The log keeps repeats in order, unlike the set of killed monsters above: the same door
    // recorded twice gives two entries.
    EXPECT_EQ(dungeon->actions, (Actions{{"open_door", "gate"}, {"open_door", "gate"}}));
    EXPECT_EQ(dungeon->stats.actionCount("open_door"), 2);
}

}  // namespace
}  // namespace cragholm
