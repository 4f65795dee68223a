/*
 * Presents an entity's drops one at a time, hands them to the hero and then checks whether the
 * dungeon's missions are done. The steps are chained by callbacks: showDropFrom() shows a drop, by
 * toast or popup, and keepDrop() stores it and resumes the chain at the next index. After the last
 * drop checkDungeonCompleted() records progress, shows a popup per newly completed mission and
 * ends in completeDungeon() when all are done. The caller's callback travels through the whole
 * chain, so each new branch must pass it on or end the chain on purpose.
 */
#include "dungeon/loot_and_completion.hpp"

#include <utility>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "dungeon/hero_death.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// The message key of an item class in the `ItemDropped` groups.
std::string itemKey(const std::string& cls) {
    if (cls == "Weapon") return "weapon";
    if (cls == "Armor") return "armor";
    if (cls == "Potion") return "potion";
    if (cls == "Spell") return "spell";
    // Any other class, such as "Article", uses the general wording.
    return "article";
}

std::string keyName(const std::string& keyId) {
    return Lang::text("Keys", "names", keyId);
}

}  // namespace

LootAndCompletion::LootAndCompletion(DungeonState& state, DungeonHooks& hooks, HeroDeath& death)
    : state_(state), hooks_(hooks), death_(death) {}

std::shared_ptr<Hero> LootAndCompletion::heroPtr() const {
    // shared_from_this() needs the hero to be owned by a shared_ptr already.
    return std::dynamic_pointer_cast<Hero>(state_.hero.shared_from_this());
}

std::string LootAndCompletion::message(const std::string& verb, const std::string& key,
                                       const std::string& entityName,
                                       const FormatArg& second) const {
    // The key path is built from its parts: verb, then kind of find. The texts receive the
    // entity's name first and the find's name, description or amount second.
    return Lang::format({"ItemDropped", verb, key}, {entityName, second});
}

void LootAndCompletion::showEntityLoot(Entity& entity, const std::string& verb, bool showIfNothing,
                                       Done callback) {
    const LootCarrier* carrier = lootCarrierOf(entity);
    // An entity without loot goes straight to the callback, with no mission check on this path.
    if (!carrier || !carrier->loot) {
        if (callback) callback();
        return;
    }
    // The list is shared because the popups answer later: each step's callback holds it, so the
    // drops outlive this call.
    auto drops = std::make_shared<DropList>(GameEntityMgr::dropItem(&state_.hero, entity, false));
    showDropFrom(entity.shared_from_this(), verb, std::move(drops), 0, showIfNothing,
                 std::move(callback));
}

// Walks the list by calling itself from each drop's callback. With two drops it runs for index 0,
// 1 and 2, and the call with 2 finds the end and goes on to the mission check. An empty list goes
// there at once.
void LootAndCompletion::showDropFrom(std::shared_ptr<Entity> entity, std::string verb,
                                     std::shared_ptr<DropList> drops, std::size_t index,
                                     bool showIfNothing, Done callback) {
    if (index >= drops->size()) {
        checkDungeonCompleted(std::move(callback));
        return;
    }
    const LootDrop& drop = (*drops)[index];
    // A drop without a class means nothing was found. It ends the walk, so entries after it are
    // not shown.
    if (!drop.entityClass) {
        if (showIfNothing && hooks_.showHudToast)
            hooks_.showHudToast(Lang::format({"ItemDropped", verb, "nothing"}, {entity->ent.name}),
                                1.5, state_.lootToastLevel);
        checkDungeonCompleted(std::move(callback));
        return;
    }
    showDroppedItem(*entity, verb, drop,
                    life_.guard([this, entity, verb, drops, index, showIfNothing,
                                 callback = std::move(callback)]() mutable {
                        // With no body points left the chain stops here: no further drops, no
                        // mission check and no callback.
                        if (state_.hero.body <= 0) return;
                        showDropFrom(entity, verb, drops, index + 1, showIfNothing,
                                     std::move(callback));
                    }));
}

