// The dungeon scene's frame and HUD on a small quest with the game's own
// art and data: the menu it starts under (with its quick-save), the HUD's
// buttons by mouse and by their entry points, the key and magic slots, the
// pause, the hit flash, the exit tile, the combined desktop screen with a
// fight inside it, the panels' reports, and the HUD's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/items/stack_items.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "support/ui/page_checks.hpp"
#include "support/world/layout_builder.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/hero_save_toast.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

// A 4 by 6 board of cave floor, the hero (a warrior, field of view 2)
// entering at 2x2; 2x5 is an exit tile.
class DungeonHudTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    DungeonHudTest() {
        config().GodMode = false;
        // With 0 the scene draws no background picture; the background test sets its own values.
        settingsSET("dungeon_bg", 0, true);
        hero = currentHero("warrior");
        hero->fov = 2;
        dungeon = quest();
        dungeon->setLayout(test::makeLayout(4, 6));
        DungeonBoard& board = *dungeon->board();
        // Gives each tile its own floor picture. This has to come before the exit is set up, or
        // the loop would overwrite the exit's picture.
        for (int i = 0; i < board.tileCount(); ++i)
            board.tileAt(i).imageInfo = ImageInfo{"floor_cave_1", "DungeonBoard", "common", {}};
        DungeonBoardTile& exit = *board.tileById("2x5");
        exit.is_exit = true;
        // Changes only the picture's id; the deck and folder given in the loop stay as they are.
        exit.imageInfo->id = "exit_stairs";
        dungeon->entrance = board.tileById("2x2");
        // The quick-save as the village installs it, with its requests counted.
        dungeon->quicksaveWriter = [this](Dungeon& d) {
            // Counts the request before writing, so a test can tell a quick-save that was asked
            // for from a file that was really written.
            ++quicksaveRequests;
            d.writeQuicksave();
        };
        config().musics["common/dungeon_1"] = music;
        // Stands in for the inventory screen. It opens nothing: it notes whether it was called
        // with the expected arguments and keeps the close callback, so that a test decides when
        // the screen closes.
        screens.loadInventoryScene = [this](Dungeon* d, std::shared_ptr<Hero> h,
                                            const std::string& tab, std::shared_ptr<Shop> shop,
                                            bool canRepair, std::function<void(bool)> onClose,
                                            std::shared_ptr<HeroShopPanel>) {
            // The inventory tab for the quest's hero, with no shop and no repairs.
            inventoryOpened.push_back(d == dungeon.get() && h == hero && tab == "inventory" &&
                                      !shop && !canRepair);
            // Takes over the scene's callback. Calling closeInventory is what ends the pause that
            // the inventory button began.
            closeInventory = [onClose = std::move(onClose)] { onClose(false); };
        };
    }
    // The configuration outlives the fixture and would otherwise keep this test's music in its
    // table.
    ~DungeonHudTest() override { config().musics.clear(); }

    // Opens the scene and lets it start; the menu it opens with stays open.
    std::shared_ptr<DungeonScene> open() {
        // Each result that the scene reports is appended, so a test can check both its value and
        // that it came only once. The scene works on the fixture's quest and hero, which stay
        // alive in the members.
        scene = loadDungeonScene(
            *dungeon, *hero, [this](const std::string& r) { results.push_back(r); }, [] {});
        // The scene and the menu it starts under need some time to come up; tests look at them
        // only after this.
        runSeconds(0.3);
        return scene;
    }
    // Opens it and closes the first menu.
    std::shared_ptr<DungeonScene> openAndPlay() {
        // Leaves the scene unpaused with no popup over it. Escape closes the first menu, and the
        // thirty frames let the scene run on before the test acts.
        open();
        EXPECT_TRUE(menuOpen());
        key(SDLK_ESCAPE);
        runFrames(30);
        return scene;
    }
    // Compares only the start of the id, so that anything following the popup's name does not
    // matter. rfind with position 0 matches at the front or not at all.
    bool menuOpen() const { return topScene().rfind("PopupDungeonMenu", 0) == 0; }
    bool confirmOpen() const { return topScene().rfind("PopupConfirm", 0) == 0; }
    // Layer names in drawing order, so back() is the topmost layer. The scene must still be
    // registered, or at() throws.
    std::vector<std::string> renderTable() const {
        return ScenesManager::registry().scenes.at(scene->id()).renderTable;
    }
    std::shared_ptr<TLNode> hudObject(const std::string& name) const {
        return scene->hud().object(name);
    }
    bool hudShown(const std::string& name) const { return shown(hudObject(name)); }
    // Where a point of the board layer is on the screen.
    std::pair<double, double> onScreen(double x, double y) const {
        // Takes the camera's place off the point and divides by the scale. With the camera at 100
        // and scale 2, a point at 300 is drawn at 100. Needed for taps on objects that lie on the
        // board and not on the HUD.
        auto cam = ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
        const auto loc = cam->getLoc();
        const double s = scene->camera().scale();
        return {(x - loc.x) / s, (y - loc.y) / s};
    }
    // Finds the file behind an image through its deck in the graphics cache. An image that is
    // null, has no prop or is not in the cache gives an empty string, so a comparison fails
    // instead of crashing.
    std::string pictureOf(const std::shared_ptr<TLObject>& image) {
        if (!image || !image->getProp()) return "";
        auto entry = cache.getGfxByDeck(image->getProp()->getDeck());
        return entry ? entry->path : "";
    }
    // Builds a running effect with the given seconds left. The potion is set as its owner, and a
    // tapped slot takes its popup title from there.
    static Magic potionMagic(const std::shared_ptr<Entity>& potion, double ttl) {
        Magic m;
        m.subject = "Hero";
        m.effect = "attack";
        m.ttl = ttl;
        m.ownerInstance = potion;
        return m;
    }

    std::shared_ptr<Hero> hero;
    // Declared before the scene, so it is destroyed after the fixture's hold on the scene is
    // released.
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonScene> scene;
    std::vector<std::string> results;
    // Counts requests, not files: a refused write still raises it.
    int quicksaveRequests = 0;
    std::shared_ptr<test::FakeMusic> music =
        std::make_shared<test::FakeMusic>("dungeon_1.ogg", true);
    ItemScreens screens;
    // Installs the screens for the length of a test. It is declared after them, so it is taken
    // down before they are destroyed.
    host::ScopedPort<ItemScreens> screensPort{screens};
    // One entry for each opening; true means that all the arguments were the expected ones.
    std::vector<bool> inventoryOpened;
    std::function<void()> closeInventory;
};

