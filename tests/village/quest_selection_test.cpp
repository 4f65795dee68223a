// Choosing a quest from the village: the campaign list with the shipped
// campaign and a fixture mod of two more packages (nine quests chained one
// after another and a record whose file is missing, and two free quests),
// the quest popup's pages of eight, locked and completed quests, Select
// loading the whole quest, closing without a choice, scrolling, and every
// language, played through the input driver.
#include <gtest/gtest.h>

#include <optional>

#include "entities/registry/misc_values.hpp"
#include "support/ui/page_checks.hpp"
#include "support/village/village_fixture.hpp"
#include "tiralon/tl_button.hpp"
#include "village/quests/quest_screens.hpp"
#include "village/village_screens.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

constexpr const char* kMods = "tests/fixtures/village/quests/mods/";
constexpr const char* kPackages = "SelectDungeonsPackage";
constexpr const char* kPopup = "PopupSelectDungeon";

class QuestSelectionTest : public ::testing::Test, public test::VillageFixture {
  protected:
    QuestSelectionTest() {
        installQuestScreens();
        hero = newHero();
    }
    ~QuestSelectionTest() override {
        config().GodMode = false;
        config().isSteam = true;
        config().no_developer_website.reset();
        config().modsDirectory.reset();
        villageScreens() = villageStandInScreens();
    }
    // The fixture mod's packages after the shipped one.
    void withFixturePackages() {
        config().modsDirectory = kMods;
        GameEntityMgr::loadAllMods();
        config().MiscValues = MiscValues::fromJSONFile(config().resourcesPath + "misc_values.json");
    }
    void open() {
        villageScreens().selectQuest(hero, [this](QuestChoice c) {
            ++calls;
            choice = std::move(c);
        });
    }
    bool visible(const std::string& name) const {
        auto node = findNamed(name);
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) return b->visible;
        if (auto o = std::dynamic_pointer_cast<TLObject>(node)) return o->isVisible();
        if (auto t = std::dynamic_pointer_cast<TLText>(node)) return t->isVisible();
        return false;
    }
    bool selected(int slot) const {
        return named<TLButton>("slot" + std::to_string(slot))->selected;
    }
    // Which slots show a quest.
    std::vector<int> shownSlots() const {
        std::vector<int> out;
        for (int i = 1; i <= 8; ++i)
            if (visible("slot" + std::to_string(i))) out.push_back(i);
        return out;
    }
    double listOffset() {
        auto camera = ScenesManager::getLayerCamera(kPackages, std::string(kPackages) + "list");
        return camera ? camera->getLoc().y : -1;
    }

    std::shared_ptr<Hero> hero;
    int calls = 0;
    QuestChoice choice;
};

