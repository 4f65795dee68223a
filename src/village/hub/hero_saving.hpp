#pragma once
// How the village writes the current hero: the hub after every change it
// makes, and the item screens after every purchase, sale, repair, upgrade
// and chest move (installed as their save services by
// installHeroPanelScreens). A quest whose outcome the hero keeps leaves its
// quick-save until one of these writes has succeeded.
#include <functional>
#include <memory>

namespace cragholm {

class Hero;
class HeroChest;

// Gives the hero a save id when it has none and names it in the setting
// `hero`; starts writing the hero's file (the setting is emptied again when
// that fails) and writes the player's statistics at once. `saved` (may be
// empty) gets the outcome once the hero's file is written; false at once
// without a hero, and for a hero with no body points left (killed by what
// he used; the death screen brings him back as last saved).
void saveVillageHero(const std::shared_ptr<Hero>& hero, std::function<void(bool)> saved = {});

// The same for the hero and the chest after a move between them: both files
// are written so that a program killed between them neither loses nor
// doubles the goods (world/progress/hero_chest_saves.hpp).
void saveVillageHeroAndChest(const std::shared_ptr<Hero>& hero,
                             const std::shared_ptr<HeroChest>& chest,
                             std::function<void(bool)> saved = {});

// A quest ended whose outcome the hero keeps: its quick-save is removed
// once the hero's file has been written, by the next save that succeeds.
void keepQuicksaveUntilHeroSaved();
// A quest ended whose outcome the hero's file already holds, or a new one
// starts: any quick-save kept so far is no longer waited for.
void stopWaitingForHeroSave();

}  // namespace cragholm
