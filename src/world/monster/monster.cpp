// The monster record: its class, how it reads a class file, and how a
// monster is made from its definition.
#include "world/monster/monster.hpp"

#include <algorithm>
#include <cmath>

#include "core/log.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "world/hero/hero_values.hpp"
#include "world/session.hpp"

namespace cragholm {

using hero_values::whole;

namespace {

// Log texts, as the log has always written them.
constexpr const char* kCannotLoad = "Cannot Load Monster Class source:";
constexpr const char* kCannotRez = "Cannot Rez Monster Class:";

constexpr const char* kSoundKeys[] = {"defend", "damaged", "attack", "die"};

// A number of a class file that must be at least 0 (or above 0).
std::optional<int> wholeAtLeast(const Json& json, const char* key, bool aboveZero) {
    // A missing, infinite or too small number answers nothing, and the caller decides what that
    // means: readHeader refuses the class or takes a default, takeWhole keeps the field as it is.
    const auto v = optionalNumber(json, key);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    if (aboveZero ? !(*v > 0) : !(*v >= 0)) return std::nullopt;
    return whole(*v);
}

// A numeric override: taken when it is a number at least 0 (above 0 with
// `aboveZero`) that differs from the field. True when taken.
bool takeWhole(int& field, const Json& overrides, const char* key, bool aboveZero = true) {
    const auto value = wholeAtLeast(overrides, key, aboveZero);
    // An override equal to the present value is no variation, and an invalid one is ignored rather
    // than making the rez fail.
    if (!value || *value == field) return false;
    field = *value;
    return true;
}

// Multiplies in 64 bits and clamps, so a huge stat stays at 2147483647 instead of wrapping.
int multiplied(int value, int by) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(value) * by, 0, 2147483647));
}

}  // namespace

Monster* monsterOf(Entity* entity) {
    return dynamic_cast<Monster*>(entity);
}
const Monster* monsterOf(const Entity* entity) {
    return dynamic_cast<const Monster*>(entity);
}

// ---------------------------------------------------------------------------
// The class

std::shared_ptr<Entity> MonsterClass::create(const std::string& classId,
                                             const std::string& package) {
    return makeRecord<Monster>(classId, package, GameEntityComponent::Options{true, true});
}

void registerMonsterClass() {
    GameEntityMgr::registerClass(std::make_shared<MonsterClass>());
}

// ---------------------------------------------------------------------------
// Reading a class file

bool Monster::readHeader(const Json& json, const std::string& source) {
    const auto refuse = [&](const char* what) {
        print(kCannotLoad, source, what);
        return false;
    };
    difficulty_class = optionalNumber(json, "difficulty_class");
    quest_level = optionalNumber(json, "quest_level");

    // The race must have a text in the current language, otherwise the class is refused; a hit
    // zone's name is treated more leniently.
    const Json& raceText = member(member(json, "race"), currentLang().c_str());
    if (!raceText.is_string() || raceText.get_ref<const std::string&>().empty())
        return refuse("Invalid 'race' value");
    race_name = raceText.get<std::string>();
    boundShownText(race_name, source + " race");

    const auto a = wholeAtLeast(json, "attack", false);
    if (!a) return refuse("Invalid 'attack' value");
    attack = *a;
    const auto d = wholeAtLeast(json, "defense", false);
    if (!d) return refuse("Invalid 'defense' value");
    defense = *d;
    const auto b = wholeAtLeast(json, "body", false);
    if (!b) return refuse("Invalid 'body' value");
    // A class file gives one number for the body and one for the mind; each serves as both the
    // current value and the maximum.
    body = body_max = *b;
    const auto m = wholeAtLeast(json, "mind", false);
    if (!m) return refuse("Invalid 'mind' value");
    mind = mind_max = *m;
    const Json& immune = member(json, "immunity_magic");
    // Just the number 1 grants immunity; the JSON value true does not.
    immunity_magic = immune.is_number() && immune.get<double>() == 1;
    const auto f = wholeAtLeast(json, "fov", true);
    if (!f) return refuse("Invalid 'fov' value");
    fov = *f;
    const auto range = wholeAtLeast(json, "attack_range", true);
    if (!range) return refuse("Invalid 'attack_range' value");
    attack_range = *range;
    // The one stat here with a fallback: a missing or invalid speed becomes 100 instead of
    // refusing the class.
    attack_speed = attack_speed_max = wholeAtLeast(json, "attack_speed", true).value_or(100);
    const auto moves = wholeAtLeast(json, "movement", true);
    if (!moves) return refuse("Invalid 'movement' value");
    movement = *moves;
    readPieceSize(json, size);
    return true;
}

