#include "app/game_wiring.hpp"

#include <string>

#include "core/log.hpp"
#include "dungeon/menu/fight_menu_service.hpp"
#include "fight/scene/fight_scene.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"
#include "ui/hero_save_toast.hpp"
#include "ui/ui_utils.hpp"
#include "village/hero_panel_screens.hpp"
#include "village/quests/quest_screens.hpp"
#include "village/village_screens.hpp"
#include "world/codes/code_command.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The training fight: the fight scene on its own over the arena's quest,
// with nothing saved, its own panels, and the training flag. The hub clears
// once the fight is built; the fight then starts.
void openTrainingFight(TrainingFightRequest request) {
    auto monster = std::dynamic_pointer_cast<Monster>(request.monster);
    if (!request.dungeon || !request.hero || !monster) {
        print("[WARN] Village> The training fight has no quest, hero or monster");
        if (request.onResult) request.onResult(FightResult::exit);
        return;
    }
    std::shared_ptr<Dungeon> dungeon = request.dungeon;
    FightArgs args;
    args.dungeon = dungeon.get();
    args.hero = request.hero;
    args.monster = monster;
    args.onSceneLoadedCallback = [onLoaded =
                                      std::move(request.onLoaded)](FightArgs::StartFunction start) {
        if (onLoaded) onLoaded();
        if (start) start();
    };
    // The quest lives as long as the fight that reads it.
    args.onFightResultCallback = [dungeon,
                                  onResult = std::move(request.onResult)](FightResult result) {
        if (onResult) onResult(result);
    };
    args.onFightTurnChangedCallback = [](int) {};
    args.disableSave = true;
    args.isTraining = true;
    loadFightScene(std::move(args));
}

}  // namespace

void installGameScreens() {
    installHeroPanelScreens();
    installFightMenu();
    installQuestScreens();
    villageScreens().trainingFight = &openTrainingFight;
    codeCommandServices().showToast = [](const std::string& layer, const std::string& text) {
        UIUtils::showToast(layer, text);
    };
    installHeroSaveToast();
    // The physics world stands still while the game is paused.
    physics().setPausedWhile([] { return session().gamePaused(); });
}

}  // namespace cragholm
