#pragma once
// The inventory panel: the hero's items in five tabs (potions, spells,
// weapons, articles, armors), nine slots a page, and the detail of the
// selected item: picture, name, description, points, quantity, sell price
// and, when it cannot be used now, the reason. Under the grid: use or
// equip, and one second action by mode (drop, sell, repair with upgrade,
// or move into the chest), in the chest modes also the hero's gold and a
// button that moves gold into the chest.
//
// Modes: "drop", "sell", "repair" (weapons and armors only, no use button,
// no bare hands), "fight" (the tab touched last is remembered for the next
// fight), "chest_in" and "chest_out" (the items and gold go into the chest
// given as counterpart; pets cannot be moved; nothing is used).
//
// The weapons tab starts with the bare-hands entry (not in the repair and
// chest modes): equipping it leaves the hero holding no weapon.
//
// The fight drives the four use gates: a closed gate turns an allowed
// detail into "wait for your turn" and hides the use button.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/item_list_panel.hpp"
#include "hero_ui/use_rules.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class HeroChest;
class Monster;

// What the panel's sixth argument is: in mode "fight" the monster fought,
// in the chest modes the chest that receives, otherwise nothing.
using InventoryCounterpart =
    std::variant<std::monostate, std::shared_ptr<Monster>, std::shared_ptr<HeroChest>>;

// One item of the shown tab.
struct InventoryEntry {
    std::shared_ptr<Entity> item;  // the hero's own (never a copy)
    std::shared_ptr<TLObject> icon;
    int page = 0, row = 0, col = 0;
    std::string tabId;
    UseVerdict verdict;
    bool canRepair = false, canUpgrade = false;  // repair mode only
};

class HeroInventoryPanel final : public ItemListPanel<InventoryEntry, ItemSlot, ItemListDetail> {
  public:
    // --- State the screens read -------------------------------------------
    bool globalCanUsePotions = true, globalCanUseSpells = true;
    bool globalCanUseWeapons = true, globalCanUseArmors = true;
    std::vector<std::string> tabs;  // the tab ids the panel has

    const std::string& mode() const { return mode_; }
    const std::shared_ptr<Entity>& bareHands() const { return bareHands_; }

    // --- Operations --------------------------------------------------------
    // Lists a tab (nothing when it is shown already, unless forced).
    void setSelectedTab(const std::string& tabId, bool force = false);
    // Selects a slot of the shown page (an empty slot keeps the selection).
    void setSelectedSlot(int row, int col) { selectSlot(row, col); }
    // Lists the shown tab again, shows the page (else the shown one, else
    // 1), selects slot (1, 1) and updates the gold.
    void updateAll(std::optional<int> page = std::nullopt);
    // With reset (or nothing selected): updateAll of the shown page; else the
    // shown page's badges and verdicts in place, the same slot selected.
    void updateSelectedTab(bool reset) { refreshTab(reset); }
    // updateSelectedTab, only while the weapons or armors tab is shown.
    void updateSelectedWeapon(bool reset);
    // The monster the use rules test against (none after a fight).
    void updateSelectedMonster(std::shared_ptr<Monster> monster);
    void setGlobalCanUsePotionsAndSpells(bool flag);
    void setGlobalCanUsePotions(bool flag);
    void setGlobalCanUseSpells(bool flag);
    void setGlobalCanUseWeapons(bool flag);
    void setGlobalCanUseArmors(bool flag);
    // Chest modes: the hero's gold, and the gold button while it is above 0.
    void updateGoldValue();

    // --- The actions behind the buttons -------------------------------------
    void useSelected();
    void secondActionSelected();  // drop, sell, move to the chest, or repair
    void upgradeSelected();
    void goldToChest();

    // --- Display objects (screens and tests) ---------------------------------
    std::shared_ptr<TLButton> useButton() const { return useButton_; }
    std::shared_ptr<TLButton> actionButton() const { return actionButton_; }
    std::shared_ptr<TLButton> upgradeButton() const { return upgradeButton_; }
    std::shared_ptr<TLButton> previousButton() const { return previousButton_; }
    std::shared_ptr<TLButton> nextButton() const { return nextButton_; }
    std::shared_ptr<TLButton> goldButton() const { return goldButton_; }
    std::shared_ptr<TLText> goldText() const { return goldText_; }
    std::shared_ptr<TLObject> medallion() const { return medallion_; }

  private:
    friend struct UIHeroInventory;
    HeroInventoryPanel(double top, double left, const SceneParams& sceneParams,
                       std::shared_ptr<Hero> hero, Dungeon* dungeon,
                       InventoryCounterpart counterpart, std::string mode, bool canDrop,
                       std::string layerId, std::optional<int> baseLevel,
                       HeroInventoryCallbacks callbacks);
    void build();
    void buildTabs();
    void buildSlots();
    void buildButtons();
    void buildDetail();
    void buildChestObjects();

    // Listing and showing.
    std::vector<std::shared_ptr<Entity>> tabItems(const std::string& tabId) const;
    UseContext useContext() const;
    void evaluate(InventoryEntry& entry, const UseContext& context) const;
    void relistAt(int page) override { updateAll(page); }
    void reevaluate(std::optional<int> page) override;
    void refreshed() override { updateGoldValue(); }
    void fillSlot(const Slot& s, const InventoryEntry& e) override;
    void showDetail(const InventoryEntry* entry) override;
    bool gateOpen(const Entity& item) const;
    void refreshSelection();
    std::string useSound() const;

    // The actions.
    struct Remembered {
        int page = 1, row = 1, col = 1;
        std::shared_ptr<Entity> item;
    };
    Remembered remember() const;
    // Whether the item is still the hero's (carried, worn, or bare hands).
    bool heroOwns(const std::shared_ptr<Entity>& item) const;
    void applyUse(const Remembered& at);
    void carryOutDrop(const Remembered& at, std::optional<int> result,
                      std::optional<double> quantity);
    void openRepair(const Remembered& at);

    void dropOwnState() override;

    std::shared_ptr<Hero> hero_;
    Dungeon* dungeon_ = nullptr;
    std::shared_ptr<Monster> monster_;
    std::shared_ptr<HeroChest> chest_;
    std::string mode_;
    bool fightMode_ = false, chestMode_ = false, canDrop_ = false;
    HeroInventoryCallbacks callbacks_;
    std::shared_ptr<Entity> bareHands_;
    std::string useSound_;

    std::shared_ptr<TLButton> useButton_, actionButton_, upgradeButton_;
    std::shared_ptr<TLButton> previousButton_, nextButton_, goldButton_;
    std::shared_ptr<TLText> goldText_;
    std::shared_ptr<TLObject> medallion_, goldIcon_;
};

// The layout table of the inventory panel.
struct UIHeroInventory {
    static constexpr double width = 640;
    static constexpr double height = 490;

    // A panel on the layer with its first tab listed and selected: weapons in
    // repair mode, the tab of the last fight in mode "fight" (else potions),
    // potions otherwise. A negative left centres it on the rectangle's width.
    static std::shared_ptr<HeroInventoryPanel> create(
        double top, double left, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
        Dungeon* dungeon, InventoryCounterpart monster, const std::string& mode, bool canDrop,
        const std::string& layer, std::optional<int> baseLevel = std::nullopt,
        HeroInventoryCallbacks callbacks = {});
};

}  // namespace cragholm
