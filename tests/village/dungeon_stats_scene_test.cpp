// The quest and package statistics screens over the village: a scripted
// quest's counters shown as they were recorded, the page's layout rules,
// scrolling, closing, and every language.
#include "village/stats/dungeon_stats_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/ui/page_checks.hpp"
#include "support/village/village_fixture.hpp"
#include "village/stats/stats_page.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/action_log.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

constexpr const char* kPackage = "barrowmoor";
constexpr const char* kQuest = "cellar";

class DungeonStatsSceneTest : public ::testing::Test, public test::VillageFixture {
  protected:
    void openQuest(const EntitiesStats& stats, const std::string& quest = kQuest) {
        loadDungeonStatsScene(hero, kPackage, quest, stats, [this] { ++completed; });
    }
    void openPackage(const EntitiesStats& stats, const std::string& package = kPackage) {
        loadDungeonPackageStatsScene(hero, package, stats, [this] { ++completed; });
    }
    // The top of a named object of the screen.
    double topOf(const std::string& name) { return boxOf(findNamed(name)).top; }
    double listOffset() {
        auto camera = ScenesManager::getLayerCamera(topScene(), topScene() + "list");
        return camera ? camera->getLoc().y : -1;
    }
    // Thirteen monsters under eight packages: rows of pictures far below
    // the bottom of the screen.
    static EntitiesStats pageTallerThanTheScreen() {
        EntitiesStats s;
        for (const char* package : {"common", "p1", "p2", "p3", "p4", "p5", "p6", "p7"})
            for (const char* m :
                 {"goblin", "ogre", "troll", "wolf", "bandit", "lich", "yeti", "ghoul", "wraith",
                  "spectre", "skeleton", "giant_rat", "scorpion"})
                s.addQuantity(3, "Monster", package, m);
        s.addGold(40);
        return s;
    }
    // A quest played by a script: what the recorders count as it goes.
    static EntitiesStats scriptedQuest() {
        auto quest = Dungeon::create(kQuest, kPackage);
        EntitiesStats& s = quest->stats;
        s.addGold(75);
        s.addGold(48);
        for (int i = 0; i < 3; ++i)
            s.addQuantity(1, "Monster", "common", "goblin");
        s.addQuantity(1, "Monster", "common", "giant_rat");
        s.addQuantity(1, "Monster", "common", "bandit");
        s.addQuantity(6, "Weapon", "common", "short_sword");
        s.addQuantity(1, "Potion", "common", "healing_potion");
        s.addQuantity(2, "Furniture", "common", "barrel");
        s.addQuantity(1, "Trap", "common", "spike_trap");
        s.addAction(HeroAction::open_door);
        s.addAction(HeroAction::open_door);
        s.addAction(HeroAction::open_secretdoor);
        s.addAction(HeroAction::talk_npc);
        return s;
    }
    // Every count the screen shows equals its counter, and every counter
    // has its cell.
    void expectCellsShow(const EntitiesStats& stats) {
        int cells = 0;
        for (const auto& [cls, packages] : stats.entities) {
            EXPECT_EQ(textOf("heading_" + cls), Lang::text("HeroStats", "entities", cls));
            for (const auto& [package, byId] : packages)
                for (const auto& [classId, count] : byId) {
                    const std::string key = cls + "_" + package + "_" + classId;
                    EXPECT_TRUE(findNamed("cell_" + key)) << key;
                    EXPECT_TRUE(findNamed("picture_" + key)) << key;
                    EXPECT_EQ(textOf("count_" + key), UIUtils::wholeNumberText(count)) << key;
                    ++cells;
                }
        }
        int shown = 0;
        for (const auto& node : sceneObjects(topScene()))
            if (node->name.rfind("count_", 0) == 0) ++shown;
        EXPECT_EQ(shown, cells);
    }

    std::shared_ptr<Hero> hero = newHero("warrior");
    int completed = 0;
};

