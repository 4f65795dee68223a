#pragma once
// The quest's menu as the stand-alone fight opens it (its menu button, M
// and back): installed in the fight's services (fight/scene/fight_services.hpp).
namespace cragholm {

// Makes fightServices() open the quest's menu popup. The start-up sequence
// calls it once.
void installFightMenu();

}  // namespace cragholm
