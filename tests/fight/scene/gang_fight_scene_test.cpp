// The gang fight played through its screen: target changes, deaths, an
// item that kills on the last point, and its pictures with 1, 3 and 7
// monsters.
#include "fight/scene/gang_fight_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "fight/scene/fight_fixture.hpp"
#include "support/ui/page_checks.hpp"

namespace cragholm::test {
namespace {

class GangFightSceneFixture : public FightFixture {
  protected:
    GangFightSceneFixture() { hero->body = hero->body_max = 1000; }

    // Opens a gang of `count` goblins and lets the screen build.
    void openGang(int count, bool startWithMonster = false) {
        gang.clear();
        for (int i = 0; i < count; ++i)
            gang.push_back(monster("goblin"));
        FightArgs args;
        args.dungeon = dungeon.get();
        args.hero = hero;
        args.monsters_gang = gang;
        args.startWithMonster = startWithMonster;
        args.onFightResultCallback = [this](FightResult r) { results.push_back(r); };
        gangScene = openGangFightScene(std::move(args));
        runSeconds(0.15);
    }
    std::shared_ptr<GangFightScene> gangFight() const { return gangScene.lock(); }
    std::string turnOf() const { return gangFight()->turnCreatureId(); }
    bool heroTurn() const { return gangFight() && turnOf() == hero->rezId; }
    void tapIcon(const std::shared_ptr<Monster>& m) {
        tap(gangFight()->object(m->rezId + ":gangIcon"));
    }
    // Presses the gang fight's attack button.
    void attack() { tap(gangFight()->object("btnAttack")); }
    int remainingPoints() const { return gangFight()->state().turns->remainingActionPoints; }
    long countLines(const std::string& start) const {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    std::vector<std::shared_ptr<Monster>> gang;
    std::weak_ptr<GangFightScene> gangScene;
};

class GangFightSceneTest : public ::testing::Test, public GangFightSceneFixture {};

TEST_F(GangFightSceneTest, ATargetChangeCostsPointsInTheHerosTurnAndIsIgnoredInAMonstersTurn) {
    // Turn-based: the first turn is the hero's.
    openGang(3);
    ASSERT_TRUE(heroTurn());
    ASSERT_EQ(gangFight()->activeMonster(), gang[0]);
    const int total = remainingPoints();
    const int cost = gangFight()->state().costs.change_target;
    ASSERT_GT(cost, 0);
    tapIcon(gang[2]);
    EXPECT_EQ(gangFight()->activeMonster(), gang[2]);
    EXPECT_EQ(remainingPoints(), total - cost);
    // The active monster's own icon changes nothing.
    tapIcon(gang[2]);
    EXPECT_EQ(remainingPoints(), total - cost);
    // Spending the points to the last one ends the hero's turn.
    gangFight()->state().turns->remainingActionPoints = cost;
    tapIcon(gang[1]);
    EXPECT_EQ(remainingPoints(), 0);
    EXPECT_EQ(countLines("Next Turn=" + gang[1]->rezId) +
                  countLines("Next Turn=" + gang[0]->rezId) +
                  countLines("Next Turn=" + gang[2]->rezId),
              1);
    EXPECT_FALSE(heroTurn());
    EXPECT_FALSE(turnOf().empty());

    // A monster's turn: a tap on another icon is ignored.
    gangFight()->clearScene(FightResult::exit);
    runSeconds(0.5);
    openGang(3, true);
    ASSERT_FALSE(heroTurn());
    const auto active = gangFight()->activeMonster();
    const auto other = active == gang[0] ? gang[1] : gang[0];
    const int points = remainingPoints();
    tapIcon(other);
    EXPECT_EQ(gangFight()->activeMonster(), active);
    EXPECT_EQ(remainingPoints(), points);
}

TEST_F(GangFightSceneTest, AKilledMonsterLeavesTheTurnsAndNeverActsAgain) {
    settingsSET(setting_keys::turnbased_fight, 0, true);  // turns pass by themselves
    openGang(3);
    ASSERT_TRUE(heroTurn());
    const auto victim = gang[0];
    victim->body = 1;
    script({0, 1, 3, 6, 2});  // the hero hits; the goblin's die shows no shield
    attack();
    ASSERT_TRUE(victim->dead);
    EXPECT_TRUE(log.contains("goblin Is Dead"));
    // The turn passed at once to another fighter; the others close up.
    EXPECT_FALSE(heroTurn());
    EXPECT_NE(gangFight()->activeMonster(), victim);
    EXPECT_EQ(gangFight()->remainingMonsters(), (std::vector{gang[1], gang[2]}));
    const auto& bag = gangFight()->turnBag();
    EXPECT_EQ(std::count(bag.bag().begin(), bag.bag().end(), victim->rezId), 0);
    EXPECT_EQ(std::count(bag.cycle().begin(), bag.cycle().end(), victim->rezId), 0);
    // The living two take the first two places: the third stands empty.
    const SceneParams third = gangFight()->panelLayout().icons[2];
    for (const auto& m : {gang[1], gang[2]}) {
        auto icon =
            std::dynamic_pointer_cast<TLObject>(gangFight()->object(m->rezId + ":gangIcon"));
        ASSERT_TRUE(icon && shown(icon));
        const auto [x, y] = icon->getLocation();
        EXPECT_FALSE(x > third.left && x < third.left + third.width && y > third.top &&
                     y < third.top + third.height)
            << m->rezId;
    }
    EXPECT_FALSE(shown(gangFight()->object(victim->rezId + ":gangIcon")));

    // Several cycles later the dead goblin has had no turn.
    log.lines.clear();
    runSeconds(30);
    EXPECT_GT(countLines("Next Turn=" + gang[1]->rezId), 0);
    EXPECT_EQ(countLines("Next Turn=" + victim->rezId), 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(GangFightSceneTest, AnItemThatSpendsTheLastPointAndKillsPassesTheTurnOnce) {
    auto spell = give(*hero, "Spell", "fireball", 2);
    hero->mana = hero->mana_max = 10;
    openGang(3);
    ASSERT_TRUE(heroTurn());
    auto fight = gangFight();
    const auto target = fight->activeMonster();
    fight->state().turns->remainingActionPoints = fight->state().costs.cast_spell;
    const auto& cycle = fight->turnBag().cycle();
    const auto cycleBefore = cycle.size() - std::count(cycle.begin(), cycle.end(), target->rezId);
    log.lines.clear();
    // The item has done its work: the target has no body left.
    target->body = 0;
    fight->onItemUsed(spell, nullptr);
    EXPECT_TRUE(target->dead);
    EXPECT_EQ(countLines(target->ent.classId + " Is Dead"), 1);
    EXPECT_EQ(countLines("Next Turn="), 1);
    EXPECT_EQ(fight->turnBag().cycle().size() + 1, cycleBefore);  // one draw
    EXPECT_EQ(fight->remainingMonsters().size(), 2u);
    // Spells cost no mana here.
    EXPECT_EQ(hero->mana, 10);
}

TEST_F(GangFightSceneTest, TheLastDeathClosesOnceWhateverFollowsWithinTheDelay) {
    openGang(1);
    ASSERT_TRUE(heroTurn());
    // A gang of one has no panel.
    EXPECT_FALSE(gangFight()->panelLayout().shown);
    gang[0]->body = 1;
    script({0, 1, 3, 6, 2});
    attack();
    ASSERT_TRUE(gang[0]->dead);
    // A second death and an exit within the 0.75 s change nothing.
    runSeconds(0.3);
    gangFight()->onHeroDead();
    gangFight()->clearScene(FightResult::exit);
    runSeconds(0.3);
    runSeconds(1);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
    EXPECT_FALSE(gangFight());
    EXPECT_FALSE(session().gamePaused());

    // Left alone, the last death closes with "monster.dead" 0.75 s later.
    results.clear();
    openGang(2);
    ASSERT_TRUE(heroTurn());
    for (auto& m : gang)
        m->body = 1;
    script({0, 1, 3, 6, 2});
    attack();
    ASSERT_TRUE(gangFight()->activeMonster() != nullptr);
    const auto second = gang[0]->dead ? gang[1] : gang[0];
    gangFight()->onMonsterDead(*second);
    gangFight()->onMonsterDead(*second);
    runSeconds(0.5);
    EXPECT_TRUE(results.empty());
    runSeconds(0.5);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    EXPECT_TRUE(gang[0]->dead && gang[1]->dead);
    runSeconds(1);
    EXPECT_EQ(results.size(), 1u);
}

// The screen with 1, 3 and 7 monsters in three languages: every text fits,
// and the gang panel covers neither the monster's picture nor the attack
// button. The English gang of seven is the golden.
struct PictureCase {
    std::string lang;
    int monsters;
};
class GangFightPictures : public ::testing::TestWithParam<PictureCase>,
                          public GangFightSceneFixture {};
INSTANTIATE_TEST_SUITE_P(
    GangFight, GangFightPictures,
    ::testing::Values(PictureCase{"en", 1}, PictureCase{"en", 3}, PictureCase{"en", 7},
                      PictureCase{"de", 1}, PictureCase{"de", 3}, PictureCase{"de", 7},
                      PictureCase{"ru", 1}, PictureCase{"ru", 3}, PictureCase{"ru", 7}),
    [](const auto& p) { return p.param.lang + std::to_string(p.param.monsters); });

bool overlapping(const SceneParams& a, const SceneParams& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST_P(GangFightPictures, Screen) {
    useLanguage(GetParam().lang);
    openGang(GetParam().monsters);
    ASSERT_TRUE(heroTurn());
    runSeconds(0.5);
    auto fight = gangFight();
    EXPECT_EQ(overflowingTexts(fight->objects()), std::vector<std::string>{});
    const auto& panel = fight->panelLayout();
    EXPECT_EQ(panel.shown, GetParam().monsters > 1);
    auto button = std::dynamic_pointer_cast<TLButton>(fight->object("btnAttack"));
    ASSERT_TRUE(button && button->getDefaultImage());
    const auto [bx, by] = button->getLoc();
    const double bw = button->getDefaultImage()->getOriginalWidth();
    const double bh = button->getDefaultImage()->getOriginalHeight();
    const SceneParams buttonBox{by - bh / 2, bx - bw / 2, bw, bh};
    if (panel.shown) {
        EXPECT_FALSE(overlapping(panel.bounds, fight->state().monsterRect));
        EXPECT_FALSE(overlapping(panel.bounds, buttonBox));
    }
    for (const auto& m : gang) {
        auto icon = std::dynamic_pointer_cast<TLObject>(fight->object(m->rezId + ":gangIcon"));
        EXPECT_EQ(shown(icon), GetParam().monsters > 1) << m->rezId;
        if (!shown(icon)) continue;
        // Drawn where the panel's layout says.
        const auto [x, y] = icon->getLocation();
        const SceneParams& b = panel.bounds;
        EXPECT_TRUE(x > b.left && x < b.left + b.width && y > b.top && y < b.top + b.height)
            << m->rezId << " at " << x << ", " << y;
    }
    if (panel.shown) {
        // The frame reads as a highlight round the icons, not a white box:
        // the ground between two icons stays dark.
        const SceneParams& f = panel.frame;
        auto gap = crop({f.top + 5 + 20, f.left + 5 + 62.6 + 57.6 + 0.5, 4, 16});
        ASSERT_TRUE(gap);
        double light = 0;
        for (int y = 0; y < gap->height(); ++y)
            for (int x = 0; x < gap->width(); ++x) {
                const unsigned px = gap->pixel(x, y);
                light = std::max(light, ((px >> 24 & 0xff) + (px >> 16 & 0xff) + (px >> 8 & 0xff)) /
                                            (3 * 255.0));
            }
        EXPECT_LT(light, 0.6);
    }
    saveScreen();
    if (GetParam().lang == "en" && GetParam().monsters == 7) {
        // The gang panel, the monster and the attack button.
        EXPECT_TRUE(matchesGolden({280, 0, 740, 720}, "fight/gang_of_seven.png"));
    }
}

}  // namespace
}  // namespace cragholm::test
