// The whole game played as a player would, through the input driver, from
// the first launch on the game's own data: the language, the village, a new
// hero, a potion bought in the shop, the campaign's first quest, a walk under
// the fog, fights won through the fight scene, a door opened, a chest's key
// and gold kept, the potion drunk, every monster hunted down, the quest left
// completed and its results taken in by the village (the hero healed, the
// statistics screen, the hero saved with its gains); a second start resumes
// that hero, whose flight from the quest keeps nothing of it; a start killed
// in the middle of a quest resumes from the quick-save where the hero stood,
// and that quest completed again earns an achievement whose points buy an
// upgrade on the upgrade tab, all of it in the hero's file. Every stage
// checks the model and writes its screen to build/screens/.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/e2e/game_run.hpp"
#include "support/fakes.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/hero/hero_upgrades.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {
namespace {

using test::GameRun;

// The pictures a few stages are compared with, under tests/fixtures/ui/.
const std::string kGoldens = "e2e/";

// How many of an item the hero carries.
long carried(const Hero& hero, const std::string& classId) {
    long n = 0;
    for (const auto& item : hero.inventory)
        if (item->ent.classId == classId) n += item_facts::quantity(*item);
    return n;
}

// How many monsters the counters hold, of every kind.
double monstersKilled(const EntitiesStats& stats) {
    double n = 0;
    if (auto monsters = stats.entities.find("Monster"); monsters != stats.entities.end())
        for (const auto& [package, byId] : monsters->second)
            for (const auto& [id, count] : byId)
                n += count;
    return n;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The tiles of the monsters still on the board, one a monster.
std::vector<std::string> monstersLeft(DungeonScene& scene) {
    std::vector<std::string> out;
    std::set<const PlacedEntity*> seen;
    DungeonBoard& board = *scene.state().dungeon.board();
    for (int i = 0; i < board.tileCount(); ++i) {
        const auto& tile = board.tileAt(i);
        if (tile.entityInfo && tile.entityInfo->entityClass == "Monster" &&
            seen.insert(tile.entityInfo.get()).second)
            out.push_back(tile.id);
    }
    return out;
}

std::pair<int, int> rowCol(const std::string& tileId) {
    const auto x = tileId.find('x');
    return {std::stoi(tileId.substr(0, x)), std::stoi(tileId.substr(x + 1))};
}

// Plays until the quest is calm, like GameRun::playUntilCalm, but stops at
// the first popup after the last monster's death (the objective achieved):
// true when the quest is calm or that popup shows.
bool playUntilCalmOrCleared(GameRun& run, DungeonScene& scene, double seconds = 60) {
    const double end = run.clock.seconds + seconds;
    int calmFrames = 0;
    while (run.clock.seconds < end) {
        if (run.fightScene()) {
            run.attackUntilTheFightEnds();
            calmFrames = 0;
        } else if (run.topScene() == "PopupConfirm" && monstersLeft(scene).empty()) {
            return true;
        } else if (run.topScene() != scene.id() && run.findNamed("btn1")) {
            run.tapNamed("btn1");
            calmFrames = 0;
        } else if (run.walkDone() && run.topScene() == scene.id()) {
            if (++calmFrames > 30) return true;
            run.frame();
        } else {
            calmFrames = 0;
            run.frame();
        }
    }
    ADD_FAILURE() << "the quest was not calm after " << seconds << " s";
    return false;
}

// A monster the hero has seen, still on the board (the last one in the
// board's order).
std::optional<std::string> monsterInSight(DungeonScene& scene) {
    std::optional<std::string> target;
    DungeonBoard& board = *scene.state().dungeon.board();
    for (const auto& id : monstersLeft(scene))
        if (board.tileById(id)->entityInfo->object) target = id;
    return target;
}

// Taps a tile; when that offers several tiles to land on around what is
// there, taps the one nearest the hero.
void tapAndLand(GameRun& run, DungeonScene& scene, int row, int col) {
    run.tapTile(row, col);
    run.runFrames(2);
    LandingTiles& landing = scene.landingTiles();
    if (!landing.heroMustPickJumpLocation()) return;
    DungeonBoard& board = *scene.state().dungeon.board();
    const std::string from = run.heroTile();
    std::optional<std::string> pick;
    for (int i = 0; i < board.tileCount(); ++i) {
        const auto& id = board.tileAt(i).id;
        if (landing.isJumpLocation(id) &&
            (!pick || board.distanceInTiles(from, id) < board.distanceInTiles(from, *pick)))
            pick = id;
    }
    if (!pick) return;
    const auto [r, c] = rowCol(*pick);
    run.tapTile(r, c);
    run.runFrames(2);
}

// Hunts the quest's monsters: each one in sight is tapped (the hero walks
// to it and fights it); when none is in sight, the hero walks to the next
// of `waypoints`. True once the last one is dead and the popup of the
// achieved objective shows.
bool huntEveryMonster(GameRun& run, DungeonScene& scene,
                      const std::vector<std::pair<int, int>>& waypoints) {
    std::size_t next = 0;
    for (int tries = 0; tries < 60; ++tries) {
        if (!playUntilCalmOrCleared(run, scene)) return false;
        if (monstersLeft(scene).empty()) return run.topScene() == "PopupConfirm";
        if (auto target = monsterInSight(scene)) {
            const auto [row, col] = rowCol(*target);
            tapAndLand(run, scene, row, col);
        } else if (next < waypoints.size()) {
            const auto [row, col] = waypoints[next++];
            tapAndLand(run, scene, row, col);
        } else {
            return false;
        }
    }
    return false;
}

// From the village: the quests, the campaign, its first quest, the
// objectives closed, the hero standing on the entrance.
bool enterTheCellar(GameRun& run) {
    run.key(SDLK_q);
    run.tapNamed("card1");
    run.tapNamed("btnSelect");
    if (!run.runUntil([&] { return run.dungeonScene() && !VillageHub::current(); })) return false;
    run.runSeconds(0.3);
    if (run.topScene() != run.dungeonScene()->id()) run.key(SDLK_ESCAPE);
    return run.runUntil([&] { return run.walkDone(); }) && run.heroTile() == "2x2";
}

class GameEndToEndTest : public ::testing::Test {
  protected:
    test::TempDir documents;
    std::string folder() const { return documents / "cragholm"; }
};

TEST_F(GameEndToEndTest, FirstLaunchToAQuestAndBackThenResumes) {
    std::string heroFile;
    {
        GameRun run(folder(), "1");
        // First launch: the language popup alone.
        ASSERT_EQ(run.scenesOnScreen(), (std::vector<std::string>{"PopupLanguageSelect"}));
        run.screen("language");
        run.tapNamed("btn_en");
        EXPECT_EQ(run.storedSettings()["lang"], "en");
        ASSERT_EQ(run.topScene(), "Splash");
        run.screen("splash");

        // The village, with no hero yet: the new hero's options, the class
        // list, the name.
        ASSERT_TRUE(run.runToVillage());
        ASSERT_EQ(run.topScene(), "PopupGameStyle");
        run.screen("new-hero");
        run.tapNamed("btnDone");
        run.tapNamed("slot1");
        run.tapNamed("btnSelect1");
        run.type("Brom");
        run.key(SDLK_RETURN);
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), "Village");
        ASSERT_TRUE(session().hero);
        EXPECT_EQ(session().hero->ent.name, "Brom");
        ASSERT_EQ(run.heroFiles().size(), 1u);
        heroFile = run.heroFiles()[0];
        EXPECT_EQ(loadJSONFile(heroFile)->value("name", ""), "Brom");
        run.screen("village");
        // The hero's picture, the inventory and the status bar.
        EXPECT_TRUE(run.matchesGolden({700, 0, 1220, 324}, kGoldens + "village.png"));

        // The village shop: a potion of strength bought with the starting
        // gold (a potion the hero may drink at full health).
        Hero& hero = *session().hero;
        const auto goldBefore = hero.gold;
        run.key(SDLK_s);
        auto shopScreen = run.sceneOf<InventoryScene>();
        ASSERT_TRUE(shopScreen);
        ASSERT_EQ(shopScreen->selectedTab(), "shop");
        auto shop = shopScreen->shopPanel();
        run.tapButton(shop->tabButton("potions"));
        const ShopEntry* strength = nullptr;
        for (const auto& entry : shop->entries())
            if (entry.item->ent.classId == "strength_potion") strength = &entry;
        ASSERT_TRUE(strength);
        ASSERT_EQ(strength->page, shop->entries().front().page);  // on the first page
        run.tapButton(shop->slot(strength->row).button);
        run.tapButton(shop->buyButton());
        run.tapNamed("btnBuy1");
        EXPECT_EQ(carried(hero, "strength_potion"), 1);
        EXPECT_EQ(hero.gold, goldBefore - 60);
        run.screen("shop");
        shop.reset();
        shopScreen.reset();
        run.tapNamed("btnClose");
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), "Village");

        // The campaign and its first quest.
        run.key(SDLK_q);
        ASSERT_EQ(run.topScene(), "SelectDungeonsPackage");
        run.screen("campaigns");
        run.tapNamed("card1");
        ASSERT_EQ(run.topScene(), "PopupSelectDungeon");
        run.screen("quests");
        run.tapNamed("btnSelect");
        ASSERT_TRUE(run.runUntil([&] { return run.dungeonScene() && !VillageHub::current(); }));
        auto scene = run.dungeonScene();
        EXPECT_EQ(scene->state().dungeon.dungeonId, "barrowmoor/cellar");
        run.runSeconds(0.3);
        if (run.topScene() != scene->id()) run.key(SDLK_ESCAPE);  // the objectives menu
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }));
        EXPECT_EQ(run.heroTile(), "2x2");
        const int atEntrance = run.discoveredTiles();
        EXPECT_GT(atEntrance, 0);
        EXPECT_LT(atEntrance, scene->state().dungeon.board()->tileCount());
        run.screen("quest-start");
        // The board seen from the entrance.
        EXPECT_TRUE(run.matchesGolden({400, 800, 480, 350}, kGoldens + "quest_start.png"));

        // A walk under the fog shows more of the board.
        run.tapTile(3, 5);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        EXPECT_EQ(run.heroTile(), "3x5");
        EXPECT_GT(run.discoveredTiles(), atEntrance);
        run.screen("walked");

        // Through the gap in the wall to the rat at 3x9: it or the hero
        // starts the fight, which the hero's attacks win.
        for (int col : {7, 8}) {
            if (run.fightScene()) break;
            run.tapTile(3, col);
            run.runFrames(2);
            ASSERT_TRUE(run.runUntil([&] { return run.fightScene() || run.walkDone(); }, 1200));
        }
        for (int i = 0; i < 600 && !run.fightScene(); ++i) {
            if (run.walkDone() && i % 60 == 0) run.tapTile(3, 9);
            run.frame();
        }
        ASSERT_TRUE(run.fightScene()) << "the hero is at " << run.heroTile();
        auto rat = scene->state().dungeon.board()->tileById("3x9")->entityInfo;
        ASSERT_TRUE(rat && rat->object);
        run.runSeconds(0.5);
        run.screen("fight");
        EXPECT_GT(run.attackUntilTheFightEnds(), 0);
        EXPECT_FALSE(run.fightScene());
        EXPECT_GT(hero.body, 0);
        EXPECT_EQ(scene->state().dungeon.board()->tileById("3x9")->entityInfo, nullptr);
        EXPECT_EQ(scene->state().dungeon.stats.count("Monster", "common", "giant_rat"), 1);
        run.runSeconds(1);
        run.screen("fight-won");

        // The door to the cellar's lower rooms, tapped from afar: the hero
        // walks to it and opens it.
        ASSERT_TRUE(run.playUntilCalm());
        DungeonDoor* door = nullptr;
        for (const auto& d : scene->state().dungeon.doors())
            if (!d->keyId) door = d.get();  // the one door without a key
        ASSERT_TRUE(door);
        EXPECT_FALSE(door->opened());
        run.tapTile(5, 3);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return door->opened() || run.fightScene(); }, 1200));
        ASSERT_TRUE(run.playUntilCalm());
        EXPECT_TRUE(door->opened());
        EXPECT_TRUE(scene->state().dungeon.board()->tileById("5x3")->visible);
        run.screen("door-open");

        // The chest with the bronze key: searched, its key and gold kept.
        const auto goldInQuest = hero.gold;
        // (A monster that comes for the hero on the way is fought first.)
        for (int tries = 0; tries < 6 && !scene->state().dungeon.collectedKeys.count("bronze");
             ++tries) {
            if (!scene->state().dungeon.board()->tileById("6x6")->visible) {
                run.tapTile(7, 5);  // where the chest comes in sight
                run.runFrames(2);
                ASSERT_TRUE(run.playUntilCalm());
                continue;
            }
            run.tapTile(6, 6);
            ASSERT_TRUE(run.runUntil([&] { return run.topScene() != scene->id(); }, 1200));
            if (!run.fightScene()) run.screen("loot");
            ASSERT_TRUE(run.playUntilCalm());
        }
        EXPECT_TRUE(scene->state().dungeon.collectedKeys.count("bronze"));
        EXPECT_GT(hero.gold, goldInQuest);
        run.screen("looted");

        // The potion drunk from the dungeon's inventory screen: its effect
        // is in force in the quest.
        EXPECT_TRUE(scene->state().dungeon.activeMagic.empty());
        run.key(SDLK_i);
        auto bag = run.sceneOf<InventoryScene>();
        ASSERT_TRUE(bag);
        auto inventory = bag->inventory();
        run.tapButton(inventory->tabButton("potions"));
        const InventoryEntry* potion = nullptr;
        for (const auto& entry : inventory->entries())
            if (entry.item->ent.classId == "strength_potion") potion = &entry;
        ASSERT_TRUE(potion);
        run.tapButton(inventory->slot(potion->row, potion->col).button);
        run.tapButton(inventory->useButton());
        run.runSeconds(1);
        EXPECT_EQ(carried(hero, "strength_potion"), 0);
        EXPECT_FALSE(scene->state().dungeon.activeMagic.empty());
        run.screen("potion");
        inventory.reset();
        bag.reset();
        run.tapNamed("btnClose");
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), scene->id());

        // Every monster of the cellar hunted down: the two of the lower
        // room, then, through the door the bronze key opens, the two of the
        // wine cellar, and the last rat of the upper room.
        ASSERT_TRUE(huntEveryMonster(run, *scene, {{7, 7}, {8, 9}, {2, 11}}))
            << monstersLeft(*scene).size() << " monsters left, the hero at " << run.heroTile();
        EXPECT_EQ(monstersKilled(scene->state().dungeon.stats), 6);
        run.screen("objective");
        run.tapNamed("btnClose");
        ASSERT_TRUE(run.runUntil([&] { return static_cast<bool>(run.findNamed("btn2")); }));
        EXPECT_TRUE(scene->state().dungeonCompleted);
        EXPECT_EQ(hero.dungeons_completed["barrowmoor/cellar"], 1);
        run.screen("quest-completed");
        const auto goldWon = hero.gold;
        EXPECT_GT(goldWon, goldBefore - 60);
        EXPECT_LT(hero.body, hero.body_max);  // (wounded on the way)

        // Leave: the village takes in the results and shows the quest's
        // statistics first.
        run.tapNamed("btn2");
        scene.reset();
        ASSERT_TRUE(run.runUntil([&] { return startsWith(run.topScene(), "DungeonStats"); }));
        run.runFrames(10);
        EXPECT_EQ(run.textOf("title"), "The Drowsy Goat's Cellar");
        EXPECT_EQ(hero.body, hero.body_max);
        EXPECT_EQ(monstersKilled(hero.stats), 6);
        ASSERT_TRUE(session().playerStats);
        EXPECT_EQ(monstersKilled(*session().playerStats), 6);
        EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
        run.screen("results");
        // The completions, the gold, the doors and the monsters killed.
        EXPECT_TRUE(run.matchesGolden({80, 540, 440, 300}, kGoldens + "results.png"));
        run.tapNamed("btnClose");
        // No achievement yet: the village, the hero saved with its gains.
        ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "Village"; }));
        run.runFrames(10);
        ASSERT_TRUE(session().hero);
        auto saved = loadJSONFile(heroFile);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->value("gold", -1), goldWon);
        EXPECT_EQ((*saved)["dungeons_completed"]["barrowmoor/cellar"], 1);
        EXPECT_EQ(monstersKilled(HeroStats::fromJSON((*saved)["stats"])), 6);
        EXPECT_EQ(saved->value("body", -1), saved->value("body_max", -2));
        EXPECT_EQ(carried(*session().hero, "strength_potion"), 0);
        run.screen("back-in-village");
    }
    {
        // The second start: no language popup, the same hero in the village,
        // as the completed quest left it.
        GameRun run(folder(), "2");
        EXPECT_EQ(run.topScene(), "Splash");
        ASSERT_TRUE(run.runToVillage());
        run.runFrames(10);
        EXPECT_EQ(run.topScene(), "Village");
        ASSERT_TRUE(session().hero);
        Hero& hero = *session().hero;
        EXPECT_EQ(hero.ent.name, "Brom");
        EXPECT_EQ(hero.dungeons_completed["barrowmoor/cellar"], 1);
        EXPECT_EQ(monstersKilled(hero.stats), 6);
        EXPECT_EQ(run.heroFiles(), std::vector<std::string>{heroFile});
        const auto goldSaved = hero.gold;
        run.screen("village");

        // The quest again: a monster in sight killed, then back to the
        // entrance and out before the missions are done. That is a flight:
        // the hub brings the hero back as it was saved (the kill and
        // whatever the quest gave are not kept).
        ASSERT_TRUE(enterTheCellar(run));
        auto scene = run.dungeonScene();
        run.tapTile(3, 7);
        run.runFrames(2);
        ASSERT_TRUE(run.playUntilCalm());
        for (int tries = 0; tries < 6 && monstersKilled(scene->state().dungeon.stats) < 1;
             ++tries) {
            auto target = monsterInSight(*scene);
            ASSERT_TRUE(target) << "no monster in sight from " << run.heroTile();
            const auto [row, col] = rowCol(*target);
            tapAndLand(run, *scene, row, col);
            ASSERT_TRUE(run.playUntilCalm());
        }
        EXPECT_EQ(monstersKilled(scene->state().dungeon.stats), 1);
        run.screen("fight-won");
        run.tapTile(2, 2);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        EXPECT_EQ(run.heroTile(), "2x2");
        run.runFrames(5);
        ASSERT_TRUE(scene->hud().exitButtonShown());
        run.screen("exit");
        run.tapTile(1, 2);
        run.runFrames(5);
        ASSERT_EQ(run.topScene(), "PopupConfirm");
        run.screen("leaving");
        run.key(SDLK_RETURN);
        scene.reset();
        ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "Village"; }, 600));
        run.runFrames(10);
        ASSERT_TRUE(session().hero);
        EXPECT_EQ(session().hero->gold, goldSaved);
        EXPECT_EQ(monstersKilled(session().hero->stats), 6);
        EXPECT_EQ(session().hero->dungeons_completed["barrowmoor/cellar"], 1);
        EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
        run.screen("fled");

        // Into the quest once more, a few steps, the menu (which
        // quick-saves); then the program is killed there.
        ASSERT_TRUE(enterTheCellar(run));
        run.tapTile(3, 4);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        ASSERT_EQ(run.heroTile(), "3x4");
        run.key(SDLK_m);
        ASSERT_EQ(run.topScene(), "PopupDungeonMenu");
        run.key(SDLK_ESCAPE);
        run.runFrames(5);
        auto quicksave = loadJSONFile(config().quicksaveFilename);
        ASSERT_TRUE(quicksave);
        EXPECT_EQ((*quicksave)["hero_position"], "3x4");
        run.screen("before-kill");
    }
    {
        // The start after the kill resumes the quest where the hero stood.
        GameRun run(folder(), "3");
        ASSERT_TRUE(run.runUntil([&] { return static_cast<bool>(run.dungeonScene()); }, 3000));
        auto scene = run.dungeonScene();
        EXPECT_EQ(scene->state().dungeon.dungeonId, "barrowmoor/cellar");
        run.runSeconds(0.5);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }));
        EXPECT_EQ(run.heroTile(), "3x4");
        if (run.topScene() != scene->id()) run.key(SDLK_ESCAPE);  // the objectives menu
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), scene->id());
        ASSERT_TRUE(session().hero);
        Hero& hero = *session().hero;
        EXPECT_EQ(hero.ent.name, "Brom");
        EXPECT_GT(run.discoveredTiles(), 0);
        run.screen("resumed");

        // The quest played to its end this time: the door, the chest's
        // bronze key, every monster.
        ASSERT_TRUE(huntEveryMonster(run, *scene, {{5, 3}, {6, 6}, {7, 7}, {8, 9}, {2, 11}}))
            << monstersLeft(*scene).size() << " monsters left, the hero at " << run.heroTile();
        run.tapNamed("btnClose");
        ASSERT_TRUE(run.runUntil([&] { return static_cast<bool>(run.findNamed("btn2")); }));
        run.tapNamed("btn2");
        scene.reset();

        // The results: the statistics of this run, with the second
        // completion, ...
        ASSERT_TRUE(run.runUntil([&] { return startsWith(run.topScene(), "DungeonStats"); }));
        run.runFrames(10);
        EXPECT_EQ(hero.dungeons_completed["barrowmoor/cellar"], 2);
        EXPECT_EQ(monstersKilled(hero.stats), 12);
        run.screen("results");
        run.tapNamed("btnClose");

        // ... then the achievement that the twelve kills complete, with its
        // upgrade points ...
        ASSERT_TRUE(run.runUntil([&] { return startsWith(run.topScene(), "PopupAchievements"); }));
        run.runFrames(10);
        EXPECT_TRUE(hero.achievements_completed.count("monsters_killer#10"));
        EXPECT_EQ(hero.upgrade_points, 5);
        run.screen("achievement");
        run.tapNamed("btnClose");

        // ... then the upgrade tab, where a point buys more body.
        ASSERT_TRUE(run.runUntil([&] { return startsWith(run.topScene(), "Achievements"); }));
        run.runFrames(10);
        const auto body = HeroUpgrades::rule(hero, "body");
        ASSERT_TRUE(body);
        const auto bodyMax = hero.body_max;
        auto buy = run.named<TLButton>("btnBuy_body");
        ASSERT_TRUE(buy && buy->enabled);
        run.screen("upgrades");
        // The hero and the body and attack rows, body for sale.
        EXPECT_TRUE(run.matchesGolden({180, 520, 660, 300}, kGoldens + "upgrades.png"));
        run.tapButton(buy);
        buy.reset();
        EXPECT_EQ(hero.body_max, bodyMax + body->add);
        EXPECT_EQ(hero.body, hero.body_max);
        EXPECT_EQ(hero.upgrade_points, 5 - body->cost);
        run.screen("upgraded");
        run.tapNamed("btnClose");

        // Back in the village, the hero file holds it all.
        ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "Village"; }));
        run.runFrames(10);
        auto saved = loadJSONFile(heroFile);
        ASSERT_TRUE(saved);
        EXPECT_EQ((*saved)["dungeons_completed"]["barrowmoor/cellar"], 2);
        EXPECT_EQ(monstersKilled(HeroStats::fromJSON((*saved)["stats"])), 12);
        EXPECT_EQ((*saved)["achievements_completed"], Json::array({"monsters_killer#10"}));
        EXPECT_EQ(saved->value("upgrade_points", -1), 5 - body->cost);
        EXPECT_EQ(saved->value("body_max", -1), bodyMax + body->add);
        EXPECT_EQ(monstersKilled(loadPlayerStats()), 12);
        EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
        run.screen("village");
    }
}

}  // namespace
}  // namespace cragholm
