#pragma once
// Upkeep bought in the village: the tavern's meal, which brings the hero's
// body points back to their maximum, and the blacksmith's repairs, which
// add uses to a weapon or an armour piece. Prices are whole gold.
#include <optional>

namespace cragholm {

class Entity;
class Hero;

namespace HeroUpkeep {

// The uses the blacksmith offers to add, left to right.
inline constexpr int kRepairChoices[] = {10, 50, 100};

// The price of a meal: ceil((body_max - body) * tavern_meal_price /
// body_max), the product taken first, and at least tavern_meal_price_min
// (both tuning values; absent ones count as 0, logged). A hero without a
// positive body_max pays as one at 0 body points.
double tavernMealPrice(const Hero& hero);
// Pays the price and sets body to body_max (stamina and mana stay). False,
// and nothing changes, when the hero's gold is below the price.
bool buyTavernMeal(Hero& hero, double price);

// A weapon or armour piece whose uses are limited (0 or more left).
bool canRepair(const Entity& item);
// What adding that many uses to the weapon or armour piece costs; none
// for an item of another class.
std::optional<double> repairPrice(const Entity& item, int uses);
// Pays the repair price, taken now, and adds the uses: to `num_attack` of
// a weapon, to `num_defense` of an armour piece. False, and nothing
// changes, when the gold is below the price, the item is neither, or its
// uses are unlimited (a repair would make them limited).
bool buyRepair(Hero& hero, Entity& item, int uses);

}  // namespace HeroUpkeep
}  // namespace cragholm
