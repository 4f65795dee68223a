/*
 * Fills the item screens' default record with the program's own loaders, once, on first use; later
 * calls answer the same record.
 */
#include "hero_ui/item_screens.hpp"

#include "hero_ui/chest/inventory_chest_scene.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"

namespace cragholm::host {

template <>
ItemScreens& defaultPort<ItemScreens>() {
    static ItemScreens screens = [] {
        ItemScreens s;
        s.loadInventoryScene = &loadInventoryScene;
        s.loadInventoryChestScene = &loadInventoryChestScene;
        return s;
    }();
    return screens;
}

}  // namespace cragholm::host
