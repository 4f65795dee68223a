#pragma once
// The screens of the village that the hero panels open: the blacksmith
// popup and the hero-upgrade screen. The village lies above this layer, so
// the start-up sequence installs them here (a port; tests install their
// own). A panel whose service is missing logs it and does nothing.
#include <functional>
#include <memory>
#include <string>

#include "host/base/port.hpp"

namespace cragholm {

class Entity;
class Hero;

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
