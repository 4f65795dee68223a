#pragma once
// The shop panel: what a shop sells in category tabs (potions, spells,
// weapons, the six armour kinds, articles), six tabs visible at a time
// behind two category arrows, four items a page between two page arrows,
// and the detail of the selected item with its buy button. Buying (the buy
// rules, the purchase, the quantity popup of potions and spells) and the
// suggestion badges are in shop_purchase.cpp.
//
// Two owners make one: the village keeps a panel over its shop of every
// priced item and lends it to the inventory screen, which swaps in its own
// report record and takes over the panel's layer while it shows it; the
// inventory screen makes its own for a character's shop.
//
//   auto shop = UIHeroShop::create(120, -1, getSceneParams(), theShop, hero, nullptr,
//                                  layerId("shop"), 1, callbacks, id());
//   ... another panel changed the hero ...
//   shop->updateSelectedKind();
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics.hpp"
#include "hero_ui/item_list_panel.hpp"
#include "hero_ui/shop/shop_buy_rules.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class Shop;

// One category tab the shop has items for.
struct ShopTab {
    std::string id;
    double width = 68;
    std::vector<std::shared_ptr<Entity>> items;  // the shop's own, in its order
};

// One item of the selected tab.
struct ShopEntry {
    std::shared_ptr<Entity> item;  // the shop's own (never a copy)
    std::shared_ptr<TLObject> icon;
    int page = 0, row = 0, col = 0;
    BuyVerdict verdict;
};

// A slot of the shop: a row with the item's name, price and points.
struct ShopSlot : ItemSlot {
    std::shared_ptr<TLText> name, price;
    std::map<std::string, std::shared_ptr<TLObject>> pointIcons;  // gold, attack, defense, mind
    std::map<std::string, std::shared_ptr<TLText>> points;        // attack, defense, mind
    std::shared_ptr<TLObject> suggestion;
};

// The shop's detail: with the price and the badges of what the hero has.
struct ShopDetail : ItemListDetail {
    UIUtils::QuantityBadge heroBadge, heroBodyBadge;
    std::shared_ptr<TLText> price;
};

class HeroShopPanel final : public ItemListPanel<ShopEntry, ShopSlot, ShopDetail> {
  public:
    // The category tabs, their ids and widths in this order.
    static const std::vector<std::pair<std::string, double>>& tabs_order();

    // --- State the owners read and swap ------------------------------------
    // The record the panel reports to; an owner that embeds a borrowed panel
    // swaps in its own and puts this one back when it is done.
    HeroInventoryCallbacks callbacks;
    // The scene that owns the panel's layer (none when the owner gave none).
    std::string ownerSceneId;
    std::vector<ShopTab> valid_tabs;
    // Suggested items by "<entity class>:<package>/<class id>".
    std::map<std::string, Analytics::Suggestion> items_suggestions_by_itemId;

    int catPage = 1;  // the valid tab shown first (from 1)

    // --- Operations ----------------------------------------------------------
    // Lists a tab from its first page with slot (1, 1) selected (nothing for
    // the tab already shown unless forced).
    void setSelectedTab(const std::string& tabId, bool force = false);
    // Selects a slot of the page shown (an empty one keeps the selection).
    void setSelectedSlot(int row, int col) { selectSlot(row, col); }
    // Puts valid tab `catPage` first in the strip (clamped).
    void setSelectedCatPage(int catPage);
    // The window at its start and the first valid tab selected (unforced).
    void updateAll();
    // Lists the selected tab again with fresh verdicts, first page and slot.
    void updateSelectedKind();

    // --- Buying and suggestions (shop_purchase.cpp) ---------------------------
    // The buy button: the quantity popup for potions and spells, else one.
    void buySelected();
    // Buys n of the selected entry's item (a refused total shows a toast).
    void doPurchaseItem(long quantity);
    // A non-empty list replaces the suggestions; an empty one keeps them.
    void updateSuggestions(const std::vector<Analytics::Suggestion>& suggestions);
    bool hasItemSuggestions() const { return !items_suggestions_by_itemId.empty(); }
    bool isSuggested(const Entity& item) const;

    // --- Display objects (screens and tests) -----------------------------------
    const Slot& slot(int row) const { return ItemListPanel::slot(row, 1); }
    std::shared_ptr<TLButton> buyButton() const { return buyButton_; }
    std::shared_ptr<TLButton> previousPageButton() const { return previousPage_; }
    std::shared_ptr<TLButton> nextPageButton() const { return nextPage_; }
    std::shared_ptr<TLButton> previousCatButton() const { return previousCat_; }
    std::shared_ptr<TLButton> nextCatButton() const { return nextCat_; }
    std::shared_ptr<TLText> pageLabel() const { return pageLabel_; }
    const std::shared_ptr<Hero>& hero() const { return hero_; }

  private:
    friend struct UIHeroShop;
    HeroShopPanel(double top, double left, const SceneParams& sceneParams,
                  std::shared_ptr<Shop> shop, std::shared_ptr<Hero> hero, std::string layerId,
                  std::optional<int> baseLevel, HeroInventoryCallbacks callbacks,
                  std::string ownerSceneId);
    void build();
    void buildTabs();
    void buildSlots();
    void buildArrows();
    void buildDetail();

    const ShopTab* tab(const std::string& id) const;
    void evaluateAll();
    void showPage(int page) override;
    void fillSlot(const Slot& s, const ShopEntry& e) override;
    void emptySlot(const Slot& s) override;
    void showDetail(const ShopEntry* e) override;
    void showHeroBadge(const Entity& item);

    void dropOwnState() override;

    std::shared_ptr<Shop> shop_;
    std::shared_ptr<Hero> hero_;
    std::shared_ptr<TLButton> buyButton_, previousPage_, nextPage_, previousCat_, nextCat_;
    std::shared_ptr<TLText> pageLabel_;
};

// The layout table of the shop panel.
struct UIHeroShop {
    static constexpr double width = 640;
    static constexpr double height = 800;

    // A panel on the layer over the shop for the hero, showing its first
    // valid tab. A negative left centres it on the rectangle's width; the
    // quest is not used. `ownerSceneId` is the scene that owns the layer.
    static std::shared_ptr<HeroShopPanel> create(
        double top, double left, const SceneParams& sceneParams, std::shared_ptr<Shop> shop,
        std::shared_ptr<Hero> hero, Dungeon* dungeon, const std::string& layer,
        std::optional<int> baseLevel = std::nullopt, HeroInventoryCallbacks callbacks = {},
        const std::string& ownerSceneId = "");
};

}  // namespace cragholm