TEST_F(DungeonHudTest, StartsPausedUnderTheMenuWithAQuickSaveAndPlaysOnWhenItCloses) {
    open();
    ASSERT_TRUE(menuOpen());
    EXPECT_TRUE(session().gamePaused());
    EXPECT_TRUE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable().back(), "Dungeonpaused");
    EXPECT_TRUE(hudShown("pausedVeil"));
    EXPECT_EQ(textOf("pausedText"), "Game Paused");
    // The quest was quick-saved as the menu opened, with the hero on his tile.
    EXPECT_EQ(quicksaveRequests, 1);
    // The file is read only after two more frames, which give the write its time.
    runFrames(2);
    auto saved = loadJSONFile(config().quicksaveFilename);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["hero_position"], "2x2");
    EXPECT_EQ((*saved)["dungeon_classId"], "crypt");
    // The quest's music plays, alone.
    EXPECT_EQ(music->state, test::FakeMusic::State::playing);
    EXPECT_EQ(musicState(music), MusicState::playing);

    tapNamed("btnOk");
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD"}));
    EXPECT_FALSE(hudShown("pausedVeil"));

    // Back opens it again, and writes the quick-save again.
    fs::remove(config().quicksaveFilename);
    // A changed value shows that the new quick-save holds the hero as he is now and not a copy
    // from the start.
    hero->gold = 77;
    const int requestsBefore = quicksaveRequests;
    key(SDLK_ESCAPE);
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(quicksaveRequests, requestsBefore + 1);
    runFrames(2);
    saved = loadJSONFile(config().quicksaveFilename);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["hero"]["gold"], 77);
    key(SDLK_ESCAPE);
    // Opening and closing the menu must not end the quest, so nothing has been reported.
    EXPECT_TRUE(results.empty());
}

// A quick-save that cannot be written (a full disk) is shown over the play
// once; a later failure is shown again only after a quick-save was written.
TEST_F(DungeonHudTest, AQuickSaveThatCannotBeWrittenIsShownOnce) {
    installHeroSaveToast();
    // Refuses writes while full is set and records the names of the refused files. The port puts
    // it in place of the file system until the test ends.
    test::FullDiskFileSystem disk;
    host::ScopedPort<host::FileSystem> diskPort(disk);
    const std::string text = Lang::text("Game", "hero_not_saved");
    // Counts the log lines that match the toast with this exact text, so other toasts do not
    // disturb the count.
    const auto toastsShown = [&] {
        const auto lines = log.trimmed();
        return std::count(lines.begin(), lines.end(), "Show Toast\t" + text + "\t");
    };
    open();
    ASSERT_TRUE(menuOpen());
    runFrames(2);
    // The write was attempted once and refused; the toast must follow from that one attempt.
    EXPECT_EQ(disk.refused, std::vector<std::string>{config().quicksaveFilename});
    ASSERT_EQ(toastsShown(), 1);
    auto toast = test::textsReading(text);
    ASSERT_EQ(toast.size(), 1u);
    EXPECT_TRUE(test::drawnOnScreen(*toast.front()));
    saveScreen("menu");
    key(SDLK_ESCAPE);
    runFrames(2);

    key(SDLK_ESCAPE);  // the menu again: another write, refused, not shown
    runFrames(2);
    // The second opening does try to write again. Only the message is held back, not the attempt.
    EXPECT_EQ(disk.refused.size(), 2u);
    EXPECT_EQ(toastsShown(), 1);
    key(SDLK_ESCAPE);
    // From here Escape closes and opens the menu by turns. The write with room on the disk
    // succeeds and makes the next failure count as a new one, so the total goes from one to two.
    disk.full = false;
    key(SDLK_ESCAPE);
    runFrames(2);
    EXPECT_TRUE(loadJSONFile(config().quicksaveFilename));
    key(SDLK_ESCAPE);
    disk.full = true;
    key(SDLK_ESCAPE);
    runFrames(2);
    EXPECT_EQ(toastsShown(), 2);
    key(SDLK_ESCAPE);
}

TEST_F(DungeonHudTest, TheBackgroundIsOneOfFourPicturesUnlessSwitchedOffOrLowOnMemory) {
    struct Case {
        int setting;
        bool lowMemory, drawn;
    };
    // Only the first case draws a picture. The second switches it off by the setting, the third
    // leaves it on but reports low memory, which has to win.
    for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.setting);
        settingsSET("dungeon_bg", c.setting, true);
        config().low_memory = c.lowMemory;
        open();
        auto background = named<TLObject>("background");
        EXPECT_EQ(background != nullptr, c.drawn);
        if (background) {
            // The number of the picture is left open, since any of the four may come; only the
            // folder and the desktop ending are checked.
            const std::string path = pictureOf(background);
            EXPECT_EQ(path.rfind("resources/common/Common/dungeon/bg/", 0), 0u) << path;
            EXPECT_NE(path.find("_pc.jpg"), std::string::npos) << path;
            // The picture lies on the scene's own layer, the first in the layer table, and so
            // behind the board.
            EXPECT_EQ(background->layerId, scene->id());
        }
        // Closes the scene and lets time pass, so that the next case opens a fresh one under its
        // own settings.
        scene->clearScene();
        runSeconds(0.3);
    }
    // The last case left this set.
    config().low_memory = false;
}

