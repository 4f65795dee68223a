#include "dungeon/dungeon_services.hpp"

namespace cragholm::host {

// Empty until the start-up sequence installs the program's services.
template <>
DungeonServices& defaultPort<DungeonServices>() {
    static DungeonServices services;
    return services;
}

}  // namespace cragholm::host
