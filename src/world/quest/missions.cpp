#include "world/quest/missions.hpp"

#include "core/log.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

bool readMissions(Dungeon& dungeon, const Json& missions) {
    if (missions.is_array()) {
        for (const Json& entry : missions) {
            dungeon.missions.push_back({entry});
            print("Added Mission:", text(entry, "action"));
        }
    }
    if (dungeon.missions.empty()) dungeon.missions.push_back({Json{{"action", "killall"}}});
    return true;
}

}  // namespace cragholm
