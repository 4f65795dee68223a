#pragma once
// The screens the village hub opens that are built elsewhere: the package
// and quest selection and the training fight (installed at start-up by
// app/game_wiring.cpp).
// (The inventory and chest screens come through hero_ui/item_screens.hpp.)
// Each is a hook of villageScreens(); the part that builds the screen
// installs its own opener there. Until it does, a stand-in answers: the
// quest selection hands back the first quest of the first campaign
// package, loaded in full for the hero, and the fight shows a toast and
// ends at once (FightResult::exit).
#include <functional>
#include <memory>
#include <string>

#include "fight/scene/fight_args.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;

// What the package and quest selection hands back: a quest loaded in full,
// or a monster for the training fight, or neither.
struct QuestChoice {
    std::shared_ptr<Dungeon> quest;
    bool heroUpdated = false;
    std::shared_ptr<Entity> monster;
};

struct TrainingFightRequest {
    std::shared_ptr<Dungeon> dungeon;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Entity> monster;
    std::function<void()> onLoaded;  // the fight is on the screen
    // How the fight ended, once.
    std::function<void(FightResult)> onResult;
};

struct VillageScreens {
    std::function<void(std::shared_ptr<Hero>, std::function<void(QuestChoice)> done)> selectQuest;
    std::function<void(TrainingFightRequest)> trainingFight;
};

// The program's hooks, holding the stand-ins until the screens install
// their openers.
VillageScreens& villageScreens();
// The stand-ins themselves (for resetting the hooks).
VillageScreens villageStandInScreens();

// The first quest of the first campaign package of the tuning values,
// loaded in full for the hero; null (logged) when there is none.
std::shared_ptr<Dungeon> loadFirstCampaignQuest(const Hero& hero);

}  // namespace cragholm
