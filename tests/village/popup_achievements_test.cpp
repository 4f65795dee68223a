// The popup of new achievements over the village: an achievement a quest
// completed is shown once with its points; pages of three; closing.
#include "village/achievements/popup_achievements.hpp"

#include <gtest/gtest.h>

#include "support/village/village_fixture.hpp"
#include "world/progress/achievement_rewards.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_achievement.hpp"

namespace cragholm {
namespace {

// Runs the popup over the village scene: open() shows a list of achievements for the shared hero,
// and the tests read rows and buttons by name, then tap or press keys. The callback handed over by
// open() counts closings in closed, so a popup that answered twice would show up there. Trophies
// depend on what is recorded in the hero, so a test that wants them records achievements before
// opening. The wrapping of page numbers is also checked on its own, as a plain function without a
// scene.
class PopupAchievementsTest : public ::testing::Test, public test::VillageFixture {
  protected:
    void open(std::vector<std::shared_ptr<HeroAchievement>> list) {
        showPopupAchievements(hero, std::move(list), [this] { ++closed; });
    }
    // The rows shown, by their position in the list (from 1).
    std::vector<int> rowsShown(int count) {
        std::vector<int> shown;
        // A row on another page still exists and is only invisible, so its flag can be read. Each
        // name up to count is looked up and dereferenced, so count must not exceed the length of
        // the opened list.
        for (int i = 1; i <= count; ++i)
            if (named<TLObject>("row" + std::to_string(i) + "_badge")->visible) shown.push_back(i);
        return shown;
    }
    static std::vector<std::shared_ptr<HeroAchievement>> first(std::size_t n) {
        auto all = heroAchievements();
        // The min keeps resize from padding the list with null pointers when fewer than n
        // achievements exist.
        all.resize(std::min(n, all.size()));
        return all;
    }

    std::shared_ptr<Hero> hero = newHero("warrior");
    int closed = 0;
};

TEST_F(PopupAchievementsTest, AnAchievementCompletedByAQuestShowsItsPopupOnceAndAddsItsPoints) {
    // A quest in which the hero killed ten goblins.
    EntitiesStats run;
    // Ten kills reach two goals at once, ten monsters of any kind and ten goblins, hence the two
    // ids expected below.
    run.addQuantity(10, "Monster", "common", "goblin");
    hero->stats.absorbDungeonStats("barrowmoor", "goblin_warren", run);
    // Starting from 2 instead of 0 shows that the points are added to the hero's own and do not
    // replace them.
    hero->upgrade_points = 2;

    const auto fresh = recordNewAchievements(*hero);
    std::vector<std::string> ids;
    double points = 0;
    for (const auto& a : fresh) {
        ids.push_back(a->id);
        points += a->upgrade_points;
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"monsters_killer#10", "monster_killer#10@common/goblin"}));
    EXPECT_EQ(hero->upgrade_points, 2 + static_cast<long long>(points));
    open(fresh);
    EXPECT_EQ(topScene(), "PopupAchievements");
    EXPECT_EQ(textOf("row1_name"), "Monster Slayer");
    EXPECT_EQ(textOf("row1_description"), "Kill 10 monsters.");
    EXPECT_EQ(textOf("row1_points"), UIUtils::wholeNumberText(fresh[0]->upgrade_points));
    // Both rows carry a trophy because recordNewAchievements() has already entered them in the
    // hero.
    EXPECT_TRUE(findNamed("row1_trophy"));
    EXPECT_TRUE(findNamed("row2_trophy"));
    EXPECT_FALSE(findNamed("btnPrevious"));
    EXPECT_FALSE(findNamed("btnNext"));
    saveScreen();
    const SceneParams box = UIUtils::centredBox(600, 512);
    EXPECT_TRUE(matchesGolden({box.top, box.left, 600, 300}, "village/achievements_popup.png"));
    tapNamed("btnClose");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(topScene(), kVillage);

    // The next check finds nothing new: no popup, no points.
    EXPECT_TRUE(recordNewAchievements(*hero).empty());
    EXPECT_EQ(hero->upgrade_points, 2 + static_cast<long long>(points));
}

TEST_F(PopupAchievementsTest, FourAchievementsMakeTwoPagesThatWrap) {
    open(first(4));
    EXPECT_TRUE(findNamed("btnPrevious"));
    EXPECT_TRUE(findNamed("btnNext"));
    EXPECT_EQ(rowsShown(4), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(findNamed("row1_trophy"));  // not recorded in this hero
    // Rows 90 apart, the fourth at the top of its page.
    EXPECT_EQ(boxOf(findNamed("row2_name")).top - boxOf(findNamed("row1_name")).top, 90);
    // Row 4 is still hidden here but already has its place: it is first on its page, so it shares
    // the top of row 1 instead of lying 270 below it.
    EXPECT_EQ(boxOf(findNamed("row4_name")).top, boxOf(findNamed("row1_name")).top);
    saveScreen("page1");
    tapNamed("btnNext");
    EXPECT_EQ(rowsShown(4), std::vector<int>{4});
    saveScreen("page2");
    // Next on the last page goes round to the first, and Previous on the first goes round to the
    // last.
    tapNamed("btnNext");
    EXPECT_EQ(rowsShown(4), (std::vector<int>{1, 2, 3}));
    tapNamed("btnPrevious");
    EXPECT_EQ(rowsShown(4), std::vector<int>{4});
    EXPECT_EQ(click->plays, 3);
    key(SDLK_RETURN);  // Enter closes it too
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupAchievementsTest, ThreeOrFewerHaveNoPagingAndAnEmptyListOnlyTheTitle) {
    open(first(3));
    EXPECT_FALSE(findNamed("btnNext"));
    EXPECT_EQ(rowsShown(3), (std::vector<int>{1, 2, 3}));
    key(SDLK_ESCAPE);
    open({});
    EXPECT_TRUE(findNamed("title"));
    EXPECT_TRUE(findNamed("btnClose"));
    EXPECT_FALSE(findNamed("row1_badge"));
    EXPECT_FALSE(findNamed("btnNext"));
    saveScreen("empty");
    const std::string id = topScene();
    // Enter and Back are sent one after the other, and together they may add only one closing: 1
    // from the Escape above plus 1 here makes 2.
    ScenesManager::onEnterButtonPressed();
    ScenesManager::onBackButtonPressed();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(ScenesManager::unregisterScene(id));
}

TEST(AchievementsPages, ARequestedPageWrapsIntoTheList) {
    struct Case {
        int requested, pages, shown;
    };
    // Page 3 of 2 wraps to 1, while 0 and -4 of 2 land on page 2. With no pages the answer is 0,
    // whatever was requested.
    for (const Case& c : std::vector<Case>{{1, 2, 1},
                                           {2, 2, 2},
                                           {3, 2, 1},
                                           {0, 2, 2},
                                           {-4, 2, 2},
                                           {1, 0, 0},
                                           {0, 0, 0},
                                           {1, 1, 1}})
        EXPECT_EQ(achievementsPageFor(c.requested, c.pages), c.shown)
            << c.requested << " of " << c.pages;
}

TEST_F(PopupAchievementsTest, EveryLanguageFitsItsBoxes) {
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        useLanguage(code);
        const auto all = heroAchievements();
        // One recorded achievement puts a recorded row next to unrecorded ones in the checked
        // popup.
        hero->achievements_completed.insert(all[1]->id);
        open(all);
        EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
        saveScreen(std::string(code));
        key(SDLK_ESCAPE);
    }
}

}  // namespace
}  // namespace cragholm