TEST_F(DungeonHudTest, ARefreshAnimatesTheStatusBarUnlessToldNotTo) {
    openAndPlay();
    const int before = sound["points_updated_gold"]->plays;
    hero->gold += 10;
    // Without animation the bar takes the new gold at once: no sound plays, yet its stored value
    // matches the hero's.
    scene->updateHeroInfo(false);
    EXPECT_EQ(sound["points_updated_gold"]->plays, before);
    EXPECT_DOUBLE_EQ(scene->hud().heroInfo()->backup.gold, hero->gold);
    // A panel's report animates.
    hero->gold += 10;
    // A null caller names no panel to leave out, so the status bar is refreshed, with its sound.
    scene->heroInventoryCallbacks().onHeroInfoUpdated(nullptr);
    EXPECT_EQ(sound["points_updated_gold"]->plays, before + 1);
    // ... but never refreshes the panel that reported.
    hero->gold += 10;
    // Here the status bar itself is the caller and must be skipped. Its stored gold therefore
    // stays 10 behind the hero's.
    scene->heroInventoryCallbacks().onHeroInfoUpdated(scene->hud().heroInfo().get());
    EXPECT_NE(scene->hud().heroInfo()->backup.gold, hero->gold);
}

TEST_F(DungeonHudTest, LeavingByTheMenuReportsExitOnceUnlessTheQuestWasCompleted) {
    for (const char* before : {"hero.flee", "dungeon.completed"}) {
        SCOPED_TRACE(before);
        results.clear();
        open();
        // Sets the result the scene holds before the player leaves. A flight is turned into an
        // exit, while a completed quest must keep its result.
        scene->state().dungeonResult = before;
        tapNamed("btnVillage");
        ASSERT_TRUE(confirmOpen());
        tapNamed("btn1");
        // The report comes only after a short delay, so the list must still be empty right after
        // the button.
        EXPECT_TRUE(results.empty());  // 0.1 s after the close
        runSeconds(0.3);
        const std::string expected = std::string(before) == "hero.flee" ? "exit" : before;
        EXPECT_EQ(results, std::vector<std::string>{expected});
        EXPECT_FALSE(scene->isOpen());
        EXPECT_FALSE(session().gamePaused());
        EXPECT_EQ(topScene(), host->id());
        // Waits on after the first report, so that a second one would show up in the count.
        runSeconds(0.5);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(DungeonHudTest, TheMenuAndInventoryButtonsAnswerTheMouseAndTheirEntryPoints) {
    openAndPlay();
    // Remembers the count so far, since earlier taps may already have clicked.
    const int clicks = click->plays;
    tapNamed("btnMenu");
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(click->plays, clicks + 1);
    key(SDLK_ESCAPE);
    key(SDLK_m);
    EXPECT_TRUE(menuOpen());
    key(SDLK_m);  // the menu takes the keys while it is open
    // A second menu would add a fourth scene.
    EXPECT_EQ(scenesOnScreen().size(), 3u);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(session().gamePaused());

    tapNamed("btnInventory");
    EXPECT_EQ(inventoryOpened, std::vector<bool>{true});
    EXPECT_TRUE(session().gamePaused());
    ASSERT_TRUE(closeInventory);
    // Empties the member first and then calls what it held. The callback runs once, and a later
    // check would notice if the inventory had not been opened again.
    std::exchange(closeInventory, nullptr)();
    EXPECT_FALSE(session().gamePaused());

    // Without an inventory screen installed, nothing pauses.
    const auto installed = std::exchange(screens.loadInventoryScene, nullptr);
    tapNamed("btnInventory");
    // The missing screen has to be noticed before the pause begins; otherwise nothing would be
    // there to end it.
    EXPECT_FALSE(session().gamePaused());
    EXPECT_TRUE(log.contains("Dungeon> No inventory screen to open"));
    // A hidden menu button does not answer its key.
    scene->hud().button("btnMenu")->setVisible(false);
    // The key acts through the button and not directly, so hiding the button also switches off the
    // key.
    key(SDLK_m);
    EXPECT_FALSE(menuOpen());

    // A hero left without body when the screen closes dies.
    screens.loadInventoryScene = installed;
    key(SDLK_i);
    EXPECT_EQ(inventoryOpened.size(), 2u);
    // The body drops to 0 while the inventory is open. The check happens in the close callback, so
    // the result changes only with the next line.
    hero->body = 0;
    std::exchange(closeInventory, nullptr)();
    EXPECT_EQ(scene->state().dungeonResult, "hero.dead");
}

TEST_F(DungeonHudTest, TheMedallionRecentresTheBoardWithoutASound) {
    openAndPlay();
    auto cam = ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
    const auto centred = cam->getLoc();
    // Moves the view along both axes, so that the recentring has to restore x as well as y.
    key(SDLK_UP);
    key(SDLK_LEFT);
    // Makes sure that the view really moved; otherwise the comparison below would prove nothing.
    ASSERT_NE(cam->getLoc().x, centred.x);
    const int clicks = click->plays;
    tapNamed("btnCenterOnHero");
    EXPECT_DOUBLE_EQ(cam->getLoc().x, centred.x);
    EXPECT_DOUBLE_EQ(cam->getLoc().y, centred.y);
    // The count must not rise, unlike with the menu button.
    EXPECT_EQ(click->plays, clicks);
}

TEST_F(DungeonHudTest, KeysTakeTheNextSlotsAndTheirSlotTellsWhichKeyItIs) {
    openAndPlay();
    dungeon->collectedKeys = {"silver", "gold"};
    scene->updateHeroInfo(true);
    const auto& slots = scene->hud().keySlots();
    ASSERT_EQ(slots.size(), 5u);
    // Gold comes first although silver was written first: new keys are handed out in sorted order.
    EXPECT_EQ(slots[0].keyId(), "gold");
    EXPECT_EQ(slots[1].keyId(), "silver");
    // A slot without a key holds no id, not an empty one.
    EXPECT_FALSE(slots[2].keyId());
    // Desktop: the keys panel with its indicator, which cannot be pressed.
    EXPECT_TRUE(scene->hud().keysPanelShown());
    EXPECT_TRUE(hudShown("btnKeysSmall"));
    // The player has nothing to switch to on the desktop, so the button only marks the panel.
    EXPECT_FALSE(scene->hud().button("btnKeysSmall")->enabled);
    EXPECT_TRUE(shown(slots[1].button()));
    EXPECT_TRUE(shown(slots[1].picture()));
    EXPECT_FALSE(shown(slots[2].button()));
    // A slot keeps its key; the new ones follow, as long as slots are left.
    dungeon->collectedKeys = {"gold", "silver", "bronze", "diamond", "dragon", "magic"};
    scene->updateHeroInfo(true);
    std::vector<std::string> ids;
    for (const auto& s : slots)
        ids.push_back(s.keyId().value_or(""));
    // Gold and silver keep slots 0 and 1 although bronze sorts before them. The new keys fill the
    // remaining three in sorted order, which leaves magic as the sixth key for five slots.
    EXPECT_EQ(ids, (std::vector<std::string>{"gold", "silver", "bronze", "diamond", "dragon"}));
    EXPECT_TRUE(log.contains("Dungeon> No key slot left for the key\tmagic"));

    const int clicks = click->plays;
    // The names count from 1 and the list from 0, so this is slots[0] with the gold key.
    tapNamed("keySlot1");
    EXPECT_EQ(click->plays, clicks + 1);
    ASSERT_TRUE(confirmOpen());
    // The popup pauses the quest, and closing it has to give that pause back.
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(textOf("message"), "You found the Gold Key!");
    key(SDLK_ESCAPE);
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(DungeonHudTest, MagicSlotsShowTheSecondsLeftWhiteThenRedBelowTen) {
    openAndPlay();
    auto& slots = scene->hud().magicSlots();
    ASSERT_EQ(slots.size(), 12u);  // the desktop build
    auto potion = item("Potion", "clarity_potion");
    dungeon->activeMagic.push_back(potionMagic(potion, 12));
    // Fills the slot by hand, so the count starts at exactly 12 and does not depend on a timer.
    slots[0].setMagic(dungeon->activeMagic.back());
    scene->hud().toggleMagicKeysPanel(true, false);
    EXPECT_TRUE(scene->hud().magicPanelShown());
    EXPECT_TRUE(hudShown("btnMagicSmall"));
    EXPECT_TRUE(shown(slots[0].picture()));
    EXPECT_FALSE(shown(slots[1].button()));
    auto counter = slots[0].counter();
    EXPECT_EQ(counter->getText(), "12");
    EXPECT_EQ(std::vector<double>({counter->r, counter->g, counter->b}),
              std::vector<double>({255, 255, 255}));
    // The seconds are cut down and not rounded: 9.6 shows as 9. Below ten the colour turns from
    // white to red.
    slots[0].setDuration(9.6);
    EXPECT_EQ(counter->getText(), "9");
    EXPECT_EQ(std::vector<double>({counter->r, counter->g, counter->b}),
              std::vector<double>({255, 0, 0}));
    slots[0].setDuration(0);
    // The sum reaches 765 only if all three parts are 255, so the counter at 0 is white again and
    // not left red.
    EXPECT_EQ(counter->r + counter->g + counter->b, 3 * 255.0);

    tapNamed("magicSlot1");
    ASSERT_TRUE(confirmOpen());
    // The title is the name of the potion that owns the effect, not of the effect itself.
    EXPECT_EQ(textOf("title"), potion->ent.name);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(session().gamePaused());
    // Emptied, the slot is hidden and its counter back at 0.
    slots[0].setMagic(std::nullopt);
    // Asking for the slot to be shown must not bring it back: a slot without magic stays hidden.
    slots[0].setVisible(true);
    EXPECT_FALSE(shown(slots[0].button()));
    EXPECT_EQ(counter->getText(), "0");
}

TEST_F(DungeonHudTest, PhonesHaveSevenMagicSlotsIPadsNine) {
    struct Case {
        bool steam, ipad;
        std::size_t slots;
    };
    // Both cases switch the desktop build off, as the flag for it would give twelve slots.
    for (const Case& c : {Case{false, false, 7}, Case{false, true, 9}}) {
        config().isSteam = c.steam;
        config().isIPad = c.ipad;
        open();
        EXPECT_EQ(scene->hud().magicSlots().size(), c.slots);
        // Closes the scene before the flags change, because the slots are counted anew for each
        // scene.
        scene->clearScene();
        runSeconds(0.3);
    }
}

TEST_F(DungeonHudTest, OnPhonesOneFooterPanelShowsAndItsButtonsSwitchThem) {
    config().isSteam = false;
    openAndPlay();
    EXPECT_TRUE(hudObject("headerPicture"));
    dungeon->collectedKeys = {"gold", "silver"};
    // The refresh hands the collected keys to the slots, which brings the keys panel forward.
    scene->updateHeroInfo(false);
    DungeonHud& hud = scene->hud();
    EXPECT_TRUE(hud.keysPanelShown());
    EXPECT_TRUE(hudShown("btnKeysLarge"));
    EXPECT_FALSE(hud.button("btnKeysLarge")->enabled);  // no magic to switch to
    EXPECT_TRUE(hudShown("footerKeys"));
    EXPECT_TRUE(hudShown("footerCatcher"));
    // With no magic running there is no second panel, so its small button is not offered.
    EXPECT_FALSE(hudShown("btnMagicSmall"));
    // A potion starts: the magic panel comes forward.
    dungeon->activeMagic.push_back(potionMagic(item("Potion", "clarity_potion"), 30));
    // The slot gets its magic before the switch, so the panel that comes forward has something to
    // show.
    hud.magicSlots()[0].setMagic(dungeon->activeMagic.back());
    hud.toggleMagicKeysPanel(true, false);
    EXPECT_TRUE(hud.magicPanelShown());
    // The small button belongs to the panel behind and the large one to the panel in front. After
    // the switch the keys have the small one and the magic the large one.
    EXPECT_TRUE(hudShown("btnKeysSmall"));
    EXPECT_TRUE(hudShown("btnMagicLarge"));
    EXPECT_TRUE(hud.button("btnMagicLarge")->enabled);
    EXPECT_FALSE(hudShown("footerKeys"));
    // The keys stay in their slots; only the slots are hidden while the magic panel is in front.
    EXPECT_FALSE(shown(hud.keySlots()[0].button()));
    // Tapping the small button brings its panel forward; tapping the large one goes to the other
    // panel.
    tapNamed("btnKeysSmall");
    EXPECT_TRUE(hud.keysPanelShown());
    EXPECT_TRUE(shown(hud.keySlots()[0].button()));
    tapNamed("btnKeysLarge");  // enabled now: back to the magic
    EXPECT_TRUE(hud.magicPanelShown());

    // The zoom buttons step the scale and stop at its limits.
    tapNamed("btnZoomOut");
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 1.25);
    // Ten more steps of 0.25 would reach 3.75. At 3 the button is disabled, so the remaining taps
    // do nothing.
    for (int i = 0; i < 10; ++i)
        tapNamed("btnZoomOut");
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 3);
    EXPECT_FALSE(hud.button("btnZoomOut")->enabled);
    // Only the button that has reached its limit is switched off; the way back stays open.
    EXPECT_TRUE(hud.button("btnZoomIn")->enabled);
    settingsSET("dungeon_zoom", 1, true);
}

// The pause text stands in the middle of the scene while nothing covers it,
// and just below the popup that paused the quest while one is open.
TEST_F(DungeonHudTest, ThePauseTextIsCentredUnlessAPausingPopupCoversTheMiddle) {
    openAndPlay();
    const SceneParams& s = scene->hud().layout().scene;
    auto text = std::dynamic_pointer_cast<TLText>(hudObject("pausedText"));
    ASSERT_TRUE(text && text->getTextBox());
    // The text box's measured height enters the expected place, so the test holds for any font
    // size.
    const double height = text->getTextBox()->height();
    // Half of the height left over goes above the text, counted from the scene's top.
    const double centred = s.top + (s.height - height) / 2;
    // Pauses directly, without a popup, so nothing covers the middle.
    scene->pauseGame(true);
    runFrames(2);
    EXPECT_TRUE(hudShown("pausedText"));
    EXPECT_DOUBLE_EQ(text->getY(), centred);
    scene->pauseGame(false);
    runFrames(2);
    // The menu pauses and opens above the scene: 512 units high, centred.
    key(SDLK_ESCAPE);
    runFrames(2);
    ASSERT_TRUE(menuOpen());
    EXPECT_TRUE(hudShown("pausedText"));
    // A popup 512 high and centred ends at (height + 512) / 2 below the scene's top; in a scene
    // 1024 high that is 768. The text must not begin above that.
    EXPECT_GE(text->getY(), s.top + (s.height + 512) / 2);
    // The whole text must still fit above the scene's lower edge.
    EXPECT_LE(text->getY() + height, s.top + s.height);
    // Closed, the next pause shows it in the middle again.
    key(SDLK_ESCAPE);
    runFrames(2);
    ASSERT_FALSE(menuOpen());
    scene->pauseGame(true);
    runFrames(2);
    // The place is worked out anew for each pause, so the lower place used under the menu must not
    // stick.
    EXPECT_DOUBLE_EQ(text->getY(), centred);
    scene->pauseGame(false);
}

// The pause text, 64 high, in scenes of every height: centred, or below a
// pausing popup; in a scene too short for both, at the scene's bottom.
TEST(PauseTextPlace, CentredOrBelowThePopupAndAlwaysInsideTheScene) {
    // Alone, the text stands at (960 - 64) / 2 = 448. Under a popup it begins 16 units below the
    // popup's end: (960 + 512) / 2 + 16 = 752, plus 100 if the scene starts there. A height of 672
    // just fits, as both 592 + 16 and 672 - 64 give 608. At 600 the wanted 572 would run over the
    // edge, so the limit 600 - 64 = 536 is used.
    const struct {
        double top, height;
        bool popupOver;
        double want;
    } rows[] = {
        {0, 960, false, 448}, {0, 960, true, 752},  {100, 960, true, 852}, {0, 672, true, 608},
        {0, 600, true, 536},  {0, 600, false, 268}, {50, 400, true, 386},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.top << " + " << r.height << " " << r.popupOver);
        HudLayout layout;
        // The order is top, left, width, height; only the top and the height change from row to
        // row.
        layout.scene = {r.top, 0, 640, r.height};
        const double top = layout.pauseTextTop(64, r.popupOver);
        EXPECT_DOUBLE_EQ(top, r.want);
    }
}