bool Monster::readItems(const Json& list, const char* itemClass,
                        std::vector<std::shared_ptr<Entity>>& out, const std::string& source,
                        bool rezMessages) {
    // A missing list counts as an empty one, so a monster without spells or potions is valid.
    if (!list.is_array()) return true;
    const std::string notFound = std::string(itemClass) + " class not found";
    for (const auto& entry : list) {
        if (empty(entry)) continue;
        std::shared_ptr<Entity> item;
        if (entry.is_object()) {
            const std::string package = text(entry, "package");
            item = GameEntityMgr::rez(itemClass, text(entry, "class"),
                                      package.empty() ? defaultEntityPackage() : package, entry);
        }
        // The first item that cannot be made ends the reading. Those made before it stay in the
        // output list, so on false the caller must discard the record.
        if (!item) {
            if (rezMessages) {
                print(kCannotRez, ent.baseClassId, notFound);
                dumpTable(entry);
            } else {
                print(kCannotLoad, source, notFound, entry);
            }
            return false;
        }
        if (auto* component = item->inventoryItem()) {
            component->ownerClass = kEntityClass;
            const auto quantity = optionalNumber(entry, "quantity");
            // Just quantities above 1 are written; for 1, less or none the component keeps the
            // quantity it already has.
            if (quantity && *quantity > 1) component->quantity = whole(*quantity);
        }
        if (auto* magic = item->magicItem()) magic->updateSubject(kEntityClass, "Hero");
        out.push_back(std::move(item));
    }
    return true;
}

bool Monster::readRest(const Json& json, const std::string& source) {
    const std::string stain = text(json, "death_stain_id");
    if (!stain.empty()) death_stain_id = stain;
    if (!readItems(member(json, "spells"), "Spell", spells, source, false)) return false;
    if (!readItems(member(json, "potions"), "Potion", potions, source, false)) return false;
    GameEntityMgr::loadEntityLoot(kEntityClass, *this, member(json, "loot"));

    const Json& zones = member(json, "hitzones");
    if (zones.is_array()) {
        for (const auto& entry : zones) {
            auto zone = HitZone::fromJSON(entry, source, kCannotLoad);
            // One bad zone refuses the whole class, as one bad spell or potion does. Zones that
            // are not a list are passed over.
            if (!zone) return false;
            hitzones.push_back(std::move(*zone));
        }
    }
    const Json& ids = member(json, "sound_ids");
    if (!ids.is_null()) storeSoundIds(ids, kSoundKeys, sound_ids, sounds);
    return true;
}

// ---------------------------------------------------------------------------
// Making a monster

std::shared_ptr<Monster> Monster::rezMonster(const Json& overrides) const {
    return std::dynamic_pointer_cast<Monster>(rez(overrides));
}

// Copying a record copies shared pointers, which still lead to the definition's items. Each
// pointer is replaced by a clone, so that changing an item here, say its quantity, leaves the
// definition alone.
void Monster::copyOwnedItems() {
    for (auto* list : {&spells, &potions})
        for (auto& item : *list)
            item = item->clone();
    if (!loot) return;
    for (auto* list :
         {&loot->weapons, &loot->armors, &loot->spells, &loot->potions, &loot->articles})
        for (auto& item : *list)
            item = item->clone();
}

