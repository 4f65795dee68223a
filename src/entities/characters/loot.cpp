/*
 * Reads loot records from JSON and rolls what an entity drops from them. loadEntityLoot fills the
 * key, gold and item lists of a LootCarrier, and dropItem later reads that record without changing
 * it. A drop hands out the door key whenever there is one, then either everything (always_loot) or
 * at most one of the kinds that passed their chance. Small tables of member pointers tie each item
 * class to its list, so reading, rolling and handing out share the same loops.
 */
#include "entities/characters/loot.hpp"

#include <algorithm>
#include <cmath>

#include "core/log.hpp"
#include "core/random.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {

// The loot lists in the order a loot JSON is read, with their item classes.
struct LootList {
    // Both the JSON key of the list and the word that Loot::list accepts for it.
    const char* key;
    const char* itemClass;
    ItemInstances Loot::*list;
};
constexpr LootList kReadOrder[] = {
    {"weapons", "Weapon", &Loot::weapons},    {"armors", "Armor", &Loot::armors},
    {"spells", "Spell", &Loot::spells},       {"potions", "Potion", &Loot::potions},
    {"articles", "Article", &Loot::articles},
};
// The item kinds a drop considers, in the order of their chances, with the
// most a draw of 0 to 100 may show for the kind to be a candidate.
struct DropChance {
    const char* itemClass;
    ItemInstances Loot::*list;
    int threshold;
};
constexpr DropChance kDropChances[] = {
    {"Weapon", &Loot::weapons, 10},   {"Armor", &Loot::armors, 10},
    {"Potion", &Loot::potions, 20},   {"Spell", &Loot::spells, 20},
    {"Article", &Loot::articles, 20},
};
constexpr int kGoldThreshold = 30;
constexpr long long kLeastGold = 10;
// The order in which an entity that always loots hands out its lists.
constexpr DropChance kAlwaysOrder[] = {
    {"Potion", &Loot::potions, 0}, {"Spell", &Loot::spells, 0},     {"Armor", &Loot::armors, 0},
    {"Weapon", &Loot::weapons, 0}, {"Article", &Loot::articles, 0},
};

// A positive amount of gold as a whole number, when the value is one.
std::optional<long long> wholeGold(const Json& value) {
    // Fractions are cut, so 12.7 gives 12 and 0.5 gives nothing. The cap at 9.0e15 keeps the cast
    // in range, since converting a double too large for long long is undefined.
    if (!value.is_number()) return std::nullopt;
    const double v = std::floor(value.get<double>());
    if (!(v > 0)) return std::nullopt;
    return v >= 9.0e15 ? static_cast<long long>(9.0e15) : static_cast<long long>(v);
}

// The draw has 101 possible values, so a threshold of 10 passes on 11 of them (0 to 10), slightly
// more than ten percent.
bool chance(int threshold) {
    return random(0, 100) <= threshold;
}

// What one drop hands out of a listed item: an instance of its own (so the
// list keeps its item as it was), its charges cut unless the entity always
// loots; unlimited charges stay unlimited.
std::shared_ptr<Entity> handOut(const Entity& listed, bool alwaysLoot) {
    auto copy = listed.rez();
    // A plain clone stands in when no instance can be made, so the drop still gets an item
    // separate from the listed one.
    if (!copy) copy = listed.clone();
    if (alwaysLoot) return copy;
    if (auto* weapon = dynamic_cast<WeaponFields*>(copy.get())) {
        // Only a positive count is cut: 5 attacks become 1 to 5, never 0. Zero and negative counts
        // are left alone, which also keeps the range given to random valid.
        if (weapon->num_attack > 0)
            weapon->num_attack = static_cast<int>(random(1, weapon->num_attack));
    } else if (auto* armor = dynamic_cast<ArmorFields*>(copy.get())) {
        if (armor->num_defense > 0)
            armor->num_defense = static_cast<int>(random(1, armor->num_defense));
    }
    return copy;
}

}  // namespace

