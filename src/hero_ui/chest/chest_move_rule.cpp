/*
 * Judges one item against one hero in two steps, class first and worn armour second, so an item
 * that fails both carries the class reason and the disabled sign.
 */
#include "hero_ui/chest/chest_move_rule.hpp"

#include "core/lang.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

ChestMoveVerdict checkCanUse(const Entity& item, const Hero& hero) {
    ChestMoveVerdict v;
    const auto* itm = item.inventoryItem();
    if (itm && !itm->canHeroUse(hero)) {
        v.canUse = false;
        v.reason = Lang::text("Inventory", "cannot_use_reasons", "hero_class_restriction");
        v.forceDisplayDisableSign = true;
        return v;
    }
    if (item_facts::isArmor(item)) {
        const auto worn = hero.armors.find(item.armorKind());
        // A kind whose entry holds a null pointer counts as not worn.
        if (worn != hero.armors.end() && worn->second) {
            v.canUse = false;
            v.reason = Lang::text("Inventory", "cannot_use_reasons", "already_own_kind");
        }
    }
    return v;
}

}  // namespace cragholm