TEST_F(DungeonHudTest, PausesDoNotNestAndTheFightInsideIsPausedFirst) {
    openAndPlay();
    scene->pauseGame(true);
    // The second call must change nothing, so that the one resume below is enough.
    scene->pauseGame(true);
    EXPECT_TRUE(hudShown("pausedVeil"));
    scene->pauseGame(false);
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_FALSE(hudShown("pausedVeil"));
    // A resume without a pause must be harmless and leave the flag clear.
    scene->pauseGame(false);
    EXPECT_FALSE(session().gamePaused());
    // Taps that were off before the pause stay off after it.
    scene->state().disableTouchEvent = true;
    scene->pauseGame(true);
    scene->pauseGame(false);
    EXPECT_TRUE(scene->state().disableTouchEvent);
    scene->state().disableTouchEvent = false;
    // A pause held by someone else outlives the scene's own.
    auto other = session().takePause();
    scene->pauseGame(true);
    EXPECT_TRUE(hudShown("pausedVeil"));
    scene->pauseGame(false);
    // The scene gave back only its own hold: its veil goes and taps work again, while the session
    // is still paused.
    EXPECT_TRUE(session().gamePaused());
    EXPECT_FALSE(hudShown("pausedVeil"));
    EXPECT_FALSE(scene->state().disableTouchEvent);
    other.release();
    EXPECT_FALSE(session().gamePaused());

    std::vector<std::string> calls;
    EmbeddedFight fight;
    fight.layer = scene->layerId("Fight1");
    // Notes the session's flag at the moment of the call, to show the order of the two steps and
    // not just that both happened.
    fight.pauseGame = [&](bool paused) {
        calls.push_back(std::string(paused ? "pause" : "resume") +
                        (session().gamePaused() ? " (flag set)" : " (flag clear)"));
    };
    scene->state().heroFight = fight;
    scene->pauseGame(true);
    scene->pauseGame(false);
    // On a pause the fight is stopped before the flag is set, and on a resume it starts again
    // before the flag is cleared.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause (flag clear)", "resume (flag set)"}));
}

