#include "world/hero/hero.hpp"

#include <algorithm>
#include <cmath>

#include "core/config.hpp"
#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/pending_writes.hpp"
#include "entities/dice.hpp"
#include "entities/game_entity_mgr.hpp"
#include "entities/item_components.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/armor_kind.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/misc_values.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/file_system.hpp"
#include "world/dungeon.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm {

// ---------------------------------------------------------------------------
// Game styles

namespace GameStyle {

bool isGameStyle(const std::string& style) {
    return style == original || style == nightmare || style == almighty || style == weakling;
}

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

// The classes a hero can own (carried or worn).
bool isItemClass(const std::string& className) {
    return className == "Weapon" || className == "Armor" || className == "Potion" ||
           className == "Spell" || className == "Article";
}

double manaPerMindPoint() {
    if (!config().MiscValues) return 0;
    return number(config().MiscValues->get("mana_per_mind_point"));
}

int whole(double value) {
    return equipment::clampToInt(value);
}

// A count or an amount of gold read from a file: whole, within what a
// 64-bit counter holds (a huge value in a corrupt file must not wrap).
long long wholeCount(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9.0e18;
    return static_cast<long long>(std::clamp(value, -limit, limit));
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
    const T value = static_cast<T>(std::trunc(std::clamp(*v, -2147483648.0, 2147483647.0)));
    if (value == field) return false;
    field = value;
    return true;
}

// The same rule for a field that is absent until an override above 0 gives it.
bool takeOptional(std::optional<int>& field, const Json& overrides, const char* key) {
    int value = field.value_or(0);
    if (!takeNumber(value, overrides, key)) return false;
    field = value;
    return true;
}

std::string itemPackage(const Json& entry) {
    const std::string package = text(entry, "package");
    return package.empty() ? config().defaultEntityPackage : package;
}

// "<package>::<id>" as the inventory log lines write items.
std::string itemName(const Entity& item, bool base) {
    return item.ent.package + "::" + (base ? item.ent.baseClassId : item.ent.classId);
}

}  // namespace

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
    mana_max = whole(mind_max * manaPerMindPoint());
}

bool Hero::readHeader(const Json& json, const std::string& source) {
    const auto refuse = [&](const char* what) {
        print("Cannot Load Hero Class source:", source, what);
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

    const auto atLeastZero = [&](const char* key) -> std::optional<int> {
        const auto v = num(json, key);
        if (v && *v >= 0) return whole(*v);
        return std::nullopt;
    };
    stamina_max = atLeastZero("stamina_max").value_or(350);
    stamina = std::min(atLeastZero("stamina").value_or(stamina_max), stamina_max);

    const auto a = atLeastZero("attack");
    if (!a) return refuse("Invalid 'attack' value");
    attack = *a;
    const auto speed = num(json, "attack_speed");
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
                print("Cannot Rez Hero Class:", ent.baseClassId, "Armor class not found");
                dumpTable(entry);
            } else {
                print("Error loadin Hero Class source:", source, "Armor cannot be rezzed", package,
                      cls);
            }
            continue;
        }
        if (armor->armorKind() != kind.name) {
            if (rezMessages) {
                print("Cannot Rez Hero Class:", ent.baseClassId, "Invalid armor kind",
                      armor->armorKind(), std::string(kind.name));
                dumpTable(entry);
            } else {
                print("Error Loading Hero Class source:", source, "Invalid armor Kind", package,
                      cls, armor->armorKind());
            }
            continue;
        }
        armors[std::string(kind.name)] = armor;
    }
}

void Hero::appendItemsFrom(const Json& list, const std::string& itemClass,
                           const std::string& source, bool rezMessages) {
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
                print("Cannot Rez Hero Class:", ent.baseClassId, cls + " class not found");
                dumpTable(entry);
            } else {
                print("Error Loading Hero Class source:", source, cls + " cannot be rezzed",
                      package, classId);
            }
            continue;
        }
        if (auto* component = item->inventoryItem()) {
            const auto quantity = num(entry, "quantity");
            if (quantity && *quantity > 1) component->quantity = whole(*quantity);
        }
        if (auto* magic = item->magicItem()) magic->updateSubject(kEntityClass, "Monster");
        inventory.push_back(std::move(item));
    }
}

