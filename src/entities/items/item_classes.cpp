/*
 * Creates one shared factory object per item class and hands it to the registry; a further item
 * class would need its own line here.
 */
#include "entities/items/item_classes.hpp"

#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

void registerItemClasses() {
    GameEntityMgr::registerClass(std::make_shared<WeaponClass>());
    GameEntityMgr::registerClass(std::make_shared<ArmorClass>());
    GameEntityMgr::registerClass(std::make_shared<ArticleClass>());
    GameEntityMgr::registerClass(std::make_shared<PotionClass>());
    GameEntityMgr::registerClass(std::make_shared<SpellClass>());
}

}  // namespace cragholm
