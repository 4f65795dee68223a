// The training arena's choice of an opponent: the monsters grouped into the
// difficulty popup's eight slots (gaps, a class without a difficulty, more
// difficulties than slots), the popup itself, the monster list (entries
// weakest first, selection, the Fight button, scrolling to the last entry
// and no further, back and Esc), and the arena card at the end of the
// campaign list that leads through both to a chosen monster. Played through
// the input driver on the game's data and a fixture mod.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/fakes.hpp"
#include "support/recording_analytics.hpp"
#include "support/village/village_fixture.hpp"
#include "tiralon/tl_button.hpp"
#include "village/arena/arena_difficulties.hpp"
#include "village/arena/monster_list_layout.hpp"
#include "village/arena/popup_select_monster_difficulty.hpp"
#include "village/arena/select_monster_scene.hpp"
#include "village/quests/quest_screens.hpp"
#include "village/village_screens.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
namespace {

using Monsters = std::vector<std::shared_ptr<Monster>>;

constexpr const char* kMods = "tests/fixtures/village/arena/mods/";
constexpr const char* kPopup = "PopupSelectMonsterDifficulty";
constexpr const char* kList = "SelectMonster";

std::shared_ptr<Monster> monsterOf(const std::string& id, std::optional<double> difficulty,
                                   int body = 5) {
    auto m = std::make_shared<Monster>();
    m->ent.classId = id;
    m->ent.package = "test";
    m->difficulty_class = difficulty;
    m->body = body;
    return m;
}

std::vector<std::string> idsOf(const Monsters& monsters) {
    std::vector<std::string> out;
    for (const auto& m : monsters)
        out.push_back(m->ent.classId);
    return out;
}

// --- Grouping ------------------------------------------------------------------

struct GroupingCase {
    const char* what;
    std::vector<std::optional<double>> difficulties;  // one class each, ids m0, m1, ...
    std::vector<int> slotDifficulties;                // slot p stands for the p-th value
    std::vector<std::vector<std::string>> slotIds;    // the classes in each slot
    std::vector<std::string> logged;                  // log lines expected, in part
};

void PrintTo(const GroupingCase& c, std::ostream* out) {
    *out << c.what;
}

class ArenaGroupingTest : public ::testing::TestWithParam<GroupingCase> {
  protected:
    test::HostFixture host;
};

TEST_P(ArenaGroupingTest, SlotsFollowTheDifficulties) {
    const GroupingCase& c = GetParam();
    std::vector<std::shared_ptr<Entity>> classes;
    for (std::size_t i = 0; i < c.difficulties.size(); ++i)
        classes.push_back(monsterOf("m" + std::to_string(i), c.difficulties[i]));
    const auto groups = ArenaDifficulties::group(classes);
    ASSERT_EQ(groups.slots.size(), c.slotDifficulties.size());
    for (std::size_t p = 0; p < groups.slots.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(groups.slots[p].position, static_cast<int>(p + 1));
        EXPECT_EQ(groups.slots[p].difficulty, c.slotDifficulties[p]);
        EXPECT_EQ(idsOf(groups.slots[p].monsters), c.slotIds[p]);
    }
    for (const auto& line : c.logged)
        EXPECT_TRUE(host.log.contains(line)) << line;
    if (c.logged.empty()) {
        EXPECT_FALSE(host.log.contains("Arena>"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaGroupingTest,
    ::testing::Values(
        GroupingCase{"none", {}, {}, {}, {}},
        // A difficulty inside the range that no monster carries keeps its
        // slot, empty; the numbers are the slots' positions.
        GroupingCase{"gap", {5, 2, 3, 2}, {2, 3, 4, 5}, {{"m1", "m3"}, {"m2"}, {}, {"m0"}}, {}},
        GroupingCase{"eight",
                     {1, 2, 3, 4, 5, 6, 7, 8},
                     {1, 2, 3, 4, 5, 6, 7, 8},
                     {{"m0"}, {"m1"}, {"m2"}, {"m3"}, {"m4"}, {"m5"}, {"m6"}, {"m7"}},
                     {}},
        // Without a whole difficulty a class is left out, each logged.
        GroupingCase{"no difficulty",
                     {std::nullopt, 1, 2.5},
                     {1},
                     {{"m1"}},
                     {"[WARN] Arena> Left out, no whole difficulty_class:\ttest::m0",
                      "[WARN] Arena> Left out, no whole difficulty_class:\ttest::m2"}},
        // Only eight whole numbers from the smallest fit: the classes above
        // are left out, each logged.
        GroupingCase{"past eight",
                     {3, 12, 10, 11},
                     {3, 4, 5, 6, 7, 8, 9, 10},
                     {{"m0"}, {}, {}, {}, {}, {}, {}, {"m2"}},
                     {"[WARN] Arena> Left out, difficulty_class 11 is past the eight slots "
                      "(3 to 10):\ttest::m3",
                      "[WARN] Arena> Left out, difficulty_class 12 is past the eight slots "
                      "(3 to 10):\ttest::m1"}},
        GroupingCase{"negative and zero", {0, -1}, {-1, 0}, {{"m1"}, {"m0"}}, {}}),
    [](const auto& named) {
        std::string name = named.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(ArenaSortTest, TheListIsSortedByBodyWeakestFirstKeepingEqualOnesInOrder) {
    Monsters list = {monsterOf("a", 1, 9), monsterOf("b", 1, 3), monsterOf("c", 1, 9),
                     monsterOf("d", 1, 1)};
    sortByBody(list);
    EXPECT_EQ(idsOf(list), (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST(ArenaListBoundTest, TheLastEntryComesIntoViewAndNoFurther) {
    using namespace MonsterListLayout;
    constexpr double kHeight = 1080;
    EXPECT_EQ(scrollBound(0, kHeight), 0);
    EXPECT_EQ(scrollBound(1, kHeight), 0);  // one entry cannot scroll
    EXPECT_EQ(scrollBound(3, kHeight), 0);  // three fit on the screen
    for (std::size_t n : {4u, 10u, 40u, 200u}) {
        SCOPED_TRACE(n);
        const double bound = scrollBound(n, kHeight);
        // Scrolled to its end, the last entry's bottom and margin are the
        // screen's bottom.
        EXPECT_DOUBLE_EQ(entryTop(n - 1) + kEntryHeight + kBottomMargin - bound, kHeight);
    }
}

// A picture of any size fits the picture's column at its own aspect,
// centred, and a small one is never enlarged.
TEST(ArenaPictureFitTest, APictureOfAnySizeFitsItsColumnAtItsAspect) {
    using namespace MonsterListLayout;
    struct Case {
        double width, height, scale;
    };
    for (const Case& c : {Case{256, 256, 200.0 / 256}, Case{400, 160, 0.5}, Case{120, 552, 0.5},
                          Case{100, 80, 1}, Case{200, 276, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PicturePlace fit = pictureFit(c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        const double w = c.width * fit.scale, h = c.height * fit.scale;
        EXPECT_GE(fit.left, kPictureBoxLeft);
        EXPECT_GE(fit.top, kPictureBoxTop);
        EXPECT_LE(fit.left + w, kPictureBoxLeft + kPictureBoxWidth + 1e-9);
        EXPECT_LE(fit.top + h, kPictureBoxTop + kPictureBoxHeight + 1e-9);
        EXPECT_DOUBLE_EQ(fit.left - kPictureBoxLeft,
                         kPictureBoxLeft + kPictureBoxWidth - fit.left - w);
        EXPECT_DOUBLE_EQ(fit.top - kPictureBoxTop,
                         kPictureBoxTop + kPictureBoxHeight - fit.top - h);
    }
    // The column lies inside the entry.
    EXPECT_LE(kPictureBoxTop + kPictureBoxHeight, kEntryHeight - kPictureBoxTop);
    EXPECT_EQ(pictureFit(0, 0).scale, 1);
}

// --- The screens ----------------------------------------------------------------

class ArenaScreensTest : public ::testing::Test, public test::VillageFixture {
  protected:
    ArenaScreensTest() {
        installQuestScreens();
        hero = newHero();
    }
    ~ArenaScreensTest() override {
        config().modsDirectory.reset();
        config().isSteam = true;
        villageScreens() = villageStandInScreens();
    }
    void withFixtureMonsters() {
        config().modsDirectory = kMods;
        GameEntityMgr::loadAllMods();
    }
    bool visible(const std::string& name) const {
        auto node = findNamed(name);
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) return b->visible;
        if (auto o = std::dynamic_pointer_cast<TLObject>(node)) return o->isVisible();
        return false;
    }
    void openPopup() {
        showPopupSelectMonsterDifficulty([this](Monsters chosen) {
            ++popupCalls;
            fromPopup = std::move(chosen);
        });
    }
    void openList(Monsters& list) {
        showSelectMonsterScene(list, [this](std::shared_ptr<Monster> chosen) {
            ++listCalls;
            fromList = std::move(chosen);
        });
    }
    // The shipped classes of a difficulty, in load order.
    static Monsters shipped(int difficulty) {
        for (const auto& slot : ArenaDifficulties::load().slots)
            if (slot.difficulty == difficulty) return slot.monsters;
        return {};
    }
    double listOffset() const {
        auto camera = ScenesManager::getLayerCamera(kList, std::string(kList) + "list");
        return camera ? camera->getLoc().y : -1;
    }

    std::shared_ptr<Hero> hero;
    int popupCalls = 0, listCalls = 0;
    Monsters fromPopup;
    std::shared_ptr<Monster> fromList;
};

TEST_F(ArenaScreensTest, ThePopupShowsOneSlotPerDifficultyAndHandsBackItsMonsters) {
    test::ActiveAnalytics analytics;
    openPopup();
    ASSERT_EQ(topScene(), kPopup);
    // The game's monsters are of difficulties 1 to 4.
    for (int p = 1; p <= 8; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(visible("slot" + std::to_string(p)), p <= 4);
    }
    EXPECT_EQ(textOf("slotNumber3"), "3");
    EXPECT_EQ(textOf("title"), "Choose the Difficulty");
    EXPECT_TRUE(matchesGolden(UIUtils::centredBox(600, 512), "village/arena_difficulty.png"));
    saveScreen("popup");

    tapNamed("slot2");
    EXPECT_EQ(popupCalls, 1);
    EXPECT_EQ(topScene(), kVillage);
    EXPECT_EQ(idsOf(fromPopup), idsOf(shipped(2)));
    ASSERT_FALSE(fromPopup.empty());
    for (const auto& m : fromPopup)
        EXPECT_EQ(m->difficulty_class, 2);
    runSeconds(0.5);
    EXPECT_EQ(popupCalls, 1);
    ASSERT_EQ(analytics.clients.events.size(), 1u);
    EXPECT_EQ(analytics.clients.events[0].first, "open.selectmonsterdifficulty");
    EXPECT_EQ(analytics.clients.actions.size(), 2u);  // opened and closed
}

TEST_F(ArenaScreensTest, ThePopupClosedByItsButtonByBackOrOnAnEmptySlotHandsBackNothing) {
    withFixtureMonsters();
    // The mod adds difficulties 6, 8 and 10 to the game's 1 to 4, a class
    // without one and a class of difficulty 9.5.
    openPopup();
    ASSERT_EQ(topScene(), kPopup);
    for (int p = 1; p <= 8; ++p)
        EXPECT_TRUE(visible("slot" + std::to_string(p))) << p;
    EXPECT_TRUE(
        log.contains("[WARN] Arena> Left out, no whole difficulty_class:\tcommon::nameless"));
    EXPECT_TRUE(
        log.contains("[WARN] Arena> Left out, no whole difficulty_class:\tcommon::halfway"));
    EXPECT_TRUE(
        log.contains("[WARN] Arena> Left out, difficulty_class 10 is past the eight slots "
                     "(1 to 8):\tcommon::colossus"));
    saveScreen("eight");
    tapNamed("slot5");  // difficulty 5: no monster
    EXPECT_EQ(popupCalls, 1);
    EXPECT_TRUE(fromPopup.empty());
    EXPECT_EQ(topScene(), kVillage);

    openPopup();
    tapNamed("slot8");
    EXPECT_EQ(idsOf(fromPopup), (std::vector<std::string>{"warlord"}));

    openPopup();
    tapNamed("btnClose");
    EXPECT_EQ(popupCalls, 3);
    EXPECT_TRUE(fromPopup.empty());

    openPopup();
    key(SDLK_ESCAPE);
    EXPECT_EQ(popupCalls, 4);
    EXPECT_TRUE(fromPopup.empty());
    EXPECT_EQ(topScene(), kVillage);

    // Each class left out is logged once, however often the popup opens.
    for (const char* id : {"nameless", "halfway", "colossus", "goblin_chief"}) {
        const auto all = log.trimmed();
        const auto lines = std::count_if(all.begin(), all.end(), [&](const auto& l) {
            return l.find("[WARN] Arena> Left out") != std::string::npos &&
                   l.find(std::string("::") + id) != std::string::npos;
        });
        EXPECT_EQ(lines, 1) << id;
    }
}

TEST_F(ArenaScreensTest, TheListShowsTheMonstersWeakestFirstAndHandsBackANewOne) {
    test::ActiveAnalytics analytics;
    Monsters list = shipped(1);
    ASSERT_GE(list.size(), 3u);
    openList(list);
    ASSERT_EQ(topScene(), kList);
    // Left sorted for the caller, and shown in that order.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1]->body, list[i]->body);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        SCOPED_TRACE(n);
        // The monster's own name ("Giant Rat"), not its kind ("Rodent").
        const std::string name = list[i]->ent.name.empty() ? list[i]->race() : list[i]->ent.name;
        EXPECT_EQ(textOf("name" + n), name);
        if (list[i]->ent.classId == "giant_rat") {
            EXPECT_EQ(textOf("name" + n), "Giant Rat");
        }
        EXPECT_EQ(textOf("body" + n), std::to_string(list[i]->body));
        EXPECT_EQ(textOf("attack" + n), std::to_string(list[i]->attack));
        EXPECT_EQ(textOf("defense" + n), std::to_string(list[i]->defense));
        EXPECT_EQ(textOf("mind" + n), std::to_string(list[i]->mind));
        EXPECT_TRUE(log.contains("Monster Loaded: common::" + list[i]->ent.classId));
        EXPECT_FALSE(visible("btnSelect" + n));
    }
    EXPECT_EQ(textOf("title"), "Choose Your Opponent");
    EXPECT_EQ(textsOutOfTheirBoxes(kList), std::vector<std::string>{});
    const SceneParams scene = getSceneParams();
    EXPECT_TRUE(matchesGolden({scene.top + 70, scene.left + (scene.width - 680) / 2, 680, 330},
                              "village/arena_monster_list.png"));

    // Selecting an entry shows its Fight button; a second hides the first's.
    tapNamed("entry1");
    EXPECT_TRUE(visible("btnSelect1"));
    tapNamed("entry2");
    EXPECT_FALSE(visible("btnSelect1"));
    EXPECT_TRUE(visible("btnSelect2"));
    EXPECT_TRUE(named<TLButton>("entry2")->selected);
    EXPECT_FALSE(named<TLButton>("entry1")->selected);
    saveScreen("selected");
    tapNamed("btnSelect2");
    EXPECT_EQ(listCalls, 1);
    ASSERT_TRUE(fromList);
    EXPECT_EQ(fromList->ent.classId, list[1]->ent.classId);
    EXPECT_NE(fromList, list[1]);  // a new monster, not the class record
    EXPECT_EQ(fromList->body, list[1]->body);
    EXPECT_EQ(topScene(), kVillage);
    EXPECT_FALSE(ScenesManager::getScene(kList));
    ASSERT_EQ(analytics.clients.events.size(), 1u);
    EXPECT_EQ(analytics.clients.events[0].first, "open.selectmonster");
    EXPECT_EQ(analytics.clients.actions.size(), 2u);  // opened and closed
}

// Each monster's picture lies inside its card, within the frame's painted
// border and left of the name and the values, at its own aspect, in every
// difficulty.
TEST_F(ArenaScreensTest, EachPictureFitsInsideItsCard) {
    using namespace MonsterListLayout;
    constexpr double kBorder = 12;  // the frame's painted edge
    for (const auto& slot : ArenaDifficulties::load().slots) {
        SCOPED_TRACE(slot.difficulty);
        Monsters list = slot.monsters;
        openList(list);
        ASSERT_EQ(topScene(), kList);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            SCOPED_TRACE(n);
            auto picture = named<TLObject>("picture" + n);
            auto frame = named<TLButton>("entry" + n);
            auto name = named<TLText>("name" + n);
            auto body = named<TLObject>("bodyIcon" + n);
            ASSERT_TRUE(picture && picture->getProp() && frame && name && body);
            const auto [x, y] = picture->getLocation();
            const double halfW = picture->getOriginalWidth() / 2;
            const double halfH = picture->getOriginalHeight() / 2;
            const auto [fx, fy] = frame->getLoc();
            EXPECT_GE(x - halfW, fx - kEntryWidth / 2 + kBorder);
            EXPECT_LE(x + halfW, fx + kEntryWidth / 2 - kBorder);
            EXPECT_GE(y - halfH, fy - kEntryHeight / 2 + kBorder);
            EXPECT_LE(y + halfH, fy + kEntryHeight / 2 - kBorder);
            EXPECT_LE(x + halfW, name->getLocation().first);
            EXPECT_LE(x + halfW, body->getLocation().first - body->getOriginalWidth() / 2);
            const auto scale = picture->getProp()->getScl();
            EXPECT_DOUBLE_EQ(scale.x, scale.y);
        }
        saveScreen("difficulty" + std::to_string(slot.difficulty));
        key(SDLK_ESCAPE);
        ASSERT_EQ(topScene(), kVillage);
    }
}

TEST_F(ArenaScreensTest, BackEscAndTheCloseButtonCloseTheListWithNoMonster) {
    for (const char* how : {"close", "esc"}) {
        SCOPED_TRACE(how);
        Monsters list = shipped(2);
        listCalls = 0;
        fromList = nullptr;
        openList(list);
        ASSERT_EQ(topScene(), kList);
        if (std::string(how) == "close")
            tapNamed("btnClose");
        else
            key(SDLK_ESCAPE);
        EXPECT_EQ(listCalls, 1);
        EXPECT_FALSE(fromList);
        EXPECT_EQ(topScene(), kVillage);
    }
}

TEST_F(ArenaScreensTest, TheListScrollsToItsLastEntryAndNoFurther) {
    // Forty entries (one class listed forty times).
    Monsters list(40, shipped(1).front());
    openList(list);
    ASSERT_EQ(topScene(), kList);
    const SceneParams scene = getSceneParams();
    for (int i = 0; i < 400; ++i)
        drive.scroll(scene.left + scene.width / 2, scene.top + scene.height / 2, -1);
    const double end = listOffset();
    EXPECT_GT(end, 0);
    // The last entry's frame lies wholly on the screen.
    auto last = named<TLButton>("entry40");
    ASSERT_TRUE(last);
    const SceneParams box = boxOf(last);
    EXPECT_GE(box.top - end, scene.top);
    EXPECT_LE(box.top + box.height - end, scene.top + scene.height);
    EXPECT_DOUBLE_EQ(box.top + box.height + MonsterListLayout::kBottomMargin - end,
                     scene.top + scene.height);
    saveScreen("end");
    // A drag upwards past the end stays there; the wheel back goes to 0.
    drive.drag(960, 900, 960, 200);
    EXPECT_DOUBLE_EQ(listOffset(), end);
    for (int i = 0; i < 400; ++i)
        drive.scroll(960, 540, 1);
    EXPECT_EQ(listOffset(), 0);
    // A drag is no tap: the entry under it stays unselected.
    drive.drag(960, 600, 960, 400);
    EXPECT_FALSE(visible("btnSelect2"));
    EXPECT_FALSE(visible("btnSelect3"));
}

// A drag that begins on the Fight button scrolls the list and chooses
// nothing: the button moves with the list, so the release lands on it.
TEST_F(ArenaScreensTest, ADragFromTheFightButtonScrollsAndChoosesNothing) {
    Monsters list(10, shipped(1).front());
    openList(list);
    ASSERT_EQ(topScene(), kList);
    tapNamed("entry1");
    ASSERT_TRUE(visible("btnSelect1"));
    const auto [x, y] = named<TLButton>("btnSelect1")->getLoc();
    drive.drag(x, y, x, y - 300);
    EXPECT_EQ(listCalls, 0);
    ASSERT_EQ(topScene(), kList);
    EXPECT_GT(listOffset(), 0);
    // A tap on it still chooses.
    const auto [tx, ty] = named<TLButton>("btnSelect1")->getLoc();
    drive.tap(tx, ty - listOffset());
    EXPECT_EQ(listCalls, 1);
    EXPECT_TRUE(fromList);
}

// Closing takes the list's pictures off the screen at once, before the
// caller hears of it (and goes on to load a fight), not a frame at a time
// after it.
TEST_F(ArenaScreensTest, TheListRemovesItsObjectsBeforeItAnswers) {
    for (const char* how : {"fight", "close"}) {
        SCOPED_TRACE(how);
        Monsters list = shipped(1);
        std::shared_ptr<TLNode> picture, name;
        std::optional<bool> removedAtAnswer;
        showSelectMonsterScene(list, [&](std::shared_ptr<Monster>) {
            removedAtAnswer = !picture->getProp() && !name->getProp();
        });
        ASSERT_EQ(topScene(), kList);
        picture = findNamed("picture1");
        name = findNamed("name1");
        ASSERT_TRUE(picture && picture->getProp() && name && name->getProp());
        if (std::string(how) == "fight") {
            tapNamed("entry1");
            tapNamed("btnSelect1");
        } else {
            tapNamed("btnClose");
        }
        EXPECT_EQ(removedAtAnswer, true);
    }
}

TEST_F(ArenaScreensTest, AShortListDoesNotScroll) {
    Monsters list = {shipped(1).front()};
    openList(list);
    drive.scroll(960, 540, -3);
    drive.drag(960, 900, 960, 200);
    EXPECT_EQ(listOffset(), 0);
}

// --- The arena card ---------------------------------------------------------------

TEST_F(ArenaScreensTest, TheArenaCardEndsTheCampaignListAndLeadsToAChosenMonster) {
    std::optional<QuestChoice> choice;
    villageScreens().selectQuest(hero, [&](QuestChoice c) { choice = std::move(c); });
    ASSERT_EQ(topScene(), "SelectDungeonsPackage");
    // After the one campaign package, before the website lines.
    const double campaignTop = boxOf(findNamed("card1")).top;
    const double arenaTop = boxOf(findNamed("cardArena")).top;
    EXPECT_DOUBLE_EQ(arenaTop - campaignTop, 250);
    EXPECT_GT(boxOf(findNamed("updatesWeb")).top, arenaTop + 230);
    EXPECT_FALSE(findNamed("card2"));
    EXPECT_EQ(textOf("nameArena"), "Training Arena");
    EXPECT_EQ(textOf("descriptionArena"),
              Lang::text("SelectDungeonsPackage", "training_arena", "description"));
    EXPECT_FALSE(findNamed("numQuestsArena"));
    saveScreen("card");

    // Closing either step leaves the list open.
    tapNamed("cardArena");
    ASSERT_EQ(topScene(), kPopup);
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "SelectDungeonsPackage");
    tapNamed("cardArena");
    tapNamed("slot1");
    ASSERT_EQ(topScene(), kList);
    tapNamed("btnClose");
    EXPECT_EQ(topScene(), "SelectDungeonsPackage");
    EXPECT_FALSE(choice);

    tapNamed("cardArena");
    tapNamed("slot1");
    tapNamed("entry1");
    tapNamed("btnSelect1");
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->quest);
    ASSERT_TRUE(choice->monster);
    EXPECT_TRUE(log.contains("Monster Selected: common::" + choice->monster->ent.classId));
    EXPECT_EQ(topScene(), kVillage);
}

// Every language: the popup, the list and the card fit their texts, and a
// frame of each goes to build/screens/.
TEST_F(ArenaScreensTest, TheScreensFitInEveryLanguage) {
    for (const char* code : {"en", "de", "hu", "es", "fr", "it", "pl", "ru"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        // The monsters' names are read in the language of their loading.
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        registerCharacterClasses();
        registerMonsterClass();
        villageScreens().selectQuest(hero, [](QuestChoice) {});
        EXPECT_EQ(textsOutOfTheirBoxes("SelectDungeonsPackage"), std::vector<std::string>{});
        saveScreen(std::string(code) + "-card");
        tapNamed("cardArena");
        EXPECT_EQ(textsOutOfTheirBoxes(kPopup), std::vector<std::string>{});
        saveScreen(std::string(code) + "-difficulty");
        tapNamed("slot3");
        ASSERT_EQ(topScene(), kList);
        tapNamed("entry1");
        EXPECT_EQ(textsOutOfTheirBoxes(kList), std::vector<std::string>{});
        saveScreen(std::string(code) + "-monsters");
        key(SDLK_ESCAPE);
        key(SDLK_ESCAPE);
        EXPECT_EQ(topScene(), kVillage);
    }
}

}  // namespace
}  // namespace cragholm
