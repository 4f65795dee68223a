#pragma once
// The village hub scene and the current hero's life cycle, which it owns.
// One hub is open at a time (loadVillageScene clears the one before). The
// hub's operations are kept alive by the callbacks of the screens it opens,
// so a quest result or a closing screen still reaches the hub that opened
// it after that hub cleared; what only the shown hub can do (refreshing its
// display) is then skipped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/base/scheduler.hpp"
#include "ui/scenes/scene.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class HeroInfoPanel;
class Shop;
class HeroShopPanel;
struct SelectHeroResult;

class VillageHub final : public Scene {
  public:
    VillageHub(std::string loadAction, std::function<void()> onSceneCompleted);

    // The open hub, or null.
    static std::shared_ptr<VillageHub> current();

    // --- The scene (village_hub.cpp) ---------------------------------------
    // Unregisters it, releases its panels and elements at once and calls
    // the completion; a second call does nothing.
    void clearScene();
    // "shop" or "sell".
    void showInventoryScene(const std::string& mode);
    void showHeroChest();
    // Refreshes the hero's picture, name, buttons and the status bar.
    void onConfigHeroChanged(bool animated = false);
    // Presses the chest; the same as a tap.
    void pressChest();

    // --- The hero's life cycle (village_life_cycle.cpp) --------------------
    void saveHero(std::function<void(bool)> callback = {});
    void restoreHero(std::function<void(bool)> callback);
    void selectHero();
    void loadDungeon(std::shared_ptr<Dungeon> quest);
    void checkAchievements(std::function<void()> callback = {});
    void healHero();
    void showHeroDeadScreen();
    void loadFight(std::shared_ptr<Entity> monster);
    void showHeroVictoriousFightScreen(std::shared_ptr<Entity> monster);

    // Runs the load action; called once the hub is on the screen.
    void carryOutLoadAction();

  protected:
    void build() override;
    KeyAnswer onKey(int key) override;
    void releaseObjects() override;

  private:
    std::shared_ptr<VillageHub> self() {
        return std::static_pointer_cast<VillageHub>(shared_from_this());
    }
    bool hasElements() const { return !objects().empty(); }
    bool isTopmost() const;
    void refreshStatusBar(bool animated = false);
    // A new hub with the action, passing this hub's completion on.
    void reopen(const std::string& action);
    void openQuests();
    void openSettings();
    void openTavern();
    void startChestBlinking();
    void layOut();
    // Buttons of the hub, by name.
    void pressIfLive(const std::string& name);
    void openSavedHeroList();
    // The popup that says the current hero's file could not be read; `then`
    // once it is closed.
    void tellHeroFileUnreadable(std::function<void()> then);
    void openNewHeroPath();
    void onHeroSelected(const SelectHeroResult& result);
    void askHeroName(std::shared_ptr<Hero> hero);
    void onDungeonResult(const std::shared_ptr<Dungeon>& quest, const std::string& result);
    void offerUpgrades(std::function<void()> callback);
    void catchUpStoreAchievements();

    std::string loadAction_;
    std::function<void()> onSceneCompleted_;
    std::shared_ptr<Shop> shop_;
    std::shared_ptr<HeroInfoPanel> heroInfo_;
    std::shared_ptr<HeroShopPanel> heroShop_;
    bool settingsFilterShop_ = false;
    host::Scheduler::TimerId chestTimer_ = 0;
    std::shared_ptr<Dungeon> playing_;  // the quest lent to the dungeon scene
    std::shared_ptr<Dungeon> training_;
    bool cleared_ = false;
};

}  // namespace cragholm
