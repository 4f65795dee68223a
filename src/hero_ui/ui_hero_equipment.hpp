#pragma once
// The equipment panel: the hero's picture and name, the weapon slot and the
// six armour slots (head, body, shield, arms, legs, pet) as a paper doll,
// and the detail of the selected slot: the item's picture, name, uses left,
// attack and defense and, when selling, its price. One action button acts
// on the selected item by the panel's mode: "drop", "sell" or "repair" (an
// unlimited piece offers an upgrade instead). Outside a quest a button opens
// the hero's upgrade screen.
//
// The weapon slot shows bare hands while the hero holds no weapon; bare
// hands are never dropped, sold, repaired or upgraded.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "hero_ui/hero_panel.hpp"
#include "hero_ui/item_detail.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;

class HeroEquipmentPanel final : public HeroPanel {
  public:
    // The slot kinds, the weapon first.
    static constexpr std::array<const char*, 7> kKinds = {"weapon", "head", "body", "shield",
                                                          "arms",   "legs", "pet"};

    // Rebuilds every slot from the hero and selects the weapon slot.
    void updateAll();
    // updateAll, then (unless reset) selects again the armour slot that was
    // selected, by its kind, when it is still filled.
    void updateSelectedWeapon(bool reset);
    // Selects a slot and fills the detail; an empty slot changes nothing
    // while another is selected.
    void setSelectedSlot(const std::string& kind);
    // Removes every slot icon and empties the slot list.
    void clearItemsList();

    // The actions behind the buttons.
    void dropOrSellSelected();
    void repairSelected();
    void upgradeSelected();
    void openHeroUpgrades();

    // --- State and display objects (screens and tests) ---------------------
    const std::string& mode() const { return mode_; }
    std::optional<std::string> selectedKind() const { return selectedKind_; }
    // The item of a slot (bare hands in the weapon slot when none is held).
    std::shared_ptr<Entity> itemIn(const std::string& kind) const;
    const std::shared_ptr<Entity>& selectedItem() const { return selected_; }
    const std::shared_ptr<Entity>& bareHands() const { return bareHands_; }
    struct Slot {
        std::shared_ptr<TLButton> frame;
        std::shared_ptr<TLObject> empty;  // the empty-slot picture
        std::shared_ptr<TLObject> icon;   // the item's, remade by each rebuild
        UIUtils::QuantityBadge badge;
        std::shared_ptr<TLObject> overlay;
    };
    const Slot& slot(const std::string& kind) const { return slots_.at(kind); }
    struct Detail : ItemDetail {
        std::shared_ptr<TLObject> overlay;  // over the large picture
        std::shared_ptr<TLText> name;
        std::map<std::string, std::shared_ptr<TLObject>> pointIcons;  // attack, defense, gold
        std::map<std::string, std::shared_ptr<TLText>> points;
    };
    const Detail& detail() const { return detail_; }
    std::shared_ptr<TLButton> actionButton() const { return actionButton_; }
    std::shared_ptr<TLButton> upgradeButton() const { return upgradeButton_; }
    std::shared_ptr<TLButton> heroUpgradeButton() const { return heroUpgradeButton_; }
    std::shared_ptr<TLObject> heroPicture() const { return heroPicture_; }
    std::shared_ptr<TLText> heroName() const { return heroName_; }

  private:
    friend struct UIHeroArmors;
    HeroEquipmentPanel(double top, double left, const SceneParams& sceneParams,
                       std::shared_ptr<Hero> hero, Dungeon* dungeon, std::string mode,
                       std::string layerId, std::optional<int> baseLevel,
                       HeroInventoryCallbacks callbacks);
    void build();
    void buildSlots();
    void buildDetail();
    bool usable(const Entity& item) const;
    bool canRepair(const Entity& item) const;
    bool canUpgradeItem(const Entity& item) const;
    void showPictos(const Entity& item);
    void removeItemIcons() override;
    void dropState() override;

    std::shared_ptr<Hero> hero_;
    Dungeon* dungeon_ = nullptr;
    std::string mode_;
    HeroInventoryCallbacks callbacks_;
    std::shared_ptr<Entity> bareHands_;

    std::map<std::string, std::shared_ptr<Entity>> items_;  // filled slots
    std::optional<std::string> selectedKind_;
    std::shared_ptr<Entity> selected_;

    std::map<std::string, Slot> slots_;
    Detail detail_;
    ClassPictos classPictos_;
    std::shared_ptr<TLButton> actionButton_, upgradeButton_, heroUpgradeButton_;
    std::shared_ptr<TLObject> heroPicture_;
    std::shared_ptr<TLText> heroName_;
};

// The layout table of the equipment panel.
struct UIHeroArmors {
    static constexpr double width = 640;
    static constexpr double height = 340;

    // A panel on the layer, rebuilt from the hero with the weapon slot
    // selected. The top is used as given; a negative left centres it. The
    // hero-upgrade button exists only without a quest.
    static std::shared_ptr<HeroEquipmentPanel> create(
        double top, double left, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
        Dungeon* dungeon, const std::string& mode, const std::string& layer,
        std::optional<int> baseLevel = std::nullopt, HeroInventoryCallbacks callbacks = {});
};

}  // namespace cragholm