TEST_F(QuestSelectionTest, TheShippedCampaignIsListedAndItsFirstQuestLoadsInFull) {
    open();
    ASSERT_EQ(topScene(), kPackages);
    EXPECT_EQ(textOf("name1"), "Shadows over Barrowmoor");
    EXPECT_EQ(textOf("numQuests1"), "6 quests");
    EXPECT_FALSE(findNamed("card2"));
    EXPECT_FALSE(findNamed("completed1"));     // nothing completed yet
    EXPECT_FALSE(findNamed("btnStats1"));      // no statistics for the package yet
    EXPECT_FALSE(findNamed("btnWebsite"));     // the store build: no button, and
    EXPECT_FALSE(findNamed("updatesBtnWeb"));  // no line inviting to a placeholder site
    EXPECT_TRUE(findNamed("updatesWeb"));
    const SceneParams scene = getSceneParams();
    EXPECT_TRUE(matchesGolden({scene.top + 70, scene.left + (scene.width - 640) / 2, 640, 400},
                              "village/select_package_card.png"));
    saveScreen("packages");

    tapNamed("card1");
    ASSERT_EQ(topScene(), kPopup);
    EXPECT_EQ(textOf("title"), "Shadows over Barrowmoor");
    EXPECT_TRUE(log.contains("Item Loaded: barrowmoor::cellar"));
    // Six quests on one page: no paging; the first one selected; the rest
    // locked behind the one before.
    EXPECT_EQ(shownSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(visible("btnNext"));
    EXPECT_FALSE(visible("btnPrevious"));
    EXPECT_TRUE(selected(1));
    EXPECT_EQ(textOf("questName"), "The Drowsy Goat's Cellar");
    EXPECT_EQ(textOf("slotNumber6"), "6");
    EXPECT_FALSE(visible("slotLocked1"));
    for (int i = 2; i <= 6; ++i)
        EXPECT_TRUE(visible("slotLocked" + std::to_string(i))) << i;
    EXPECT_FALSE(visible("btnStats"));
    EXPECT_TRUE(named<TLButton>("btnSelect")->enabled);
    const SceneParams box = UIUtils::centredBox(600, 894);
    EXPECT_TRUE(matchesGolden(box, "village/select_quest_popup.png"));
    saveScreen("quests");

    // A locked quest cannot be taken.
    tapNamed("slot2");
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(textOf("questName"), "The Old Watchtower");
    EXPECT_FALSE(named<TLButton>("btnSelect")->enabled);
    tapNamed("btnSelect");
    EXPECT_EQ(topScene(), kPopup);
    EXPECT_EQ(calls, 0);

    tapNamed("slot1");
    tapNamed("btnSelect");
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(choice.quest);
    EXPECT_EQ(choice.quest->dungeonId, "barrowmoor/cellar");
    EXPECT_TRUE(choice.quest->hasBoard());  // the whole quest, not its header
    EXPECT_FALSE(choice.heroUpdated);
    EXPECT_FALSE(choice.monster);
    EXPECT_EQ(topScene(), test::VillageFixture::kVillage);
    runSeconds(0.5);  // the deferred clearing
    EXPECT_EQ(calls, 1);
}

TEST_F(QuestSelectionTest, NineQuestsMakeTwoPagesThatWrapAndKeepTheSelection) {
    withFixturePackages();
    // The first four trials done: the fifth is open, the sixth on is locked.
    for (int i = 1; i <= 4; ++i)
        hero->dungeons_completed["trials/trial" + std::to_string(i)] = i == 2 ? 3 : 1;
    open();
    EXPECT_EQ(textOf("name2"), "Two Drills");
    EXPECT_EQ(textOf("name3"), "Nine Trials");
    // The record whose quest is missing still counts.
    EXPECT_EQ(textOf("numQuests3"), "10 quests");
    EXPECT_FALSE(findNamed("completed3"));
    tapNamed("card3");
    ASSERT_EQ(topScene(), kPopup);
    EXPECT_FALSE(log.contains("Item Loaded: trials::missing"));
    EXPECT_TRUE(
        log.contains("[WARN] Quests> Left out of the list, its header does not load:\t"
                     "trials::missing"));

    EXPECT_TRUE(visible("btnNext"));
    EXPECT_TRUE(visible("btnPrevious"));
    EXPECT_EQ(shownSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(visible("slotCompleted" + n), i <= 4) << i;
        EXPECT_EQ(visible("slotLocked" + n), i >= 6) << i;
    }
    tapNamed("slot5");
    EXPECT_TRUE(named<TLButton>("btnSelect")->enabled);

    // Page 2: one quest, numbered 9, in slot 1; the selection is not on it.
    tapNamed("btnNext");
    EXPECT_EQ(shownSlots(), (std::vector<int>{1}));
    EXPECT_EQ(textOf("slotNumber1"), "9");
    EXPECT_FALSE(selected(1));
    saveScreen("page2");
    EXPECT_TRUE(visible("slotLocked1"));
    EXPECT_FALSE(visible("slotCompleted2"));
    // Next from the last page wraps to page 1 with the selection shown.
    tapNamed("btnNext");
    EXPECT_EQ(textOf("slotNumber1"), "1");
    EXPECT_TRUE(selected(5));
    // Previous from page 1 wraps to page 2; Select still takes quest 5.
    tapNamed("btnPrevious");
    EXPECT_EQ(textOf("slotNumber1"), "9");
    EXPECT_EQ(textOf("questName"), "Trial 5");
    tapNamed("btnSelect");
    ASSERT_TRUE(choice.quest);
    EXPECT_EQ(choice.quest->dungeonId, "trials/trial5");
    EXPECT_TRUE(choice.quest->hasBoard());
}

// A quest whose header loads but whose board does not (a broken mod): Start
// says, in every language, that it cannot be loaded, and the quest popup
// stays open for another choice.
TEST_F(QuestSelectionTest, AQuestThatFailsToLoadInFullSaysSoAndLeavesThePopupOpen) {
    config().modsDirectory = "tests/fixtures/village/quests/broken_mods/";
    GameEntityMgr::loadAllMods();
    config().MiscValues = MiscValues::fromJSONFile(config().resourcesPath + "misc_values.json");
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        open();
        ASSERT_EQ(textOf("name2"), "Faulty Maps");
        tapNamed("card2");
        ASSERT_EQ(topScene(), kPopup);
        EXPECT_EQ(textOf("questName"), "The Lost Board");  // its header loads
        tapNamed("btnSelect");
        ASSERT_EQ(topScene().rfind("PopupConfirm", 0), 0u) << topScene();
        EXPECT_EQ(textOf("title"), "The Lost Board");
        EXPECT_EQ(textOf("message"), Lang::text("SelectDungeon", "cannot_load"));
        EXPECT_EQ(test::overflowingTexts(topScene()), std::vector<std::string>{});
        EXPECT_TRUE(
            log.contains("[WARN] Quests> The quest cannot start, it does not load:\t"
                         "faulty::lost_board"));
        saveScreen(code);
        tapNamed("btn1");
        EXPECT_EQ(topScene(), kPopup);
        EXPECT_EQ(calls, 0);
        // Closing the popup gives the cards back.
        tapNamed("btnClose");
        EXPECT_EQ(topScene(), kPackages);
        tapNamed("card1");
        EXPECT_EQ(topScene(), kPopup);
        key(SDLK_ESCAPE);
        key(SDLK_ESCAPE);
        runSeconds(0.3);
        ASSERT_EQ(calls, 1);
        EXPECT_FALSE(choice.quest);
        calls = 0;
    }
}