std::shared_ptr<Entity> Hero::weaponAt(long long position) const {
    long long n = 0;
    for (const auto& item : inventory) {
        if (item->ent.entityClass != "Weapon") continue;
        if (++n == position) return item;
    }
    return nullptr;
}

void Hero::storeSoundIds(const Json& ids) {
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
        if (item == selectedWeapon) hand = copy;
        item = std::move(copy);
    }
    for (auto& [kind, armor] : armors) {
        if (armor) armor = armor->clone();
    }
    if (selectedWeapon && !hand) hand = selectedWeapon->clone();
    selectedWeapon = hand;
}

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

    variation = takeNumber(stamina_max, o, "stamina_max") || variation;
    variation = takeNumber(stamina, o, "stamina") || variation;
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
    attack_speed_max = std::max(attack_speed_max, attack_speed);

    variation = takeOptional(movement, o, "movement") || variation;
    variation = takeNumber(weight_max, o, "weight_max") || variation;

    if (o.contains("armors") && !o["armors"].is_null()) {
        variation = true;
        armors.clear();
        wearArmorsFrom(o["armors"], ent.baseClassId, true);
    }
    for (const auto& list : kItemLists) {
        if (!o.contains(list.key) || o[list.key].is_null()) continue;
        variation = true;
        appendItemsFrom(o[list.key], list.className, ent.baseClassId, true);
    }
    if (o.contains("inventory") && !o["inventory"].is_null()) {
        variation = true;
        inventory.clear();
        appendItemsFrom(o["inventory"], "", ent.baseClassId, true);
    }

    const auto selected = num(o, "selected_weapon");
    if (selected && *selected > 0) {
        if (auto weapon = weaponAt(wholeCount(*selected)))
            selectedWeapon = weapon;
        else if (!selectedWeapon)
            selectedWeapon = weaponAt(1);
    }

    if (o.contains("sound_ids") && !o["sound_ids"].is_null() && o["sound_ids"] != sound_ids) {
        variation = true;
        storeSoundIds(o["sound_ids"]);
    }
    if (ent.baseClassId == "elve" && !sounds.count("damaged"))
        sounds["damaged"] = "points_updated_body_minus_female";

    const Json& completed = member(o, "dungeons_completed");
    if (!empty(completed) && completed.is_object()) {
        variation = true;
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
    if (money && *money >= 0) gold = wholeCount(*money);
    return variation;
}

std::shared_ptr<Entity> Hero::unrez() {
    for (auto& item : inventory)
        item->unrez();
    for (auto& [kind, armor] : armors) {
        if (armor) armor->unrez();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Level and derived stats

int Hero::levelForPoints(double total) {
    if (total == 0) return 1;
    const double level = kMaxLevel / (1 + std::exp(-kLevelSteepness * (total - kLevelMidPoint)));
    return std::clamp(static_cast<int>(std::ceil(level)), 1, kMaxLevel);
}

double Hero::upgradePointsTotal() const {
    double total = static_cast<double>(upgrade_points);
    auto header = std::dynamic_pointer_cast<Hero>(
        GameEntityMgr::getBaseClass(kEntityClass, ent.baseClassId, ent.package, true));
    if (!header) return total;
    const struct {
        const char* type;
        int mine;
        int theirs;
    } points[] = {
        {"body", body_max, header->body_max},
        {"attack", attack, header->attack},
        {"defense", defense, header->defense},
        {"mind", mind_max, header->mind_max},
        {"stamina", stamina_max, header->stamina_max},
        {"attack_speed", attack_speed_max, header->attack_speed_max},
    };
    for (const auto& p : points) {
        // A type the class's table lacks (or gives no positive `add`)
        // counts no points.
        const Json& entry = member(header->upgrade, p.type);
        const double add = number(entry, "add");
        const double cost = number(entry, "cost");
        if (!(add > 0)) continue;
        total += std::ceil(static_cast<double>(p.mine - p.theirs) * cost / add);
    }
    return total;
}

int Hero::get_level() const {
    return levelForPoints(upgradePointsTotal());
}

template <class Fn>
void Hero::forEachActiveMagic(const Dungeon* dungeon, Fn&& fn) const {
    if (!dungeon) return;
    for (const auto& magic : dungeon->activeMagic) {
        if (!(magic.ttl > 0) || magic.subject != kEntityClass) continue;
        if (magic.subjectClassId && *magic.subjectClassId != ent.baseClassId) continue;
        if (!fn(magic)) return;
    }
}

bool Hero::hasActiveEffect(const Dungeon* dungeon, const char* effect) const {
    bool found = false;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        found = m.effect == effect;
        return !found;
    });
    return found;
}