// Only builds the popup's contents and changes no game state, so it can be called again for the
// same drop, as showAlreadyOwned() does for the picture and title.
LootAndCompletion::LootPopup LootAndCompletion::lootPopup(Entity& entity, const std::string& verb,
                                                          const LootDrop& drop) const {
    LootPopup popup;
    ConfirmOptions& o = popup.options;
    const std::string& name = entity.ent.name;
    const std::string keep = Lang::text("Dungeon", "loot_popup", "btn_keep");
    // The popup cannot be closed without an answer, so each find is explicitly kept or, for armor,
    // discarded.
    o.canClose = false;
    o.labels = {{keep}};
    const std::string& cls = drop.entityClass.value_or("");
    if (cls == kDoorKeyDropClass) {
        o.image = loadKeyImage(drop.key, false);
        // Titled like every other find, so the popup has no empty first line.
        o.title = keyName(drop.key);
        o.message = message(verb, "key", name, keyName(drop.key));
        return popup;
    }
    if (cls == kGoldDropClass) {
        o.image = config().commonResourcesPath + "confirm/gold_stash.png";
        o.title = Lang::text("Dungeon", "loot_popup", "title_gold");
        o.message = message(verb, "gold", name, drop.gold);
        o.points = ConfirmPoints{};
        o.points->gold = static_cast<double>(drop.gold);
        return popup;
    }
    Entity* item = drop.item.get();
    // Without an item the popup still has its keep button, so the chain can go on.
    if (!item) return popup;
    o.image = loadEntityImage(*item);
    o.title = item->ent.name;
    o.message = message(verb, itemKey(cls), name, item->ent.description);
    o.item = drop.item;
    o.hero = heroPtr();
    ConfirmPoints points;
    if (const WeaponFields* w = weaponFieldsOf(item)) {
        // A positive handicap takes precedence over the bonus and is shown as a negative number:
        // handicap 2 with bonus 3 gives -2, handicap 0 with bonus 3 gives 3. Armor mirrors this
        // below with attack in place of defense.
        points.attack = static_cast<double>(w->attack);
        points.defense =
            static_cast<double>(w->defense_handicap <= 0 ? w->defense_bonus : -w->defense_handicap);
        if (w->num_attack > 0) points.quantity = w->num_attack;
    } else if (const ArmorFields* a = armorFieldsOf(item)) {
        points.defense = static_cast<double>(a->defense);
        points.attack =
            static_cast<double>(a->attack_handicap <= 0 ? a->attack_bonus : -a->attack_handicap);
        if (a->num_defense > 0) points.quantity = a->num_defense;
        // The order of these labels fixes the answers showLootPopup() tests: 1 discards, 2 keeps,
        // 3 opens the inventory. Change both together.
        popup.armor = true;
        o.labels = {{Lang::text("Dungeon", "loot_popup", "btn_discard")},
                    {keep},
                    {Lang::text("Dungeon", "loot_popup", "btn_inventory")}};
    } else if (const auto* inv = item->inventoryItem(); inv && inv->quantity > 1) {
        // A single item shows no quantity; only stacks of two or more do.
        points.quantity = static_cast<double>(inv->quantity);
    }
    o.points = points;
    return popup;
}

void LootAndCompletion::showDroppedItem(Entity& entity, const std::string& verb,
                                        const LootDrop& drop, Done callback) {
    if (drop.entityClass == kGoldDropClass) {
        // Counted here and not in the popup, because this method runs once per drop while the
        // popup may be shown again.
        state_.dungeon.stats.addGold(static_cast<double>(drop.gold));
        // Small amounts don't interrupt play. A hero with 200 gold gets a toast for 20 and a popup
        // for 21; with no gold, any positive amount brings the popup.
        if (static_cast<double>(drop.gold) <= static_cast<double>(state_.hero.gold) / 10) {
            if (hooks_.showHudToast)
                hooks_.showHudToast(message(verb, "gold", entity.ent.name, drop.gold), 1.5,
                                    state_.lootToastLevel);
            keepDrop(entity.shared_from_this(), verb, drop, std::move(callback));
            return;
        }
    }
    showLootPopup(entity.shared_from_this(), verb, drop, std::move(callback));
}

