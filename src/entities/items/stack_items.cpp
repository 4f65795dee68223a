/*
 * Prices one unit of a stack and builds the article, potion and spell records, each through
 * makeRecord with its own type.
 */
#include "entities/items/stack_items.hpp"

#include <cmath>

#include "entities/items/equipment_prices.hpp"

namespace cragholm {

double unitSellPrice(double price, long quantity) {
    if (quantity == 0) return 0;
    // The quantity only decides between nothing and the unit price: 15 gives 11.25, so 11, for 1
    // unit or 20.
    return std::floor(price * equipment::kSellShare);
}

std::shared_ptr<Entity> ArticleClass::create(const std::string& classId,
                                             const std::string& package) {
    return makeRecord<Article>(classId, package);
}

std::shared_ptr<Entity> PotionClass::create(const std::string& classId,
                                            const std::string& package) {
    return makeRecord<Potion>(classId, package);
}

std::shared_ptr<Entity> SpellClass::create(const std::string& classId, const std::string& package) {
    return makeRecord<Spell>(classId, package);
}

}  // namespace cragholm