TEST_F(DungeonHudTest, TheHitFlashCoversTheScreenForAThirdOfASecond) {
    openAndPlay();
    EXPECT_FALSE(hudShown("rectHit"));
    scene->showHeroHit();
    EXPECT_TRUE(hudShown("rectHit"));
    // The two checks at 0.25 and 0.4 seconds enclose the end of the flash at about a third of a
    // second.
    runSeconds(0.25);
    EXPECT_TRUE(hudShown("rectHit"));
    runSeconds(0.15);
    EXPECT_FALSE(hudShown("rectHit"));
    // A flash still on when the scene closes ends with it.
    scene->showHeroHit();
    scene->clearScene();
    // Runs past the time when the flash would have ended, so a step left over from it would act on
    // the closed scene here.
    runSeconds(0.5);
    // Closing the scene directly reports the result it holds, which is a flight as long as nothing
    // else has been set.
    EXPECT_EQ(results, std::vector<std::string>{"hero.flee"});
}

// The exit button's picture has words on it: it comes from the folder of
// the language the setting names, and a setting naming none of the game's
// languages shows the English one, never a picture outside the folder.
TEST_F(DungeonHudTest, TheExitPictureComesFromAKnownLanguageFolderOnly) {
    const std::string common = config().commonResourcesPath;
    // Only the first setting names a language folder. The others include a path leading elsewhere,
    // an unknown name and a value that is not even text, and all of them must end in the English
    // folder.
    for (const auto& [setting, folder] :
         std::vector<std::pair<Json, std::string>>{{Json("fr"), "fr"},
                                                   {Json("../dungeon/de"), "en"},
                                                   {Json("xx"), "en"},
                                                   {Json(""), "en"},
                                                   {Json(3), "en"}}) {
        SCOPED_TRACE(setting.dump());
        // Set before the scene opens, because the button gets its picture then.
        settingsSET(setting_keys::lang, setting, true);
        open();
        auto exit = scene->hud().button("btnExit");
        // Stops here if the button or its picture is missing, since the next check follows both
        // pointers.
        ASSERT_TRUE(exit && exit->getDefaultImage());
        EXPECT_EQ(exit->getDefaultImage()->getImageName(),
                  common + "dungeon/" + folder + "/btn_exit.png");
        // The button belongs to this scene; the next setting needs a new one.
        scene->clearScene();
        runSeconds(0.3);
    }
}

