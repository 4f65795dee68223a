#include "app/game_wiring.hpp"

#include <string>

#include "dungeon/menu/fight_menu_service.hpp"
#include "ui/hero_save_toast.hpp"
#include "ui/ui_utils.hpp"
#include "village/hero_panel_screens.hpp"
#include "village/quests/quest_screens.hpp"
#include "world/codes/code_command.hpp"

namespace cragholm {

void installGameScreens() {
    installHeroPanelScreens();
    installFightMenu();
    installQuestScreens();
    codeCommandServices().showToast = [](const std::string& layer, const std::string& text) {
        UIUtils::showToast(layer, text);
    };
    installHeroSaveToast();
}

}  // namespace cragholm
