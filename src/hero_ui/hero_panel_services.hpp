#pragma once
// What the hero panels use of screens and records that live elsewhere,
// each reached through a small interface so that the panels build and test
// on their own:
//   - the chest the chest modes move items and gold into (`ItemChest`),
//     which the chest screen wraps around the shared chest;
//   - the screens of the village that the panels open (`HeroPanelServices`,
//     a port): the blacksmith popup and the hero-upgrade screen, which the
//     start-up sequence installs (the village lies above this layer).
#include <functional>
#include <memory>
#include <string>

#include "host/base/port.hpp"

namespace cragholm {

class Entity;
class Hero;

// The chest that the chest modes of the inventory panel fill.
class ItemChest {
  public:
    virtual ~ItemChest() = default;
    // An item of one of the five item classes, by the chest's rule (weapons
    // and armour appended, stacks merged into their class's entry).
    virtual void addItem(const std::string& entityClass, const std::shared_ptr<Entity>& item) = 0;
    virtual void addGold(long long amount) = 0;
};

struct HeroPanelServices {
    // The blacksmith's repair popup for a weapon or armour of the hero; the
    // answer is true when a repair was paid.
    std::function<void(const std::shared_ptr<Entity>& item, std::function<void(bool repaired)>)>
        showBlacksmith;
    // The hero's achievements and upgrades screen on a tab; the answer is
    // true when the hero was changed there.
    std::function<void(const std::shared_ptr<Hero>& hero, const std::string& tab,
                       std::function<void(bool changed)>)>
        loadHeroAchievementsScene;
};

// The program's services (a port: tests install their own).
inline HeroPanelServices& heroPanelServices() {
    return host::port<HeroPanelServices>();
}

}  // namespace cragholm