bool Hero::is_invincible(const Dungeon* dungeon) const {
    return hasActiveEffect(dungeon, "invincibility");
}
bool Hero::is_invisible(const Dungeon* dungeon) const {
    return hasActiveEffect(dungeon, "invisibility");
}
bool Hero::is_immune_magic(const Dungeon* dungeon) const {
    return is_invincible(dungeon) || hasActiveEffect(dungeon, "immunity_magic");
}

int Hero::withMagic(int base, const Dungeon* dungeon, const char* plus, const char* minus) const {
    if (!dungeon) return base;
    const bool invincible = is_invincible(dungeon);
    long long value = base;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == plus)
            value += whole(m.quantity);
        else if (m.effect == minus && !invincible)
            value -= whole(m.quantity);
        return true;
    });
    return static_cast<int>(std::clamp<long long>(value, 0, 2147483647));
}

int Hero::get_attack(const Dungeon* dungeon) const {
    return withMagic(attack, dungeon, "attack_plus", "attack_minus");
}
int Hero::get_defense(const Dungeon* dungeon) const {
    return withMagic(defense, dungeon, "defense_plus", "defense_minus");
}
int Hero::get_attack_speed(const Dungeon* dungeon) const {
    return withMagic(attack_speed, dungeon, "speed_plus", "speed_minus");
}

int Hero::get_mind(const Dungeon* dungeon) const {
    if (!dungeon) return mind;
    const bool invincible = is_invincible(dungeon);
    long long value = mind;
    std::optional<int> answer;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == "mind_1" && !invincible) {
            answer = 1;
        } else if (m.effect == "mind_set" && !invincible) {
            answer = whole(m.quantity);
        } else if (m.effect == "mind_all") {
            answer = mind_max;
        } else if (m.effect == "mind_plus") {
            value += whole(m.quantity);
        } else if (m.effect == "mind_minus" && !invincible) {
            value -= whole(m.quantity);
        }
        return !answer;
    });
    if (answer) return *answer;
    return static_cast<int>(std::clamp<long long>(value, 0, 2147483647));
}

std::set<std::string> Hero::wornArmorKinds() const {
    std::set<std::string> kinds;
    for (const auto& [kind, armor] : armors)
        if (armor) kinds.insert(kind);
    return kinds;
}

AttackDefensePoints Hero::getAttackDefensePoints(const Entity* weapon, const Dungeon* dungeon,
                                                 bool ignoreDungeon) const {
    const Dungeon* d = ignoreDungeon ? nullptr : dungeon;
    AttackDefensePoints p;
    long long atk = get_attack(d);
    long long def = get_defense(d);

    std::optional<std::string> excludedKind;
    if (weapon) {
        if (const auto* component = weapon->inventoryItem()) {
            auto [ok, kind] = component->canHeroUseWithArmors(wornArmorKinds());
            if (!ok) excludedKind = kind;
        }
        const auto* w = weaponFieldsOf(weapon);
        if (w && GameEntityMgr::canHeroUse(*this, *weapon)) {
            if (w->canAttack()) {
                atk += w->attack;
                p.attack_min += w->attack_min;
                if (w->defense_bonus > 0) def += w->defense_bonus;
            }
            if (w->defense_handicap > 0) def -= w->defense_handicap;
        }
    }
    for (const auto& [kind, armor] : armors) {
        if (!armor || !GameEntityMgr::canHeroUse(*this, *armor)) continue;
        if (excludedKind && *excludedKind == armor->armorKind()) continue;
        const auto* a = armorFieldsOf(armor.get());
        if (!a) continue;
        if (a->canDefend()) {
            def += a->defense;
            p.defense_min += a->defense_min;
            if (a->attack_bonus > 0) atk += a->attack_bonus;
        }
        if (a->attack_handicap > 0) atk -= a->attack_handicap;
    }
    p.attack = static_cast<int>(std::clamp<long long>(atk, 0, 2147483647));
    p.defense = static_cast<int>(std::clamp<long long>(def, 0, 2147483647));
    return p;
}

