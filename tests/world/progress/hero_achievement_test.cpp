/*
 * Checks hero achievements from the JSON record to the verdict on a hero: how a record is read and
 * gets its id, when the hero's totals and finished quests complete it, whether a hero can do it at
 * all, and what the store is told. Each test builds a ProgressFixture first and takes its heroes,
 * captured log and store from it. Records go through HeroAchievement::fromJSON, which gives null
 * for an unknown action, so a misspelt action in a test shows up as a null pointer. Tuning values
 * and mods are set through static functions, so a test that depends on them sets them itself
 * before it asks for a verdict.
 */
#include "world/progress/hero_achievement.hpp"

#include <gtest/gtest.h>

#include "core/text_bounds.hpp"
#include "support/world/progress_fixture.hpp"

namespace cragholm {
namespace {

using test::ProgressFixture;
using Check = HeroAchievement::Check;
// The first flag tells whether the achievement is complete, the second whether it still had to be
// tested. A fresh completion gives true and true, one the hero already holds true and false, so a
// caller can tell the two apart.
const Check kCompleted{true, true};
const Check kNotCompleted{false, true};
const Check kAlreadyHeld{true, false};

// Text that is not JSON throws in the parser, so a null result means that a well-formed record was
// refused.
std::shared_ptr<HeroAchievement> achievement(const std::string& json) {
    return HeroAchievement::fromJSON(Json::parse(json));
}

TEST(HeroAchievement, HugeTextsAreBounded) {
    ProgressFixture f;
    // 1u << 20 is 1048576 characters, far beyond the limit of 2000 that the log line names.
    const std::string huge(1u << 20, 'x');
    auto a = HeroAchievement::fromJSON(Json{{"action", "chatty"},
                                            {"name", {{"en", huge}, {"fr", "Bavard"}}},
                                            {"description", {{"en", huge}}}});
    ASSERT_TRUE(a);
    // size() counts bytes, which equals the number of characters here because the text is plain
    // ASCII.
    EXPECT_EQ(a->name["en"].get_ref<const std::string&>().size(), kDataTextMaxCharacters);
    // The limit applies to each language by itself: a short text beside a cut one comes through
    // whole.
    EXPECT_EQ(a->name["fr"], "Bavard");
    EXPECT_EQ(a->description["en"].get_ref<const std::string&>().size(), kDataTextMaxCharacters);
    EXPECT_TRUE(
        f.log.contains("Texts> Cut a text of more than 2000 characters\t"
                       "achievement description"));
}

TEST(HeroAchievement, ReadsItsRecordAndNamesItselfByKindQuantityAndParam) {
    ProgressFixture f;
    struct Case {
        std::string json, id;
    };
    // The id is the action, then "#" and the quantity, then "@" and the param, each part left out
    // when the record lacks it. A quantity of 100.0 is written as 100, so both spellings give one
    // id. Heroes hold finished achievements by this id, so another format would no longer match
    // what they hold.
    for (const Case& c : std::vector<Case>{
             {R"({"action": "quests_hero", "quantity": 3, "param": "unique"})",
              "quests_hero#3@unique"},
             {R"({"action": "monsters_killer", "quantity": 100})", "monsters_killer#100"},
             {R"({"action": "monsters_killer", "quantity": 100.0})", "monsters_killer#100"},
             {R"({"action": "campaign_hero", "param": "moor"})", "campaign_hero@moor"},
             {R"({"action": "monster_killer", "quantity": 5, "param": "common/orc"})",
              "monster_killer#5@common/orc"},
             {R"({"action": "chatty"})", "chatty"},
         }) {
        auto a = achievement(c.json);
        ASSERT_TRUE(a) << c.json;
        EXPECT_EQ(a->id, c.id);
    }

    auto full = achievement(R"({"action": "gold_collector", "quantity": 500,
        "name": {"en": "Rich"}, "description": {"en": "Find gold"}, "upgrade_points": 4,
        "steam_id": "ACH_RICH", "invisible": 1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->action, HeroAchievement::Action::gold_collector);
    EXPECT_EQ(full->quantity, 500);
    EXPECT_FALSE(full->param);
    EXPECT_EQ(full->name, (Json{{"en", "Rich"}}));
    EXPECT_EQ(full->description, (Json{{"en", "Find gold"}}));
    EXPECT_EQ(full->upgrade_points, 4);
    EXPECT_EQ(full->steam_id, "ACH_RICH");
    EXPECT_TRUE(full->invisible);
    // Of the forms tried here only the number 1 hides an achievement: true, 2 and the text "1"
    // leave it visible. An empty steam_id reads as none.
    for (const char* shown :
         {R"({"action": "chatty", "invisible": true, "steam_id": ""})",
          R"({"action": "chatty", "invisible": 2})", R"({"action": "chatty", "invisible": "1"})"}) {
        auto a = achievement(shown);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->invisible) << shown;
        EXPECT_FALSE(a->steam_id) << shown;
    }