TEST_F(DungeonHudTest, TheExitButtonAboveAnExitTileAsksBeforeLeaving) {
    openAndPlay();
    EXPECT_FALSE(scene->hud().exitButtonShown());
    scene->fog().moveHeroToTile(*dungeon->board()->tileById("2x5"), true);
    // Waits for both conditions: the walk has to be over and the button has to be up.
    runUntil([&] { return !scene->fog().isWalking(*hero) && scene->hud().exitButtonShown(); });
    auto exit = scene->hud().button("btnExit");
    // One tile above the exit tile.
    const auto [x, y] = exit->getLoc();
    // The exit is on 2x5. Column 5 is centred at 4 * 64 + 32 = 288, and the row above, row 1, at
    // 32; the exit tile's own row would be at 96.
    EXPECT_DOUBLE_EQ(x, 4 * 64 + 32);
    EXPECT_DOUBLE_EQ(y, 0 * 64 + 32);
    // The button lies on the board layer, so its place has to go through the camera before the
    // mouse can tap it.
    const auto [sx, sy] = onScreen(x, y);
    drive.tap(sx, sy);
    ASSERT_TRUE(confirmOpen());
    EXPECT_TRUE(session().gamePaused());
    // The quest is not completed, so the message warns with the text for leaving without a save.
    EXPECT_EQ(textOf("message"), Lang::text("ConfirmExitDungeon", "message_nosave"));
    // The second button declines: the pause ends and the scene stays open.
    tapNamed("btn2");
    EXPECT_FALSE(session().gamePaused());
    EXPECT_TRUE(scene->isOpen());
    // Walking off the exit hides it.
    scene->fog().moveHeroToTile(*dungeon->board()->tileById("2x4"), true);
    runUntil([&] { return !scene->hud().exitButtonShown(); });
    // Steps onto the exit once more, because walking off had hidden the button.
    scene->fog().moveHeroToTile(*dungeon->board()->tileById("2x5"), true);
    runUntil([&] { return !scene->fog().isWalking(*hero) && scene->hud().exitButtonShown(); });
    // With the quest completed the same button asks with the other message, and the result
    // survives the leaving.
    scene->state().dungeonResult = "dungeon.completed";
    exit->trigger();
    EXPECT_EQ(textOf("message"), Lang::text("ConfirmExitDungeon", "message_save"));
    tapNamed("btn1");
    runSeconds(0.3);
    EXPECT_EQ(results, std::vector<std::string>{"dungeon.completed"});
}

