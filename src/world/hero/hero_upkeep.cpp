/*
 * Trades the hero's gold for body points and for item uses. The meal's price is worked out in a
 * separate call and handed in by the buyer, while a repair takes its price itself at the moment of
 * paying. Both purchases make their tests first and then take the gold, so a refused one leaves
 * hero and item untouched.
 */
#include "world/hero/hero_upkeep.hpp"

#include <cmath>
#include <type_traits>
#include <utility>

#include "core/config.hpp"
#include "core/log.hpp"
#include "entities/items/armor.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm::HeroUpkeep {

namespace {

double tuningValue(const char* key) {
    const Json& value = config().MiscValues ? config().MiscValues->get(key) : Json();
    if (!value.is_number()) {
        print("[WARN] Tavern> misc_values.json gives no number for", key);
        return 0;
    }
    return value.get<double>();
}

// The uses left, or none when the item has unlimited uses or is neither a
// weapon nor an armour piece.
template <class E>
auto usesOf(E& item) {
    constexpr bool isConst = std::is_const_v<E>;
    using W = std::conditional_t<isConst, const Weapon, Weapon>;
    using A = std::conditional_t<isConst, const Armor, Armor>;
    decltype(&std::declval<W&>().num_attack) uses = nullptr;
    if (auto* weapon = dynamic_cast<W*>(&item)) uses = &weapon->num_attack;
    if (auto* armor = dynamic_cast<A*>(&item)) uses = &armor->num_defense;
    // A negative count means unlimited uses and gives null; 0 is a worn-out item that can still be
    // repaired.
    return uses && *uses >= 0 ? uses : nullptr;
}

}  // namespace

double tavernMealPrice(const Hero& hero) {
    const double fullPrice = tuningValue("tavern_meal_price");
    const double minPrice = tuningValue("tavern_meal_price_min");
    // Example: body 7 of 10 at a full price of 20 costs 3 * 20 / 10 = 6, unless the minimum is
    // higher. The body_max test avoids a division by zero.
    const double missing = hero.body_max > 0 ? static_cast<double>(hero.body_max - hero.body) *
                                                   fullPrice / hero.body_max
                                             : fullPrice;
    const double price = std::ceil(missing);
    return price <= minPrice ? minPrice : price;
}

bool buyTavernMeal(Hero& hero, double price) {
    // Negated so that a NaN price is refused too.
    if (!(static_cast<double>(hero.gold) >= price)) return false;
    // The price is rounded up before it is taken, so a fraction costs a whole coin.
    hero.gold -= hero_values::wholeCount(std::ceil(price));
    hero.body = hero.body_max;
    return true;
}

bool canRepair(const Entity& item) {
    return usesOf(item) != nullptr;
}

std::optional<double> repairPrice(const Entity& item, int uses) {
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) return weapon->repairPrice(uses);
    if (const auto* armor = dynamic_cast<const Armor*>(&item)) return armor->repairPrice(uses);
    return std::nullopt;
}

bool buyRepair(Hero& hero, Entity& item, int uses) {
    const auto price = repairPrice(item, uses);
    // Points into the item itself, so the new count is written straight to the weapon's or
    // armour's own field.
    int* left = usesOf(item);
    if (!price || !left || !(static_cast<double>(hero.gold) >= *price)) return false;
    hero.gold -= hero_values::wholeCount(std::ceil(*price));
    *left = hero_values::whole(static_cast<double>(*left) + uses);
    return true;
}

}  // namespace cragholm::HeroUpkeep
