#pragma once
// A small quest for the dungeon scene's input tests: an 8 by 10 board of
// cobbles (real art), the hero entering at 2x2 with a field of view of 3.
// A test places what it needs (monsters, furniture, characters, traps,
// doors, walls, exits) before it opens the scene, then plays it by taps,
// wheel steps and keys. Fights are over in a moment (quick_fight.hpp).
#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "dungeon/dungeon_scene_fixture.hpp"
#include "dungeon/quick_fight.hpp"

namespace cragholm::test {

class DungeonBoardFixture : public DungeonSceneFixture {
  protected:
    static constexpr int kRows = 8, kCols = 10;

    DungeonBoardFixture() {
        // No background picture behind the board: the pictures stay the same.
        settingsSET("dungeon_bg", 0, true);
    }

    // The board with walls between the given pairs of tiles ("2x4|2x5").
    void makeBoard(const std::vector<std::string>& walls = {}, int rows = kRows, int cols = kCols) {
        DungeonSceneFixture::makeBoard(rows, cols, walls, "2x2");
    }
    void block(const char* id) {
        tile(id).kind = DungeonBoardTile::Kind::BLOCKED;
        tile(id).imageInfo->id = "pillar";
    }

    // An entity of the class made and placed on the tile, dropping nothing.
    template <class T = Entity>
    std::shared_ptr<T> place(const char* entityClass, const char* classId, const char* tileId) {
        return std::dynamic_pointer_cast<T>(placeEntity(entityClass, classId, {tileId})->cls);
    }
    std::shared_ptr<DungeonDoor> door(const char* a, const char* b, Json teleport = Json()) {
        return addDoor(a, b, "", std::nullopt, Json(), std::move(teleport));
    }

    // Opens the scene; lets the start and the first reveal run.
    std::shared_ptr<DungeonScene> openAndSettle() {
        makeScene();
        scene->setFightLauncher(quickFight(scene));
        startScene();
        runSeconds(0.15);  // the stored zoom is restored
        return scene;
    }
    // Every tile of the board drawn (and what stands on it revealed).
    void drawAll() {
        for (int i = 0; i < board().tileCount(); ++i)
            scene->boardView().addTileToScreen(board().tileAt(i));
    }
    std::shared_ptr<host::Camera> camera() const {
        return ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
    }
    bool logged(const std::string& text) const { return log.contains(text); }
};

}  // namespace cragholm::test
