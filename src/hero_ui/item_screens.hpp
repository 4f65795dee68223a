#pragma once
// The item screens that other screens open: the inventory screen (the
// village's shop and inventory buttons, the dungeon's inventory button and
// key, a loot popup's inventory button, a character's shop) and the chest
// screen. Callers go through this record, not the screens' files, so that
// their tests can put stand-ins in its place (a port).
//
//   itemScreens().loadInventoryScene(dungeon, hero, "inventory", nullptr, false,
//                                    [](bool heroUpdated) { ... }, nullptr);
#include <functional>
#include <memory>
#include <string>

#include "host/base/port.hpp"

namespace cragholm {

class Dungeon;
class Hero;
class HeroChest;
class HeroShopPanel;
class Shop;

struct ItemScreens {
    // The inventory screen (hero_ui/inventory_screen/inventory_scene.hpp);
    // the completion gets whether the hero changed there.
    std::function<void(Dungeon* dungeon, std::shared_ptr<Hero> hero,
                       const std::string& startingTabId, std::shared_ptr<Shop> shop, bool canRepair,
                       std::function<void(bool heroUpdated)> onSceneCompleted,
                       std::shared_ptr<HeroShopPanel> HeroShop)>
        loadInventoryScene;
    // The chest screen (hero_ui/chest/inventory_chest_scene.hpp); the
    // completion gets whether anything moved.
    std::function<void(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> heroChest,
                       std::function<void(bool heroUpdated)> onSceneCompleted)>
        loadInventoryChestScene;
};

// The program's item screens (a port: tests install their own).
inline ItemScreens& itemScreens() {
    return host::port<ItemScreens>();
}

}  // namespace cragholm
