// The hero record: its class, how it reads a class file or a save record,
// and how a hero is made from its definition.
#include "world/hero/hero.hpp"

#include <algorithm>
#include <cmath>

#include "core/config.hpp"
#include "core/errors.hpp"
#include "core/log.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/armor_kind.hpp"
#include "entities/items/item_keys.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero_log.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm {

using hero_values::isItemClass;
using hero_values::mayResolveLater;
using hero_values::whole;
using hero_values::wholeCount;

// ---------------------------------------------------------------------------
// Game styles

namespace GameStyle {

bool isGameStyle(const std::string& style) {
    return style == original || style == nightmare || style == almighty || style == weakling;
}

// An unknown style falls through to 0, the same as `original`.
int questLevelOffset(const std::string& style) {
    if (style == nightmare) return 2;
    if (style == weakling) return 1;
    if (style == almighty) return -2;
    return 0;
}

}  // namespace GameStyle

// ---------------------------------------------------------------------------
// Helpers

namespace {

constexpr const char* kSoundKeys[] = {"defend", "attack", "die", "damaged"};

// The item classes a hero can carry, with the list key of a class file.
struct ItemList {
    const char* key;
    const char* className;
};
constexpr ItemList kItemLists[] = {
    {"weapons", "Weapon"}, {"spells", "Spell"}, {"potions", "Potion"}, {"articles", "Article"}};

// While MiscValues is not loaded the rate is 0, which leaves no mana to a hero read at that time.
double manaPerMindPoint() {
    if (!config().MiscValues) return 0;
    return number(config().MiscValues->get("mana_per_mind_point"));
}

// The member as a number, when it is one.
std::optional<double> num(const Json& json, const char* key) {
    return optionalNumber(json, key);
}

// A numeric override: taken when it is a number that differs from the
// field; with `abovezero`, one of 0 or below is ignored. True when taken.
template <class T>
bool takeNumber(T& field, const Json& overrides, const char* key, bool aboveZero = true) {
    const auto v = num(overrides, key);
    if (!v || !std::isfinite(*v)) return false;
    if (aboveZero && *v <= 0) return false;
    // Clamped before the cast, because converting a double outside the target's range is
    // undefined. The fraction is dropped before the comparison: 12.9 over a field of 12 gives 12,
    // which is no change and returns false.
    const T value = static_cast<T>(std::trunc(std::clamp(*v, -2147483648.0, 2147483647.0)));
    if (value == field) return false;
    field = value;
    return true;
}

// The same rule for a field that is absent until an override above 0 gives it.
bool takeOptional(std::optional<int>& field, const Json& overrides, const char* key) {
    // An absent field starts from 0 here, yet the optional is filled only when takeNumber accepts
    // the override; a refused one leaves it absent.
    int value = field.value_or(0);
    if (!takeNumber(value, overrides, key)) return false;
    field = value;
    return true;
}

std::string itemPackage(const Json& entry) {
    const std::string package = text(entry, "package");
    return package.empty() ? config().defaultEntityPackage : package;
}

void logKept(const std::string& cls, const Json& entry) {
    print(hero_log::kKeptUnresolvedItem, cls, itemPackage(entry) + "::" + text(entry, "class"));
}

// The position among the weapons of a record's list once the lost ones
// (positions counted from 1, ascending) are left out; 0 for a lost one.
long long positionAmongMade(long long position, const std::vector<long long>& lost) {
    // `before` counts the lost weapons listed ahead of this one. With 2 and 3 lost, position 4
    // gives 4 - 2 = 2, position 1 stays 1, and position 3 gives 0, which weaponAt answers with
    // null.
    long long before = 0;
    for (long long at : lost) {
        if (at == position) return 0;
        if (at < position) ++before;
    }
    return position - before;
}

}  // namespace

// Null when the item is null or has no weapon fields, so a caller can use it as a test of the
// item.
WeaponFields* weaponFieldsOf(Entity* item) {
    return dynamic_cast<WeaponFields*>(item);
}
const WeaponFields* weaponFieldsOf(const Entity* item) {
    return dynamic_cast<const WeaponFields*>(item);
}
ArmorFields* armorFieldsOf(Entity* item) {
    return dynamic_cast<ArmorFields*>(item);
}
const ArmorFields* armorFieldsOf(const Entity* item) {
    return dynamic_cast<const ArmorFields*>(item);
}

// ---------------------------------------------------------------------------
// The class