TEST_F(DungeonStatsSceneTest, AfterAScriptedQuestTheScreensShowItsCounters) {
    // The quest ends completed: the dungeon counts the completion, the
    // village merges the run into the hero's and the player's statistics.
    const EntitiesStats run = scriptedQuest();
    hero->dungeons_completed[Dungeon::createDungeonId(kQuest, kPackage)] += 1;
    hero->stats.absorbDungeonStats(kPackage, kQuest, run);
    session().playerStats->absorb(run);

    openQuest(run);
    EXPECT_EQ(topScene(), "DungeonStats");
    const auto header = Dungeon::create(kQuest, kPackage);
    EXPECT_EQ(textOf("title"), "The Drowsy Goat's Cellar");
    EXPECT_EQ(textOf("completions"), "Quests completed: 1");
    EXPECT_EQ(textOf("gold"), "123");
    EXPECT_EQ(textOf("doors"), "Doors opened: 2");
    EXPECT_EQ(textOf("secretdoors"), "Secret doors found: 1");
    expectCellsShow(run);
    // Sections without counters are left out.
    for (const char* none : {"Armor", "Spell", "Article"})
        EXPECT_FALSE(findNamed(std::string("heading_") + none)) << none;
    // In the order of the sections.
    EXPECT_LT(topOf("heading_Monster"), topOf("heading_Weapon"));
    EXPECT_LT(topOf("heading_Weapon"), topOf("heading_Potion"));
    EXPECT_LT(topOf("heading_Potion"), topOf("heading_Furniture"));
    EXPECT_LT(topOf("heading_Furniture"), topOf("heading_Trap"));
    const SceneParams scene = getSceneParams();
    EXPECT_TRUE(
        matchesGolden({scene.top + 100, scene.left + (scene.width - 768) / 2 + 30, 560, 360},
                      "village/quest_stats.png"));
    saveScreen("quest");
    key(SDLK_ESCAPE);
    EXPECT_EQ(completed, 1);

    // The package screen shows the hero's totals of the package: the same run.
    openPackage(hero->stats.getDungeonPackageStats(kPackage).totals());
    EXPECT_EQ(topScene(), "DungeonPackageStats");
    EXPECT_EQ(textOf("title"), DungeonsPackage::fromJSONFile(kPackage)->name);
    EXPECT_FALSE(findNamed("completions"));
    EXPECT_EQ(textOf("gold"), "123");
    expectCellsShow(run);
    saveScreen("package");
    tapNamed("btnClose");
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(click->plays, 2);  // back's own click, then the close button's
    EXPECT_EQ(topScene(), kVillage);
}

// The quest loaded in full and played through its recorders: every door
// opened, every object inspected, every trap disarmed, every monster killed
// and every character talked to. The screen shows the counters the play
// left, which agree with its action log.
TEST_F(DungeonStatsSceneTest, AQuestPlayedThroughItsRecordersShowsWhatItsActionLogHolds) {
    auto quest = Dungeon::fromJSONFile(hero.get(), kQuest, kPackage, false);
    ASSERT_TRUE(quest && quest->board());
    for (const auto& door : quest->doors()) {
        if (quest->openDoor(*door)) quest->onActionDoorOpen(*door);
    }
    std::set<const PlacedEntity*> seen;
    int killed = 0;
    const DungeonBoard& board = *quest->board();
    for (int row = 1; row <= board.rows; ++row) {
        for (int col = 1; col <= board.cols; ++col) {
            const auto& placed = board.tile(row, col)->entityInfo;
            if (!placed || !placed->cls || !seen.insert(placed.get()).second) continue;
            Entity& e = *placed->cls;
            if (placed->entityClass == "Furniture") quest->onActionObjectInspect(e);
            if (placed->entityClass == "Trap") quest->onActionTrapDisarm(e);
            if (placed->entityClass == "NonPlayingCharacter") quest->onActionNPCTalk(e);
            if (placed->entityClass == "Monster") {
                quest->onActionMonsterKill(e);
                ++killed;
            }
        }
    }
    ASSERT_GT(killed, 0);
    ASSERT_FALSE(quest->doors().empty());
    const auto logged = [&](const char* kind) {
        return static_cast<long long>(
            std::count_if(quest->actions.begin(), quest->actions.end(),
                          [&](const DungeonAction& a) { return a.action == kind; }));
    };
    const EntitiesStats& run = quest->stats;
    EXPECT_EQ(run.actionCount(HeroAction::open_door), logged(DungeonAction::Action::open_door));
    double inspected = 0;
    if (auto it = run.entities.find("Furniture"); it != run.entities.end())
        for (const auto& [package, byId] : it->second)
            for (const auto& [id, count] : byId)
                inspected += count;
    EXPECT_EQ(inspected, logged(DungeonAction::Action::inspect_object));

    hero->dungeons_completed[quest->dungeonId] += 1;
    openQuest(run);
    EXPECT_EQ(textOf("doors"),
              "Doors opened: " + std::to_string(logged(DungeonAction::Action::open_door)));
    expectCellsShow(run);
    double monsters = 0;
    for (const auto& node : sceneObjects(topScene()))
        if (node->name.rfind("count_Monster_", 0) == 0)
            monsters += std::stod(std::dynamic_pointer_cast<TLText>(node)->getText());
    EXPECT_EQ(monsters, killed);
    saveScreen();
}

