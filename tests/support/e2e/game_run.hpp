#pragma once
// One start of the game for the end-to-end tests: the scene fixture (the
// offscreen display, the test clock, the input driver) over a documents
// folder that outlives it, the game's own art and data, the services the
// program installs, and the start-up sequence. Several runs in a row on the
// same folder are several starts of the program; a run ended in the middle
// of a quest is a program killed there (nothing is saved on the way out).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_wiring.hpp"
#include "app/start_up_sequence.hpp"
#include "core/config.hpp"
#include "core/files.hpp"
#include "core/settings.hpp"
#include "core/temporary_files.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "fight/scene/fight_scene.hpp"
#include "support/ui/scene_fixture.hpp"
#include "tiralon/tl_button.hpp"
#include "village/hub/village_hub.hpp"
#include "village/village_screens.hpp"
#include "world/codes/code_command.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm::test {

class GameRun : public SceneFixture {
  public:
    // `documents` is the player's folder, kept from one run to the next;
    // `name` prefixes the screens this run writes.
    GameRun(const std::string& documents, std::string name) : name_(std::move(name)) {
        useGameArt();
        config().environment.appVersion = "1.1.0";
        setDocumentDirectory(config(), documents);
        // As the program starts: first what saves killed half-way in earlier
        // runs left behind.
        removeStaleTemporaryFiles();
        installGameScreens();
        runStartUpSequence();
    }
    ~GameRun() {
        if (auto hub = VillageHub::current()) hub->clearScene();
        villageScreens() = villageStandInScreens();
        codeCommandServices() = {};
    }

    // Writes the frame as build/screens/<test>-<run>-<stage>.png.
    void screen(const std::string& stage) { saveScreen(name_ + "-" + stage); }

    bool villageShown() const {
        const auto& stack = ScenesManager::registry().scenesStack;
        return std::find(stack.begin(), stack.end(), "Village") != stack.end();
    }
    bool runToVillage() {
        return runUntil([&] { return villageShown(); }, 3000);
    }
    // The scene of the given type that is open, if any.
    template <class T>
    std::shared_ptr<T> sceneOf() const {
        for (const auto& [id, record] : ScenesManager::registry().scenes)
            if (auto s = std::dynamic_pointer_cast<T>(record.owner)) return s;
        return nullptr;
    }
    std::shared_ptr<DungeonScene> dungeonScene() const { return sceneOf<DungeonScene>(); }
    std::shared_ptr<FightScene> fightScene() const { return sceneOf<FightScene>(); }

    // Taps a button at its centre, as a player does.
    void tapButton(const std::shared_ptr<TLButton>& button) {
        ASSERT_TRUE(button);
        const auto p = button->getLoc();
        drive.tap(p.first, p.second);
    }

    // --- The board ------------------------------------------------------------
    // Where the centre of a tile is on the screen.
    std::pair<double, double> onScreen(int row, int col) const {
        auto scene = dungeonScene();
        auto cam = ScenesManager::getLayerCamera(scene->id(), scene->layerId("Dungeon"));
        const auto loc = cam->getLoc();
        const double s = scene->camera().scale();
        return {((col - 1) * 64 + 32 - loc.x) / s, ((row - 1) * 64 + 32 - loc.y) / s};
    }
    void tapTile(int row, int col) {
        const auto [x, y] = onScreen(row, col);
        drive.tap(x, y);
    }
    bool walkDone() const {
        auto scene = dungeonScene();
        return scene && !scene->fog().isWalking(scene->state().hero) &&
               !scene->fog().revealRunning();
    }
    std::string heroTile() const {
        auto scene = dungeonScene();
        return scene ? scene->state().hero.tile_id.value_or("") : "";
    }
    int discoveredTiles() const {
        auto scene = dungeonScene();
        if (!scene) return 0;
        DungeonBoard& board = *scene->state().dungeon.board();
        int n = 0;
        for (int i = 0; i < board.tileCount(); ++i)
            if (scene->boardView().isTileDrawn(board.tileAt(i).id)) ++n;
        return n;
    }

    // --- The fight -------------------------------------------------------------
    // Presses the fight's attack button whenever it is open, until the fight
    // scene is gone (or the limit): the number of presses.
    int attackUntilTheFightEnds(double seconds = 120) {
        int presses = 0;
        const double end = clock.seconds + seconds;
        while (fightScene() && clock.seconds < end) {
            auto fight = fightScene();
            auto attack = std::dynamic_pointer_cast<TLButton>(fight->object("btnAttack"));
            fight.reset();
            if (attack && attack->enabled && attack->visible) {
                const auto p = attack->getLoc();
                attack.reset();
                drive.tap(p.first, p.second);
                ++presses;
            } else {
                frame();
            }
        }
        return presses;
    }

    // Plays on until the quest is calm: fights fought with the attack
    // button, loot popups answered with their first button (keep), walks
    // ended. False (a failure) when it is not calm after `seconds`.
    bool playUntilCalm(double seconds = 60) {
        const double end = clock.seconds + seconds;
        int calmFrames = 0;
        while (clock.seconds < end) {
            auto scene = dungeonScene();
            if (!scene) return true;
            if (fightScene()) {
                attackUntilTheFightEnds();
                calmFrames = 0;
            } else if (topScene() != scene->id() && findNamed("btn1")) {
                tapNamed("btn1");
                calmFrames = 0;
            } else if (walkDone() && topScene() == scene->id()) {
                if (++calmFrames > 30) return true;
                frame();
            } else {
                calmFrames = 0;
                frame();
            }
        }
        ADD_FAILURE() << "the quest was not calm after " << seconds << " s";
        return false;
    }

    // --- The player's files ------------------------------------------------------
    Json storedSettings() const {
        auto json = loadJSONFile(config().savedSettingsFilename);
        return json ? *json : Json();
    }
    std::vector<std::string> heroFiles() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(config().savedHeroesFolder)) return out;
        for (const auto& e : std::filesystem::directory_iterator(config().savedHeroesFolder))
            out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string name_;
};

}  // namespace cragholm::test