std::shared_ptr<Entity> HeroClass::create(const std::string& classId, const std::string& package) {
    return makeRecord<Hero>(classId, package, GameEntityComponent::Options{false, true});
}

void HeroClass::logMissingDefinition(const std::string& source) const {
    print(missingDefinitionMessage(), source);
    dumpStacktrace();
}

void registerHeroClass() {
    GameEntityMgr::registerClass(std::make_shared<HeroClass>());
}

// ---------------------------------------------------------------------------
// Reading a class file (and a save record)

void Hero::setManaMax() {
    // Derived from mind_max, so it must run again after mind_max changes and before mana is
    // capped. With 2 mana per point, a mind_max of 30 gives 60.
    mana_max = whole(mind_max * manaPerMindPoint());
}

// Stops at the first required value that is missing, not a number or out of range: attack,
// defense, body_max, mind, weight_max or fov. A refusal returns false with the fields before it
// already set, so the hero is then only partly filled. Stamina, attack speed, body, mana and gold
// fall back to a default instead.
bool Hero::readHeader(const Json& json, const std::string& source) {
    const auto refuse = [&](const char* what) {
        print(hero_log::kCannotLoadClass, source, what);
        return false;
    };
    const std::string id = text(json, "saveId");
    if (!id.empty()) {
        if (isValidSaveId(id))
            saveId = id;
        else
            logRefusedSaveId(id, source);
    }
    locked = member(json, "locked").is_number() && number(json, "locked") == 1;
    native = flag(json, "native") || empty(member(json, "locked"));
    if (member(json, "upgrade").is_object()) upgrade = json["upgrade"];

    // Absent, not a number and negative all end the same way, as no value; 0 is accepted.
    const auto atLeastZero = [&](const char* key) -> std::optional<int> {
        const auto v = num(json, key);
        if (v && *v >= 0) return whole(*v);
        return std::nullopt;
    };
    stamina_max = atLeastZero("stamina_max").value_or(350);
    // The current value is capped at its maximum and defaults to it: a class file that names only
    // stamina_max starts with full stamina.
    stamina = std::min(atLeastZero("stamina").value_or(stamina_max), stamina_max);

    const auto a = atLeastZero("attack");
    if (!a) return refuse("Invalid 'attack' value");
    attack = *a;
    const auto speed = num(json, "attack_speed");
    // Both start from one value; a speed that is missing, 0 or negative becomes 100.
    attack_speed = attack_speed_max = speed && *speed > 0 ? whole(*speed) : 100;
    const auto d = atLeastZero("defense");
    if (!d) return refuse("Invalid 'defense' value");
    defense = *d;
    const auto bm = atLeastZero("body_max");
    if (!bm) return refuse("Invalid 'body_max' value");
    body_max = *bm;
    body = std::min(atLeastZero("body").value_or(body_max), body_max);
    const auto m = atLeastZero("mind");
    if (!m) return refuse("Invalid 'mind' value");
    mind = mind_max = *m;
    setManaMax();
    mana = std::min(atLeastZero("mana").value_or(mana_max), mana_max);
    const auto w = atLeastZero("weight_max");
    if (!w) return refuse("Invalid 'weight_max' value");
    weight_max = *w;
    const auto f = num(json, "fov");
    if (!f || *f <= 0) return refuse("Invalid 'fov' value");
    fov = fov_max = whole(*f);
    gold = atLeastZero("gold").value_or(0);
    return true;
}

// The selected weapon is read after the armors, the typed lists and the inventory, since its
// position counts the weapons those lists have added. With false for rezMessages, an item that
// cannot be made is logged and left out, not kept for later.
bool Hero::readRest(const Json& json, const std::string& source) {
    wearArmorsFrom(member(json, "armors"), source, false);
    for (const auto& list : kItemLists)
        appendItemsFrom(member(json, list.key), list.className, source, false);
    appendItemsFrom(member(json, "inventory"), "", source, false);
    const auto selected = num(json, "selected_weapon");
    if (selected && *selected > 0) {
        auto weapon = weaponAt(wholeCount(*selected));
        selectedWeapon = weapon ? weapon : weaponAt(1);
    }
    if (json.contains("sound_ids") && !json["sound_ids"].is_null())
        storeSoundIds(json["sound_ids"]);
    return true;
}

