// The shop panel's purchase and its suggestion badges.
#include <cmath>

#include "analytics/analytics.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/popup_buy_item.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

std::string suggestionKey(const Entity& item) {
    return item.ent.entityClass + ":" + item.ent.entityId;
}

}  // namespace

bool HeroShopPanel::isSuggested(const Entity& item) const {
    return items_suggestions_by_itemId.count(suggestionKey(item)) != 0;
}

void HeroShopPanel::buySelected() {
    if (released()) return;
    const ShopEntry* e = selectedEntry();
    if (!e || !e->verdict.canBuy) return;
    using namespace item_facts;
    if (isPotion(*e->item) || isSpell(*e->item)) {
        showPopupBuyItem(
            e->item, guarded([this, item = e->item](long quantity) {
                const ShopEntry* now = selectedEntry();
                if (quantity <= 0 || !now || now->item != item) return;
                doPurchaseItem(quantity);
            }),
            hero_ ? std::optional<double>(static_cast<double>(hero_->gold)) : std::nullopt);
        return;
    }
    doPurchaseItem(1);
}

void HeroShopPanel::doPurchaseItem(long quantity) {
    if (released() || !hero_ || quantity <= 0) return;
    const ShopEntry* e = selectedEntry();
    if (!e) return;
    const std::shared_ptr<Entity> shopItem = e->item;
    const int row = e->row, col = e->col;

    const double total = item_facts::price(*shopItem) * static_cast<double>(quantity);
    if (static_cast<double>(hero_->gold) < total) {
        UIUtils::showToast(layerId(), cannotBuyReasonText("need_gold"));
        return;
    }
    // The hero receives what was paid for: a stack holds the units bought,
    // whatever quantity the shop's own item shows.
    auto bought = shopItem->rez();
    if (!bought) {
        print("[WARN] Shop> Could not make the item bought:", shopItem->ent.entityId);
        return;
    }
    if (auto* itm = bought->inventoryItem(); itm && item_facts::isStack(*bought))
        itm->quantity = quantity;
    const InventoryAddResult result = hero_->addToInventory(bought->ent.entityClass, bought);
    if (result == InventoryAddResult::NotAddedExistingItem) {
        // The buy check keeps this from happening; nothing is charged.
        bought->unrez();
        return;
    }
    if (result != InventoryAddResult::NewItem) bought->unrez();
    hero_->gold -= static_cast<long long>(std::ceil(total));

    const HeroInventoryCallbacks cb = callbacks;  // a report may swap the record
    if (cb.onHeroInfoUpdated) cb.onHeroInfoUpdated(this);
    if (released()) return;
    if (cb.onItemPurchased) cb.onItemPurchased(shopItem, this);
    if (released()) return;
    if (auto it = items_suggestions_by_itemId.find(suggestionKey(*shopItem));
        it != items_suggestions_by_itemId.end())
        Analytics::onSuggestionResponse(it->second.suggestion_id, true);

    evaluateAll();
    // The page shown (the player may have paged away from the item bought)
    // is redrawn, and the same place on it selected.
    setSelectedTabPage(selectedTabPage, true);
    setSelectedSlot(row, col);
}

void HeroShopPanel::updateSuggestions(const std::vector<Analytics::Suggestion>& suggestions) {
    if (released() || suggestions.empty()) return;
    std::map<std::string, Analytics::Suggestion> byItem;
    for (const auto& s : suggestions)
        if (s.entity) byItem[suggestionKey(*s.entity)] = s;
    items_suggestions_by_itemId = std::move(byItem);
    if (valid_tabs.empty()) return;
    setSelectedCatPage(catPage);
    setSelectedTab(valid_tabs[static_cast<std::size_t>(catPage - 1)].id);
}

}  // namespace cragholm
