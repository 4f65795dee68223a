/*
 * Provides the default screens of the dungeon as one record, built on first use and shared by all
 * later callers.
 */
#include "dungeon/dungeon_services.hpp"

#include "hero_ui/item_screens.hpp"

namespace cragholm::host {

// The game's own screens; tests install stand-ins in their place.
template <>
DungeonServices& defaultPort<DungeonServices>() {
    static DungeonServices services = [] {
        DungeonServices s;
        s.loadInventoryScene = [](Dungeon& dungeon, const std::shared_ptr<Hero>& hero,
                                  std::function<void()> onClose) {
            // Looked up at each call, not when the record is built, so item screens installed
            // later are used.
            itemScreens().loadInventoryScene(
                &dungeon, hero, "inventory", nullptr, false,
                [onClose = std::move(onClose)](bool) {
                    if (onClose) onClose();
                },
                nullptr);
        };
        return s;
    }();
    return services;
}

}  // namespace cragholm::host
