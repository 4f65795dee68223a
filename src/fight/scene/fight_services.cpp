#include "fight/scene/fight_services.hpp"

namespace cragholm::host {

// Empty until the dungeon installs the program's services.
template <>
FightServices& defaultPort<FightServices>() {
    static FightServices services;
    return services;
}

}  // namespace cragholm::host
