#pragma once
// The village's screens that the hero panels open, and its saving of the
// hero, installed in the panels' services (hero_ui/hero_panel_services.hpp):
// the blacksmith for a repair, the achievements scene for the hero-upgrade
// button, the hero's save (village/hub/hero_saving.hpp) for the item
// screens.
namespace cragholm {

// Makes heroPanelServices() open the blacksmith popup and the achievements
// scene and save through the village. The start-up sequence calls it once.
void installHeroPanelScreens();

}  // namespace cragholm
