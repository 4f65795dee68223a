#pragma once
// A small quest for the dungeon scene's input tests: an 8 by 10 board of
// cobbles (real art), the hero entering at 2x2 with a field of view of 3.
// A test places what it needs (monsters, furniture, characters, traps,
// doors, walls, exits) before it opens the scene, then plays it by taps,
// wheel steps and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/dungeon_scene.hpp"
#include "dungeon/quick_fight.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

class DungeonBoardFixture : public ::testing::Test, public SceneFixture {
  protected:
    static constexpr int kRows = 8, kCols = 10;

    DungeonBoardFixture() {
        config().resourcesPath = "tests/fixtures/world/quest/resources/";
        config().commonResourcesPath = "resources/common/Common/";
        config().GodMode = false;
        // No background picture behind the board: the pictures stay the same.
        settingsSET("dungeon_bg", 0, true);
        registerHeroClass();
        registerMonsterClass();
        registerCharacterClasses();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
        EXPECT_TRUE(hero);
        hero->ent.baseClassId = "barbarian";  // the shipped board picture
        hero->fov = 3;
    }

    // The board with walls between the given pairs of tiles ("2x4|2x5").
    void makeBoard(const std::vector<std::string>& walls = {}, int rows = kRows, int cols = kCols) {
        dungeon = Dungeon::create("q", "common");
        dungeon->setLayout(makeLayout(rows, cols, walls));
        DungeonBoard& b = board();
        for (int i = 0; i < b.tileCount(); ++i)
            b.tileAt(i).imageInfo = ImageInfo{"floor_cobble_1", "DungeonBoard", "common", {}};
        dungeon->entrance = b.tileById("2x2");
        // A mission that stays open: the quest is never completed by what
        // these tests do (no completion popup after a kill).
        DungeonMission open;
        open.action = DungeonMission::Action::find_key;
        open.param = "dragon";
        dungeon->missions.push_back(open);
    }
    DungeonBoard& board() { return *dungeon->board(); }
    DungeonBoardTile& tile(const char* id) { return *board().tileById(id); }
    void block(const char* id) {
        tile(id).kind = DungeonBoardTile::Kind::BLOCKED;
        tile(id).imageInfo->id = "pillar";
    }

    // An entity of the class made and placed on the tile.
    template <class T = Entity>
    std::shared_ptr<T> place(const char* entityClass, const char* classId, const char* tileId) {
        auto record = std::make_shared<PlacedEntity>();
        record->cls = GameEntityMgr::rez(entityClass, classId, "common");
        // No loot: a kill or a search here shows no loot popups (the loot
        // has tests of its own).
        if (LootCarrier* carrier = record->cls ? lootCarrierOf(*record->cls) : nullptr)
            carrier->loot.reset();
        EXPECT_TRUE(record->cls) << classId;
        record->entityClass = entityClass;
        tile(tileId).entityInfo = record;
        return std::dynamic_pointer_cast<T>(record->cls);
    }
    std::shared_ptr<DungeonDoor> door(const char* a, const char* b, Json teleport = Json()) {
        auto d = DungeonDoor::create(board().tileById(a), board().tileById(b), "", std::nullopt,
                                     Json(), std::move(teleport));
        d->imageInfo = ImageInfo{"door_dark", "DungeonBoard", "common", {}};
        dungeon->layout()->addDoor(d);
        return d;
    }

    // Opens the scene; lets the start and the first reveal run.
    std::shared_ptr<DungeonScene> openAndSettle() {
        scene = loadDungeonScene(*dungeon, *hero,
                                 [this](const std::string& r) { results.push_back(r); }, {});
        scene->setFightLauncher(quickFight(scene));
        runSeconds(0.2);
        // The menu the quest starts under, closed by back.
        if (topScene() != scene->id()) key(SDLK_ESCAPE);
        settle();
        runSeconds(0.15);  // the stored zoom is restored
        return scene;
    }
    // Every tile of the board drawn (and what stands on it revealed).
    void drawAll() {
        for (int i = 0; i < board().tileCount(); ++i)
            scene->boardView().addTileToScreen(board().tileAt(i));
    }
    void settle() {
        runUntil([&] { return !scene->fog().isWalking(*hero) && !scene->fog().revealRunning(); });
        runFrames(5);
        runUntil([&] { return !scene->fog().isWalking(*hero) && !scene->fog().revealRunning(); });
    }
    std::shared_ptr<host::Camera> camera() const {
        return ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
    }
    // Where the centre of a tile is on the screen.
    std::pair<double, double> onScreen(int row, int col) const {
        auto cam = camera();
        const auto loc = cam->getLoc();
        const double s = scene->camera().scale();
        return {((col - 1) * 64 + 32 - loc.x) / s, ((row - 1) * 64 + 32 - loc.y) / s};
    }
    void tapTile(int row, int col) {
        const auto [x, y] = onScreen(row, col);
        drive.tap(x, y);
    }
    bool logged(const std::string& text) const { return log.contains(text); }

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonScene> scene;
    std::vector<std::string> results;
};

}  // namespace cragholm::test
