// The actions behind the inventory panel's buttons: use or equip, drop,
// sell, move into the chest, move gold into the chest, repair and upgrade.
// Each asks what it must ask, changes the hero (and the chest), reports to
// the embedding scene and puts the panel back on the page and slot where
// it started.
#include <algorithm>

#include "core/delayed_call.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity_images.hpp"
#include "hero_ui/gold_popup.hpp"
#include "hero_ui/item_detail.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/popup_drop_item.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "world/hero/hero.hpp"
#include "world/magic/do_magic.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// Time between the press on the use button and the moment the use goes ahead; the button stays
// disabled meanwhile.
constexpr double kUseDelay = 0.75;

}  // namespace

// Copies the page, the slot and a shared pointer to the item, because the actions finish after a
// delay or a popup's answer, when the list entry may have been rebuilt. With nothing selected the
// slot stays at (1, 1) and the item is null.
HeroInventoryPanel::Remembered HeroInventoryPanel::remember() const {
    Remembered at;
    at.page = selectedTabPage;
    if (const InventoryEntry* e = selectedEntry()) {
        at.row = e->row;
        at.col = e->col;
        at.item = e->item;
    }
    return at;
}

// The delayed actions ask this again before they change anything. The bare-hands entry is matched
// first because it stands for holding nothing and need not be in the inventory.
bool HeroInventoryPanel::heroOwns(const std::shared_ptr<Entity>& item) const {
    if (!item || !hero_) return false;
    if (item == bareHands_) return true;
    if (std::find(hero_->inventory.begin(), hero_->inventory.end(), item) != hero_->inventory.end())
        return true;
    // Worn armor is kept in the armors map and not in the inventory (applyUse moves it across), so
    // the slot of its kind is looked up too. The comparison is by pointer: another item of the
    // same kind does not count.
    auto worn = hero_->armors.find(item->armorKind());
    return worn != hero_->armors.end() && worn->second == item;
}

// --- Use or equip --------------------------------------------------------------

void HeroInventoryPanel::useSelected() {
    const InventoryEntry* e = selectedEntry();
    // The verdict is the one stored when the entry was last evaluated; a refused item stops here,
    // before the sound and the delay.
    if (!e || !e->verdict.canUse || !hero_) return;
    const Remembered at = remember();
    playSoundFX(useSound_);
    // Keeps a second press from starting another use while this one is pending; applyUse enables
    // the button again.
    if (useButton_) useButton_->disable();
    std::weak_ptr<HeroPanel> weak = weak_from_this();
    callWithDelay(
        kUseDelay,
        [weak, at] {
            auto self = std::static_pointer_cast<HeroInventoryPanel>(weak.lock());
            if (!self || self->released()) return;
            // The flag is shared, so every copy of the callback sees the same one: a scene that
            // calls it twice still spends a single unit.
            auto done = std::make_shared<bool>(false);
            std::function<void()> apply = [weak, at, done] {
                if (*done) return;
                *done = true;
                // The scene may hold the callback for as long as it likes, so the panel is looked
                // up again here and not taken from the outer call.
                auto panel = std::static_pointer_cast<HeroInventoryPanel>(weak.lock());
                if (panel && !panel->released()) panel->applyUse(at);
            };
            // With this callback set, the scene decides when the use takes effect, by calling
            // apply; without it the use happens at once.
            if (self->callbacks_.onItemMustBeUsed)
                self->callbacks_.onItemMustBeUsed(at.item, apply, self.get());
            else
                apply();
        },
        lifetime());
}