TEST_F(DungeonHudTest, TheCombinedScreenKeepsThePanelsInTheRightColumnAndAFightBetween) {
    config().combinedDungeonScreen = true;
    openAndPlay();
    DungeonHud& hud = scene->hud();
    ASSERT_TRUE(hud.heroEquipment());
    ASSERT_TRUE(hud.heroInventory());
    // Both panels start at 1820 - 640 = 1180, the left edge of the right column.
    EXPECT_DOUBLE_EQ(hud.heroEquipment()->left, 1820 - 640);
    EXPECT_DOUBLE_EQ(hud.heroInventory()->left, 1820 - 640);
    // The inventory ends exactly at the bottom of the 1024 high screen; the equipment above it may
    // touch it but not overlap it.
    EXPECT_DOUBLE_EQ(hud.heroInventory()->top + UIHeroInventory::height, 1024);
    EXPECT_LE(hud.heroEquipment()->top + UIHeroArmors::height, hud.heroInventory()->top);
    // The status bar has to end before the column begins.
    EXPECT_LE(hud.heroInfo()->left + UIHeroInfo::width, 1820 - 640);
    // The panels already show the inventory, the hero and his weapon, so the HUD has neither
    // buttons nor pictures for them.
    EXPECT_FALSE(hudObject("btnInventory"));
    EXPECT_FALSE(hudObject("heroMedallion"));
    EXPECT_FALSE(hud.weaponPicture());
    EXPECT_EQ(scene->state().lootToastLevel, 1);
    // The board's camera gets the width left of the column, less a gap of 10: 1820 - 650 = 1170.
    // Centring on the hero therefore uses the middle of that part and not of the whole screen.
    EXPECT_DOUBLE_EQ(scene->camera().viewportWidth, 1820 - 650);
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonArmors", "DungeonHUD"}));
    // The key slots stack upwards above the keys button.
    EXPECT_DOUBLE_EQ(hud.keySlots()[0].left(), hud.keySlots()[1].left());
    // A smaller top is higher on the screen, so slot 1 stands above slot 0.
    EXPECT_LT(hud.keySlots()[1].top(), hud.keySlots()[0].top());
    EXPECT_LT(hud.layout().keysPlace.top, hud.layout().magicPlace.top);
    dungeon->collectedKeys = {"gold", "silver"};
    scene->updateHeroInfo(false);
    saveScreen("panels");
    // Key 3 shows the weapons tab of the inventory panel.
    key(SDLK_3);
    EXPECT_EQ(hud.heroInventory()->selectedTabId, "weapons");
    EXPECT_EQ(hud.heroInventory()->selectedTabPage, 1);

    // A fight inside the screen draws between the inventory and the HUD and
    // gets the panels' reports.
    std::vector<std::string> forwarded;
    EmbeddedFight fight;
    fight.layer = scene->layerId("Fight1");
    ASSERT_TRUE(ScenesManager::registerLayerForScene(scene->id(), fight.layer));
    fight.callbacks.onHeroInfoUpdated = [&](HeroPanel* caller) {
        // Tells a report made by a panel from one made by the scene itself, which has no caller.
        forwarded.push_back(caller ? "info" : "info (no caller)");
    };
    fight.callbacks.onItemMustBeUsed = [&](const auto&, std::function<void()> apply, HeroPanel*) {
        forwarded.push_back("must be used");
        // Whoever receives this report must run apply, or the item has no effect. Here the fight
        // does so at once.
        apply();
    };
    fight.callbacks.onItemUsed = [&](const auto&, HeroPanel*) { forwarded.push_back("used"); };
    fight.callbacks.onItemDropped = [&](const auto&, std::optional<double> q, HeroPanel*) {
        // A report without a quantity would read as -1, so it could not be mistaken for a real
        // one.
        forwarded.push_back("dropped " + UIUtils::wholeNumberText(q.value_or(-1)));
    };
    scene->state().heroFight = fight;
    // Builds the layer table again; handing over the fight is followed by this call before its
    // layer is checked.
    scene->showRunningLayers();
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonFight1", "DungeonHUD"}));
    // The pause layer has to lie above the fight's layer too.
    scene->pauseGame(true);
    EXPECT_EQ(renderTable().back(), "Dungeonpaused");
    scene->pauseGame(false);

    const auto& cb = scene->heroInventoryCallbacks();
    // The hero's picture on the equipment panel recentres the board.
    auto cam = ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
    const auto centred = cam->getLoc();
    // Moves the view away first, so that the click has something to undo.
    key(SDLK_LEFT);
    cb.onHeroClick(nullptr);
    EXPECT_DOUBLE_EQ(cam->getLoc().x, centred.x);
    auto spell = item("Spell", "fireball");
    hero->mana = 50;
    bool applied = false;
    cb.onItemMustBeUsed(
        spell, [&] { applied = true; }, hud.heroInventory().get());
    cb.onItemUsed(spell, hud.heroInventory().get());
    cb.onItemDropped(spell, 2, hud.heroInventory().get());
    // A plain refresh of the scene is passed on to the fight as well, with no caller. It makes the
    // last entry of the list.
    scene->updateHeroInfo(false);
    EXPECT_TRUE(applied);
    EXPECT_DOUBLE_EQ(hero->mana, 50);  // the fight charges it
    EXPECT_EQ(forwarded,
              (std::vector<std::string>{"must be used", "used", "dropped 2", "info (no caller)"}));
    saveScreen();
}

TEST_F(DungeonHudTest, OutsideAFightASpellPlaysItsParticlesThenAppliesThenCostsItsMana) {
    // The inventory panel inside the screen exists only here, and it is the caller in the reports
    // below.
    config().combinedDungeonScreen = true;
    openAndPlay();
    const auto& cb = scene->heroInventoryCallbacks();
    auto spell = item("Spell", "fireball");
    // The cast gives null for any item that is not a spell; the item made above is one.
    const double cost = std::dynamic_pointer_cast<Spell>(spell)->getMana();
    // A spell that costs nothing would make the mana checks below meaningless.
    ASSERT_GT(cost, 0);
    // One more than the price, so the first use leaves exactly 1 and the second cannot be paid in
    // full.
    hero->mana = cost + 1;
    bool applied = false;
    cb.onItemMustBeUsed(
        spell, [&] { applied = true; }, scene->hud().heroInventory().get());
    EXPECT_FALSE(applied);  // the particles fly first
    // The effect is applied when the particles arrive; the wait ends as soon as that has happened.
    EXPECT_TRUE(runUntil([&] { return applied; }));
    cb.onItemUsed(spell, scene->hud().heroInventory().get());
    EXPECT_DOUBLE_EQ(hero->mana, 1);
    // The price is larger than what is left, or equal to it, so the mana stops at 0. The null
    // caller changes nothing about the cost.
    cb.onItemUsed(spell, nullptr);
    EXPECT_DOUBLE_EQ(hero->mana, 0);  // never below 0
    // The status bar has taken over the new mana as well, so using an item also refreshes it.
    EXPECT_DOUBLE_EQ(scene->hud().heroInfo()->backup.mana, 0);

    // Other items apply at once; an effect that ends after the close does not.
    bool potionApplied = false;
    cb.onItemMustBeUsed(
        item("Potion", "clarity_potion"), [&] { potionApplied = true; }, nullptr);
    EXPECT_TRUE(potionApplied);
    bool late = false;
    cb.onItemMustBeUsed(
        spell, [&] { late = true; }, nullptr);
    // Closes the scene while the particles are still on their way. The three seconds are long
    // enough for the effect to come if it had not been dropped.
    scene->clearScene();
    runSeconds(3);
    EXPECT_FALSE(late);
}