bool isDoorKeyId(std::string_view id) {
    return std::any_of(kDoorKeyIds.begin(), kDoorKeyIds.end(),
                       [&](const char* known) { return id == known; });
}

const ItemInstances* Loot::list(std::string_view kind) const {
    for (const auto& l : kReadOrder) {
        // The pointer leads into this record, so it is valid only as long as the record itself.
        if (kind == l.key) return &(this->*l.list);
    }
    return nullptr;
}

bool Loot::holdsNothing() const {
    return !key && !gold && weapons.empty() && armors.empty() && spells.empty() &&
           potions.empty() && articles.empty();
}

LootDrop LootDrop::doorKey(const std::string& keyId) {
    LootDrop drop;
    drop.entityClass = kDoorKeyDropClass;
    drop.key = keyId;
    return drop;
}

LootDrop LootDrop::goldAmount(long long amount) {
    LootDrop drop;
    drop.entityClass = kGoldDropClass;
    drop.gold = amount;
    return drop;
}

LootDrop LootDrop::itemOf(const std::string& itemClass, std::shared_ptr<Entity> instance) {
    LootDrop drop;
    drop.entityClass = itemClass;
    drop.item = std::move(instance);
    return drop;
}

LootCarrier* lootCarrierOf(Entity& entity) {
    // A cast sideways between two separate bases of the same object: Entity does not know
    // LootCarrier, so only the runtime type can tell whether the part is there.
    return dynamic_cast<LootCarrier*>(&entity);
}

const LootCarrier* lootCarrierOf(const Entity& entity) {
    return dynamic_cast<const LootCarrier*>(&entity);
}

// ---------------------------------------------------------------------------
// Reading a loot JSON.

void GameEntityMgr::loadEntityLoot(const std::string& className, LootCarrier& entity,
                                   const Json& json) {
    // Without a loot value the carrier keeps its record and its always_loot flag as they were.
    if (json.is_null()) return;
    if (!entity.loot) entity.loot = Loot{};
    Loot& loot = *entity.loot;

    const Json& key = member(json, "key");
    bool hasKey = false;
    if (!empty(key)) {
        if (!key.is_string() || !isDoorKeyId(key.get_ref<const std::string&>())) {
            print("Error Loading " + className + " Class, loot key Id not found", key);
            // An unknown key id ends the reading before the flag, the gold and the lists are
            // touched.
            return;
        }
        loot.key = key.get<std::string>();
        hasKey = true;
    }
    // Having a door key is what makes an entity drop everything; a caller that wants another rule
    // sets the flag after this call, as Furniture::rezOwn does.
    entity.always_loot = hasKey;

    if (auto gold = wholeGold(member(json, "gold"))) {
        loot.gold = gold;
        // The minimum counts only below the maximum: with gold 50, a minimum of 20 is kept, while
        // one of 50 is ignored.
        const auto least = wholeGold(member(json, "gold_min"));
        if (least && *least < *gold) loot.gold_min = least;
    }

    for (const auto& l : kReadOrder) {
        ItemInstances& items = loot.*l.list;
        // Cleared before the JSON is looked at, so a list it does not mention ends up empty
        // instead of keeping earlier items.
        items.clear();
        const Json& records = member(json, l.key);
        if (!records.is_array()) continue;
        for (const auto& record : records) {
            if (empty(record)) continue;
            auto item = record.is_object() ? GameEntityMgr::rez(l.itemClass, text(record, "class"),
                                                                text(record, "package"), record)
                                           : nullptr;
            if (!item) {
                print("Error Loading " + className + " Class, " + l.itemClass + " class not found");
                dumpTable(record);
                // One bad record stops the whole reading: items read so far stay, and the kinds
                // later in kReadOrder are not reached.
                return;
            }
            items.push_back(std::move(item));
        }
    }
}

// ---------------------------------------------------------------------------
// Rolling a drop.