// Each kind is looked up under its own name, so one piece can be worn for each. With rezMessages,
// a piece that cannot be made now but may be later keeps its record in unresolvedItems.worn under
// that kind; a piece of the wrong kind is left out in either mode.
void Hero::wearArmorsFrom(const Json& armorsJson, const std::string& source, bool rezMessages) {
    if (!armorsJson.is_object()) return;
    for (const auto& kind : kArmorKinds) {
        const Json& entry = member(armorsJson, std::string(kind.name).c_str());
        if (empty(entry) || !entry.is_object()) continue;
        const std::string cls = text(entry, "class");
        const std::string package = itemPackage(entry);
        auto armor = GameEntityMgr::rez("Armor", cls, package, entry);
        if (!armor) {
            if (rezMessages) {
                print(hero_log::kCannotRezClass, ent.baseClassId, hero_log::kArmorClassNotFound);
                dumpTable(entry);
                if (mayResolveLater("Armor", entry)) {
                    unresolvedItems.worn[std::string(kind.name)] = entry;
                    logKept("Armor", entry);
                }
            } else {
                print(hero_log::kErrorLoadinClass, source, hero_log::kArmorCannotBeRezzed, package,
                      cls);
            }
            continue;
        }
        if (armor->armorKind() != kind.name) {
            if (rezMessages) {
                print(hero_log::kCannotRezClass, ent.baseClassId, hero_log::kInvalidArmorKind,
                      armor->armorKind(), std::string(kind.name));
                dumpTable(entry);
            } else {
                print(hero_log::kErrorLoadingClass, source, hero_log::kInvalidArmorKindInFile,
                      package, cls, armor->armorKind());
            }
            continue;
        }
        armors[std::string(kind.name)] = armor;
    }
}

// Serves both the typed lists, where itemClass gives the class of every entry, and `inventory`,
// where it is empty and each entry names its own. Items are added to those already carried;
// clearing them first is up to the caller. `lostWeapons` may be null when positions are not
// needed.
void Hero::appendItemsFrom(const Json& list, const std::string& itemClass,
                           const std::string& source, bool rezMessages,
                           std::vector<long long>* lostWeapons) {
    if (!list.is_array()) return;
    for (const auto& entry : list) {
        if (empty(entry) || !entry.is_object()) continue;
        const std::string cls = itemClass.empty() ? text(entry, "entityClass") : itemClass;
        // From `inventory`, an entry that names no class is skipped when
        // making a hero; only the item classes can be carried.
        if (rezMessages && cls.empty()) continue;
        const std::string classId = text(entry, "class");
        const std::string package = itemPackage(entry);
        std::shared_ptr<Entity> item;
        if (isItemClass(cls)) item = GameEntityMgr::rez(cls, classId, package, entry);
        if (!item) {
            if (rezMessages) {
                print(hero_log::kCannotRezClass, ent.baseClassId, hero_log::classNotFound(cls));
                dumpTable(entry);
                if (mayResolveLater(cls, entry)) {
                    // Notes the position of the lost weapon, counted from 1: after one made weapon
                    // and one lost, the next lost is 1 + 1 + 1 = 3. carriedWeapons counts what the
                    // inventory holds at this moment, so the entries must be handled in list
                    // order.
                    if (cls == "Weapon" && lostWeapons)
                        lostWeapons->push_back(carriedWeapons() +
                                               static_cast<long long>(lostWeapons->size()) + 1);
                    // Saved among the carried items, which name their class.
                    Json kept = entry;
                    if (text(kept, "entityClass") != cls) kept["entityClass"] = cls;
                    unresolvedItems.carried.push_back(std::move(kept));
                    logKept(cls, entry);
                }
            } else {
                print(hero_log::kErrorLoadingClass, source, hero_log::cannotBeRezzed(cls), package,
                      classId);
            }
            continue;
        }
        if (auto* component = item->inventoryItem()) {
            // Only a quantity above 1 is written; otherwise the component keeps the one it was
            // made with.
            const auto quantity = num(entry, "quantity");
            if (quantity && *quantity > 1) component->quantity = whole(*quantity);
        }
        if (auto* magic = item->magicItem()) magic->updateSubject(kEntityClass, "Monster");
        inventory.push_back(std::move(item));
    }
}

long long Hero::carriedWeapons() const {
    return std::count_if(inventory.begin(), inventory.end(),
                         [](const auto& item) { return item->ent.entityClass == "Weapon"; });
}

// Positions count from 1 over the weapons alone: with a potion, a sword and an axe carried in that
// order, position 2 is the axe. 0 or a number past the last weapon gives null.
std::shared_ptr<Entity> Hero::weaponAt(long long position) const {
    long long n = 0;
    for (const auto& item : inventory) {
        if (item->ent.entityClass != "Weapon") continue;
        if (++n == position) return item;
    }
    return nullptr;
}