TEST_F(DungeonHudTest, AUseThatLeavesTheHeroWithoutBodyKillsHim) {
    openAndPlay();
    // The use itself does not kill him here: the scene looks at the body after each report of a
    // used item.
    hero->body = 0;
    scene->heroInventoryCallbacks().onItemUsed(item("Potion", "clarity_potion"), nullptr);
    EXPECT_EQ(scene->state().dungeonResult, "hero.dead");
}

TEST_F(DungeonHudTest, TheSelectedWeaponIsDrawnOnItsBackground) {
    openAndPlay();
    // Before a weapon is chosen the slot shows a picture of its own for the empty hand, so there
    // is always something drawn.
    const std::string bare = pictureOf(scene->hud().weaponPicture());
    EXPECT_NE(bare.find("noweapon"), std::string::npos) << bare;
    auto axe = give(*hero, "Weapon", "battle_axe");
    hero->selectedWeapon = axe;
    // The picture changes with the refresh, not with the assignment above.
    scene->updateHeroInfo(false);
    // Fetched again after the refresh instead of being kept from before.
    auto picture = scene->hud().weaponPicture();
    EXPECT_EQ(pictureOf(picture), "resources/common/Weapon/battle_axe.png");
    EXPECT_EQ(picture->layerId, scene->layerId("HUD"));
}

// The desktop HUD with two keys and a running potion, at the design size.
TEST_F(DungeonHudTest, TheDesktopHudLooksAsDrawn) {
    openAndPlay();
    dungeon->collectedKeys = {"gold", "silver"};
    dungeon->activeMagic.push_back(potionMagic(item("Potion", "clarity_potion"), 12));
    // The slot is filled by hand before the panel is switched on, so that the potion is in the
    // picture.
    scene->hud().magicSlots()[0].setMagic(dungeon->activeMagic.back());
    scene->updateHeroInfo(false);
    scene->hud().toggleMagicKeysPanel(true, false);
    // Gives the HUD a second to come to rest before the pictures are compared.
    runSeconds(1);
    // The rectangles are given as top, left, width, height: the upper 190 units here, and the
    // lowest 100 below.
    EXPECT_TRUE(matchesGolden({0, 0, 1820, 190}, "dungeon_hud_top.png"));
    EXPECT_TRUE(matchesGolden({1024 - 100, 0, 1820, 100}, "dungeon_hud_bottom.png"));
}

TEST_F(DungeonHudTest, EveryLanguageFitsTheMenuButtonAndThePauseText) {
    for (const char* lang : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        SCOPED_TRACE(lang);
        // The language has to be set before the scene opens, since the texts are made then.
        useLanguage(lang);
        open();
        auto menu = scene->hud().button("btnMenu");
        ASSERT_TRUE(menu && menu->getLabel());
        EXPECT_EQ(menu->getLabel()->getText(), Lang::text("Dungeon", "btn_menu"));
        // The words differ much in length between languages, so each one has to pass the fitting
        // check in its own box.
        EXPECT_TRUE(UIUtils::fitTextInBox(*menu->getLabel(), 1));
        auto paused = std::dynamic_pointer_cast<TLText>(hudObject("pausedText"));
        ASSERT_TRUE(paused);
        EXPECT_EQ(paused->getText(), Lang::text("Game", "paused"));
        EXPECT_TRUE(UIUtils::fitTextInBox(*paused, 1));
        // Closes the menu, so that the saved picture shows the button without anything over it.
        key(SDLK_ESCAPE);
        runFrames(2);
        saveScreen(lang);
        scene->clearScene();
        runSeconds(0.3);
    }
    // Goes back to English, which the other tests expect in their texts.
    useLanguage("en");
}

// The pause text shows whole beside the menu that paused the game, in every
// language: none of its lines runs under the menu's frame.
TEST_F(DungeonHudTest, ThePauseTextStaysClearOfTheMenu) {
    for (const char* lang : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        open();
        ASSERT_TRUE(menuOpen());
        // The menu's frame is a plain image with the name bg; the pause text comes from the HUD
        // below it.
        auto frame = std::dynamic_pointer_cast<TLObject>(findNamed("bg"));
        auto paused = std::dynamic_pointer_cast<TLText>(hudObject("pausedText"));
        ASSERT_TRUE(frame && paused && paused->getTextBox());
        // The helper returns the top first and the left second, so the names must keep this order.
        const auto [frameTop, frameLeft] = test::topLeftOf(frame);
        const double frameBottom = frameTop + frame->getOriginalHeight();
        const double frameRight = frameLeft + frame->getOriginalWidth();
        const auto [textTop, textLeft] = test::topLeftOf(paused);
        auto& box = *paused->getTextBox();
        // Checks each line by itself and not the whole box: the box may reach under the frame as
        // long as no words do.
        for (const auto& line : box.layout().lines) {
            // Lines are centred in the box. In a box 200 wide, a line of 120 begins 40 from its
            // left edge.
            const double left = textLeft + (box.width() - line.width) / 2;
            const double top = textTop + line.top;
            // Two rectangles meet only if they overlap both across and down. The comparisons are
            // strict, so a line that just touches the frame still counts as clear.
            const bool meets = left < frameRight && frameLeft < left + line.width &&
                               top < frameBottom && frameTop < top + line.height;
            EXPECT_FALSE(meets) << paused->getText() << " at " << left << "," << top;
        }
        saveScreen(lang);
        // Closes the menu before the scene, so that no popup is left over for the next language.
        key(SDLK_ESCAPE);
        runFrames(2);
        scene->clearScene();
        runSeconds(0.3);
    }
    useLanguage("en");
}

}  // namespace
}  // namespace cragholm