    // A null record is refused without a word, while an action that is unknown, missing or not
    // text is logged. The silence is checked before the loop below fills the log with that
    // message.
    EXPECT_FALSE(HeroAchievement::fromJSON(Json()));
    EXPECT_FALSE(f.log.contains("invalid Action"));
    for (const char* bad : {R"({"action": "dragon_slayer", "quantity": 1})", R"({"quantity": 1})",
                            R"({"action": 3})"}) {
        // Without clearing, the message of the first bad record would satisfy the check for the
        // later ones too.
        f.log.lines.clear();
        EXPECT_FALSE(achievement(bad)) << bad;
        EXPECT_TRUE(f.log.contains("Cannot Load HeroAchievement class - invalid Action:")) << bad;
    }
}

TEST(HeroAchievement, TheTuningValuesKeepTheValidAchievementsInOrder) {
    ProgressFixture f;
    // The reader has to be in place before the tuning values arrive, since the achievements are
    // read with them.
    registerAchievementReader();
    ProgressFixture::setTuning(Json::parse(R"({"achievements": [
        {"action": "chatty", "quantity": 1},
        {"action": "nonsense", "quantity": 1},
        {"action": "doors_opener", "quantity": 5, "invisible": 1}]})"));
    // The list below is still filled after the reader is gone, so it does not depend on a reader
    // at the time it is asked for.
    MiscValues::setAchievementReader({});
    const auto all = heroAchievements();
    // Of three records the one with the unknown action is dropped, and doors_opener moves up to
    // index 1.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, "chatty#1");
    EXPECT_EQ(all[1]->id, "doors_opener#5");
    // An invisible achievement is checked like any other.
    auto hero = f.newHero("knight");
    hero->stats.addAction(HeroAction::open_door, 5);
    EXPECT_EQ(all[1]->checkCompleted(*hero), kCompleted);
}