TEST_F(DungeonStatsSceneTest, TheQuestPopupShowsTheHerosTotalsForTheQuest) {
    // Two runs of the quest: the quest's record holds both.
    hero->stats.absorbDungeonStats(kPackage, kQuest, scriptedQuest());
    hero->stats.absorbDungeonStats(kPackage, kQuest, scriptedQuest());
    hero->dungeons_completed[Dungeon::createDungeonId(kQuest, kPackage)] = 2;
    const EntitiesStats& totals =
        hero->stats.getDungeonPackageStats(kPackage).getDungeonStats(kQuest);
    openQuest(totals);
    EXPECT_EQ(textOf("completions"), "Quests completed: 2");
    EXPECT_EQ(textOf("gold"), "246");
    EXPECT_EQ(textOf("count_Monster_common_goblin"), "6");
    EXPECT_EQ(textOf("doors"), "Doors opened: 4");
}

TEST_F(DungeonStatsSceneTest, ThePageLaysOutItsLinesSectionsAndRows) {
    const SceneParams scene = getSceneParams();
    const double top = scene.top + 100;
    using StatsPage::kRowHeight;

    // Gold only: the gold line and nothing else; the page shows whole and
    // does not scroll.
    EntitiesStats gold;
    gold.addGold(5);
    openPackage(gold);
    EXPECT_EQ(topOf("gold"), top);
    EXPECT_FALSE(findNamed("doors"));
    EXPECT_FALSE(findNamed("secretdoors"));
    for (int i = 0; i < 200; ++i)
        drive.scroll(900, 500, -1);
    EXPECT_EQ(listOffset(), 0);
    key(SDLK_ESCAPE);

    // Four monsters fill one row and the next section starts right below
    // it; a fifth weapon opens a second row. The same monster counted under
    // two packages takes two cells; one the game does not know takes none.
    // An absent door counter shows no line and no gap.
    EntitiesStats s;
    s.addAction(HeroAction::open_secretdoor);
    for (const char* m : {"goblin", "ogre", "troll", "no_such_beast"})
        s.addQuantity(1, "Monster", "common", m);
    s.addQuantity(1, "Monster", "other", "goblin");
    for (const char* w : {"dagger", "mace", "spear", "staff", "crossbow"})
        s.addQuantity(2, "Weapon", "common", w);
    s.addQuantity(1, "Potion", "common", "no_such_potion");
    s.addQuantity(4, "Trap", "common", "pit_trap");
    openPackage(s);
    EXPECT_FALSE(findNamed("doors"));
    EXPECT_EQ(topOf("secretdoors"), top + 50);
    const double monsters = top + 50 + 30 + 20;
    EXPECT_EQ(topOf("heading_Monster"), monsters);
    EXPECT_EQ(topOf("picture_Monster_common_goblin"), monsters + 78);
    EXPECT_EQ(topOf("picture_Monster_other_goblin"), monsters + 78);
    EXPECT_FALSE(findNamed("cell_Monster_common_no_such_beast"));
    const double weapons = monsters + 78 + kRowHeight;
    EXPECT_EQ(topOf("heading_Weapon"), weapons);
    // In the order of their ids: the fifth, the staff, opens the second row.
    EXPECT_EQ(topOf("picture_Weapon_common_spear"), weapons + 78);
    EXPECT_EQ(topOf("picture_Weapon_common_staff"), weapons + 78 + kRowHeight);
    // A potion section with no known potion: its heading and no row.
    const double potions = weapons + 78 + 2 * kRowHeight;
    EXPECT_EQ(topOf("heading_Potion"), potions);
    EXPECT_EQ(topOf("heading_Trap"), potions + 78);
    // Columns 140 apart, the slot 5 units above and left of its picture.
    const auto first = boxOf(findNamed("picture_Weapon_common_crossbow"));
    const auto second = boxOf(findNamed("picture_Weapon_common_dagger"));
    EXPECT_EQ(second.left - first.left, 140);
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 64);
    const auto slot = boxOf(findNamed("cell_Weapon_common_crossbow"));
    EXPECT_EQ(slot.top, first.top - 5);
    EXPECT_EQ(slot.left, first.left - 5);
    EXPECT_EQ(slot.width, 74);
    saveScreen();
}

TEST_F(DungeonStatsSceneTest, APictureTappedShowsTheRaceOfAMonsterAndTheNameOfAnythingElse) {
    EntitiesStats s;
    s.addQuantity(1, "Monster", "common", "bandit");
    s.addQuantity(1, "Weapon", "common", "crossbow");
    openPackage(s);
    tapNamed("cell_Monster_common_bandit");
    EXPECT_TRUE(log.contains("Show Toast\tHuman"));
    runFrames(2);
    saveScreen("toast");
    tapNamed("cell_Weapon_common_crossbow");
    EXPECT_TRUE(log.contains("Show Toast\tCrossbow"));
    EXPECT_EQ(click->plays, 2);
    EXPECT_EQ(topScene(), "DungeonPackageStats");
}