void Hero::storeSoundIds(const Json& ids) {
    // The whole object is kept so that rezOwn can compare a later override with it. A known key
    // that is missing or empty leaves its entry in `sounds` as it was.
    sound_ids = ids;
    for (const char* key : kSoundKeys) {
        const Json& id = member(ids, key);
        if (id.is_string() && !id.get_ref<const std::string&>().empty())
            sounds[key] = id.get<std::string>();
    }
}

// ---------------------------------------------------------------------------
// Making a hero

std::shared_ptr<Hero> Hero::rezHero(const Json& overrides) const {
    return std::dynamic_pointer_cast<Hero>(rez(overrides));
}

void Hero::copyOwnedItems() {
    // Every hero owns its items: a new hero of a class must not share (and
    // change) the items of the definition or of another hero.
    std::shared_ptr<Entity> hand;
    for (auto& item : inventory) {
        auto copy = item->clone();
        // Compared before `item` is overwritten, as the match is by the old pointer. The hand then
        // holds the same object as the inventory, not a second copy.
        if (item == selectedWeapon) hand = copy;
        item = std::move(copy);
    }
    for (auto& [kind, armor] : armors) {
        if (armor) armor = armor->clone();
    }
    // A weapon in hand that is not in the inventory gets a copy of its own.
    if (selectedWeapon && !hand) hand = selectedWeapon->clone();
    selectedWeapon = hand;
}