int Hero::rollAttackDice(int numDice) const {
    int skulls = 0;
    for (int i = 0; i < numDice; ++i)
        if (AttackDefenseDie::whiteSkullRoll()) ++skulls;
    return skulls;
}

int Hero::rollDefenseDice(int numDice) const {
    int shields = 0;
    for (int i = 0; i < numDice; ++i)
        if (AttackDefenseDie::whiteShieldRoll()) ++shields;
    return shields;
}

// ---------------------------------------------------------------------------
// Inventory

InventoryAddResult Hero::addToInventory(const std::string& entityClass, long long amount,
                                        bool debug) {
    if (entityClass != GoldEntityClass) return InventoryAddResult::NotAddedExistingItem;
    gold += amount;
    if (debug) print("Adding " + std::to_string(amount) + " gold to inventory");
    return InventoryAddResult::Assimilated;
}

InventoryAddResult Hero::addToInventory(const std::string& entityClass,
                                        const std::shared_ptr<Entity>& item, bool debug) {
    using R = InventoryAddResult;
    // Only an item of the class named can be added.
    if (!item || item->ent.entityClass != entityClass || !isItemClass(entityClass) ||
        !item->inventoryItem())
        return R::NotAddedExistingItem;
    const auto log = [&](const std::string& line) {
        if (debug) print(line);
    };
    Entity* owned = getSimilarItemFromInventory(entityClass, *item);

    if (entityClass == "Weapon") {
        auto* mine = weaponFieldsOf(owned);
        const auto* theirs = weaponFieldsOf(item.get());
        if (!theirs) return R::NotAddedExistingItem;
        if (owned && mine) {
            if (mine->num_attack >= 0) {
                mine->num_attack = whole(double(mine->num_attack) + theirs->num_attack);
                log("Adding Weapon " + std::to_string(theirs->num_attack) + " attacks for " +
                    itemName(*item, false) + " to inventory");
                return R::Assimilated;
            }
            log("Already has Weapon " + itemName(*item, true) + " in inventory");
            return R::NotAddedExistingItem;
        }
        inventory.push_back(item);
        log("Adding Weapon " + itemName(*item, true) + " to inventory");
        return R::NewItem;
    }

    if (entityClass == "Armor") {
        auto* mine = armorFieldsOf(owned);
        const auto* theirs = armorFieldsOf(item.get());
        if (!theirs) return R::NotAddedExistingItem;
        if (owned && mine) {
            if (mine->num_defense >= 0) {
                mine->num_defense = whole(double(mine->num_defense) + theirs->num_defense);
                log("Adding Armor " + std::to_string(theirs->num_defense) + " defenses for " +
                    itemName(*item, false) + " to inventory");
                return R::Assimilated;
            }
            log("Already has Armor " + itemName(*item, false) + " in inventory");
            return R::NotAddedExistingItem;
        }
        const std::string kind = item->armorKind();
        auto worn = armors.find(kind);
        if (findArmorKind(kind) && (worn == armors.end() || !worn->second))
            armors[kind] = item;
        else
            inventory.push_back(item);
        log("Adding Armor " + itemName(*item, false) + " to inventory");
        return R::NewItem;
    }

    // Potions, spells and articles stack.
    if (auto* magic = item->magicItem()) magic->updateSubject(kEntityClass, "Monster");
    if (owned) {
        owned->inventoryItem()->quantity += item->inventoryItem()->quantity;
        return R::Assimilated;
    }
    item->inventoryItem()->ownerClass = kEntityClass;
    inventory.push_back(item);
    if (entityClass == "Potion")
        log("Adding 1 Potion " + itemName(*item, false) + " to inventory");
    else
        log("Adding 1 " + entityClass + " " + itemName(*item, true) + " to inventory");
    return R::NewItem;
}

