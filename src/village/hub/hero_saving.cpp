#include "village/hub/hero_saving.hpp"

#include "core/log.hpp"
#include "core/settings.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest_saves.hpp"
#include "world/quest/quicksave.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr const char* kNotSavedDead =
    "Village> The hero has no body points left: not saved, he comes back as last saved";

// Names the hero in the setting `hero`, first giving it a save id.
void nameInSettings(Hero& hero) {
    if (!hero.saveId || hero.saveId->empty()) hero.saveId = newHeroSaveId();
    settingsSET(setting_keys::hero, *hero.saveId);
}

// After a write of the hero's file: the setting is emptied when it failed
// (when asked); a quick-save kept for the hero's file goes once it succeeded.
void afterHeroWrite(bool success, bool forgetOnFailure, const std::function<void(bool)>& saved) {
    if (!success && forgetOnFailure) settingsSET(setting_keys::hero, "");
    if (success && session().quicksaveAwaitsHeroSave) {
        session().quicksaveAwaitsHeroSave = false;
        const bool removed = deleteQuicksave();
        print("Village> The quest's outcome is saved with the hero; quick-save removed?", removed);
    }
    if (saved) saved(success);
}

}  // namespace

void saveVillageHero(const std::shared_ptr<Hero>& hero, std::function<void(bool)> saved) {
    if (!hero) {
        if (saved) saved(false);
        return;
    }
    // Killed by what he used on an item screen: the death screen follows
    // when it closes and brings him back as last saved, so his file keeps
    // what he was before.
    if (hero->body <= 0) {
        print(kNotSavedDead);
        if (saved) saved(false);
        return;
    }
    nameInSettings(*hero);
    saveHeroFile(*hero, [saved = std::move(saved)](std::shared_ptr<Hero>, bool success) {
        afterHeroWrite(success, true, saved);
    });
    if (session().playerStats) savePlayerStats(*session().playerStats);
}

void saveVillageHeroAndChest(const std::shared_ptr<Hero>& hero,
                             const std::shared_ptr<HeroChest>& chest,
                             std::function<void(bool)> saved) {
    if (!hero || !chest) {
        if (saved) saved(false);
        return;
    }
    nameInSettings(*hero);
    // A failure here may be the chest's alone: the hero stays named.
    saveHeroAndChest(hero, chest, [saved = std::move(saved)](bool success) {
        afterHeroWrite(success, false, saved);
    });
}

void keepQuicksaveUntilHeroSaved() {
    session().quicksaveAwaitsHeroSave = true;
}

void stopWaitingForHeroSave() {
    session().quicksaveAwaitsHeroSave = false;
}

}  // namespace cragholm
