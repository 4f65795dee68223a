#pragma once
// The chest panel: the gold and the items of the chest that all heroes
// share, in five tabs (potions, spells, weapons, articles, armours with the
// pets) of nine slots a page, the detail of the selected item, and the
// buttons that move the item or some gold to the current hero. Moves the
// other way are the inventory panel's ("chest_in" mode). The panel changes
// the chest and the hero in memory only; the chest screen's caller saves.
//
//   auto chest = UIHeroInventoryChest::create(75, -1, getSceneParams(), hero, heroChest,
//                                             layerId(), 1, callbacks);
//   ... the other panel put something into the chest ...
//   chest->updateSelectedTab(true);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hero_ui/item_list_panel.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Entity;
class Hero;
class HeroChest;

// One item of the shown tab.
struct ChestEntry {
    std::shared_ptr<Entity> item;  // the chest's own (never a copy)
    std::shared_ptr<TLObject> icon;
    int page = 0, row = 0, col = 0;
    std::string tabId;
    bool canUse = false;
    std::string cannotUseReason;  // empty when it may move
    bool forceDisplayDisableSign = false;
};

class HeroInventoryChestPanel final : public ItemListPanel<ChestEntry, ItemSlot, ItemListDetail> {
  public:
    // The tab ids, left to right; each names the chest list it shows.
    static const std::vector<std::string>& tabs_order();

    bool globalCanUsePotions = true, globalCanUseSpells = true, globalCanUseWeapons = true;

    // --- Operations ----------------------------------------------------------
    void setSelectedTab(const std::string& tabId, bool force = false);
    // An empty slot keeps the selection.
    void setSelectedSlot(int row, int col) { selectSlot(row, col); }
    // After the hero or the chest changed elsewhere.
    void updateSelectedTab(bool reset) { refreshTab(reset); }
    // Lists the shown tab again at that page (1 when none), selecting (1, 1).
    void updateAll(std::optional<int> selectedPage = std::nullopt);
    void updateGoldValue();
    void setGlobalCanUsePotionsAndSpells(bool canUse);
    void setGlobalCanUsePotions(bool canUse);
    void setGlobalCanUseSpells(bool canUse);
    void setGlobalCanUseWeapons(bool canUse);

    // The move button: the selected item (or some of it) to the hero.
    void moveSelectedToHero();
    // The take-gold button: asks an amount and moves it to the hero.
    void takeGold();

    // --- Display objects (screens and tests) ----------------------------------
    std::shared_ptr<TLButton> moveButton() const { return moveButton_; }
    std::shared_ptr<TLButton> goldButton() const { return goldButton_; }
    std::shared_ptr<TLText> goldText() const { return goldText_; }
    std::shared_ptr<TLButton> previousPageButton() const { return previousPage_; }
    std::shared_ptr<TLButton> nextPageButton() const { return nextPage_; }
    const std::shared_ptr<Hero>& hero() const { return hero_; }
    const std::shared_ptr<HeroChest>& chest() const { return chest_; }

  private:
    friend struct UIHeroInventoryChest;
    HeroInventoryChestPanel(double top, double left, const SceneParams& sceneParams,
                            std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> chest,
                            std::string layerId, std::optional<int> baseLevel,
                            HeroInventoryCallbacks callbacks);
    void build();
    void buildTabs();
    void buildSlots();
    void buildDetail();
    void buildButtons();

    void checkAll();
    void relistAt(int page) override { updateAll(page); }
    void reevaluate(std::optional<int> /*page*/) override { checkAll(); }
    void refreshed() override { updateGoldValue(); }
    void fillSlot(const Slot& s, const ChestEntry& e) override;
    void showDetail(const ChestEntry* e) override;
    // The remembered place of the item being moved.
    struct Remembered {
        std::shared_ptr<Entity> item;
        int page = 0, row = 0, col = 0;
    };
    void carryOutMove(const Remembered& at, std::optional<int> result, std::optional<double> typed);

    void dropOwnState() override;

    std::shared_ptr<Hero> hero_;
    std::shared_ptr<HeroChest> chest_;
    HeroInventoryCallbacks callbacks_;
    std::shared_ptr<TLButton> moveButton_, goldButton_, previousPage_, nextPage_;
    std::shared_ptr<TLText> goldText_;
    std::shared_ptr<TLObject> goldIcon_;
};

// The layout table of the chest panel.
struct UIHeroInventoryChest {
    static constexpr double width = 640;
    static constexpr double height = 425;

    // A panel on the layer showing tab "potions" at page 1 with its first
    // slot selected. A negative left centres it on the rectangle's width.
    static std::shared_ptr<HeroInventoryChestPanel> create(
        double initTop, double initLeft, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
        std::shared_ptr<HeroChest> heroChest, const std::string& thisLayer,
        std::optional<int> baseLevel = std::nullopt, HeroInventoryCallbacks callbacks = {});
};

}  // namespace cragholm
