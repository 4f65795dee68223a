#pragma once
// The inventory screen: the full-screen view of the hero's belongings, with
// the status bar at the top, the equipment panel under it and the inventory
// panel at the bottom. Opened with a shop, its first pair of panels sells
// instead of dropping and a shop tab shows the shop panel (the caller's, lent
// for the screen's lifetime, or one of its own); with repair allowed a repair
// tab shows a second pair in repair mode. Keys "1" to "3" pick the tabs; on a
// screen without tabs "1" to "5" pick the inventory panel's tabs. Every
// report of a panel marks the hero as changed and refreshes the other panels.
// Opened in the village (without a quest), the screen also has the hero's
// file written after every change, through the village's save service
// (hero_ui/hero_panel_services.hpp), so that nothing bought or sold waits for
// the screen to close; in a quest the file keeps the hero as it was before
// the quest, and nothing is written. The screen never acts on the hero's
// death: the caller does, in its completion.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "hero_ui/hero_panel.hpp"
#include "ui/scenes/scene.hpp"

namespace cragholm {

class Dungeon;
class Hero;
class HeroEquipmentPanel;
class HeroInfoPanel;
class HeroInventoryPanel;
class HeroShopPanel;
class Shop;

class InventoryScene final : public Scene {
  public:
    struct Args {
        Dungeon* dungeon = nullptr;
        std::shared_ptr<Hero> hero;
        std::string startingTabId;
        std::shared_ptr<Shop> shop;
        bool canRepair = false;
        std::function<void(bool heroUpdated)> onSceneCompleted;
        std::shared_ptr<HeroShopPanel> HeroShop;
    };
    explicit InventoryScene(Args args);

    // The top at which the screen shows its shop panel (and at which an
    // owner that lends its panel creates it), centred in the scene's width.
    static double shopPanelTop();

    // Shows a tab ("inventory", "repair", "shop"); nothing for one it lacks
    // or the one shown.
    void setSelectedTab(const std::string& tabId);
    // Selects the starting tab ("shop" when asked for and there is a shop,
    // else "inventory") and shows the status bar's values; once, after open.
    void showStartingTab();
    // The close button and back: once; the completion gets heroUpdated.
    void closeScreen();

    // --- State and panels (tests and callers' checks) ----------------------
    const std::optional<std::string>& selectedTab() const { return selectedTab_; }
    bool heroUpdated() const { return heroUpdated_; }
    bool hasTab(const std::string& tabId) const;
    const std::shared_ptr<HeroInfoPanel>& heroInfo() const { return heroInfo_; }
    const std::shared_ptr<HeroEquipmentPanel>& equipment() const { return equipment_; }
    const std::shared_ptr<HeroInventoryPanel>& inventory() const { return inventory_; }
    const std::shared_ptr<HeroEquipmentPanel>& repairEquipment() const { return repairEquipment_; }
    const std::shared_ptr<HeroInventoryPanel>& repairInventory() const { return repairInventory_; }
    const std::shared_ptr<HeroShopPanel>& shopPanel() const { return shopPanel_; }

  protected:
    void build() override;
    KeyAnswer onBack() override;
    KeyAnswer onKey(int key) override;
    void releaseObjects() override;

  private:
    static Options options();
    HeroInventoryCallbacks makeCallbacks();
    void refreshAll(bool reset, HeroPanel* caller);
    void itemAction(const std::shared_ptr<Entity>& item, const std::string& action);
    void mustBeUsed(const std::shared_ptr<Entity>& item, std::function<void()> apply);
    void buildTabButtons(double top);
    void saveChange();

    Args args_;
    std::string firstMode_;
    bool heroUpdated_ = false;
    bool ownShop_ = false;
    bool saveWaiting_ = false;  // a save asked for and not written yet
    bool toldNoSave_ = false;
    std::optional<std::string> selectedTab_;
    std::optional<HeroInventoryCallbacks> savedShopCallbacks_;
    std::shared_ptr<HeroInfoPanel> heroInfo_;
    std::shared_ptr<HeroEquipmentPanel> equipment_, repairEquipment_;
    std::shared_ptr<HeroInventoryPanel> inventory_, repairInventory_;
    std::shared_ptr<HeroShopPanel> shopPanel_;
    std::map<std::string, std::shared_ptr<TLButton>> tabButtons_;
};

// `startingTabId` "shop" opens on the shop tab when a shop is given; any
// other value on the inventory tab. `onSceneCompleted` runs once when the
// screen closes, with whether any panel changed the hero. `HeroShop`: a
// shop panel to borrow (else, with a shop, the screen makes its own).
void loadInventoryScene(Dungeon* dungeon, std::shared_ptr<Hero> hero,
                        const std::string& startingTabId, std::shared_ptr<Shop> shop,
                        bool canRepair, std::function<void(bool heroUpdated)> onSceneCompleted,
                        std::shared_ptr<HeroShopPanel> HeroShop);

}  // namespace cragholm