// Answers true when an override changed the instance, false when none did, and nothing when a
// spell or potion could not be made. The items are cloned before any override is applied.
std::optional<bool> Monster::rezOwn(const Json& o) {
    copyOwnedItems();
    bool variation = false;

    // takeWhole must stand to the left of the "or": on the right it would be skipped once
    // variation is true, and the later overrides would be lost. Attack and defense may be set to
    // 0; the other numbers must be above 0.
    variation = takeWhole(attack, o, "attack", false) || variation;
    variation = takeWhole(defense, o, "defense", false) || variation;

    variation = takeWhole(body, o, "body") || variation;
    // The maximum only grows: with 10 of 10, an override of 14 gives 14 of 14, while one of 4
    // gives 4 of 10.
    body_max = std::max(body_max, body);

    // Possessed monsters hit harder; the definition keeps its values.
    if (session().game_options.monsters_possessed) {
        // Comes after the overrides so that it multiplies the final values: an attack of 3 becomes
        // 15 and a defense of 2 becomes 6. It is not counted as a variation.
        attack = multiplied(attack, 5);
        defense = multiplied(defense, 3);
    }

    variation = takeWhole(mind, o, "mind") || variation;
    // A maximum given by the overrides wins over the mind: from 6 of 6, a mind of 9 with a
    // mind_max of 5 ends as 5 of 5. With a mind of 9 alone, the last step lifts the maximum to 9.
    if (takeWhole(mind_max, o, "mind_max")) {
        variation = true;
        mind = std::min(mind, mind_max);
    }
    mind_max = std::max(mind_max, mind);

    const Json& immune = member(o, "immunity_magic");
    // An override can grant immunity but not take it away, since it is looked at just while the
    // monster has none.
    if (!immunity_magic && !immune.is_null() && immune != false) {
        variation = true;
        immunity_magic = immune.is_number() && immune.get<double>() == 1;
    }

    variation = takeWhole(fov, o, "fov") || variation;
    variation = takeWhole(attack_range, o, "attack_range") || variation;
    variation = takeWhole(attack_speed, o, "attack_speed") || variation;
    attack_speed_max = std::max(attack_speed_max, attack_speed);
    variation = takeWhole(movement, o, "movement") || variation;

    const std::string stain = text(o, "death_stain_id");
    if (!stain.empty() && stain != death_stain_id) {
        death_stain_id = stain;
        variation = true;
    }
    if (death_stain_id.empty()) death_stain_id = kDefaultDeathStain;

    const struct {
        const char* key;
        const char* itemClass;
        std::vector<std::shared_ptr<Entity>>* list;
    } itemLists[] = {{"spells", "Spell", &spells}, {"potions", "Potion", &potions}};
    for (const auto& l : itemLists) {
        const Json& entries = member(o, l.key);
        if (entries.is_null()) continue;
        variation = true;
        // A given list replaces the inherited one instead of adding to it, so an empty list leaves
        // the monster without such items. It counts as a variation even if the items are the same.
        l.list->clear();
        if (!readItems(entries, l.itemClass, *l.list, ent.baseClassId, true)) return std::nullopt;
    }

    const Json& lootJson = member(o, "loot");
    if (!lootJson.is_null()) {
        variation = true;
        // Starts from empty loot so that nothing inherited is mixed with the override's. The
        // always_loot override is read just along with a loot override.
        loot = Loot{};
        GameEntityMgr::loadEntityLoot(kEntityClass, *this, lootJson);
        const Json& always = member(o, "always_loot");
        if (!always.is_null() && always != false) always_loot = flag(always);
    }

    if (soundIdsDiffer(o, sound_ids)) {
        variation = true;
        storeSoundIds(member(o, "sound_ids"), kSoundKeys, sound_ids, sounds);
    }
    return variation;
}

std::shared_ptr<Entity> Monster::unrez() {
    for (auto* list : {&spells, &potions})
        for (auto& item : *list)
            if (item) item->unrez();
    return nullptr;
}

std::optional<MonsterLootTraits> Monster::monsterLootTraits() const {
    MonsterLootTraits traits;
    traits.baseClassId = ent.baseClassId;
    // size holds rows first and columns second, so the height is element 0 and the width element
    // 1.
    traits.height = size[0];
    traits.width = size[1];
    traits.tagged = ent.tag && !ent.tag->empty();
    traits.mind = mind;
    traits.difficulty_class = difficulty_class.value_or(0);
    // Points into this monster, so the traits must not be used after the monster is gone or its
    // loot has been replaced.
    traits.loot = loot ? &*loot : nullptr;
    return traits;
}

// ---------------------------------------------------------------------------
// Spells and potions

namespace {
// Compares addresses, not contents, so of two equal potions just the very one passed in is
// removed. The others keep their order.
bool dropFrom(std::vector<std::shared_ptr<Entity>>& list, const Entity* item) {
    const auto found =
        std::find_if(list.begin(), list.end(),
                     [&](const std::shared_ptr<Entity>& e) { return e.get() == item; });
    // A null item is refused even if the list holds a null entry that would match it.
    if (!item || found == list.end()) return false;
    // If the list held the last reference, the item is destroyed here, so a caller that still
    // needs it must hold its own shared pointer.
    list.erase(found);
    return true;
}
}  // namespace

bool Monster::dropPotion(const Entity* potion) {
    return dropFrom(potions, potion);
}

bool Monster::dropSpell(const Entity* spell) {
    return dropFrom(spells, spell);
}

}  // namespace cragholm
