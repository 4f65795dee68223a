#pragma once
// The chest screen: the status bar at the top, the chest panel under it and
// the hero's inventory panel ("chest_in" mode) at the bottom. Items and gold
// go from the chest to the hero through the chest panel and back through the
// inventory panel; every report of either refreshes the other and the status
// bar and marks the hero as changed. After every move the screen has both
// files written, the hero's and the chest's, through the village's save
// service (hero_ui/hero_panel_services.hpp), which writes them so that a
// program killed between the two writes neither loses nor doubles the
// goods. It reads no file: its caller gives it the chest.
//
//   loadInventoryChestScene(hero, chest, [hub](bool heroUpdated) {
//       if (heroUpdated) hub->refreshStatusBar();
//   });
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hero_ui/hero_panel.hpp"
#include "ui/scenes/scene.hpp"

namespace cragholm {

class Entity;
class Hero;
class HeroChest;
class HeroInfoPanel;
class HeroInventoryPanel;
class HeroInventoryChestPanel;

class InventoryChestScene final : public Scene {
  public:
    InventoryChestScene(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> heroChest,
                        std::function<void(bool heroUpdated)> onSceneCompleted);

    // The close button and back: once; the completion gets heroUpdated.
    void closeScreen();

    bool heroUpdated() const { return heroUpdated_; }
    const std::shared_ptr<HeroInfoPanel>& HeroInfo() const { return heroInfo_; }
    const std::shared_ptr<HeroInventoryPanel>& HeroInventory() const { return inventory_; }
    const std::shared_ptr<HeroInventoryChestPanel>& HeroInventoryChest() const { return chest_; }

  protected:
    void build() override;
    KeyAnswer onBack() override;
    void releaseObjects() override;

  private:
    static Options options();
    HeroInventoryCallbacks makeCallbacks();
    void refreshAll(bool reset, HeroPanel* caller);
    void itemDropped(const std::shared_ptr<Entity>& item, HeroPanel* caller);
    void releaseAll();
    void saveMove();

    std::shared_ptr<Hero> hero_;
    std::shared_ptr<HeroChest> heroChest_;
    std::function<void(bool)> onSceneCompleted_;
    bool heroUpdated_ = false;
    bool saveWaiting_ = false;  // a save asked for and not written yet
    bool toldNoSave_ = false;
    std::shared_ptr<HeroInfoPanel> heroInfo_;
    std::shared_ptr<HeroInventoryPanel> inventory_;
    std::shared_ptr<HeroInventoryChestPanel> chest_;
};

// Opens the chest screen for the hero over the chest; `onSceneCompleted`
// (may be empty) runs once when it closes, with whether anything moved.
void loadInventoryChestScene(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> heroChest,
                             std::function<void(bool heroUpdated)> onSceneCompleted);

}  // namespace cragholm
