#pragma once
// A small quest played in the dungeon scene with the game's own data and
// art, for the tests of doors, keys, traps, furniture, characters, loot and
// completion. The board is 6 by 8; the hero (field of view 3) enters at 2x2.
// A wall runs between columns 4 and 5, with a door on rows 1, 2, 4 and 6:
//
//   1x4|1x5 "portal"  teleports to 1x8        1x2  chest "chest1"
//   2x4|2x5 "gate"    a plain door            3x1  trapped chest "tchest"
//   4x4|4x5 "vault"   needs the gold key      3x3  the hermit "hermit1"
//   6x4|6x5 "rubble"  blocked                 5x2  spike trap "spikes"
//                                             6x1  bandit "boss"
//
// The shop and inventory screens, the trap's landing tiles, the hero's
// refresh, hit flash and death are stand-ins that record calls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/loot.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm::test {

class PlayFixture : public ::testing::Test, public SceneFixture {
  public:
    PlayFixture() {
        config().resourcesPath = "resources/";
        useGameArt();
        config().GodMode = false;
        registerHeroClass();
        registerMonsterClass();
        registerCharacterClasses();
        registerItemClasses();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "barbarian", "common"));
        EXPECT_TRUE(hero);
        hero->fov = 3;
        hero->body = 10;
        hero->gold = 0;
        build();
        log.lines.clear();
    }
    ~PlayFixture() override { scene.reset(); }

    void build() {
        std::vector<std::string> walls;
        for (int r = 1; r <= 6; ++r)
            walls.push_back(DungeonBoardTile::makeId(r, 4) + "|" + DungeonBoardTile::makeId(r, 5));
        dungeon = Dungeon::create("watch", "common");
        dungeon->setLayout(makeLayout(6, 8, walls));
        DungeonBoard& board = *dungeon->board();
        for (int i = 0; i < board.tileCount(); ++i)
            board.tileAt(i).imageInfo = ImageInfo{"floor_cobble_1", "DungeonBoard", "common", {}};
        auto door = [&](int row, const char* tag, std::optional<std::string> key = std::nullopt,
                        Json blocked = Json(), Json teleport = Json()) {
            auto d = DungeonDoor::create(board.tile(row, 4), board.tile(row, 5), tag,
                                         std::move(key), blocked, std::move(teleport));
            d->imageInfo = ImageInfo{"door_dark", "DungeonBoard", "common", {}};
            dungeon->layout()->addDoor(d);
            return d;
        };
        portal = door(1, "portal", std::nullopt, Json(), "1x8");
        gate = door(2, "gate");
        vault = door(4, "vault", "gold");
        rubble = door(6, "rubble", std::nullopt, true);
        chest = place("Furniture", "chest", "chest1", "1x2");
        trappedChest = place("Furniture", "trapped_chest", "tchest", "3x1");
        hermit = place("NonPlayingCharacter", "hermit", "hermit1", "3x3");
        spikes = place("Trap", "spike_trap", "spikes", "5x2");
        bandit = place("Monster", "bandit", "boss", "6x1");
        dungeon->entrance = board.tileById("2x2");
        // The bandit is never killed here: the quest is not completed by
        // what the tests do unless they give it other missions.
        missions(Json::array({{{"action", "killall"}}}));
    }

    // An entity of the game's data on a tile, tagged, with the overrides given.
    std::shared_ptr<PlacedEntity> place(const std::string& cls, const std::string& classId,
                                        const std::string& tag, const std::string& tileId,
                                        Json overrides = Json::object()) {
        auto placed = std::make_shared<PlacedEntity>();
        overrides["tag"] = tag;
        placed->cls = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(placed->cls) << cls << " " << classId;
        placed->entityClass = cls;
        placed->tag = tag;
        dungeon->board()->tileById(tileId)->entityInfo = placed;
        return placed;
    }
    template <class T>
    T& as(const std::shared_ptr<PlacedEntity>& placed) {
        return static_cast<T&>(*placed->cls);
    }
    // A loot record that gives exactly what it lists.
    static Loot& exactLoot(Entity& entity) {
        LootCarrier* carrier = lootCarrierOf(entity);
        carrier->always_loot = true;
        carrier->loot = Loot{};
        return *carrier->loot;
    }
    static std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                        Json overrides = Json()) {
        auto made = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(made) << cls << " " << classId;
        return made;
    }
    void missions(const Json& list) {
        dungeon->missions.clear();
        for (const auto& m : list) {
            auto mission = DungeonMission::fromJSON(*dungeon, m);
            ASSERT_TRUE(mission) << m.dump();
            dungeon->missions.push_back(*mission);
        }
    }

    // Opens the scene, fills the stand-ins, and lets the start and the first
    // reveal run.
    DungeonScene& open() {
        scene = loadDungeonScene(*dungeon, *hero,
                                 [this](const std::string& r) { results.push_back(r); }, {});
        DungeonPlayHooks& h = scene->boardPlayHooks();
        defaults = h;
        h.heroJumpToLocation = [this](JumpTarget target, bool skipHero, bool requirePath,
                                      bool animate, DungeonPlayHooks::Done done) {
            jumps.push_back({target, skipHero, requirePath, animate});
            if (jumpTo) {
                scene->fog().moveHeroToTile(*jumpTo, false, [done](Entity&, DungeonBoardTile&) {
                    if (done) done();
                });
                return 1;
            }
            return 0;
        };
        h.openShop = [this](NonPlayingCharacter& npc, DungeonPlayHooks::Done closed) {
            shopsOpened.push_back(npc.ent.tag.value_or(""));
            shopClosed = std::move(closed);
        };
        h.openInventory = [this](DungeonPlayHooks::Done closed) {
            ++inventoriesOpened;
            inventoryClosed = std::move(closed);
        };
        h.updateHeroInfo = [this](bool) { ++heroInfoUpdates; };
        h.showHeroHit = [this] { ++heroHits; };
        h.onHeroDead = [this] { ++deaths; };
        auto tileToast = h.showTileToast;
        h.showTileToast = [this, tileToast](DungeonBoardTile& t, const std::string& text,
                                            double size, double width) {
            toasts.push_back(t.id + ": " + text);
            tileToast(t, text, size, width);
        };
        auto hudToast = h.showHudToast;
        h.showHudToast = [this, hudToast](const std::string& text, double seconds, int level) {
            toasts.push_back("HUD: " + text);
            hudToast(text, seconds, level);
        };
        runSeconds(0.2);
        // The menu the quest starts under, closed by back.
        if (topScene() != scene->id()) key(SDLK_ESCAPE);
        settle();
        runSeconds(0.15);  // the stored zoom is restored
        return *scene;
    }
    void settle() {
        runUntil([&] { return !scene->fog().revealRunning() && !scene->fog().isWalking(*hero); });
        runFrames(3);
        runUntil([&] { return !scene->fog().revealRunning(); });
    }
    // Puts the hero on a tile and lets the reveal run.
    void heroTo(const std::string& tileId) {
        scene->fog().teleportHero(tileId);
        settle();
    }
    // Taps the centre of a tile where the camera shows it.
    void tapTile(const std::string& tileId) {
        const DungeonBoardTile* t = dungeon->board()->tileById(tileId);
        ASSERT_TRUE(t);
        auto cam = ScenesManager::getLayerCamera("Dungeon", "DungeonDungeon");
        ASSERT_TRUE(cam);
        const auto loc = cam->getLoc();
        const double s = scene->camera().scale();
        drive.tap(((t->col - 1) * 64 + 32 - loc.x) / s, ((t->row - 1) * 64 + 32 - loc.y) / s);
        runFrames(2);
    }
    // Taps a button of the topmost popup and lets its answer run.
    void answer(const std::string& button) {
        ASSERT_TRUE(tapNamed(button));
        runFrames(3);
    }
    bool popupShown() const { return topScene() != "Dungeon"; }
    std::string popupTitle() const { return textOf("title"); }
    std::string popupMessage() const { return textOf("message"); }
    bool paused() const { return session().gamePaused(); }
    // The next die rolls (1 to 6) that the trap attempts read.
    void nextRolls(std::initializer_list<std::int64_t> faces) {
        random.integers.assign(faces.begin(), faces.end());
    }

    // The quest's action log as "<action> <param>" entries.
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (const auto& a : dungeon->actions)
            out.push_back(a.action + " " + a.paramText());
        return out;
    }
    double actionCount(const std::string& id) const {
        auto it = dungeon->stats.actions.find(id);
        return it == dungeon->stats.actions.end() ? 0 : it->second;
    }

    struct Jump {
        JumpTarget target;
        bool skipHero, requirePath, animate;
    };

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonDoor> portal, gate, vault, rubble;
    std::shared_ptr<PlacedEntity> chest, trappedChest, hermit, spikes, bandit;
    std::shared_ptr<DungeonScene> scene;
    // The scene's own hooks, before the stand-ins took their place.
    DungeonPlayHooks defaults;
    std::vector<std::string> results, toasts, shopsOpened;
    std::vector<Jump> jumps;
    std::optional<std::string> jumpTo;
    DungeonPlayHooks::Done shopClosed, inventoryClosed;
    int inventoriesOpened = 0, heroInfoUpdates = 0, heroHits = 0, deaths = 0;
};

}  // namespace cragholm::test