// Takes the entity, verb and drop by value because the answer arrives after this call has
// returned, and the same values are needed to show the popup again.
void LootAndCompletion::showLootPopup(std::shared_ptr<Entity> entity, std::string verb,
                                      LootDrop drop, Done callback) {
    LootPopup popup = lootPopup(*entity, verb, drop);
    const bool armor = popup.armor;
    showPopupConfirm(std::move(popup.options), life_.guard([this, entity, verb, drop, armor,
                                                            callback](int answer) mutable {
        // Runs for each answer, before the answer is looked at, so an item counts as collected
        // even if it is discarded. The entity entry joins class and tag, as in "Armor/" followed
        // by the tag.
        if (drop.item && drop.item->ent.tag) {
            const std::string& tag = *drop.item->ent.tag;
            if (drop.entityClass == "Article") state_.dungeon.collectedArticles.insert(tag);
            state_.dungeon.collectedEntities.insert(drop.entityClass.value_or("") + "/" + tag);
        }
        if (armor && answer == 1) {  // discarded: left behind
            // Its tag counts as found all the same.
            if (drop.item && drop.item->ent.tag) state_.dungeon.requestQuicksave();
            if (callback) callback();
            return;
        }
        // The drop is not yet kept at this point. The same popup returns after the inventory
        // closes, so the player can make room first and then decide.
        if (armor && answer == 3) {
            openInventoryThen([this, entity, verb, drop, callback] {
                showLootPopup(entity, verb, drop, callback);
            });
            return;
        }
        keepDrop(entity, verb, drop, std::move(callback));
    }));
}

// Stores the drop and then resumes the chain. A door key goes to the dungeon's own set and never
// into the hero's inventory; gold is added by amount and other finds by item.
void LootAndCompletion::keepDrop(std::shared_ptr<Entity> entity, std::string verb, LootDrop drop,
                                 Done callback) {
    Hero& hero = state_.hero;
    const std::string cls = drop.entityClass.value_or("");
    if (cls == kDoorKeyDropClass) {
        state_.dungeon.collectedKeys.insert(drop.key);
        state_.dungeon.onActionFindKey(drop.key);
    } else {
        const InventoryAddResult added = cls == kGoldDropClass
                                             ? hero.addToInventory(cls, drop.gold)
                                             : hero.addToInventory(cls, drop.item);
        if (hooks_.heroUpdatedUpdateTabs) hooks_.heroUpdatedUpdateTabs(true, false);
        // The hero did not get the item, so this path leaves before the quick-save and hands the
        // callback over instead of running it.
        if (added == InventoryAddResult::NotAddedExistingItem) {
            showAlreadyOwned(std::move(entity), std::move(verb), std::move(drop),
                             std::move(callback));
            return;
        }
        // What the hero took is in the quick-save at once, like the search
        // or the kill that gave it (a key is saved by its recorder).
        state_.dungeon.requestQuicksave();
    }
    if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(true);
    if (callback) callback();
}

void LootAndCompletion::showAlreadyOwned(std::shared_ptr<Entity> entity, std::string verb,
                                         LootDrop drop, Done callback) {
    LootPopup again = lootPopup(*entity, verb, drop);
    ConfirmOptions o;
    o.image = std::move(again.options.image);
    o.title = again.options.title;
    // Armor is refused by kind, so the message names the kind; other items get a general text.
    if (const ArmorFields* a = armorFieldsOf(drop.item.get())) {
        const std::string kind = Lang::text("Armor", "Kinds", a->kind);
        o.message = Lang::format({"ItemDropped", "armor_already_exists"}, {kind, kind});
    } else {
        o.message = Lang::text("ItemDropped", "item_already_exists");
    }
    o.labels = {{Lang::text("Dungeon", "loot_popup", "btn_inventory")}};
    o.canClose = true;
    // Both answers lead back to the loot popup, with or without a visit to the inventory. The
    // callback therefore runs only once the item has been accepted or, for armor, discarded.
    auto reshow = [this, entity, verb, drop, callback] {
        showLootPopup(entity, verb, drop, callback);
    };
    showPopupConfirm(std::move(o), life_.guard([this, reshow](int answer) {
        if (answer == 1)
            openInventoryThen(reshow);
        else
            reshow();
    }));
}