TEST_F(DungeonStatsSceneTest, DragsAndTheWheelScrollBetweenZeroAndTheBound) {
    openPackage(pageTallerThanTheScreen());
    drive.scroll(900, 500, -1);
    EXPECT_EQ(listOffset(), 50);
    drive.scroll(900, 500, +1);
    drive.scroll(900, 500, +1);
    EXPECT_EQ(listOffset(), 0);  // never above the top
    // Dragging upwards by 120 shows 120 more of the page below.
    drive.drag(900, 600, 900, 480);
    EXPECT_NEAR(listOffset(), 120, 1);
    saveScreen("scrolled");
    // Inverted wheel.
    settingsSET(setting_keys::inverted_scroll, 1, true);
    drive.scroll(900, 500, +1);
    EXPECT_NEAR(listOffset(), 170, 1);
    // Nothing moves while the game is paused.
    auto pause = session().takePause();
    drive.scroll(900, 500, +1);
    drive.drag(900, 600, 900, 300);
    EXPECT_NEAR(listOffset(), 170, 1);
    pause.release();
}

// The quest's results scrolled as far as they go: the last row of pictures
// stops 20 units above the bottom of the screen, whatever the page holds.
TEST_F(DungeonStatsSceneTest, TheResultsStopWithTheirLastRowAtTheBottom) {
    const double bottom = getSceneParams().top + getSceneParams().height;
    openQuest(pageTallerThanTheScreen());
    for (int i = 0; i < 200; ++i)
        drive.scroll(900, 500, -1);
    const double lowest = test::lowestOnLayer(topScene(), topScene() + "list");
    ASSERT_GT(lowest, bottom);
    EXPECT_NEAR(lowest - listOffset(), bottom - 20, 0.5);
    saveScreen("end");
    // Dragged further, it stays there.
    const double end = listOffset();
    drive.drag(900, 900, 900, 100);
    EXPECT_DOUBLE_EQ(listOffset(), end);
    key(SDLK_ESCAPE);
    // Results that show whole do not scroll.
    EntitiesStats few;
    few.addGold(12);
    few.addQuantity(1, "Monster", "common", "goblin");
    openQuest(few);
    drive.drag(900, 900, 900, 100);
    EXPECT_EQ(listOffset(), 0);
}

TEST_F(DungeonStatsSceneTest, UnknownFilesGiveTheGenericTitlesAndClosingRunsTheCallbackOnce) {
    EntitiesStats s;
    s.addGold(1);
    openQuest(s, "no_such_quest");
    EXPECT_EQ(textOf("title"), Lang::text("HeroStats", "dungeon_stats_title"));
    EXPECT_FALSE(findNamed("completions"));
    EXPECT_EQ(textOf("gold"), "1");
    const std::string id = topScene();
    auto gold = named<TLText>("gold");
    ScenesManager::onBackButtonPressed();
    ScenesManager::onBackButtonPressed();  // the village below has no handler here
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ScenesManager::unregisterScene(id));
    // Released at once, before the callback's caller goes on.
    EXPECT_FALSE(gold->getParentScene());

    openPackage(s, "no_such_package");
    EXPECT_EQ(textOf("title"), Lang::text("HeroStats", "dungeonpackage_stats_title"));
    EXPECT_TRUE(findNamed("bg"));
    key(SDLK_ESCAPE);
    EXPECT_EQ(completed, 2);

    // Low-memory mode leaves the background out.
    config().low_memory = true;
    openPackage(s);
    EXPECT_FALSE(findNamed("bg"));
    EXPECT_TRUE(findNamed("gold"));
    key(SDLK_ESCAPE);
    EXPECT_EQ(completed, 3);
}

TEST_F(DungeonStatsSceneTest, EveryLanguageFitsItsBoxes) {
    EntitiesStats run = scriptedQuest();
    hero->dungeons_completed[Dungeon::createDungeonId(kQuest, kPackage)] = 12;
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        useLanguage(code);
        for (const char* quest : {"cellar", "crypt", "dragon_lair", "watchtower"}) {
            openQuest(run, quest);
            EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{}) << quest;
            if (std::string(quest) == kQuest) saveScreen(std::string(code));
            key(SDLK_ESCAPE);
        }
        openPackage(run);
        EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
        key(SDLK_ESCAPE);
    }
}

}  // namespace
}  // namespace cragholm
