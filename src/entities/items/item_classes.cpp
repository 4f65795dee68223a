#include "entities/items/item_classes.hpp"

#include <cmath>

#include "entities/registry/game_entity_mgr.hpp"
#include "entities/items/equipment_prices.hpp"

namespace cragholm {

double unitSellPrice(double price, long quantity) {
    if (quantity == 0) return 0;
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

void registerItemClasses() {
    GameEntityMgr::registerClass(std::make_shared<WeaponClass>());
    GameEntityMgr::registerClass(std::make_shared<ArmorClass>());
    GameEntityMgr::registerClass(std::make_shared<ArticleClass>());
    GameEntityMgr::registerClass(std::make_shared<PotionClass>());
    GameEntityMgr::registerClass(std::make_shared<SpellClass>());
}

}  // namespace cragholm
