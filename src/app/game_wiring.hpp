#pragma once
// The one place where the program fills the hooks through which a lower
// layer reaches a screen of an upper one. Everything else calls the screen
// it opens directly: a screen of its own layer or of one below it.
//
//   hero_ui  -> village : the blacksmith, the hero's achievements and
//                         upgrades, the saving of the hero and the chest
//                         (hero_ui/hero_panel_services.hpp)
//   fight    -> dungeon : the quest's menu over a fight
//                         (fight/scene/fight_services.hpp)
//   hub      -> quests  : the quest choice and the training fight
//                         (village/village_screens.hpp)
//   world    -> ui      : the code command's toasts
//                         (world/codes/code_command.hpp) and the toast of a
//                         hero that could not be saved
//                         (world/hero/hero_save_notice.hpp)
//
// runGame() calls it once before the start-up sequence; a test of the
// wiring calls it to see that every hook above is filled.

namespace cragholm {

void installGameScreens();

}  // namespace cragholm
