// The chest panel's moves to the hero: the selected item (one unit, all of
// a stack, or a typed count through the quantity popup) and gold (a typed
// amount, at most the chest's gold).
#include <algorithm>

#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "hero_ui/gold_popup.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/popup_drop_item.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {

void HeroInventoryChestPanel::moveSelectedToHero() {
    const ChestEntry* e = selectedEntry();
    if (released() || !e || !e->canUse || !hero_ || !chest_) return;
    // The place is copied by value and the item held by shared pointer, because the popup answers
    // later, when the entry behind e may be gone after a relisting.
    const Remembered at{e->item, selectedTabPage, e->row, e->col};
    std::weak_ptr<HeroPanel> weak = weak_from_this();
    // Only a stack above one asks for a count; a single unit, a weapon or an armour moves at once
    // as result 1.
    if (item_facts::isStack(*at.item) && item_facts::quantity(*at.item) > 1) {
        showPopupDropItem(at.item, "chest_out",
                          [weak, at](std::optional<int> result, std::optional<double> typed) {
                              auto self =
                                  std::static_pointer_cast<HeroInventoryChestPanel>(weak.lock());
                              if (self && !self->released()) self->carryOutMove(at, result, typed);
                          });
        return;
    }
    carryOutMove(at, 1, std::nullopt);
}

void HeroInventoryChestPanel::carryOutMove(const Remembered& at, std::optional<int> result,
                                           std::optional<double> typed) {
    using namespace item_facts;
    if (!result) return;
    const std::shared_ptr<Entity>& item = at.item;
    const HeroChest::Items* list = chest_->list(item->ent.entityClass);
    // The chest may have changed while the popup was open.
    if (!list || std::find(list->begin(), list->end(), item) == list->end()) return;
    const bool stack = isStack(*item);
    const long units = stack ? quantity(*item) : 1;
    if (stack && units <= 0) return;
    // Result 1 is one unit, 2 the whole stack, 3 the typed count. With 5 units, result 2 and a
    // typed 5 are both whole; a typed 9 is not, and is cut to 5 below.
    const bool whole = (*result == 2 && units > 1) || (*result == 3 && typed && *typed == units);
    if (!(*result == 1 || whole || (*result == 3 && typed && *typed > 0))) return;

    std::optional<double> moved;
    // Stays empty for an item that is not a stack, so its copy keeps the quantity it was made
    // with.
    if (stack) {
        moved = 1;
        if (whole)
            moved = static_cast<double>(units);
        else if (*result == 3)
            moved = std::min(*typed, static_cast<double>(units));
    }
    // The hero gets a copy, and the chest gives up its own item only after the hero took it: a
    // failed copy or a refused add returns with the chest unchanged.
    auto copy = item->rez();
    if (!copy) {
        print("[WARN] HeroChest> Could not copy the item to move", item->ent.classId);
        return;
    }
    if (moved) copy->inventoryItem()->quantity = static_cast<long>(*moved);
    if (hero_->addToInventory(copy->ent.entityClass, copy) ==
        InventoryAddResult::NotAddedExistingItem) {
        copy->unrez();
        return;
    }
    // Weapons and armours leave the chest whole, so this stays true for them; the stack kinds
    // replace it with the answer of their drop call.
    bool spent = true;
    if (isWeapon(*item))
        chest_->dropWeapon(*item);
    else if (isArmor(*item))
        chest_->dropArmor(*item);
    else if (isPotion(*item))
        spent = chest_->dropPotion(*item, moved);
    else if (isSpell(*item))
        spent = chest_->dropSpell(*item, moved);
    else if (isArticle(*item))
        spent = chest_->dropArticle(*item, moved);
    // An emptied stack counts as spent whatever the drop call answered.
    if (whole || (stack && quantity(*item) <= 0)) spent = true;

    finishDrop(callbacks_, item, moved, spent, at.page, at.row, at.col);
}

void HeroInventoryChestPanel::takeGold() {
    if (released() || !hero_ || !chest_ || chest_->gold <= 0) return;
    askGoldAmount(chest_->gold, guarded([this](long long amount) {
                      // At most the gold the chest holds moves; the chest never goes below 0.
                      if (chest_->takeGold(*hero_, amount) <= 0) return;
                      if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
                      // The report runs the screen's code, which may release this panel, so that
                      // is tested again before the label is touched. The screen's refresh passes
                      // over the reporting panel, which is why the gold is redrawn here.
                      if (released()) return;
                      updateGoldValue();
                  }));
}

}  // namespace cragholm