// The kinds' tests over the hero's statistics totals.
TEST(HeroAchievement, KindsTestTheHerosTotals) {
    ProgressFixture f;
    using Fill = std::function<void(Hero&)>;
    // The inner lambda copies the two counts. It runs long after this call has returned, when
    // references to the parameters would dangle.
    const auto kills = [](double orcs, double goblins) -> Fill {
        return [=](Hero& h) {
            h.stats.totals().addQuantity(orcs, "Monster", "common", "orc");
            h.stats.totals().addQuantity(goblins, "Monster", "moor", "goblin");
        };
    };
    struct Case {
        std::string json;
        Fill fill;
        bool completed;
    };
    // Reaching the quantity is enough: 4 orcs and 6 goblins make 10 of 10, while 4 and 5 stop at
    // 9. A kind with a param counts that one class only, so 9 orcs stay short however many goblins
    // fell. A counter added with an empty package is found under "common", as the potion case
    // shows.
    const std::vector<Case> cases = {
        {R"({"action": "monsters_killer", "quantity": 10})", kills(4, 6), true},
        {R"({"action": "monsters_killer", "quantity": 10})", kills(4, 5), false},
        {R"({"action": "monsters_killer", "quantity": 10})", [](Hero&) {}, false},
        {R"({"action": "monster_killer", "quantity": 10, "param": "common/orc"})", kills(10, 0),
         true},
        {R"({"action": "monster_killer", "quantity": 10, "param": "common/orc"})", kills(9, 20),
         false},
        // Counters are matched on "<package>/<class id>": no package, no match.
        {R"({"action": "monster_killer", "quantity": 10, "param": "orc"})", kills(50, 0), false},
        {R"({"action": "potion_drinker", "quantity": 2, "param": "common/heal"})",
         [](Hero& h) { h.stats.totals().addQuantity(2, "Potion", "", "heal"); }, true},
        {R"({"action": "weapons_master", "quantity": 3})",
         [](Hero& h) {
             // The sum runs over all weapons and packages: 1 sword and 2 axes reach 3.
             h.stats.totals().addQuantity(1, "Weapon", "common", "sword");
             h.stats.totals().addQuantity(2, "Weapon", "moor", "axe");
         },
         true},
        {R"({"action": "traps_disarmer", "quantity": 1})",
         [](Hero& h) { h.stats.totals().addQuantity(1, "Furniture", "common", "chest"); }, false},
        {R"({"action": "gold_collector", "quantity": 100})",
         [](Hero& h) { h.stats.totals().addGold(100); }, true},
        {R"({"action": "gold_collector", "quantity": 100})",
         [](Hero& h) { h.stats.totals().addGold(99); }, false},
        {R"({"action": "doors_opener", "quantity": 3})",
         [](Hero& h) { h.stats.addAction(HeroAction::open_door, 3); }, true},
        {R"({"action": "resurrector", "quantity": 1})",
         [](Hero& h) { h.stats.addAction(HeroAction::open_door, 3); }, false},
        {R"({"action": "keys_collector", "quantity": 2})",
         [](Hero& h) { h.stats.addAction(HeroAction::find_key); }, false},
        // A kind that compares with a quantity but has none is never completed.
        {R"({"action": "monsters_killer"})", kills(100, 100), false},
        {R"({"action": "chatty"})", [](Hero& h) { h.stats.addAction(HeroAction::talk_npc, 9); },
         false},
        // Only the totals count, not the package and quest records.
        {R"({"action": "monsters_killer", "quantity": 1})",
         [](Hero& h) {
             // These 5 rats go straight into the package's record and bypass the totals. The next
             // case adds a single rat through the statistics object itself, which carries it into
             // the totals.
             h.stats.getDungeonPackageStats("moor").addQuantity("cellar", 5, "Monster", "moor",
                                                                "rat");
         },
         false},
        {R"({"action": "monsters_killer", "quantity": 1})",
         [](Hero& h) { h.stats.addQuantity("moor", "cellar", 1, "Monster", "moor", "rat"); }, true},
        {R"({"action": "quests_hero", "quantity": 3, "param": "unique"})",
         [](Hero& h) {
             // With "unique" a quest counts once however often it was done, so three runs of the
             // cellar are 1 of 3.
             h.dungeons_completed = {{"moor/cellar", 3}};
         },
         false},
        {R"({"action": "quests_hero", "quantity": 3, "param": "unique"})",
         [](Hero& h) {
             // Three different quests, each done once, make the 3.
             h.dungeons_completed = {{"moor/cellar", 1}, {"moor/tower", 1}, {"x/y", 1}};
         },
         true},
        {R"({"action": "quests_hero", "quantity": 3})",
         [](Hero& h) {
             // Without the param the runs are added up, and three runs of one quest are enough.
             h.dungeons_completed = {{"moor/cellar", 3}};
         },
         true},
        {R"({"action": "quests_hero", "quantity": 3})",
         [](Hero& h) {
             h.dungeons_completed = {{"moor/cellar", 2}};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new hero for each case keeps the totals of one from adding to the next.
        auto hero = f.newHero("knight");
        c.fill(*hero);
        auto a = achievement(c.json);
        ASSERT_TRUE(a);
        // The second flag is true in both outcomes, because a new hero holds no achievement yet.
        EXPECT_EQ(a->checkCompleted(*hero), c.completed ? kCompleted : kNotCompleted);
    }
}

TEST(HeroAchievement, AnAchievementTheHeroHoldsIsNotTestedAgain) {
    ProgressFixture f;
    auto hero = f.newHero("knight");
    auto a = achievement(R"({"action": "monsters_killer", "quantity": 1000})");
    EXPECT_EQ(a->checkCompleted(*hero), kNotCompleted);
    // The set holds ids, so this text must equal the id built from the record. The hero still has
    // no kills: the verdict comes from the set alone.
    hero->achievements_completed.insert("monsters_killer#1000");
    EXPECT_EQ(a->checkCompleted(*hero), kAlreadyHeld);
}

TEST(HeroAchievement, CampaignsCountWhenEveryQuestOfThemIsCompleted) {
    ProgressFixture f;
    f.loadMods();  // "moor" gains the quest "bog"; "newland" comes from a mod
    ProgressFixture::setTuning(Json::parse(R"({"packages": ["nologo", "noquests", "moor"]})"));
    auto hero = f.newHero("knight");
    // Two runs of the tower still make one finished quest of "moor"; what counts is that none is
    // left out.
    hero->dungeons_completed = {{"moor/cellar", 1}, {"moor/tower", 2}, {"nologo/hut", 1}};

    auto moor = achievement(R"({"action": "campaign_hero", "param": "moor"})");
    auto two = achievement(R"({"action": "campaign_hero", "quantity": 2, "param": "unique"})");
    auto one = achievement(R"({"action": "campaign_hero", "quantity": 1, "param": "unique"})");
    EXPECT_EQ(moor->checkCompleted(*hero), kNotCompleted);  // the mod's quest is missing
    EXPECT_EQ(two->checkCompleted(*hero), kNotCompleted);
    // "nologo" is the one finished campaign so far, which is 1 of the 2 that the other achievement
    // asks for.
    EXPECT_EQ(one->checkCompleted(*hero), kCompleted);

    // "moor" is now whole as well, and together with "nologo" it makes 2.
    hero->dungeons_completed["moor/bog"] = 1;
    EXPECT_EQ(moor->checkCompleted(*hero), kCompleted);
    EXPECT_EQ(two->checkCompleted(*hero), kCompleted);

    // Only packages of the list count: the mod's own one is listed too.
    hero->dungeons_completed = {{"newland/shore", 1}, {"newland/cliff", 1}, {"nologo/hut", 1}};
    EXPECT_EQ(two->checkCompleted(*hero), kCompleted);
    ProgressFixture::setTuning(Json::parse(R"({"packages": ["nologo"]})"));
    GameEntityMgr::reset();  // no mods: "newland" is no longer listed nor found
    // The hero's record still has both "newland" quests, but only "nologo" is left to count: 1 of
    // 2.
    EXPECT_EQ(two->checkCompleted(*hero), kNotCompleted);

    // A campaign that does not load is never completed.
    EXPECT_FALSE(HeroAchievement::checkCampaignCompleted(*hero, "noquests"));
    EXPECT_FALSE(HeroAchievement::checkCampaignCompleted(*hero, "missing"));
    // The same hero passes here, so the refusals above come from the campaigns and not from the
    // hero.
    EXPECT_TRUE(HeroAchievement::checkCampaignCompleted(*hero, "nologo"));
}

TEST(HeroAchievement, SingleItemKindsAreDoableOnlyWithAnItemTheHeroMayUse) {
    ProgressFixture f;
    auto knight = f.newHero("knight");
    auto priest = f.newHero("priest");
    struct Case {
        std::string json;
        bool knightCan, priestCan;
    };
    // The mace is for the priest only, the sword for both and the lance for neither. An item id
    // without a package is accepted here, unlike in the kill counters. The item is looked up in
    // the class of the kind, so a sword is no armor, and spell_caster without a param names no
    // item and is doable by nobody.
    for (const Case& c : std::vector<Case>{
             {R"({"action": "weapon_master", "quantity": 5, "param": "common/holy_mace"})", false,
              true},
             {R"({"action": "weapon_master", "quantity": 5, "param": "holy_mace"})", false, true},
             {R"({"action": "weapon_master", "quantity": 5, "param": "common/sword"})", true, true},
             {R"({"action": "weapon_master", "quantity": 5, "param": "common/lance"})", false,
              false},
             {R"({"action": "armor_master", "quantity": 5, "param": "common/sword"})", false,
              false},
             {R"({"action": "spell_caster", "quantity": 5})", false, false},
             {R"({"action": "resurrector", "quantity": 1})", false, true},
             // Kinds about other classes are always doable.
             {R"({"action": "monster_killer", "quantity": 5, "param": "common/dragon"})", true,
              true},
             {R"({"action": "chatty", "quantity": 5})", true, true},
         }) {
        SCOPED_TRACE(c.json);
        auto a = achievement(c.json);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->checkDoable(*knight), c.knightCan);
        EXPECT_EQ(a->checkDoable(*priest), c.priestCan);
    }
}

TEST(HeroAchievement, TheStoreAnswersOnlyWhenThereIsOne) {
    ProgressFixture f;
    auto withId = achievement(R"({"action": "chatty", "quantity": 1, "steam_id": "ACH_TALK"})");
    auto without = achievement(R"({"action": "chatty", "quantity": 1})");
    // No store on this machine.
    EXPECT_EQ(withId->storeAnswer(), host::StoreAnswer::unknown);
    EXPECT_FALSE(withId->reportToStore());
    {
        // Declared before the port on purpose: locals end in reverse order, so the port lets go of
        // these services while they still exist.
        host::NoStoreServices none;
        host::ScopedPort<host::StoreServices> port(none);
        EXPECT_EQ(withId->storeAnswer(), host::StoreAnswer::unknown);
        EXPECT_FALSE(withId->reportToStore());
    }
    f.store.present = true;
    // The order matters from here on: the store says no until the report is made, and yes after
    // it.
    EXPECT_EQ(withId->storeAnswer(), host::StoreAnswer::no);
    EXPECT_TRUE(withId->reportToStore());
    EXPECT_EQ(withId->storeAnswer(), host::StoreAnswer::yes);
    // Without a store id there is nothing to ask about, so the answer stays unknown even though a
    // store is present.
    EXPECT_EQ(without->storeAnswer(), host::StoreAnswer::unknown);
    EXPECT_FALSE(without->reportToStore());
    // Exactly one entry: the reports tried while no store was there were not queued up for later.
    EXPECT_EQ(f.store.reportedAchievements, std::vector<std::string>{"ACH_TALK"});
}

}  // namespace
}  // namespace cragholm
