/*
 * Tests the price of one unit and the hero's right to own it in a fixed order, class, then gold,
 * then ownership, and answers with a verdict that already carries its translated reason.
 */
#include "hero_ui/shop/shop_buy_rules.hpp"

#include "core/lang.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

BuyVerdict refused(const std::string& reason) {
    return {false, reason, cannotBuyReasonText(reason), false};
}

}  // namespace

BuyVerdict checkCanBuy(const Entity& item, const Hero& hero) {
    using namespace item_facts;
    const auto* itm = item.inventoryItem();
    if (itm && !itm->canHeroUse(hero)) return refused("hero_class_restriction");
    if (price(item) > static_cast<double>(hero.gold)) return refused("need_gold");
    const Entity* similar = hero.getSimilarItemFromInventory(item.ent.entityClass, item);
    if (isWeapon(item) || isArmor(item)) {
        // A negative count means unlimited uses: an owned copy at -1 refuses the purchase, while
        // one with 5 uses left, or with no count at all (taken as 0), allows it.
        if (similar && charges(*similar).value_or(0) < 0) return refused("already_own");
        return {true, "", "", isArmor(item) || similar != nullptr};
    }
    return {true, "", "", similar != nullptr};
}

std::string cannotBuyReasonText(const std::string& key) {
    return Lang::text("Inventory", "cannot_buy_reasons", key);
}

}  // namespace cragholm
