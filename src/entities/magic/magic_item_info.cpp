/*
 * Sums up magic records as counts and amounts, seen from the side of the item's user. Each
 * record's subject is resolved to a class, which decides whether the effect is judged by the enemy
 * table or the own table; effects absent from the chosen table add nothing. Records are added one
 * after another to the same summary, so their order can matter.
 */
#include "entities/magic/magic_item_info.hpp"

#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

namespace {

// Each effect listed here raises the attack count by one, but only attack_minus and defense_minus
// add points. Body, mind and speed losses are counted without an amount.
void addEnemyEffect(MagicItemInfo& info, const std::string& effect, double quantity) {
    if (effect == "body_1" || effect == "body_set" || effect == "body_minus" ||
        effect == "speed_minus") {
        ++info.attack;
    } else if (effect == "mind_1" || effect == "mind_set" || effect == "mind_minus") {
        ++info.attack;
        info.mind_minus = true;
    } else if (effect == "attack_minus") {
        ++info.attack;
        info.attack_points += quantity;
    } else if (effect == "defense_minus") {
        ++info.attack;
        info.defense_points += quantity;
    } else if (effect == "paralize") {
        ++info.attack;
        info.paralize = true;
    }
}

void addOwnEffect(MagicItemInfo& info, const std::string& effect, double quantity,
                  const std::optional<MagicInfoMaxima>& own) {
    // The count rises even when no maxima are given; just the points are left out then, since the
    // amount restored is unknown.
    if (effect == "body_all") {
        ++info.healing;
        if (own) info.healing_points += own->body_max;
    } else if (effect == "body_set") {
        ++info.healing;
        // Assigns instead of adding, because the effect sets the body to a value. body_plus 5
        // followed by body_set 10 gives 10 points; the reverse order gives 15.
        info.healing_points = quantity;
    } else if (effect == "body_plus") {
        ++info.healing;
        info.healing_points += quantity;
    } else if (effect == "mind_all") {
        ++info.mind;
        if (own) info.mind_points += own->mind_max;
    } else if (effect == "mind_set") {
        ++info.mind;
        if (own) info.mind_points = own->mind_max;
    } else if (effect == "mind_plus") {
        ++info.mind;
        info.mind_points += quantity;
    } else if (effect == "attack_plus") {
        ++info.defense;
        info.attack_points += quantity;
    } else if (effect == "defense_plus") {
        ++info.defense;
        info.defense_points += quantity;
    } else if (effect == "speed_plus") {
        ++info.defense;
        info.speed_points += quantity;
    } else if (effect == "immunity_magic") {
        ++info.defense;
        info.immunity_magic = true;
    }
}

}  // namespace

void addToMagicItemInfo(MagicItemInfo& info, const std::string& subject, const std::string& effect,
                        double quantity, const std::string& ownClass, const std::string& enemyClass,
                        const std::optional<MagicInfoMaxima>& own) {
    // All branches are existing strings of the same type, so the reference binds to one of the
    // arguments without a copy. A subject that matches neither class, such as "Dungeon" between
    // "Hero" and "Monster", leaves the summary unchanged.
    const std::string& resolved =
        subject == "Self" ? ownClass : (subject == "Enemy" ? enemyClass : subject);
    if (resolved == enemyClass) {
        addEnemyEffect(info, effect, quantity);
    } else if (resolved == ownClass) {
        addOwnEffect(info, effect, quantity, own);
    }
}

MagicItemInfo GameEntityMgr::getMagicItemInfo(const Entity* item, const std::string& ownClass,
                                              const std::string& enemyClass,
                                              const std::optional<MagicInfoMaxima>& own) {
    // A null item and an item without a magic component both give the default summary, with zero
    // counts and no flags.
    if (!item) return {};
    const MagicItemComponent* magic = item->magicItem();
    if (!magic) return {};
    return summarizeMagicRecords(magic->magic, ownClass, enemyClass, own);
}

}  // namespace cragholm
