#pragma once
// The screens the village hub opens that live in other parts of the game:
// the shop panel it lends to the inventory screen, the inventory screen
// itself, the chest screen, the package and quest selection and the
// training fight. Each is a hook of villageScreens(); the part that builds
// the screen installs its own opener there. Until it does, a stand-in
// answers: the inventory and the chest show a toast and change nothing, the
// quest selection hands back the first quest of the first campaign
// package, loaded in full for the hero, and the fight ends at once with
// "exit".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class HeroChest;
class Shop;

// The shop panel the hub owns and lends to the inventory screen.
class VillageShopPanel {
  public:
    virtual ~VillageShopPanel() = default;
    // Back to its first category page and its first non-empty tab.
    virtual void updateAll() = 0;
    virtual bool hasItemSuggestions() const = 0;
    virtual void updateSuggestions(const std::vector<Analytics::Suggestion>& suggestions) = 0;
    // Removes its display objects at once.
    virtual void release() = 0;
};

struct ShopPanelRequest {
    double top = 0;
    double left = -1;  // -1: centred
    std::shared_ptr<Shop> shop;
    std::shared_ptr<Hero> hero;
    std::string layerId;       // the hub's shop layer, outside its render table
    std::string ownerSceneId;  // the hub
    int baseLevel = 1;
};

struct InventorySceneRequest {
    std::shared_ptr<Hero> hero;
    std::string startTab;  // "shop", or "sell": the inventory tab in selling mode
    std::shared_ptr<Shop> shop;
    bool repairsAllowed = true;
    // Borrowed while the screen is open: its layer moves to the screen and
    // back to the hub when the screen closes.
    std::shared_ptr<VillageShopPanel> shopPanel;
};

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
    // "monster.dead", "hero.dead" or "exit", once.
    std::function<void(const std::string&)> onResult;
};

struct VillageScreens {
    // Null when no panel can be made.
    std::function<std::shared_ptr<VillageShopPanel>(const ShopPanelRequest&)> createShopPanel;
    // done(heroUpdated) once the screen has closed.
    std::function<void(InventorySceneRequest, std::function<void(bool)> done)> inventory;
    std::function<void(std::shared_ptr<Hero>, std::shared_ptr<HeroChest>,
                       std::function<void(bool)> done)>
        chest;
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
