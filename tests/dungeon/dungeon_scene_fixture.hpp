#pragma once
// The one builder of the dungeon scene tests: a quest on a hand-built board
// of cobble tiles, the hero, the entities and doors a test places, and the
// scene opened on them with the menu it starts under closed. The quest is
// built from the fixture data (`tests/fixtures/world/quest/`) or from the
// game's own data and art; the fixtures of the suites (the board, play and
// quest fixtures) are presets of it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

class DungeonSceneFixture : public ::testing::Test, public SceneFixture {
  public:
    // Where the entity definitions come from.
    enum class Data { fixture, game };

    explicit DungeonSceneFixture(Data data = Data::fixture) {
        if (data == Data::game) {
            config().resourcesPath = "resources/";
            useGameArt();
        } else {
            config().resourcesPath = "tests/fixtures/world/quest/resources/";
            config().commonResourcesPath = "resources/common/Common/";
        }
        config().GodMode = false;
        config().combinedDungeonScreen = false;
        registerHeroClass();
        registerMonsterClass();
        registerCharacterClasses();
        registerItemClasses();
        // The fixture data's knight wears the shipped barbarian's pictures.
        hero = std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez("Hero", data == Data::game ? "barbarian" : "knight", "common"));
        EXPECT_TRUE(hero);
        if (hero && data == Data::fixture) hero->ent.baseClassId = "barbarian";
        if (hero) hero->fov = 3;
    }
    ~DungeonSceneFixture() override {
        scene.reset();
        config().combinedDungeonScreen = false;
    }

    // --- The quest --------------------------------------------------------
    // The board of cobbles, with walls given by wall id ("2x4|2x5"), and the
    // entrance tile. With `openMission` the quest gets a mission that stays
    // open, so that nothing a test does completes it.
    void makeBoard(int rows, int cols, const std::vector<std::string>& walls,
                   const std::string& entrance, bool openMission = true,
                   const std::string& questId = "q") {
        dungeon = Dungeon::create(questId, "common");
        dungeon->setLayout(makeLayout(rows, cols, walls));
        DungeonBoard& b = board();
        for (int i = 0; i < b.tileCount(); ++i)
            b.tileAt(i).imageInfo = ImageInfo{"floor_cobble_1", "DungeonBoard", "common", {}};
        dungeon->entrance = b.tileById(entrance);
        if (!openMission) return;
        DungeonMission open;
        open.action = DungeonMission::Action::find_key;
        open.param = "dragon";
        dungeon->missions.push_back(open);
    }
    DungeonBoard& board() { return *dungeon->board(); }
    DungeonBoardTile& tile(const std::string& id) { return *board().tileById(id); }

    // A door between two tiles, with its tag, key, blocking and teleport.
    std::shared_ptr<DungeonDoor> addDoor(const std::string& a, const std::string& b,
                                         const std::string& tag = "",
                                         std::optional<std::string> key = std::nullopt,
                                         Json blocked = Json(), Json teleport = Json()) {
        auto d = DungeonDoor::create(board().tileById(a), board().tileById(b), tag, std::move(key),
                                     std::move(blocked), std::move(teleport));
        d->imageInfo = ImageInfo{"door_dark", "DungeonBoard", "common", {}};
        dungeon->layout()->addDoor(d);
        return d;
    }

    // An entity of the data made with the overrides and standing on the
    // tiles (the anchor first), not shown yet. Without `keepLoot` it drops
    // nothing, so that a kill or a search shows no loot popups.
    std::shared_ptr<PlacedEntity> placeEntity(const std::string& cls, const std::string& classId,
                                              const std::vector<std::string>& tiles,
                                              const Json& overrides = Json(),
                                              bool keepLoot = false) {
        auto placed = std::make_shared<PlacedEntity>();
        placed->cls = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(placed->cls) << cls << " " << classId;
        if (LootCarrier* carrier = placed->cls ? lootCarrierOf(*placed->cls) : nullptr;
            carrier && !keepLoot)
            carrier->loot.reset();
        placed->entityClass = cls;
        if (overrides.is_object() && overrides.contains("tag"))
            placed->tag = overrides["tag"].get<std::string>();
        if (tiles.size() > 1) placed->multiTiles = tiles;
        for (const auto& id : tiles)
            tile(id).entityInfo = placed;
        return placed;
    }

    // --- The scene ----------------------------------------------------------
    // Opens the scene (with the fight launcher given), closes the menu it
    // opens with and lets the start and the first reveal run; a preset may
    // put its stand-ins in between the two halves.
    DungeonScene& openScene(FightLauncher launcher = {}) {
        makeScene(std::move(launcher));
        startScene();
        return *scene;
    }
    void makeScene(FightLauncher launcher = {}) {
        scene = loadDungeonScene(*dungeon, *hero,
                                 [this](const std::string& r) { results.push_back(r); }, {});
        if (launcher) scene->setFightLauncher(std::move(launcher));
    }
    void startScene(int settleFrames = 5) {
        runSeconds(0.2);
        if (topScene() != scene->id()) key(SDLK_ESCAPE);
        settle(settleFrames);
    }
    // Runs until no reveal runs and the hero stands still.
    void settle(int frames = 5) {
        auto still = [&] {
            return !scene->fog().revealRunning() && !scene->fog().isWalking(*hero);
        };
        runUntil(still);
        runFrames(frames);
        runUntil(still);
    }
    // Puts the hero on a tile and lets the reveal run.
    void heroTo(const std::string& tileId) {
        scene->fog().teleportHero(tileId);
        settle();
    }
    // Draws a tile, revealing what stands there.
    void discover(const std::string& tileId) { scene->boardView().addTileToScreen(tileId); }
    // Where the centre of a tile is on the screen, and a tap there.
    std::pair<double, double> onScreen(int row, int col) const {
        auto cam = ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
        const auto loc = cam->getLoc();
        const double s = scene->camera().scale();
        return {((col - 1) * 64 + 32 - loc.x) / s, ((row - 1) * 64 + 32 - loc.y) / s};
    }
    void tapTile(int row, int col) {
        const auto [x, y] = onScreen(row, col);
        drive.tap(x, y);
    }

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonScene> scene;
    // What the scene reported when it closed.
    std::vector<std::string> results;
};

}  // namespace cragholm::test