// Runs `again` after the inventory closes, unless the hero has no body points left by then. In
// that case the death handling takes over and the pending loot popup is not shown again.
void LootAndCompletion::openInventoryThen(Done again) {
    auto closed = life_.guard([this, again = std::move(again)] {
        if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(false);
        if (state_.hero.body <= 0) {
            death_.onHeroDead();
            return;
        }
        again();
    });
    if (hooks_.openInventory) {
        hooks_.openInventory(std::move(closed));
    } else {
        print("[WARN] Dungeon> No inventory screen to open");
        // With no screen to open, the closing step runs at once so that the loot chain does not
        // stall.
        closed();
    }
}

void LootAndCompletion::checkDungeonCompleted(Done callback) {
    // Once the completion has been announced, missions are not checked again and later loot just
    // runs its callback.
    if (state_.dungeonCompleted) {
        if (callback) callback();
        return;
    }
    const MissionsProgress progress = state_.dungeon.checkCompleted();
    std::vector<std::string> texts;
    // The texts are made now, so the popups that follow no longer depend on the mission objects.
    for (const DungeonMission* mission : progress.newlyCompleted)
        texts.push_back(mission->toLocalizedString());
    // The completion is counted in the step that records the last mission,
    // so the quick-save that records it holds the count too, whatever
    // happens while the popups are open. A restored quest whose missions
    // were all done before its quick-save was counted in that play already.
    if (progress.allCompleted && !completionCounted_ &&
        (!texts.empty() || !state_.dungeon.quicksave)) {
        // dungeonCompleted turns true only after the last mission popup. This flag is set at once,
        // so another check in the meantime cannot count the completion twice.
        completionCounted_ = true;
        state_.hero.dungeons_completed[state_.dungeon.dungeonId] += 1;
    }
    showMissionPopups(std::move(texts), 0, progress.allCompleted, std::move(callback));
}

void LootAndCompletion::showMissionPopups(std::vector<std::string> texts, std::size_t index,
                                          bool allCompleted, Done callback) {
    // Past the last text, or at once when no mission was newly completed, the chain either
    // announces the finished dungeon or returns to the caller.
    if (index >= texts.size()) {
        if (allCompleted)
            completeDungeon(std::move(callback));
        else if (callback)
            callback();
        return;
    }
    ConfirmOptions o;
    o.image = config().commonResourcesPath + "confirm/" + Lang::code() + "/mission_completed.png";
    o.title = Lang::text("DungeonMission", "popup_completed", "title");
    o.message = Lang::format({"DungeonMission", "popup_completed", "message"}, {texts[index]});
    o.points = ConfirmPoints{};
    o.canClose = true;
    showPopupConfirm(std::move(o), life_.guard([this, texts, index, allCompleted,
                                                callback = std::move(callback)](int) mutable {
        // The answer is ignored: closing the popup and confirming it both lead to the next
        // mission.
        showMissionPopups(std::move(texts), index + 1, allCompleted, std::move(callback));
    }));
}

void LootAndCompletion::completeDungeon(Done callback) {
    // A death already recorded as the result is not overwritten by the completion.
    if (state_.dungeonResult != "hero.dead") state_.dungeonResult = "dungeon.completed";
    state_.dungeonCompleted = true;
    print("Dungeon completed:", state_.dungeon.dungeonId);
    // The game is paused here only when no callback was given, and the stay branch below resumes
    // it under the same condition. With a callback, pausing is left to the caller.
    if (!callback && hooks_.pauseGame) hooks_.pauseGame(true);
    ConfirmOptions o;
    o.image = loadEntityImage(state_.hero, "full");
    o.title = Lang::text("DungeonCompleted", "title");
    o.message = Lang::text("DungeonCompleted", "message");
    o.labels = {{Lang::text("DungeonCompleted", "btn_stay")},
                {Lang::text("DungeonCompleted", "btn_leave")}};
    o.canClose = false;
    showPopupConfirm(std::move(o), life_.guard([this, callback = std::move(callback)](int answer) {
        // Leaving clears the scene and ends the chain without running the callback; staying goes
        // on with the game.
        if (answer == 2) {
            if (hooks_.clearScene) hooks_.clearScene();
            return;
        }
        if (callback)
            callback();
        else if (hooks_.pauseGame)
            hooks_.pauseGame(false);
    }));
}

}  // namespace cragholm