TEST_F(QuestSelectionTest, GodModeUnlocksEveryQuest) {
    withFixturePackages();
    config().GodMode = true;
    open();
    tapNamed("card3");
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(visible("slotLocked" + std::to_string(i))) << i;
    tapNamed("btnPrevious");
    tapNamed("slot1");
    EXPECT_EQ(textOf("questName"), "Trial 9");
    tapNamed("btnSelect");
    ASSERT_TRUE(choice.quest);
    EXPECT_EQ(choice.quest->dungeonId, "trials/trial9");
}

TEST_F(QuestSelectionTest, ACompletedPackageShowsItsBadgeAndStatistics) {
    withFixturePackages();
    hero->dungeons_completed["drills/drill1"] = 1;
    EntitiesStats stats;
    stats.addGold(40);
    hero->stats.absorbDungeonStats("drills", "drill1", stats);
    open();
    // One of two done: statistics, no badge.
    EXPECT_FALSE(findNamed("completed2"));
    EXPECT_TRUE(findNamed("btnStats2"));
    EXPECT_FALSE(findNamed("btnStats1"));
    key(SDLK_ESCAPE);
    ASSERT_EQ(calls, 1);

    hero->dungeons_completed["drills/drill2"] = 2;
    open();
    EXPECT_TRUE(findNamed("completed2"));
    saveScreen("packages");
    tapNamed("card2");
    // The statistics button follows the selected quest.
    EXPECT_TRUE(visible("btnStats"));
    EXPECT_TRUE(visible("slotCompleted1"));
    EXPECT_TRUE(visible("slotCompleted2"));
    tapNamed("slot2");
    EXPECT_FALSE(visible("btnStats"));
    tapNamed("slot1");
    tapNamed("btnStats");
    EXPECT_EQ(topScene(), "DungeonStats");
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), kPopup);
    // The package's statistics from its card.
    key(SDLK_ESCAPE);
    ASSERT_EQ(topScene(), kPackages);
    tapNamed("btnStats2");
    EXPECT_EQ(topScene(), "DungeonPackageStats");
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), kPackages);
    EXPECT_EQ(calls, 1);
}

