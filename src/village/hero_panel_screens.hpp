#pragma once
// The village's screens that the hero panels open, installed in the panels'
// services (hero_ui/hero_panel_services.hpp): the blacksmith for a repair,
// the achievements scene for the hero-upgrade button.
namespace cragholm {

// Makes heroPanelServices() open the blacksmith popup and the achievements
// scene. The start-up sequence calls it once.
void installHeroPanelScreens();

}  // namespace cragholm