void HeroInventoryPanel::applyUse(const Remembered& at) {
    using namespace item_facts;
    Hero& hero = *hero_;
    const std::shared_ptr<Entity> item = at.item;
    // An item that left the hero while the use was pending (dropped, sold or
    // moved meanwhile) is not used.
    if (!heroOwns(item)) {
        // Lists again, since the shown entries still include the item that has gone.
        finishAction(at.page, at.row, at.col, true);
        if (useButton_) useButton_->enable();
        return;
    }
    bool relist = false;
    if (isWeapon(*item)) {
        // Bare hands are stored as a null weapon, which is also how useVerdict recognises them as
        // already equipped. The weapon stays in the inventory, so relist remains false.
        hero.selectedWeapon = isBareHands(*item) ? nullptr : item;
    } else if (isArmor(*item)) {
        const std::string kind = item->armorKind();
        auto worn = hero.armors.find(kind);
        const std::shared_ptr<Entity> old =
            worn != hero.armors.end() ? worn->second : std::shared_ptr<Entity>();
        // Swaps the two pieces: with A worn and B chosen, B leaves the inventory for the slot and
        // A goes back into the inventory. If the item is already in the slot nothing moves,
        // otherwise it would end up both worn and carried.
        if (old != item) {
            hero.dropItem(*item);
            hero.armors[kind] = item;
            if (old) hero.inventory.push_back(old);
        }
        relist = true;
    } else if (isPotion(*item) || isSpell(*item)) {
        // The unit is taken from the hero before the magic runs. The remembered pointer keeps the
        // item alive, so doMagic, the statistics and the callbacks can still read it after it has
        // left the inventory.
        relist = hero.dropItem(*item);
        // Taken before doMagic so that the damage can be told afterwards: a body going from 20 to
        // 14 plays a sound, one still at 20 plays none. The monster's own "damaged" sound is
        // preferred when it has one.
        const int monsterBody = monster_ ? monster_->body : 0;
        doMagic(*item, &hero, dungeon_, monster_.get(), Hero::kEntityClass);
        if (monster_ && monster_->body < monsterBody) {
            auto damaged = monster_->sounds.sounds.find("damaged");
            if (damaged != monster_->sounds.sounds.end() && !damaged->second.empty())
                playSoundFX(damaged->second);
            else
                playSoundFX("damaged_monster");
        }
        if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
        // The callback may have released the panel, so it is checked before going on; the same
        // holds after onItemUsed below.
        if (released()) return;
        if (quantity(*item) <= 0) item->unrez();
        // During a quest the use is counted in the quest's statistics alone; outside one it goes
        // straight to the hero's totals and, if present, the player's.
        if (dungeon_) {
            dungeon_->stats.addQuantity(1, item->ent.entityClass, item->ent.package,
                                        item->ent.baseClassId);
        } else {
            hero.stats.totals().addQuantity(1, item->ent.entityClass, item->ent.package,
                                            item->ent.baseClassId);
            if (auto& player = session().playerStats)
                player->addQuantity(1, item->ent.entityClass, item->ent.package,
                                    item->ent.baseClassId);
        }
    }
    if (callbacks_.onItemUsed) callbacks_.onItemUsed(item, this);
    if (released()) return;
    // Armor always asks for a new listing because the inventory changed; a potion or spell does so
    // only when dropItem returned true.
    finishAction(at.page, at.row, at.col, relist);
    if (useButton_) useButton_->enable();
}

// --- Drop, sell or move into the chest -------------------------------------------

void HeroInventoryPanel::secondActionSelected() {
    if (mode_ == "repair") {
        const InventoryEntry* e = selectedEntry();
        if (!e || item_facts::isBareHands(*e->item)) return;
        openRepair(remember());
        return;
    }
    const InventoryEntry* e = selectedEntry();
    if (!e || item_facts::isBareHands(*e->item) || !hero_) return;
    if (chestMode_ && !chest_) return;  // nowhere to put it
    const Remembered at = remember();
    // Decides which question is asked: a stack to be sold or moved needs a count, a single unit
    // does not.
    const bool stacked = item_facts::quantity(*at.item) > 1;
    std::weak_ptr<HeroPanel> weak = weak_from_this();
    // Shared by both popups. It holds the panel weakly, so an answer given after the panel has
    // gone does nothing.
    auto answer = [weak, at](std::optional<int> result, std::optional<double> quantity) {
        auto self = std::static_pointer_cast<HeroInventoryPanel>(weak.lock());
        if (self && !self->released()) self->carryOutDrop(at, result, quantity);
    };
    if (mode_ == "sell" || chestMode_) {
        if (stacked) {
            showPopupDropItem(at.item, mode_, answer);
            return;
        }
        if (chestMode_) {
            // A single item moves into the chest without a question, as if the answer had been 1.
            carryOutDrop(at, 1, std::nullopt);
            return;
        }
    }
    // Reached by a single item in sell mode and by anything in the modes that drop, stacks
    // included; there an answer of 1 removes one unit of a stack.
    showPopupConfirm(dropConfirmation(at.item, hero_, mode_ == "sell" ? "sell" : "drop", false),
                     [answer](int result) { answer(result, std::nullopt); });
}

