/*
 * Stores a function in the fight's services that opens the quest's menu without a result, so
 * leaving is confirmed with the no-save message, and passes the menu's answer on to the fight's
 * callback.
 */
#include "dungeon/menu/fight_menu_service.hpp"

#include <utility>

#include "dungeon/menu/popup_dungeon_menu.hpp"
#include "fight/scene/fight_services.hpp"

namespace cragholm {

void installFightMenu() {
    fightServices().showPopupDungeonMenu =
        [](Hero& hero, Dungeon& dungeon,
           std::function<void(std::optional<std::string>)> onPopupClosed, bool disableSave) {
            // A fight's menu has no result of its own to show.
            showPopupDungeonMenu(
                hero, &dungeon, std::nullopt,
                [done = std::move(onPopupClosed)](const std::optional<std::string>& result) {
                    if (done) done(result);
                },
                disableSave);
        };
}

}  // namespace cragholm
