#pragma once
// What the village gives the hero panels and the item screens: the
// blacksmith popup, the hero-upgrade screen and the village's saving of the
// hero (with the chest, after a move). The village lies above this layer,
// so the start-up sequence installs them here (a port; tests install their
// own). A panel or screen whose service is missing logs it and does
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "host/base/port.hpp"

namespace cragholm {

class Entity;
class Hero;
class HeroChest;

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
    // Writes the hero's file after a change on a village item screen (a
    // purchase, a sale, a repair, an upgrade, a use); `saved` (may be
    // empty) gets the outcome once the file is written.
    std::function<void(const std::shared_ptr<Hero>& hero, std::function<void(bool saved)>)>
        saveHero;
    // Writes the hero's file and the chest's after a move between them, so
    // that a program killed between the two writes neither loses nor
    // doubles what moved; `saved` (may be empty) gets the outcome.
    std::function<void(const std::shared_ptr<Hero>& hero, const std::shared_ptr<HeroChest>& chest,
                       std::function<void(bool saved)>)>
        saveHeroAndChest;
};

// The program's services (a port: tests install their own).
inline HeroPanelServices& heroPanelServices() {
    return host::port<HeroPanelServices>();
}

}  // namespace cragholm