void HeroInventoryPanel::carryOutDrop(const Remembered& at, std::optional<int> result,
                                      std::optional<double> typed) {
    using namespace item_facts;
    // No result means the question was closed without a choice.
    if (!result) return;
    const std::shared_ptr<Entity> item = at.item;
    // A use that took effect while the question was open may have spent it.
    if (!heroOwns(item) || quantity(*item) <= 0) return;
    const long units = quantity(*item);
    const bool fromPopup = (mode_ == "sell" || chestMode_) && units > 1;
    // With 5 units, answer 2 from the stack popup or a typed 5 means all. A typed 2 moves 2, a
    // typed 8 is cut to 5 below, a typed 0 stops at the next check, and answer 1 moves one unit.
    // Outside the stack popup, answer 2 moves nothing.
    bool all = (*result == 2 && fromPopup) || (*result == 3 && typed && *typed == units);
    const bool goOn = *result == 1 || all || (*result == 3 && typed && *typed > 0);
    if (!goOn) return;
    // What leaves: the whole stack, a typed count, or one unit.
    double moved = 1;
    if (all)
        moved = static_cast<double>(units);
    else if (*result == 3)
        moved = std::min(*typed, static_cast<double>(units));
    if (mode_ == "sell") {
        // The product is cut to whole gold: 3 units at 2.5 make 7.5 and pay 7.
        const double gold = sellPrice(*item) * moved;
        hero_->addToInventory(Hero::GoldEntityClass, static_cast<long long>(gold));
    }
    Hero& hero = *hero_;
    std::optional<double> reported;
    bool spent = false;
    // Weapons and armor leave whole, so no count is reported. The hand is emptied first, so the
    // hero does not go on holding a weapon that has left.
    if (isWeapon(*item) || isArmor(*item)) {
        if (hero.selectedWeapon == item) hero.selectedWeapon.reset();
        hero.dropItem(*item);
        spent = true;
    } else {
        spent = hero.dropItem(*item, moved);
        reported = moved;
    }
    if (chestMode_) {
        auto copy = item->rez();
        if (copy) {
            // The copy gets the count that moved, whatever is left on the hero's own stack: moving
            // 2 of 5 puts a stack of 2 into the chest.
            if (isStack(*copy)) copy->inventoryItem()->quantity = static_cast<long>(moved);
            chest_->addToInventory(copy->ent.entityClass, copy);
        }
    }
    finishDrop(callbacks_, item, reported, spent, at.page, at.row, at.col);
}

// --- Gold into the chest ------------------------------------------------------

void HeroInventoryPanel::goldToChest() {
    // Needs a chest mode, a hero and a chest to receive the gold.
    if (!chestMode_ || !hero_ || !chest_) return;
    askGoldAmount(hero_->gold, guarded([this](long long amount) {
                      // At most the gold the hero holds moves.
                      chest_->putGold(*hero_, amount);
                      if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
                      updateGoldValue();
                  }));
}

// --- Repair and upgrade ---------------------------------------------------------

void HeroInventoryPanel::openRepair(const Remembered& at) {
    auto& blacksmith = heroPanelServices().showBlacksmith;
    if (!blacksmith) {
        print("[WARN] HeroPanels> No blacksmith service: cannot repair", at.item->ent.entityId);
        return;
    }
    std::weak_ptr<HeroPanel> weak = weak_from_this();
    blacksmith(at.item, [weak, at](bool repaired) {
        auto self = std::static_pointer_cast<HeroInventoryPanel>(weak.lock());
        // A repair that was called off leaves the panel as it is.
        if (!self || self->released() || !repaired) return;
        // The badges and verdicts are renewed first, then the page is shown again by force, and
        // only then the slot is selected, since a slot is looked up on the shown page.
        self->reevaluate(std::nullopt);
        self->setSelectedTabPage(at.page, true);
        self->setSelectedSlot(at.row, at.col);
        if (self->callbacks_.onHeroInfoUpdated) self->callbacks_.onHeroInfoUpdated(self.get());
        if (self->released()) return;
        if (self->callbacks_.onItemRepaired) self->callbacks_.onItemRepaired(at.item, self.get());
    });
}

void HeroInventoryPanel::upgradeSelected() {
    const InventoryEntry* e = selectedEntry();
    if (!e || item_facts::isBareHands(*e->item) || !hero_) return;
    const auto info = item_facts::upgradeInfo(*e->item);
    if (!info) return;
    const Remembered at = remember();
    ConfirmOptions ask = upgradeConfirmation(at.item, hero_, *info);
    // Copied because the answer comes later, and the price charged must be the one the question
    // was built with.
    const double cost = info->cost;
    std::weak_ptr<HeroPanel> weak = weak_from_this();
    showPopupConfirm(std::move(ask), [weak, at, cost](int result) {
        auto self = std::static_pointer_cast<HeroInventoryPanel>(weak.lock());
        if (!self || self->released() || result != 1) return;
        Hero& hero = *self->hero_;
        // Checked at the answer, since the hero's gold may have changed while the popup was open.
        // A cost of 12.5 is refused with 12 gold; with 13 it passes, and 12 are taken because the
        // fraction is cut.
        if (static_cast<double>(hero.gold) < cost) {
            UIUtils::showToast(self->layerId(), Lang::text("Blacksmith", "need_gold"), {}, {},
                               "top");
            return;
        }
        hero.gold -= static_cast<long long>(cost);
        item_facts::upgrade(*at.item);
        self->reevaluate(std::nullopt);
        self->setSelectedTabPage(at.page, true);
        self->setSelectedSlot(at.row, at.col);
        if (self->callbacks_.onHeroInfoUpdated) self->callbacks_.onHeroInfoUpdated(self.get());
        if (self->released()) return;
        if (self->callbacks_.onItemUpgraded) self->callbacks_.onItemUpgraded(at.item, self.get());
    });
}

}  // namespace cragholm