DropList GameEntityMgr::dropItem(const Entity* /*hero*/, const Entity& entity, bool goldIfNoLoot,
                                 long long mostGold, bool debug) {
    // An empty record lets an entity without loot take the same path, where goldIfNoLoot can still
    // make gold a candidate.
    static const Loot kNoLoot;
    const LootCarrier* carrier = lootCarrierOf(entity);
    const Loot& loot = carrier && carrier->loot ? *carrier->loot : kNoLoot;
    const bool always = carrier && carrier->always_loot;
    const std::string& id = entity.ent.classId;

    DropList drops;
    const auto append = [&](LootDrop drop) {
        if (debug) {
            const Json value = drop.item          ? Json(drop.item->ent.classId)
                               : drop.key.empty() ? Json(drop.gold)
                                                  : Json(drop.key);
            print(id, "dropped", drop.entityClass, value);
        }
        drops.push_back(std::move(drop));
    };
    const auto appendItem = [&](const char* itemClass, const Entity& listed) {
        append(LootDrop::itemOf(itemClass, handOut(listed, always)));
    };

    // The key takes no part in the chances below, so it can come together with gold or an item.
    if (loot.key) append(LootDrop::doorKey(*loot.key));

    // The candidate kinds: an item class, or "Gold".
    std::vector<const DropChance*> candidates;
    bool goldCandidate = false;
    if ((goldIfNoLoot || loot.gold) && (always || chance(kGoldThreshold))) goldCandidate = true;
    for (const auto& c : kDropChances) {
        // An entity that always loots skips the draw. The stored pointers stay valid because
        // kDropChances is static.
        if (!(loot.*c.list).empty() && (always || chance(c.threshold))) candidates.push_back(&c);
    }
    const std::size_t count = candidates.size() + (goldCandidate ? 1 : 0);
    if (debug) {
        if (goldCandidate) print(id, "can drop", kGoldDropClass);
        for (const auto* c : candidates)
            print(id, "can drop", c->itemClass);
    }

    if (count == 0) {
        if (drops.empty()) {
            if (debug) print(id, "nothing dropped");
            // An entry without entityClass stands for no drop; it is added only when no key was
            // dropped either.
            drops.push_back({});
        }
        return drops;
    }

    if (always) {
        if (loot.gold) {
            long long amount = *loot.gold;
            // Without a minimum the full amount is given; with one, even an entity that always
            // loots gets a random amount.
            if (loot.gold_min) amount = random(*loot.gold_min, std::max(*loot.gold, kLeastGold));
            append(LootDrop::goldAmount(amount));
        }
        for (const auto& c : kAlwaysOrder) {
            for (const auto& item : loot.*c.list)
                appendItem(c.itemClass, *item);
        }
        return drops;
    }

    // One candidate; gold, when it is one, comes first.
    auto pick = random(1, static_cast<std::int64_t>(count));
    if (goldCandidate && pick == 1) {
        if (debug) print(id, "will drop", kGoldDropClass);
        long long most = mostGold;
        long long least = kLeastGold;
        if (loot.gold) {
            most = *loot.gold;
            if (loot.gold_min) least = *loot.gold_min;
        }
        // Raising the upper end to 10 keeps the range from turning over when the lower end is the
        // default: a mostGold of 3 gives exactly 10.
        most = std::max(most, kLeastGold);
        append(LootDrop::goldAmount(random(least, most)));
        return drops;
    }
    // Gold holds number 1, so the item kinds move up by one. With gold and two kinds, a pick of 3
    // becomes 2 and selects candidates[1].
    if (goldCandidate) pick -= 1;
    const DropChance& kind = *candidates[static_cast<std::size_t>(pick - 1)];
    if (debug) print(id, "will drop", kind.itemClass);
    const ItemInstances& items = loot.*kind.list;
    // The list cannot be empty, because only kinds with items became candidates.
    const auto which = random(1, static_cast<std::int64_t>(items.size()));
    appendItem(kind.itemClass, *items[static_cast<std::size_t>(which - 1)]);
    return drops;
}

}  // namespace cragholm
