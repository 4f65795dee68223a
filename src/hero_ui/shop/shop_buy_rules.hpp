#pragma once
// Whether the hero may buy an item of a shop, and why not: the first rule
// that applies decides. The shop checks no weight, slot or carrying limit
// and never runs out; it refuses what the hero's class may not use, what
// costs more than the hero's gold, and a weapon or armour piece of which
// the hero already owns an unlimited copy (the hero's inventory would
// refuse it).
#include <string>

namespace cragholm {

class Entity;
class Hero;

struct BuyVerdict {
    bool canBuy = true;
    // The key of the reason in `Inventory.cannot_buy_reasons` ("" when it
    // can be bought): "hero_class_restriction", "need_gold", "already_own".
    std::string reason;
    // The text shown for a refusal.
    std::string reasonText;
    // It can be bought and the hero already owns a similar one (every armour
    // that can be bought): the buy button reads "buy more".
    bool canBuyMore = false;
    bool operator==(const BuyVerdict&) const = default;
};

BuyVerdict checkCanBuy(const Entity& item, const Hero& hero);

// The text of a reason key of `Inventory.cannot_buy_reasons`.
std::string cannotBuyReasonText(const std::string& key);

}  // namespace cragholm
