/*
 * Fills the function members of the shared services object with calls into the village code, so
 * whoever calls those members reaches its popup, scene and saving.
 */
#include "village/hero_panel_screens.hpp"

#include "hero_ui/hero_panel_services.hpp"
#include "village/achievements/hero_achievements_scene.hpp"
#include "village/hub/hero_saving.hpp"
#include "village/upkeep/popup_blacksmith.hpp"

namespace cragholm {

void installHeroPanelScreens() {
    // Held by reference: assigning to a copy would leave the shared object unchanged.
    HeroPanelServices& services = heroPanelServices();
    // The lambdas installed here capture nothing, so they can stay in place for the whole run, and
    // installing them again gives the same result.
    services.showBlacksmith = [](const std::shared_ptr<Entity>& item,
                                 std::function<void(bool)> repaired) {
        showPopupBlacksmith(item, std::move(repaired));
    };
    services.loadHeroAchievementsScene = [](const std::shared_ptr<Hero>& hero,
                                            const std::string& tab,
                                            std::function<void(bool)> changed) {
        loadHeroAchievementsScene(hero, tab, std::move(changed));
    };
    services.saveHero = [](const std::shared_ptr<Hero>& hero, std::function<void(bool)> saved) {
        saveVillageHero(hero, std::move(saved));
    };
    services.saveHeroAndChest = [](const std::shared_ptr<Hero>& hero,
                                   const std::shared_ptr<HeroChest>& chest,
                                   std::function<void(bool)> saved) {
        saveVillageHeroAndChest(hero, chest, std::move(saved));
    };
}

}  // namespace cragholm