void Hero::removeTempFromInventory() {
    std::erase_if(inventory, [&](const std::shared_ptr<Entity>& item) {
        if (!item->ent.temporary) return false;
        // A weapon that is no longer owned is not kept in hand either.
        if (item == selectedWeapon) selectedWeapon.reset();
        return true;
    });
    std::erase_if(armors,
                  [](const auto& slot) { return slot.second && slot.second->ent.temporary; });
}

Entity* Hero::findItemByClass(const std::string& entityClass, const std::string& classId,
                              const std::string& package,
                              const std::optional<std::string>& armorKind, bool baseClass) const {
    const std::string pkg = package.empty() ? config().defaultEntityPackage : package;
    if (armorKind && entityClass == "Armor") {
        auto worn = armors.find(*armorKind);
        if (worn != armors.end() && worn->second && worn->second->ent.package == pkg &&
            (worn->second->ent.baseClassId == classId || worn->second->ent.classId == classId))
            return worn->second.get();
    }
    for (const auto& item : inventory) {
        if (item->ent.package != pkg || item->ent.entityClass != entityClass) continue;
        if ((baseClass ? item->ent.baseClassId : item->ent.classId) == classId) return item.get();
    }
    return nullptr;
}

Entity* Hero::getSimilarItemFromInventory(const std::string& entityClass, const Entity& item,
                                          bool baseClass) const {
    // The item's own class id either way: with the flag, carried items whose
    // base class is that id match (a plain item finds its variations).
    return findItemByClass(entityClass, item.ent.classId, item.ent.package, std::nullopt,
                           baseClass);
}

bool Hero::dropItem(Entity& item, std::optional<double> quantity) {
    if (selectedWeapon.get() == &item) selectedWeapon.reset();
    const std::string& cls = item.ent.entityClass;
    if (cls == "Potion" || cls == "Spell" || cls == "Article") {
        auto* component = item.inventoryItem();
        if (component) {
            const long long n = quantity && *quantity >= 1 ? wholeCount(*quantity) : 1;
            component->quantity -= n;
            if (component->quantity > 0) return false;
            component->quantity = 0;
        }
    }
    auto carried = std::find_if(inventory.begin(), inventory.end(),
                                [&](const auto& owned) { return owned.get() == &item; });
    if (carried != inventory.end()) {
        inventory.erase(carried);
        return true;
    }
    auto worn = armors.find(item.armorKind());
    if (worn != armors.end() && worn->second.get() == &item) {
        armors.erase(worn);
        return true;
    }
    return false;
}

bool Hero::dropItemByTag(const std::string& tag) {
    std::vector<std::shared_ptr<Entity>> tagged;
    for (const auto& item : inventory)
        if (item->ent.tag && *item->ent.tag == tag) tagged.push_back(item);
    for (const auto& [kind, armor] : armors)
        if (armor && armor->ent.tag && *armor->ent.tag == tag) tagged.push_back(armor);
    for (const auto& item : tagged)
        dropItem(*item);
    return !tagged.empty();
}

// ---------------------------------------------------------------------------
// Save record

void Hero::writeSave(Json& out) const {
    using item_keys::numberJson;
    out["name"] = ent.name;
    if (saveId) out["saveId"] = *saveId;
    out["game_style"] = game_style;
    out["permadeath"] = permadeath;
    out["monsters_possessed"] = monsters_possessed;
    out["attack"] = attack;
    out["attack_speed"] = attack_speed;
    out["attack_speed_max"] = attack_speed_max;
    out["defense"] = defense;
    out["body"] = body;
    out["body_max"] = body_max;
    out["mind"] = mind_max;
    out["stamina"] = stamina;
    out["stamina_max"] = stamina_max;
    out["mana"] = mana;
    out["gold"] = gold;
    out["fov"] = fov;
    out["fov_max"] = fov_max;
    out["weight_max"] = weight_max;
    Json ids = Json::object();
    for (const auto& [key, id] : sounds)
        ids[key] = id;
    out["sound_ids"] = ids;
    Json completed = Json::object();
    for (const auto& [dungeon, count] : dungeons_completed)
        completed[dungeon] = count;
    out["dungeons_completed"] = completed;
    Json achieved = Json::array();
    for (const auto& id : achievements_completed)
        achieved.push_back(id);
    out["achievements_completed"] = achieved;
    out["stats"] = stats.toSaveJSON();
    out["upgrade_points"] = upgrade_points;

    Json items = Json::array();
    long long weapons = 0;
    long long selected = 1;
    for (const auto& item : inventory) {
        Json saved = item->toSaveJSON();
        saved["entityClass"] = item->ent.entityClass;
        items.push_back(std::move(saved));
        if (item->ent.entityClass == "Weapon") {
            ++weapons;
            if (item == selectedWeapon) selected = weapons;
        }
    }
    out["inventory"] = items;
    out["selected_weapon"] = selected;
    Json worn = Json::object();
    for (const auto& [kind, armor] : armors)
        if (armor) worn[kind] = armor->toSaveJSON();
    out["armors"] = worn;
}

