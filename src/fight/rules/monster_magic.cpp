/*
 * Stocks a monster with spells, sorts its spells and potions into attack, mind and healing groups,
 * then picks one by weighted chance and applies it. prepareMonsterMagic has to run first, since
 * the choice reads the groups and scores it fills. chooseMonsterMagic picks an item and remembers
 * its score, which limits the next choice; castMonsterMagic then takes a unit and applies the
 * magic. Scores are keyed by an item's address and stay in place after forget has dropped the item
 * from the groups.
 */
#include "fight/rules/monster_magic.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log.hpp"
#include "core/random.hpp"
#include "entities/items/stack_items.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "world/magic/do_magic.hpp"

namespace cragholm::fight {

namespace {

// Lives as long as the program, because scoreOf returns a reference to it for an item without a
// score.
const MagicItemInfo kNoScore{};

double itemMind(const Entity& item) {
    const auto* magic = item.magicItem();
    return magic ? magic->mind : 0;
}

long itemQuantity(const Entity& item) {
    const auto* component = item.inventoryItem();
    return component ? component->quantity : 0;
}

// Compares addresses, so two separate stacks of one class can both stand in a group.
bool contains(const MonsterMagic::Items& group, const Entity& item) {
    return std::any_of(group.begin(), group.end(),
                       [&](const auto& owned) { return owned.get() == &item; });
}

// Whether an offer of the item may enter the weighted list.
bool eligible(const MagicItemInfo& score, const MonsterMagic& magic, int monsterDefense,
              int heroMind, int heroAttackPoints) {
    // The tests run in order and the first kind that matches decides. Healing is refused here
    // because chooseMonsterMagic forces it separately, without a weight.
    if (score.healing > 0) return false;
    // Not twice in succession, and pointless against a hero with no mind left.
    if (score.mind_minus)
        return !(magic.lastMonsterSpellScore && magic.lastMonsterSpellScore->mind_minus) &&
               heroMind > 0;
    // Offered only while the hero's attack points exceed the monster's defense.
    if (score.defense_points > 0) return monsterDefense < heroAttackPoints;
    if (score.attack_points > 0) return true;
    if (score.speed_points > 0)
        return !(magic.lastMonsterSpellScore && magic.lastMonsterSpellScore->speed_points > 0);
    return true;
}

// The weight grows with the stack, the item's kind and the mind it needs. Twelve units of an
// attack spell of mind 2 weigh 10 x 10 x 2 = 200, as the stack counts for 10 at most. The attack
// speed must not be 0, since it is divided by.
long long offerWeight(const Entity& item, const MagicItemInfo& score, const MonsterMagic& magic,
                      int monsterAttackSpeed) {
    long long w = std::min<long long>(itemQuantity(item), 10);
    if (score.speed_points > 0) {
        w *= magic.lastMonsterSpellScore ? 10 : 20;
        const double speed = static_cast<double>(monsterAttackSpeed);
        // The slower the monster, the heavier a speed item: 3 units as the first cast give 3 x 20
        // = 60, which becomes 15 at speed 20 but stays 60 at speed 10.
        w = static_cast<long long>(std::ceil(static_cast<double>(w) * 100.0 / (speed * speed)));
    }
    if (score.attack_points > 0) w *= 10;
    if (score.defense_points > 0) w *= 6;
    const double mind = itemMind(item);
    if (mind > 0) w = static_cast<long long>(static_cast<double>(w) * mind);
    return std::max<long long>(0, w);
}

}  // namespace

const MagicItemInfo& MonsterMagic::scoreOf(const Entity& item) const {
    const auto it = scores.find(&item);
    return it == scores.end() ? kNoScore : it->second;
}

void MonsterMagic::forget(const Entity& item) {
    for (Items* group : {&attack, &mind, &healing})
        std::erase_if(*group, [&](const auto& owned) { return owned.get() == &item; });
}

void addAllSpellsToInventory(Monster& monster) {
    // The monster's mind caps both the mind a spell may need and the units it can get of each
    // spell.
    const int m = monster.mind;
    if (m <= 0) return;
    const int s = monster.attack_speed;
    const auto* entry = GameEntityMgr::classEntry(Spell::kEntityClass);
    if (!entry) return;
    // Copied first: making an instance may read more definitions.
    const auto definitions = entry->full;
    for (const auto& [classId, spell] : definitions) {
        const auto* magic = spell ? spell->magicItem() : nullptr;
        if (!magic) continue;
        if (magic->mind > m) continue;
        if (magic->only_for_class && *magic->only_for_class == Hero::kEntityClass) continue;
        const auto info =
            GameEntityMgr::getMagicItemInfo(spell.get(), Monster::kEntityClass, Hero::kEntityClass);
        if (info.healing > 0) continue;
        if (info.speed_points > 0) {
            // A monster faster than 100 gets no speed spells; for the others a draw of 80 or more
            // keeps the spell.
            if (s > 100) continue;
            if (random(1, 100) < 80) continue;
        }
        // A draw of 60 or more keeps the spell.
        if (info.mind_minus && random(1, 100) < 60) continue;
        auto instance =
            GameEntityMgr::rez(Spell::kEntityClass, spell->ent.classId, spell->ent.package);
        if (!instance) continue;
        const auto quantity = random(1, m);
        // Quantity and owner are set on the new instance, not on the definition it was made from.
        if (auto* component = instance->inventoryItem()) {
            component->quantity = static_cast<long>(quantity);
            component->ownerClass = Monster::kEntityClass;
        }
        print("Monster spells += " + instance->ent.classId + " (" + std::to_string(quantity) + ")");
        if (auto* own = instance->magicItem())
            own->updateSubject(Monster::kEntityClass, Hero::kEntityClass);
        monster.spells.push_back(std::move(instance));
    }
}

void sortMonsterMagicItems(MonsterMagic& magic, const Monster& monster,
                           const std::vector<std::shared_ptr<Entity>>& items) {
    const MagicInfoMaxima own{static_cast<double>(monster.body_max),
                              static_cast<double>(monster.mind_max)};
    for (const auto& item : items) {
        if (!item) continue;
        // This uses the monster's mind at sorting time; weightedMonsterMagic tests again with the
        // mind it has when it acts.
        if (itemMind(*item) > monster.mind) {
            print("Magic Item cannot be used : ", item->ent.entityClass, item->ent.baseClassId);
            continue;
        }
        const auto score = GameEntityMgr::getMagicItemInfo(item.get(), Monster::kEntityClass,
                                                           Hero::kEntityClass, own);
        // Stored even when the item enters no group. The tests below are independent, so one item
        // can stand in several groups.
        magic.scores[item.get()] = score;
        if (score.attack > 0 && !contains(magic.attack, *item)) magic.attack.push_back(item);
        if (score.mind > 0 && monster.mind > 4 && !contains(magic.mind, *item))
            magic.mind.push_back(item);
        if (score.healing > 0 && !contains(magic.healing, *item)) magic.healing.push_back(item);
    }
}

MonsterMagic prepareMonsterMagic(Monster& monster) {
    MonsterMagic magic;
    // Must come before the sorting, which reads monster.spells and would miss the added ones.
    addAllSpellsToInventory(monster);
    sortMonsterMagicItems(magic, monster, monster.spells);
    sortMonsterMagicItems(magic, monster, monster.potions);
    return magic;
}

std::vector<WeightedOffer> weightedMonsterMagic(const MonsterMagic& magic, const Monster& monster,
                                                int monsterMind, int monsterDefense,
                                                int monsterAttackSpeed, int heroMind,
                                                int heroAttackPoints) {
    std::vector<WeightedOffer> offers;
    auto offer = [&](const MonsterMagic::Items& group) {
        for (const auto& item : group) {
            const double mind = itemMind(*item);
            const auto& score = magic.scoreOf(*item);
            // An item is offered once for each whole point of its mind, on top of the mind in its
            // weight. One unit of an attack spell of mind 3 weighs 30 and is offered three times,
            // 90 in all; an item of mind below 1 makes no offer.
            for (int k = 0; k < static_cast<int>(mind); ++k) {
                if (mind > monsterMind) continue;
                if (!eligible(score, magic, monsterDefense, heroMind, heroAttackPoints)) continue;
                const long long w = offerWeight(*item, score, magic, monsterAttackSpeed);
                if (w > 0) offers.push_back({item, w});
            }
        }
    };
    offer(magic.attack);
    // Mind items are left out while the monster's mind is full.
    if (monsterMind < monster.mind_max) offer(magic.mind);
    return offers;
}

int monsterCastChance(int ownMind) {
    // A mind of 1 gives 25 and a mind of 4 gives 85; a mind of 5 would give 105 and is cut to 90.
    return std::min(90, 5 + 20 * ownMind);
}

std::shared_ptr<Entity> chooseMonsterMagic(MonsterMagic& magic, const Monster& monster,
                                           const Hero& hero, const Dungeon* dungeon) {
    const auto heroPoints = hero.getAttackDefensePoints(hero.selectedWeapon.get(), nullptr);
    const int heroMind = hero.get_mind(dungeon);
    const int monsterMind = monster.get_mind(dungeon);
    const int monsterAttack = monster.get_attack(dungeon);
    // At least 1, because offerWeight divides by the square of the speed.
    const int monsterSpeed = std::max(1, monster.get_attack_speed(dungeon));
    const int monsterDefense = monster.get_defense(dungeon);
    if (monsterMind <= 0) return nullptr;

    const auto offers = weightedMonsterMagic(magic, monster, monsterMind, monsterDefense,
                                             monsterSpeed, heroMind, heroPoints.attack);
    int p = 5 + 20 * monster.mind;
    std::shared_ptr<Entity> forced;
    // At half its body or less (25 of 50 counts) the monster takes the first healing item its mind
    // allows, and the chance to cast rises to at least 75.
    if (!magic.healing.empty() && monster.body * 2 <= monster.body_max) {
        for (const auto& item : magic.healing) {
            if (itemMind(*item) <= monsterMind) {
                forced = item;
                break;
            }
        }
        p = std::max(p, 75);
    }
    // Capped last, after healing may have raised the chance.
    p = std::min(p, 90);

    if (offers.empty()) return nullptr;
    // A monster whose attack is under a fifth of the hero's defense casts without a roll: against
    // 50, an attack of 9 does and one of 10 does not.
    const bool weak = monsterAttack < 0.2 * heroPoints.defense;
    if (!weak && !(random(1, 100) < p)) return nullptr;
    std::shared_ptr<Entity> cast = forced;
    if (!cast) {
        long long total = 0;
        for (const auto& o : offers)
            total += o.weight;
        // Walks the offers, taking each weight off the pick. With weights 30, 10 and 60 a pick of
        // 35 passes the first, leaves 5 and lands on the second. Offers have weights above 0, so
        // the total is at least 1.
        long long pick = random(1, total);
        for (const auto& o : offers) {
            if (pick <= o.weight) {
                cast = o.item;
                break;
            }
            pick -= o.weight;
        }
    }
    // A turn that ends in a plain attack leaves the last score as it was, so a speed item stays
    // barred until a different kind has been cast.
    if (cast) magic.lastMonsterSpellScore = magic.scoreOf(*cast);
    return cast;
}

void takeMonsterMagicUnit(MonsterMagic& magic, Entity& item) {
    auto* component = item.inventoryItem();
    if (!component) return;
    component->quantity -= 1;
    // An item used up leaves the groups at once and cannot be chosen again.
    if (component->quantity <= 0) magic.forget(item);
}

MonsterValues monsterValuesOf(const Monster& monster) {
    return {monster.body, monster.attack, monster.defense, monster.mind};
}

MonsterCastResult applyMonsterMagic(Entity& item, Hero& hero, Dungeon* dungeon, Monster& monster,
                                    const MonsterValues& before) {
    // `before` must have been read ahead of this call, since the flags below come from comparing
    // it with the monster afterwards.
    doMagic(item, &hero, dungeon, &monster, Monster::kEntityClass);
    print("Monster Casting " + item.ent.entityClass + "=" + item.ent.baseClassId);
    MonsterCastResult result;
    result.bodyLower = monster.body < before.body;
    result.bodyHigher = monster.body > before.body;
    result.attackChanged = monster.attack != before.attack;
    result.defenseChanged = monster.defense != before.defense;
    result.mindChanged = monster.mind != before.mind;
    if (itemQuantity(item) == 0) {
        item.unrez();
        result.released = true;
    }
    result.heroDead = hero.body <= 0;
    result.monsterDead = monster.body <= 0;
    return result;
}

// The caller must hold the item throughout, because taking the last unit drops the references in
// the groups.
MonsterCastResult castMonsterMagic(MonsterMagic& magic, Entity& item, Hero& hero, Dungeon* dungeon,
                                   Monster& monster) {
    const auto before = monsterValuesOf(monster);
    // Taken before the magic is applied, so that applyMonsterMagic finds a quantity of 0 after the
    // last unit and releases the item.
    takeMonsterMagicUnit(magic, item);
    return applyMonsterMagic(item, hero, dungeon, monster, before);
}

}  // namespace cragholm::fight
