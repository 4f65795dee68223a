/*
 * Follows DungeonMission from its JSON record to its completion, on the small quest that
 * QuestFixture builds. Reading a mission checks it against what the dungeon holds, so the
 * entities, loot and door must be in place before fromJSON or readMissions runs. The tests do not
 * play the quest: they change the tiles, the door and the collected and killed sets directly, then
 * ask one mission or the whole dungeon whether it is complete. The last two tests cover the
 * mission list, its default, and the actions, saves, statistics and log lines that come with each
 * completion.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/settings.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "world/quest/missions.hpp"
#include "world/quest/quest_builder.hpp"

namespace cragholm {
namespace {

using MissionsTest = test::QuestFixture;
using Check = std::pair<bool, bool>;

// Gives the result a type that EXPECT_EQ can compare as a whole: completed first, evaluated
// second.
Check pair(DungeonMission::Check c) {
    return {c.completed, c.evaluated};
}

// Each kind looks at its own evidence. The find missions read three separate sets: find_key the
// keys, find_article the bare tags of articles, find_entity the "class/tag" names. inspect_object
// and talk_npc need two facts together, the piece opened or the character talked to, and its
// `object` set; either one alone is not enough.
TEST_F(MissionsTest, EveryKindCompletesOnlyOnItsOwnCondition) {
    using Step = std::function<void(MissionsTest&)>;
    // Used for open_door, which has no near miss in this table.
    const Step nothing = [](MissionsTest&) {};
    const struct {
        const char* mission;
        // Changes that must leave the mission not completed, then the one
        // that completes it.
        Step almost;
        // Runs on top of what `almost` changed. The two inspect_object cases rely on this to reach
        // the same pair of facts in either order.
        Step complete;
    } cases[] = {
        {R"({"action": "killall"})",
         // The monster was never shown: it still counts.
         [](MissionsTest& t) { t.dungeon->killedTaggedMonsters.insert("boss"); },
         [](MissionsTest& t) { t.removeFrom("2x2"); }},
        {R"({"action": "kill", "param": "boss"})",
         // Gone from the board without being killed, or another tag killed.
         [](MissionsTest& t) {
             // Two misleading signs together: the boss is off the board with no kill recorded, and
             // a kill is recorded under another tag.
             t.removeFrom("2x2");
             t.dungeon->killedTaggedMonsters.insert("chest1");
         },
         [](MissionsTest& t) { t.dungeon->killedTaggedMonsters.insert("boss"); }},
        {R"({"action": "open_door", "param": "gate"})", nothing,
         [](MissionsTest& t) { EXPECT_TRUE(t.dungeon->layout()->openDoor(*t.door)); }},
        {R"({"action": "inspect_object", "param": "chest1"})",
         // Opened, but the piece was never shown on screen.
         [](MissionsTest& t) { static_cast<Furniture&>(*t.chest->cls).opened = true; },
         [](MissionsTest& t) { t.chest->object = t.chest->cls; }},
        {R"({"action": "inspect_object", "param": "chest1"})",
         // Shown, not opened yet.
         [](MissionsTest& t) { t.chest->object = t.chest->cls; },
         [](MissionsTest& t) { static_cast<Furniture&>(*t.chest->cls).opened = true; }},
        {R"({"action": "talk_npc", "param": "hermit1"})",
         [](MissionsTest& t) { static_cast<NonPlayingCharacter&>(*t.npc->cls).talked = true; },
         [](MissionsTest& t) { t.npc->object = t.npc->cls; }},
        {R"({"action": "find_key", "param": "gold"})",
         [](MissionsTest& t) { t.dungeon->collectedArticles.insert("gold"); },
         [](MissionsTest& t) { t.dungeon->collectedKeys.insert("gold"); }},
        {R"({"action": "find_article", "param": "idol1"})",
         [](MissionsTest& t) { t.dungeon->collectedEntities.insert("Article/idol1"); },
         [](MissionsTest& t) { t.dungeon->collectedArticles.insert("idol1"); }},
        {R"({"action": "find_entity", "param": "blade", "entity_class": "Weapon"})",
         [](MissionsTest& t) {
             // The class is part of the name, so "Armor/blade" does not stand for "Weapon/blade",
             // and the bare tag among the articles does not count either.
             t.dungeon->collectedEntities.insert("Armor/blade");
             t.dungeon->collectedArticles.insert("blade");
         },
         [](MissionsTest& t) { t.dungeon->collectedEntities.insert("Weapon/blade"); }},
    };
    for (const auto& c : cases) {
        // Must come before fromJSON: it replaces the dungeon along with the door, chest and npc
        // pointers that the steps use, and drops the changes of the case before.
        reset();
        // The steps capture nothing and reach the quest through this reference, which is why the
        // fixture keeps its members public.
        MissionsTest& t = *this;
        auto mission = DungeonMission::fromJSON(*t.dungeon, Json::parse(c.mission));
        ASSERT_TRUE(mission) << c.mission;
        const bool isKillall = mission->action == DungeonMission::Action::killall;
        // An unfinished killall reports evaluated as false, while the other kinds report true.
        const Check notYet{false, !isKillall};

        EXPECT_EQ(pair(mission->checkCompleted(*t.dungeon)), notYet) << c.mission;
        c.almost(t);
        EXPECT_EQ(pair(mission->checkCompleted(*t.dungeon)), notYet) << c.mission;
        EXPECT_FALSE(mission->completed) << c.mission;
        c.complete(t);
        // The call that finds the condition met reports both flags as true.
        EXPECT_EQ(pair(mission->checkCompleted(*t.dungeon)), Check(true, true)) << c.mission;
        EXPECT_TRUE(mission->completed) << c.mission;
        // Once completed it stays so, without looking again.
        t.dungeon->killedTaggedMonsters.clear();
        t.dungeon->collectedKeys.clear();
        t.dungeon->collectedArticles.clear();
        t.dungeon->collectedEntities.clear();
        // A living monster is back on the board, so a killall that looked again would no longer
        // hold.
        t.place("Monster", "goblin", "boss", "1x4");
        t.chest->object.reset();
        t.npc->object.reset();
        // Evaluated is now false: the answer comes from the stored flag, although the evidence has
        // been taken away.
        EXPECT_EQ(pair(mission->checkCompleted(*t.dungeon)), Check(true, false)) << c.mission;
    }
}

// A refused mission comes back empty, and the reason is found in the log alone.
TEST_F(MissionsTest, RefusedMissionsSayWhy) {
    // The cases follow three grounds for refusal: no usable record or action, then a parameter
    // that is missing, empty or not text (the number 0 for find_key), then a well-formed mission
    // whose target this quest lacks. The blade lies in the chest, yet find_entity is refused when
    // its class is left out or wrong.
    const struct {
        const char* mission;
        // The quoted part is the mission's localized text, so these lines depend on the English
        // strings loaded by the fixture: the key "dragon" appears as "Dragon Key".
        const char* line;
    } cases[] = {
        {"null", "no json found for mission"},
        {R"({"action": "dance", "param": "boss"})",
         "Cannot Load DungeonMission class - invalid Action:\tdance\t"},
        {R"({"param": "boss"})",
         "Cannot Load DungeonMission class - invalid Action:\tnot defined\t"},
        {R"({"action": "kill"})",
         "Cannot Load DungeonMission class - Action requires parameter:\tkill\t"},
        {R"({"action": "open_door", "param": ""})",
         "Cannot Load DungeonMission class - Action requires parameter:\topen_door\t"},
        {R"({"action": "find_key", "param": 0})",
         "Cannot Load DungeonMission class - Action requires parameter:\tfind_key\t"},
        {R"({"action": "kill", "param": "nobody"})",
         "DungeonMission 'Kill nobody' cannot be completed within the dungeon"},
        // A tag of another class does not count.
        {R"({"action": "kill", "param": "chest1"})",
         "DungeonMission 'Kill chest1' cannot be completed within the dungeon"},
        {R"({"action": "open_door", "param": "backdoor"})",
         "DungeonMission 'Open the door backdoor' cannot be completed within the dungeon"},
        {R"({"action": "inspect_object", "param": "boss"})",
         "DungeonMission 'Search boss' cannot be completed within the dungeon"},
        {R"({"action": "talk_npc", "param": "chest1"})",
         "DungeonMission 'Talk to chest1' cannot be completed within the dungeon"},
        {R"({"action": "find_key", "param": "dragon"})",
         "DungeonMission 'Find the Dragon Key' cannot be completed within the dungeon"},
        {R"({"action": "find_article", "param": "blade"})",
         "DungeonMission 'Find blade' cannot be completed within the dungeon"},
        {R"({"action": "find_entity", "param": "blade"})",
         "DungeonMission 'Find blade' cannot be completed within the dungeon"},
        {R"({"action": "find_entity", "param": "blade", "entity_class": "Armor"})",
         "DungeonMission 'Find blade' cannot be completed within the dungeon"},
        {R"({"action": "find_entity", "param": "idol1", "entity_class": "Gold"})",
         "DungeonMission 'Find idol1' cannot be completed within the dungeon"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same line, so one left by an earlier case could hide a failure.
        f.log.lines.clear();
        EXPECT_FALSE(DungeonMission::fromJSON(*dungeon, Json::parse(c.mission))) << c.mission;
        EXPECT_TRUE(f.log.contains(c.line)) << c.mission << "\n"
                                            << testing::PrintToString(f.log.lines);
    }
    // Loot of any placed entity counts: the article and key of the chest.
    EXPECT_TRUE(DungeonMission::fromJSON(
        *dungeon,
        Json::parse(R"({"action": "find_entity", "param": "idol1", "entity_class": "Article"})")));
}

TEST_F(MissionsTest, TextsInTheCurrentLanguage) {
    // An empty label falls back to the built text of the current language and not to a label in
    // another one: in French, {"fr": "", "en": "Slay"} gives "Tuer boss". A label that is plain
    // text instead of a map by language is ignored.
    const struct {
        const char* lang;
        const char* mission;
        const char* text;
    } cases[] = {
        {"en", R"({"action": "killall"})", "Kill all the monsters"},
        {"en", R"({"action": "kill", "param": "boss"})", "Kill boss"},
        {"en", R"({"action": "open_door", "param": "gate"})", "Open the door gate"},
        {"en", R"({"action": "find_key", "param": "gold"})", "Find the Gold Key"},
        {"en", R"({"action": "find_entity", "param": "blade", "entity_class": "Weapon"})",
         "Find blade"},
        {"fr", R"({"action": "killall"})", "Tuer tous les monstres"},
        {"fr", R"({"action": "talk_npc", "param": "hermit1"})", "Parler à hermit1"},
        {"fr", R"({"action": "find_key", "param": "gold"})", "Trouver la Clé d'or"},
        // A label is taken only in its own language, and only when not empty.
        {"en", R"({"action": "kill", "param": "boss", "label": {"fr": "Tuez le chef"}})",
         "Kill boss"},
        {"fr", R"({"action": "kill", "param": "boss", "label": {"fr": "Tuez le chef"}})",
         "Tuez le chef"},
        {"fr", R"({"action": "kill", "param": "boss", "label": {"fr": "", "en": "Slay"}})",
         "Tuer boss"},
        {"en", R"({"action": "kill", "param": "boss", "label": "Slay"})", "Kill boss"},
    };
    for (const auto& c : cases) {
        // The language setting and the loaded strings are changed together so that they agree.
        settingsSET(setting_keys::lang, c.lang, true);
        // Lang::load returns the language it loaded; if that is not the one asked for, the texts
        // below would be compared in the wrong language.
        ASSERT_EQ(Lang::load(c.lang), c.lang);
        auto mission = DungeonMission::fromJSON(*dungeon, Json::parse(c.mission));
        ASSERT_TRUE(mission) << c.mission;
        EXPECT_EQ(mission->toLocalizedString(), c.text) << c.lang << " " << c.mission;
    }
}

TEST_F(MissionsTest, ReadingTheMissionsList) {
    // No list, an empty list: one killall mission.
    for (const char* missions : {"null", "[]", "{}"}) {
        Dungeon d;
        // This board holds no monster, and the default killall is accepted all the same.
        d.setLayout(test::makeLayout(2, 2));
        ASSERT_TRUE(readMissions(d, Json::parse(missions))) << missions;
        ASSERT_EQ(d.missions.size(), 1u) << missions;
        EXPECT_EQ(d.missions[0].action, "killall");
        EXPECT_EQ(d.missions[0].toLocalizedString(), "Kill all the monsters");
    }
    // A record where the list belongs: logged, the default mission.
    f.log.lines.clear();
    // No layout is set here: the default mission can be added without one.
    Dungeon wrong;
    // The same record would be a mission inside a list; on its own it is neither wrapped nor read.
    ASSERT_TRUE(readMissions(wrong, Json::parse(R"({"action": "kill", "param": "boss"})")));
    ASSERT_EQ(wrong.missions.size(), 1u);
    EXPECT_EQ(wrong.missions[0].action, "killall");
    EXPECT_TRUE(f.log.contains("Invalid 'missions' value, not a list"));

    f.log.lines.clear();
    // Both targets exist in the fixture's quest: the boss on 2x2 and the gold key in the chest.
    ASSERT_TRUE(readMissions(*dungeon, Json::parse(R"([{"action": "kill", "param": "boss"},
        {"action": "find_key", "param": "gold"}])")));
    ASSERT_EQ(dungeon->missions.size(), 2u);
    EXPECT_EQ(dungeon->missions[1].param, "gold");
    EXPECT_TRUE(f.log.contains("Added Mission:\tKill boss\t"));
    EXPECT_TRUE(f.log.contains("Added Mission:\tFind the Gold Key\t"));

    // One refused mission fails the whole list.
    Dungeon other;
    // An empty board, so the kill mission below has no boss to aim at.
    other.setLayout(test::makeLayout(2, 2));
    // The killall before it is valid, but that does not save the list.
    EXPECT_FALSE(readMissions(other, Json::parse(R"([{"action": "killall"},
        {"action": "kill", "param": "boss"}])")));
}

TEST_F(MissionsTest, QuestCompletionReportsEachMissionOnce) {
    // The order matters below: open_door is mission 1, kill is 2 and killall is 3.
    ASSERT_TRUE(readMissions(*dungeon, Json::parse(R"([{"action": "open_door", "param": "gate"},
        {"action": "kill", "param": "boss"}, {"action": "killall"}])")));
    int saves = 0;
    // Counts the saves in place of writing them. The lambda holds a reference to `saves`, so it
    // must not be called after this test's scope ends.
    dungeon->quicksaveWriter = [&](Dungeon&) { ++saves; };
    using Texts = std::vector<std::string>;
    // newlyCompleted holds pointers to missions, so they are compared by their text.
    const auto texts = [](const MissionsProgress& p) {
        Texts out;
        for (const auto* m : p.newlyCompleted)
            out.push_back(m->toLocalizedString());
        return out;
    };

    auto progress = dungeon->checkCompleted();
    EXPECT_FALSE(progress.allCompleted);
    EXPECT_TRUE(progress.newlyCompleted.empty());
    // A check that completes nothing records no action.
    EXPECT_TRUE(dungeon->actions.empty());

    // One kill completes two missions: both, in list order.
    f.log.lines.clear();
    // The goblin is the only monster, so taking it off the board fulfils killall, while the kill
    // mission needs the tag recorded. Both steps are made by hand because no fight is played.
    removeFrom("2x2");
    dungeon->killedTaggedMonsters.insert("boss");
    progress = dungeon->checkCompleted();
    EXPECT_FALSE(progress.allCompleted);
    EXPECT_EQ(texts(progress), (Texts{"Kill boss", "Kill all the monsters"}));
    // The number is the mission's one-based place in the list.
    EXPECT_EQ(dungeon->actions,
              (std::vector<DungeonAction>{{"mission_achieved", 2.0}, {"mission_achieved", 3.0}}));
    // One save for each mission completed, not one for each check.
    EXPECT_EQ(saves, 2);
    // The statistics count under "mission_completed", while the action is named
    // "mission_achieved".
    EXPECT_EQ(dungeon->stats.actionCount("mission_completed"), 2);
    EXPECT_EQ(f.log.trimmed(), (Texts{"Mission Completed: Kill boss\t",
                                      "Mission Completed: Kill all the monsters\t"}));

    // Not again.
    progress = dungeon->checkCompleted();
    EXPECT_FALSE(progress.allCompleted);
    EXPECT_TRUE(progress.newlyCompleted.empty());
    EXPECT_EQ(dungeon->actions.size(), 2u);

    dungeon->layout()->openDoor(*door);
    progress = dungeon->checkCompleted();
    EXPECT_TRUE(progress.allCompleted);
    EXPECT_EQ(texts(progress), (Texts{"Open the door gate"}));
    // The door is opened last but still reports 1, its place in the list and not the order of
    // completion.
    EXPECT_EQ(dungeon->actions.back(), (DungeonAction{"mission_achieved", 1.0}));
    EXPECT_EQ(saves, 3);

    progress = dungeon->checkCompleted();
    // allCompleted stays true on later checks, so a caller that wants the moment of completion has
    // to look at newlyCompleted.
    EXPECT_TRUE(progress.allCompleted);
    EXPECT_TRUE(progress.newlyCompleted.empty());
    EXPECT_EQ(saves, 3);
}

}  // namespace
}  // namespace cragholm
