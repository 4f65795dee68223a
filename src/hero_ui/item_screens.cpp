#include "hero_ui/item_screens.hpp"

#include "hero_ui/inventory_screen/inventory_scene.hpp"

namespace cragholm::host {

template <>
ItemScreens& defaultPort<ItemScreens>() {
    static ItemScreens screens = [] {
        ItemScreens s;
        s.loadInventoryScene = &loadInventoryScene;
        return s;
    }();
    return screens;
}

}  // namespace cragholm::host