TEST_F(QuestSelectionTest, BackAndCloseLeaveWithNoChoice) {
    open();
    tapNamed("card1");
    ASSERT_EQ(topScene(), kPopup);
    key(SDLK_RETURN);  // Enter does nothing here
    EXPECT_EQ(topScene(), kPopup);
    key(SDLK_ESCAPE);  // the popup goes, the list stays
    EXPECT_EQ(topScene(), kPackages);
    EXPECT_EQ(calls, 0);
    tapNamed("card1");
    tapNamed("btnClose");  // the popup's
    EXPECT_EQ(topScene(), kPackages);
    key(SDLK_ESCAPE);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(choice.quest);
    EXPECT_FALSE(choice.monster);
    EXPECT_EQ(topScene(), test::VillageFixture::kVillage);

    open();
    tapNamed("btnClose");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(choice.quest);
    key(SDLK_ESCAPE);  // nothing left to close
    EXPECT_EQ(calls, 2);
}

TEST_F(QuestSelectionTest, ADragOverACardScrollsInsteadOfOpeningIt) {
    withFixturePackages();
    open();
    EXPECT_EQ(listOffset(), 0);
    auto card = named<TLButton>("card2");
    const auto [x, y] = card->getLoc();
    drive.drag(x, y, x, y - 60);
    EXPECT_EQ(topScene(), kPackages);
    EXPECT_GT(listOffset(), 0);
    // Three packages and the arena's card: at the end the last card stops
    // 20 units above the bottom of the screen.
    drive.drag(x, y, x, y - 2000);
    const double end = listOffset();
    const double bottom = getSceneParams().top + getSceneParams().height;
    EXPECT_NEAR(test::lowestOnLayer(topScene(), topScene() + "list") - end, bottom - 20, 0.5);
    drive.scroll(x, y, 3);
    EXPECT_EQ(listOffset(), end - 150);
    drive.drag(x, y, x, y + 2000);
    EXPECT_EQ(listOffset(), 0);
    // A short movement is a tap.
    drive.drag(x, y, x, y - 10);
    EXPECT_EQ(topScene(), kPopup);
}

TEST_F(QuestSelectionTest, TheWebsiteLineShowsOnlyForARealSite) {
    struct Case {
        const char* website;
        bool shown;
    };
    for (const Case& c : {Case{"https://www.cragholm.example/?lang=%s", false},
                          Case{"https://example.com/?lang=%s", false}, Case{"", false},
                          Case{"https://www.cragholm.org/?lang=%s", true}}) {
        SCOPED_TRACE(c.website);
        config().website = c.website;
        open();
        EXPECT_EQ(bool(findNamed("updatesBtnWeb")), c.shown);
        EXPECT_TRUE(findNamed("updatesWeb"));
        key(SDLK_ESCAPE);
    }
}

TEST_F(QuestSelectionTest, TheWebsiteButtonShowsOutsideTheStoreBuildUnlessTurnedOff) {
    config().isSteam = false;
    config().website = "https://www.cragholm.org/?lang=%s";
    open();
    ASSERT_TRUE(findNamed("btnWebsite"));
    EXPECT_FALSE(findNamed("updatesBtnWeb"));
    const int clicks = click->plays;
    tapNamed("btnWebsite");  // the desktop opens no browser; the list stays
    EXPECT_EQ(click->plays, clicks + 1);
    EXPECT_EQ(topScene(), kPackages);
    key(SDLK_ESCAPE);
    config().no_developer_website = true;
    open();
    EXPECT_FALSE(findNamed("btnWebsite"));
    EXPECT_FALSE(findNamed("updatesBtnWeb"));
    EXPECT_TRUE(findNamed("updatesWeb"));
}

TEST_F(QuestSelectionTest, TextsFitInEveryLanguage) {
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        EntitiesStats stats;
        hero->stats.absorbDungeonStats("barrowmoor", "cellar", stats);
        hero->dungeons_completed["barrowmoor/cellar"] = 1;
        open();
        EXPECT_EQ(textsOutOfTheirBoxes(kPackages), std::vector<std::string>{});
        saveScreen(std::string("packages-") + code);
        tapNamed("card1");
        EXPECT_EQ(textsOutOfTheirBoxes(kPopup), std::vector<std::string>{});
        for (int i = 1; i <= 6; ++i) {
            tapNamed("slot" + std::to_string(i));
            EXPECT_EQ(textsOutOfTheirBoxes(kPopup), std::vector<std::string>{}) << i;
        }
        tapNamed("slot1");
        saveScreen(std::string("quests-") + code);
        key(SDLK_ESCAPE);
        key(SDLK_ESCAPE);
        runSeconds(0.3);
    }
}

}  // namespace
}  // namespace cragholm