// ---------------------------------------------------------------------------
// Save file

namespace {

bool writeHeroFile(const Hero& hero, const std::string& fileName) {
    const std::string text = hero.toSaveJSON().dump();
    if (text.empty() || fileName.empty()) return false;
    if (host::fileSystem().writeAtomic(fileName, text)) return true;
    // The earlier file, if any, is left as it was.
    print("Heroes> Could not write hero file", fileName);
    return false;
}

// `pending` keeps the write registered until the coroutine ends.
host::Task saveTask(std::shared_ptr<Hero> hero, std::string fileName, Hero::SaveCallback callback,
                    PendingWrite pending) {
    const bool ok = writeHeroFile(*hero, fileName);
    pending.done();
    if (callback) callback(hero, ok);
    co_return;
}

std::shared_ptr<Hero> readHeroFile(const std::string& fileName) {
    if (fileName.empty() || !host::fileSystem().exists(fileName)) return nullptr;
    auto json = loadJSONFile(fileName, false);
    if (!json) return nullptr;
    return Hero::restoreFromJSON(fileName, *json);
}

host::Task restoreTask(std::string fileName, Hero::RestoreCallback callback) {
    auto hero = readHeroFile(fileName);
    if (callback) callback(hero);
    co_return;
}

}  // namespace

bool Hero::saveToFile(const std::string& fileName, SaveCallback callback) {
    if (!callback) return writeHeroFile(*this, fileName);
    auto self = std::static_pointer_cast<Hero>(shared_from_this());
    host::coroutines().spawn(
        saveTask(std::move(self), fileName, std::move(callback), PendingWrites::begin(fileName)));
    return false;
}

std::shared_ptr<Hero> Hero::restoreFromFile(const std::string& fileName, RestoreCallback callback) {
    if (!callback) return readHeroFile(fileName);
    host::coroutines().spawn(restoreTask(fileName, std::move(callback)));
    return nullptr;
}

std::shared_ptr<Hero> Hero::restoreFromJSON(const std::string& source, const Json& record,
                                            const RestoreJSONCallback& callback) {
    auto hero = restoreFromJSON(source, record);
    return callback ? callback(std::move(hero)) : hero;
}

std::shared_ptr<Hero> Hero::restoreFromJSON(const std::string& source, const Json& record) {
    if (record.is_null()) return nullptr;
    auto cls = GameEntityMgr::classObject(kEntityClass);
    if (!cls) return nullptr;
    if (!record.is_object() || record.empty()) {
        cls->logMissingDefinition(source);
        return nullptr;
    }
    const std::string classId = text(record, "class");
    if (classId.empty()) return nullptr;
    // The class and package name definition files: single path components only.
    const std::string package = text(record, "package");
    if (!isSafePathComponent(classId) || (!package.empty() && !isSafePathComponent(package))) {
        print("Heroes> Refused hero class", Json(package + "/" + classId).dump(), "from", source);
        return nullptr;
    }
    auto definition = std::dynamic_pointer_cast<Hero>(
        cls->fromJSON(source, &record, classId, package, true, nullptr));
    if (!definition) return nullptr;
    return definition->rezHero(record);
}

}  // namespace cragholm
