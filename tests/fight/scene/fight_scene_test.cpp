// The fight scene played as a player plays it: stand-alone over a host
// scene standing for the dungeon, and combined in the host's right-hand
// column with the host's panels borrowed.
#include <gtest/gtest.h>

#include "entities/registry/misc_values.hpp"
#include "fight/rules/attack_exchange.hpp"
#include "fight/scene/fight_fixture.hpp"
#include "support/recording_analytics.hpp"

namespace cragholm::test {
namespace {

class FightSceneTest : public ::testing::Test, public FightFixture {};

// Both modes, for the tests that play the same in each.
class FightModesTest : public ::testing::TestWithParam<bool>, public FightFixture {
  protected:
    bool combined() const { return GetParam(); }
    HeroFight openInMode(bool startWithMonster = false) {
        Open how;
        how.combined = combined();
        how.startWithMonster = startWithMonster;
        return open(how);
    }
    // Copies of the hero and the goblin after `rounds` of an attack each
    // through the rules alone, with those draws, until one side is dead.
    std::pair<std::shared_ptr<Hero>, std::shared_ptr<Monster>> byTheRules(
        int rounds, std::initializer_list<std::int64_t> heroDraws,
        std::initializer_list<std::int64_t> goblinDraws) {
        auto refHero = std::static_pointer_cast<Hero>(hero->rezHero());
        auto refGoblin = monster("goblin");
        ScriptedRandomSource reference;
        host::ScopedPort<host::RandomSource> port{reference};
        for (int round = 0; round < rounds; ++round) {
            reference.integers.insert(reference.integers.end(), heroDraws);
            const auto points = refHero->getAttackDefensePoints(nullptr, nullptr);
            fight::heroAttacks(*refHero, *refGoblin, points);
            if (refGoblin->body <= 0) break;
            reference.integers.insert(reference.integers.end(), goblinDraws);
            fight::monsterAttacks(*refHero, *refGoblin, points);
            if (refHero->body <= 0) break;
        }
        return {refHero, refGoblin};
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, FightModesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Combined" : "StandAlone"; });

// Each hero attack: the hit test, two white dice, the goblin's black
// defense die; each goblin attack: three black dice, two white defense dice.
// A white die shows a skull on 1, 3 and 6 and a shield on 4; a black die a
// skull on 1, 3 and 4 and a shield on 2 and 5.
constexpr std::initializer_list<std::int64_t> kHeroHitsForTwo = {0, 1, 3, 6};
constexpr std::initializer_list<std::int64_t> kGoblinMisses = {6, 6, 6, 4, 4};
constexpr std::initializer_list<std::int64_t> kHeroMisses = {0, 2, 2, 2};
constexpr std::initializer_list<std::int64_t> kGoblinHitsForThree = {1, 3, 4, 2, 2};

TEST_P(FightModesTest, AFightWonByScriptedAttacksLeavesTheHeroAsTheRulesDo) {
    // Three rounds: the hero takes 2 of the goblin's 6 each time; the
    // goblin's 1 is parried by 2 shields.
    for (int round = 0; round < 3; ++round) {
        script(kHeroHitsForTwo);
        if (round < 2) script(kGoblinMisses);
    }
    // The same draws through the rules alone, on copies.
    const auto [refHero, refGoblin] = byTheRules(3, kHeroHitsForTwo, kGoblinMisses);
    ASSERT_EQ(refGoblin->body, 0);

    openInMode();
    EXPECT_EQ(attackUntilTheEnd(), 3);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    EXPECT_EQ(goblin->body, refGoblin->body);
    EXPECT_EQ(hero->body, refHero->body);
    EXPECT_EQ(hero->stamina, refHero->stamina);
    EXPECT_TRUE(log.contains("goblin Is Dead"));
    // The bare hands were counted once an attack.
    EXPECT_EQ(dungeon->stats.count("Weapon", "common", "noweapon"), 3);
    // Turns: hero, monster, hero, monster, hero (the last attack kills).
    EXPECT_EQ(turns, (std::vector<int>{1, -1, 1, -1, 1}));
    runSeconds(1);
    EXPECT_FALSE(scene());
    EXPECT_EQ(results.size(), 1u);
}

TEST_P(FightModesTest, AFightLostByScriptedAttacksLeavesTheHeroAsTheRulesDo) {
    hero->body = 6;
    for (int round = 0; round < 2; ++round) {
        script(kHeroMisses);
        script(kGoblinHitsForThree);
    }
    const auto [refHero, refGoblin] = byTheRules(2, kHeroMisses, kGoblinHitsForThree);
    ASSERT_EQ(refHero->body, 0);

    openInMode();
    attackUntilTheEnd();
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::heroDead});
    EXPECT_EQ(hero->body, 0);
    EXPECT_EQ(goblin->body, refGoblin->body);
    EXPECT_EQ(goblin->body, 6);
    EXPECT_TRUE(log.contains("warrior is dead"));
    EXPECT_TRUE(log.contains("warrior lost 3 body, 0 left"));
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(FightSceneTest, ARecordWithoutItsQuestHeroOrMonsterOpensNoFight) {
    const struct {
        const char* what;
        std::function<void(FightArgs&)> spoil;
    } cases[] = {
        {"no quest", [](FightArgs& a) { a.dungeon = nullptr; }},
        {"no hero", [](FightArgs& a) { a.hero.reset(); }},
        {"no monster", [](FightArgs& a) { a.monster.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        FightArgs args;
        args.dungeon = dungeon.get();
        args.hero = hero;
        args.monster = goblin;
        args.onFightResultCallback = [this](FightResult r) { results.push_back(r); };
        c.spoil(args);
        const HeroFight refused = loadFightScene(std::move(args));
        runSeconds(0.5);
        EXPECT_FALSE(refused.scene.lock());
        EXPECT_FALSE(ScenesManager::registry().scenes.count("Fight"));
        EXPECT_TRUE(log.contains(
            "[WARN] Fight> A fight needs a quest, a hero and a monster: none is opened"));
        EXPECT_TRUE(results.empty());
    }
}

TEST_P(FightModesTest, TheResultIsReportedOnceWhateverEndsTheFight) {
    script(kHeroHitsForTwo);
    goblin->body = 2;
    auto f = openInMode();
    runUntil([&] { return canAttack(); });
    attack();
    // Dead, the result on its way: a second end in the meantime wins, the
    // first one's hand-off then does nothing.
    ASSERT_TRUE(results.empty());
    auto s = scene();
    ASSERT_TRUE(s);
    s->clearScene(FightResult::exit);
    s->clearScene(FightResult::monsterDead);
    s.reset();
    runSeconds(2);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
    EXPECT_FALSE(scene());
    // Nothing of it stays registered.
    if (combined()) {
        EXPECT_FALSE(ScenesManager::registry().scenes.at(host->id()).layers.count(f.layer));
        const auto& table = ScenesManager::registry().scenes.at(host->id()).renderTable;
        EXPECT_EQ(std::count(table.begin(), table.end(), f.layer), 0);
    } else {
        EXPECT_FALSE(ScenesManager::registry().scenes.count("Fight"));
        EXPECT_EQ(topScene(), host->id());
    }
}

TEST_P(FightModesTest, TheCallerHearsTheResultOnceTheFightsObjectsAreReleased) {
    std::optional<bool> objectsAtResult;
    alsoOnResult = [&](FightResult) {
        auto s = scene();
        objectsAtResult = s && (s->state().UI.has_value() || s->object("btnAttack"));
    };
    openInMode();
    runUntil([&] { return canAttack(); });
    scene()->clearScene(FightResult::exit);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
    ASSERT_TRUE(objectsAtResult.has_value());
    EXPECT_FALSE(*objectsAtResult);
}

TEST_P(FightModesTest, AFightClosedMidAnimationRunsNothingAfter) {
    script(kHeroHitsForTwo);
    openInMode();
    runUntil([&] { return canAttack(); });
    attack();  // the result fades, the goblin flashes red
    ASSERT_TRUE(part<TLText>("heroResult")->isVisible());
    auto weak = fight.scene;
    weak.lock()->clearScene(FightResult::exit);
    const auto bodyBefore = hero->body;
    runSeconds(5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
    // No monster turn followed.
    EXPECT_EQ(hero->body, bodyBefore);
}

TEST_P(FightModesTest, TheStartWaitsForTheLoadedCallback) {
    Open how;
    how.combined = combined();
    how.waitForStart = true;
    open(how);
    ASSERT_TRUE(start);
    runSeconds(2);
    EXPECT_TRUE(turns.empty());
    EXPECT_FALSE(canAttack());
    if (!combined()) {
        EXPECT_NE(topScene(), "Fight");
    }
    start();
    runSeconds(0.3);
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_TRUE(canAttack());
    if (!combined()) {
        EXPECT_EQ(topScene(), "Fight");
    }
}

TEST_F(FightSceneTest, CombinedLayersAreNamedByACounterAndKeysStayWithTheHost) {
    Open how;
    how.combined = true;
    auto first = open(how);
    EXPECT_EQ(first.layer, host->id() + "fight#" + first.layer.substr(host->id().size() + 6));
    EXPECT_NE(first.layer.find("fight#"), std::string::npos);
    scene()->clearScene(FightResult::exit);
    runFrames(2);
    auto second = open(how);
    EXPECT_NE(second.layer, first.layer);
    // The host keeps its keys: space does not attack.
    int hostKeys = 0;
    host->keys = [&](int) {
        ++hostKeys;
        return KeyAnswer::nothing;
    };
    runUntil([&] { return canAttack(); });
    const int before = hero->stamina;
    key(SDLK_SPACE);
    EXPECT_EQ(hostKeys, 1);
    EXPECT_TRUE(canAttack());
    EXPECT_EQ(hero->stamina, before);
}

TEST_F(FightSceneTest, StandAloneKeysAttackOpenTheMenuAndPickTabs) {
    ActiveAnalytics analytics;
    std::vector<std::string> eventsAtResult;
    alsoOnResult = [&](FightResult) {
        for (const auto& [name, params] : analytics.clients.events)
            eventsAtResult.push_back(name);
    };
    script(kHeroHitsForTwo);
    int quicksaves = 0;
    dungeon->quicksaveWriter = [&](Dungeon&) { ++quicksaves; };
    open();
    runUntil([&] { return canAttack(); });
    key(SDLK_SPACE);
    EXPECT_EQ(goblin->body, 4);
    auto panel = scene()->state().heroInventory;
    ASSERT_TRUE(panel);
    key(SDLK_3);
    EXPECT_EQ(panel->selectedTabId, std::optional<std::string>("weapons"));
    key(SDLK_5);
    EXPECT_EQ(panel->selectedTabId, std::optional<std::string>("armors"));
    // M opens the quest's menu over a paused fight (after a quick-save).
    const int savesBefore = quicksaves;
    key(SDLK_m);
    EXPECT_EQ(menusOpened, 1);
    EXPECT_EQ(quicksaves, savesBefore + 1);
    EXPECT_FALSE(menuDisabledSave);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(ScenesManager::registry().scenes.at("Fight").renderTable,
              (std::vector<std::string>{"Fight", "Fightpaused"}));
    // Closed without a choice: the fight goes on.
    menuAnswer(std::nullopt);
    EXPECT_FALSE(session().gamePaused());
    EXPECT_EQ(ScenesManager::registry().scenes.at("Fight").renderTable,
              std::vector<std::string>{"Fight"});
    // Back opens it too; "exit" ends the fight.
    drive.key(SDLK_ESCAPE);
    EXPECT_EQ(menusOpened, 2);
    EXPECT_EQ(quicksaves, savesBefore + 2);
    menuAnswer(std::string("exit"));
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
    EXPECT_FALSE(session().gamePaused());
    // The fight's result was reported before the caller heard of it.
    ASSERT_FALSE(eventsAtResult.empty());
    EXPECT_EQ(eventsAtResult.back(), "fight.result");
}

TEST_F(FightSceneTest, PausedFightsFreezeTheTurnsAndBlockTheZones) {
    auto f = open();
    f.pauseGame(true);
    EXPECT_TRUE(session().gamePaused());
    const int body = hero->body;
    runSeconds(5);
    EXPECT_EQ(hero->body, body);
    EXPECT_TRUE(turns.empty());
    f.pauseGame(false);
    EXPECT_FALSE(session().gamePaused());
    runUntil([&] { return !turns.empty(); });
    EXPECT_TRUE(scene()->state().disableTouchEvent == false);
}

TEST_F(FightSceneTest, AGangRaisesTheMonsterAndIsShownInARow) {
    Open how;
    how.gang = {monster("goblin"), monster("goblin")};
    open(how);
    // 10 % a gang monster: ceil(3 x 1.2) and ceil(1 x 1.2).
    EXPECT_EQ(goblin->attack, 4);
    EXPECT_EQ(goblin->defense, 2);
    EXPECT_TRUE(part("gang1"));
    EXPECT_TRUE(part("gang2"));
    EXPECT_EQ(part<TLText>("gangText")->getText(), "Gang bonus: +20%");
}

TEST_F(FightSceneTest, AFractionalGangBonusCountsInFullBeforeTheRoundingUp) {
    ASSERT_TRUE(config().MiscValues);
    const auto shipped = config().MiscValues;
    struct Case {
        double perMonster;
        std::size_t gang;
        int attack, defense;            // before the fight
        int attackAfter, defenseAfter;  // ceil(value x (1 + bonus x gang / 100))
        const char* shown;
    };
    const Case cases[] = {
        {0.5, 1, 20, 10, 21, 11, "Gang bonus: +1%"},     // 20.1 and 10.05
        {2.5, 2, 10, 4, 11, 5, "Gang bonus: +5%"},       // 10.5 and 4.2
        {0.25, 3, 100, 40, 101, 41, "Gang bonus: +1%"},  // 100.75 and 40.3
        {0.2, 1, 999, 1, 1001, 2, "Gang bonus: +0%"},    // 1000.998 and 1.002
        {10, 2, 5, 3, 6, 4, "Gang bonus: +20%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perMonster << " x " << c.gang);
        auto misc = std::make_shared<MiscValues>(*shipped);
        misc->values["monsters_gang_bonus"] = c.perMonster;
        config().MiscValues = misc;
        goblin = monster("goblin");
        goblin->attack = c.attack;
        goblin->defense = c.defense;
        Open how;
        for (std::size_t i = 0; i < c.gang; ++i)
            how.gang.push_back(monster("goblin"));
        open(how);
        EXPECT_EQ(goblin->attack, c.attackAfter);
        EXPECT_EQ(goblin->defense, c.defenseAfter);
        EXPECT_EQ(part<TLText>("gangText")->getText(), c.shown);
        scene()->clearScene(FightResult::exit);
        runFrames(2);
    }
}

TEST_F(FightSceneTest, AWornOutOrTooHeavyWeaponIsPutDownAtTheStart) {
    auto weapon = give(*hero, "Weapon", "battle_axe");
    hero->selectedWeapon = weapon;
    weaponFieldsOf(weapon.get())->num_attack = 0;
    open();
    EXPECT_FALSE(hero->selectedWeapon);
    scene()->clearScene(FightResult::exit);
    runFrames(2);
    weaponFieldsOf(weapon.get())->num_attack = 5;
    hero->selectedWeapon = weapon;
    hero->stamina = 0;
    open();
    EXPECT_FALSE(hero->selectedWeapon);
}

}  // namespace
}  // namespace cragholm::test