// Applies an override record over the values this hero already has and returns true when something
// counted as a variation. The items are copied first, so that nothing below changes those of
// another hero. saveId, selected_weapon, upgrade_points and gold are applied without counting as a
// variation.
std::optional<bool> Hero::rezOwn(const Json& o) {
    copyOwnedItems();
    bool variation = false;

    const std::string id = text(o, "saveId");
    if (!id.empty()) {
        if (isValidSaveId(id))
            saveId = id;
        else
            logRefusedSaveId(id, ent.baseClassId);
    }

    // The style and the options are taken when the override's value differs
    // from the field as written (1 is not true, a text is not a flag), and
    // only then read by their rules.
    const auto differs = [&](const char* key, const Json& current) {
        return o.contains(key) && !o[key].is_null() && o[key] != current;
    };
    if (differs("game_style", Json(game_style))) {
        // A style that is not a text becomes empty and so ends as `original` below, yet still
        // counts as a variation.
        game_style = o["game_style"].is_string() ? o["game_style"].get<std::string>() : "";
        variation = true;
    }
    if (!GameStyle::isGameStyle(game_style)) game_style = GameStyle::original;

    if (differs("permadeath", Json(permadeath))) {
        permadeath = flag(o["permadeath"]);
        variation = true;
    }
    if (differs("monsters_possessed", Json(monsters_possessed))) {
        monsters_possessed = flag(o["monsters_possessed"]);
        variation = true;
    }

    // `variation` stands last so that takeNumber is always called; the other way round, a
    // variation already found would skip the override.
    variation = takeNumber(stamina_max, o, "stamina_max") || variation;
    variation = takeNumber(stamina, o, "stamina") || variation;
    // Capped even without an override of stamina, since stamina_max alone may have gone down.
    stamina = std::min(stamina, stamina_max);

    variation = takeNumber(attack, o, "attack") || variation;
    variation = takeNumber(defense, o, "defense") || variation;

    variation = takeNumber(body_max, o, "body_max") || variation;
    variation = takeNumber(body, o, "body") || variation;
    body = std::min(body, body_max);

    variation = takeNumber(mind, o, "mind") || variation;
    if (takeNumber(mind_max, o, "mind_max")) {
        variation = true;
        mind = std::min(mind, mind_max);
    }
    mind = std::min(mind, mind_max);

    setManaMax();
    variation = takeNumber(mana, o, "mana") || variation;
    mana = std::min(mana, mana_max);

    variation = takeNumber(fov, o, "fov") || variation;
    if (takeNumber(fov_max, o, "fov_max")) {
        variation = true;
        fov = std::min(fov, fov_max);
    }

    variation = takeOptional(attack_range, o, "attack_range") || variation;
    variation = takeNumber(attack_speed, o, "attack_speed") || variation;
    if (takeNumber(attack_speed_max, o, "attack_speed_max")) {
        variation = true;
        attack_speed = std::min(attack_speed, attack_speed_max);
    }
    // A speed above the maximum raises the maximum: with 100 for both, an override of 150 for
    // attack_speed alone gives 150 for both. With attack_speed_max given as 120 too, the speed has
    // just been cut to 120.
    attack_speed_max = std::max(attack_speed_max, attack_speed);

    variation = takeOptional(movement, o, "movement") || variation;
    variation = takeNumber(weight_max, o, "weight_max") || variation;

    // Being present and not null is enough to replace everything worn, so an empty object takes
    // all armor off.
    if (o.contains("armors") && !o["armors"].is_null()) {
        variation = true;
        armors.clear();
        unresolvedItems.worn.clear();
        wearArmorsFrom(o["armors"], ent.baseClassId, true);
    }
    // The weapons of the lists that could not be made, so that the weapon in
    // hand is still counted among the weapons as the record lists them.
    std::vector<long long> lostWeapons;
    // These lists add to what the hero carries, while `inventory` below replaces it; a record with
    // both ends with the items of `inventory` alone.
    for (const auto& list : kItemLists) {
        if (!o.contains(list.key) || o[list.key].is_null()) continue;
        variation = true;
        appendItemsFrom(o[list.key], list.className, ent.baseClassId, true, &lostWeapons);
    }
    if (o.contains("inventory") && !o["inventory"].is_null()) {
        variation = true;
        inventory.clear();
        unresolvedItems.carried.clear();
        // The noted positions belong to the items just discarded and would shift the count for the
        // new list.
        lostWeapons.clear();
        appendItemsFrom(o["inventory"], "", ent.baseClassId, true, &lostWeapons);
        // The hand holds a carried weapon or nothing: the class's weapon
        // left behind with its inventory is not kept in hand.
        if (std::find(inventory.begin(), inventory.end(), selectedWeapon) == inventory.end())
            selectedWeapon.reset();
    }

    const auto selected = num(o, "selected_weapon");
    if (selected && *selected > 0) {
        // A lost weapon gives position 0 and so null: the weapon in hand stays, and only an empty
        // hand takes the first weapon. With weapons 1 and 3 made and 2 lost, a selected 3 becomes
        // position 2.
        if (auto weapon = weaponAt(positionAmongMade(wholeCount(*selected), lostWeapons)))
            selectedWeapon = weapon;
        else if (!selectedWeapon)
            selectedWeapon = weaponAt(1);
    }

    if (o.contains("sound_ids") && !o["sound_ids"].is_null() && o["sound_ids"] != sound_ids) {
        variation = true;
        storeSoundIds(o["sound_ids"]);
    }
    // Tested after sound_ids was read, so a sound given there is kept and only a missing one gets
    // this text.
    if (ent.baseClassId == "elve" && !sounds.count("damaged"))
        sounds["damaged"] = "points_updated_body_minus_female";

    const Json& completed = member(o, "dungeons_completed");
    if (!empty(completed) && completed.is_object()) {
        variation = true;
        // Replaced as a whole, not merged; entries whose count is not a number are left out.
        dungeons_completed.clear();
        for (const auto& [dungeon, count] : completed.items()) {
            if (count.is_number()) dungeons_completed[dungeon] = wholeCount(count.get<double>());
        }
    }
    const Json& achieved = member(o, "achievements_completed");
    if (!empty(achieved) && achieved.is_array()) {
        variation = true;
        achievements_completed.clear();
        for (const auto& achievement : achieved) {
            if (achievement.is_string())
                achievements_completed.insert(achievement.get<std::string>());
        }
    }

    const auto points = num(o, "upgrade_points");
    if (points && *points > 0) upgrade_points = wholeCount(*points);

    const Json& saved = member(o, "stats");
    if (!empty(saved) && saved.is_object()) {
        variation = true;
        stats = HeroStats::fromJSON(saved);
    }

    const auto money = num(o, "gold");
    // Unlike the upgrade points, 0 is taken, so a hero that has spent all its gold keeps none.
    if (money && *money >= 0) gold = wholeCount(*money);
    return variation;
}

// Passes the call on to everything carried and worn; the results are not used, so the inventory
// and the armors keep their pointers.
std::shared_ptr<Entity> Hero::unrez() {
    for (auto& item : inventory)
        item->unrez();
    for (auto& [kind, armor] : armors) {
        if (armor) armor->unrez();
    }
    return nullptr;
}

}  // namespace cragholm
