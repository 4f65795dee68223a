/*
 * Holds the shared chest in memory and carries it to and from its JSON file. Reading goes through
 * readChestFile, which sorts out missing and unusable files, and then fromJSON, which builds each
 * item and sets aside those whose definition did not load; toSaveJSON writes both groups back.
 * Adding, dropping and moving change memory only, so nothing lasts until saveToFile runs. Given a
 * callback, saving and restoring run in a coroutine, and a save is registered as pending before it
 * starts.
 */
#include "world/progress/hero_chest.hpp"

#include <algorithm>
#include <limits>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/pending_writes.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm {

namespace {

const char* const kCannotLoadFile = "Cannot Load HeroChest Class File :";
const char* const kCannotLoadSource = "Cannot Load HeroChest Class source :";
const char* const kErrorLoading = "Error Loading HeroChest Class source:";
const char* const kCouldNotWrite = "HeroChest> Could not write";
const char* const kKeptUnresolved = "HeroChest> Kept an item whose definition did not load";

using hero_values::wholeCount;

// The lists in the order the file is read.
const char* const kReadOrder[] = {"Weapon", "Armor", "Spell", "Potion", "Article"};
// The file's key of each list.
const char* fileKey(const std::string& entityClass) {
    // Reading and writing both take their keys from here, which keeps them in step. Any class not
    // named falls to "articles", so callers must pass one of the chest's five classes.
    if (entityClass == "Weapon") return "weapons";
    if (entityClass == "Armor") return "armors";
    if (entityClass == "Potion") return "potions";
    if (entityClass == "Spell") return "spells";
    return "articles";
}

bool isStacked(const std::string& entityClass) {
    return entityClass == "Potion" || entityClass == "Spell" || entityClass == "Article";
}

std::string itemName(const Entity& item) {
    return item.ent.package + "::" + item.ent.classId;
}

// The decoded file, or nothing. A missing file logs only when asked; a file
// that holds something unusable is logged and kept aside.
std::optional<Json> readChestFile(const std::string& fileName, bool logMissing) {
    auto& fs = host::fileSystem();
    auto text = fileName.empty() ? std::nullopt : fs.readFile(fileName);
    // A file of nothing but white space counts as absent: it may be logged as missing but is not
    // kept aside, since it holds nothing to lose.
    const bool blank = text && text->find_first_not_of(" \t\r\n") == std::string::npos;
    if (!text && !fileName.empty() && fs.exists(fileName)) {
        // The next write would replace it: keep it first.
        keepFileAside(fileName, "HeroChest", "it cannot be read", "no chest read");
        return std::nullopt;
    }
    if (!text || blank) {
        if (logMissing) print(kCannotLoadFile, fileName);
        return std::nullopt;
    }
    std::string why;
    auto json = parseJSON(*text, &why);
    // Valid JSON of the wrong shape, such as a list with elements, is refused here. An empty value
    // passes and is left to the callers, so no file is kept aside for it.
    if (json && !json->is_object() && !empty(*json)) why = "not a chest record";
    if (!json || !why.empty()) {
        keepFileAside(fileName, "HeroChest", why, "no chest read");
        return std::nullopt;
    }
    return json;
}

bool writeChestFile(const HeroChest& chest, const std::string& fileName) {
    const bool ok = writeJSONFile(fileName, chest.toSaveJSON());
    if (!ok) print(kCouldNotWrite, fileName);
    return ok;
}

// `pending` keeps the write registered (quitting waits for it) until done.
host::Task saveTask(std::shared_ptr<HeroChest> chest, std::string fileName,
                    HeroChest::SaveCallback callback, PendingWrite pending) {
    // The coroutine owns the chest pointer and the file name, so both outlive the call that
    // started it. The record is built at this point, so changes made to the chest before then are
    // saved too.
    const bool ok = writeChestFile(*chest, fileName);
    // The write is marked done before the callback runs, so quitting does not wait for whatever
    // the callback does.
    pending.done();
    callback(chest, ok);
    co_return;
}

std::shared_ptr<HeroChest> restoreNow(const std::string& fileName) {
    // Unlike fromJSONFile, a missing file is no news here, as a player without a chest yet has
    // none.
    auto json = readChestFile(fileName, false);
    if (!json) return nullptr;
    return HeroChest::restoreFromJSON(fileName, *json);
}

host::Task restoreTask(std::string fileName, HeroChest::RestoreCallback callback) {
    // The task takes its parameters by value because a coroutine may run after the caller's own
    // strings are gone.
    callback(restoreNow(fileName));
    co_return;
}

// a + b for gold amounts that are not negative, held at the largest amount.
long long addGold(long long a, long long b) {
    // The comparison is made by subtraction because a + b could overflow first. With a at the
    // limit less 5 and b at 10, the result is the limit itself. The test for b > 0 keeps the
    // subtraction in range.
    constexpr long long most = std::numeric_limits<long long>::max();
    return b > 0 && a > most - b ? most : a + b;
}

bool removeInstance(HeroChest::Items& items, const Entity& item) {
    // Items are matched by address, so a second piece of the same class stays. If the chest held
    // the last pointer, erasing destroys the item, and the caller's reference must not be used
    // after a true answer.
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& owned) { return owned.get() == &item; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

}  // namespace

std::shared_ptr<HeroChest> HeroChest::create() {
    // The chest must be owned by a shared_ptr, because saving with a callback calls
    // shared_from_this.
    return std::make_shared<HeroChest>();
}

std::shared_ptr<HeroChest> HeroChest::fromJSONFile(const std::string& fileName) {
    auto json = readChestFile(fileName, true);
    if (!json) return nullptr;
    return fromJSON(fileName, *json);
}

std::shared_ptr<HeroChest> HeroChest::fromJSON(const std::string& source, const Json& json) {
    if (empty(json) || !json.is_object()) {
        print(kCannotLoadSource, source);
        return nullptr;
    }
    auto chest = create();
    // Missing or negative gold leaves the chest at 0 and does not stop the items from being read.
    if (auto gold = optionalNumber(json, "gold"); gold && *gold >= 0)
        chest->gold = wholeCount(*gold);
    for (const std::string entityClass : kReadOrder) {
        const Json& elements = member(json, fileKey(entityClass));
        if (!elements.is_array()) continue;
        for (const auto& element : elements) {
            if (empty(element)) continue;
            const std::string classId = text(element, "class");
            const std::string package = text(element, "package");
            auto item = GameEntityMgr::rez(entityClass, classId, package, element);
            if (!item) {
                print(kErrorLoading, source, entityClass + " cannot be rezzed", package, classId);
                // Only elements that may resolve later are kept, exactly as read. Others are
                // logged and will be gone from the file after the next save.
                if (hero_values::mayResolveLater(entityClass, element)) {
                    chest->unresolved[entityClass].push_back(element);
                    print(kKeptUnresolved, entityClass,
                          (package.empty() ? config().defaultEntityPackage : package) +
                              "::" + classId);
                }
                continue;
            }
            // addToInventory makes the same call, so potions and spells get the same subjects
            // whether they come from the file or from a hero.
            if (entityClass == "Potion" || entityClass == "Spell")
                if (auto* magic = item->magicItem())
                    magic->updateSubject(Hero::kEntityClass, "Monster");
            // Every class in kReadOrder has a list, so the pointer is not null. Nothing is merged
            // on loading: two entries for one potion stay two, and later additions go to the
            // first.
            chest->list(entityClass)->push_back(std::move(item));
        }
    }
    return chest;
}

std::shared_ptr<HeroChest> HeroChest::restoreFromJSON(const std::string& source, const Json& json,
                                                      const RestoreJSONCallback& callback) {
    // A null value skips fromJSON and its message, but the callback still runs and may answer with
    // a chest of its own.
    auto chest = json.is_null() ? nullptr : fromJSON(source, json);
    return callback ? callback(std::move(chest)) : chest;
}

std::shared_ptr<HeroChest> HeroChest::restoreFromFile(const std::string& fileName,
                                                      RestoreCallback callback) {
    if (!callback) return restoreNow(fileName);
    host::coroutines().spawn(restoreTask(fileName, std::move(callback)));
    return nullptr;
}

bool HeroChest::saveToFile(const std::string& fileName, SaveCallback callback) {
    if (!callback) return writeChestFile(*this, fileName);
    // The pending write is created as an argument, before the coroutine can run, which leaves no
    // gap in which quitting would miss it. The shared pointer keeps the chest alive until the
    // callback has been called.
    host::coroutines().spawn(saveTask(shared_from_this(), fileName, std::move(callback),
                                      PendingWrites::begin(fileName)));
    return false;
}

Json HeroChest::toSaveJSON() const {
    Json out = Json::object();
    out["gold"] = gold;
    // The order differs from kReadOrder without effect, as the reader finds each list by key. A
    // class left out here would lose its items on the next save.
    for (const std::string entityClass : {"Weapon", "Armor", "Potion", "Spell", "Article"}) {
        Json items = Json::array();
        for (const auto& item : *list(entityClass))
            items.push_back(item->toSaveJSON());
        // Kept entries follow the items, so they can change place: a list read as A, X, B with X
        // unresolved is saved as A, B, X.
        if (auto kept = unresolved.find(entityClass); kept != unresolved.end())
            for (const auto& entry : kept->second)
                items.push_back(entry);
        out[fileKey(entityClass)] = std::move(items);
    }
    return out;
}

InventoryAddResult HeroChest::addToInventory(const std::string& itemClass, long long amount,
                                             bool debug) {
    if (itemClass != Hero::GoldEntityClass) return InventoryAddResult::NotAddedExistingItem;
    gold = addGold(gold, amount);
    if (debug) print("Adding " + std::to_string(amount) + " gold to chest");
    return InventoryAddResult::Assimilated;
}

InventoryAddResult HeroChest::addToInventory(const std::string& itemClass,
                                             const std::shared_ptr<Entity>& item, bool debug) {
    using R = InventoryAddResult;
    Items* items = list(itemClass);
    // A piece of another class than named would be saved under the wrong
    // list and lost on the next reading.
    if (!items || !item || item->ent.entityClass != itemClass || !item->inventoryItem())
        return R::NotAddedExistingItem;
    // Weapons and armour skip the search for a similar entry. The chest stores the given pointer,
    // not a copy, so it shares the instance with a caller who keeps it.
    if (!isStacked(itemClass)) {
        items->push_back(item);
        if (debug) print("Adding " + itemClass + " " + itemName(*item) + " to chest");
        return R::NewItem;
    }
    if (itemClass != "Article")
        if (auto* magic = item->magicItem()) magic->updateSubject(Hero::kEntityClass, "Monster");
    // Merging moves only the number. With 3 in the chest and 2 in the given item, the entry
    // becomes 5 while the item still says 2, so the caller has to let go of it or the 2 exist
    // twice.
    if (Entity* owned = getSimilarItemFromInventory(itemClass, *item)) {
        owned->inventoryItem()->quantity += item->inventoryItem()->quantity;
        return R::Assimilated;
    }
    item->inventoryItem()->ownerClass = Hero::kEntityClass;
    items->push_back(item);
    if (debug) print("Adding 1 " + itemClass + " " + itemName(*item) + " to chest");
    return R::NewItem;
}

Entity* HeroChest::findItemByClass(const std::string& entityClass, const std::string& itemClass,
                                   const std::string& itemPackage, bool checkBaseClass) const {
    const Items* items = list(entityClass);
    if (!items) return nullptr;
    const std::string package = itemPackage.empty() ? config().defaultEntityPackage : itemPackage;
    for (const auto& item : *items) {
        if (item->ent.package != package) continue;
        // The first match in list order wins. With checkBaseClass, an entry derived from the class
        // is returned ahead of an exact one stored later. The pointer is not owning and is good
        // only while an owner holds the entry.
        if (item->ent.classId == itemClass ||
            (checkBaseClass && item->ent.baseClassId == itemClass))
            return item.get();
    }
    return nullptr;
}

Entity* HeroChest::getSimilarItemFromInventory(const std::string& entityClass, const Entity& item,
                                               bool checkBaseClass) const {
    // With checkBaseClass it is the item's own class id that is compared with the entries' base
    // classes; the item's base class is not used.
    return findItemByClass(entityClass, item.ent.classId, item.ent.package, checkBaseClass);
}

bool HeroChest::dropGold(long long quantity) {
    // A negative quantity is refused because subtracting it would add gold. A quantity of 0
    // succeeds and changes nothing.
    if (quantity < 0 || gold < quantity) return false;
    gold -= quantity;
    return true;
}

bool HeroChest::dropWeapon(const Entity& item) {
    return removeInstance(weapons, item);
}

bool HeroChest::dropArmor(const Entity& item) {
    return removeInstance(armors, item);
}

namespace {

bool dropStacked(HeroChest::Items& items, Entity& item, std::optional<double> dropQuantity) {
    auto* component = item.inventoryItem();
    // Membership is checked before the quantity is touched, so an item that is not in this list is
    // left unchanged.
    const bool held = std::any_of(items.begin(), items.end(),
                                  [&](const auto& owned) { return owned.get() == &item; });
    if (!component || !held) return false;
    // An absent quantity, one below 1 and a NaN all fail the comparison and count as 1.
    const long long n = dropQuantity && *dropQuantity >= 1 ? wholeCount(*dropQuantity) : 1;
    // Dropping 2 of 5 leaves 3 and answers false; dropping 5 of 2 goes on to remove the entry and
    // answers true.
    if (component->quantity > n) {
        component->quantity -= static_cast<long>(n);
        return false;
    }
    // This has to precede the removal, which may destroy the item and its component. Anyone still
    // sharing the item then sees that none are left.
    component->quantity = 0;
    return removeInstance(items, item);
}

}  // namespace

bool HeroChest::dropPotion(Entity& item, std::optional<double> dropQuantity) {
    return dropStacked(potions, item, dropQuantity);
}

bool HeroChest::dropSpell(Entity& item, std::optional<double> dropQuantity) {
    return dropStacked(spells, item, dropQuantity);
}

bool HeroChest::dropArticle(Entity& item, std::optional<double> dropQuantity) {
    return dropStacked(articles, item, dropQuantity);
}

long long HeroChest::putGold(Hero& hero, long long amount) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A hero
    // with 50 gold asked for 80 gives 50, and an amount of -3 moves nothing.
    const long long moved = std::clamp(amount, 0LL, std::max(hero.gold, 0LL));
    hero.gold -= moved;
    gold = addGold(gold, moved);
    return moved;
}

long long HeroChest::takeGold(Hero& hero, long long amount) {
    // The mirror of putGold, limited by the chest's gold. The amount moved can be less than asked,
    // so callers should go by the answer.
    const long long moved = std::clamp(amount, 0LL, std::max(gold, 0LL));
    gold -= moved;
    hero.gold = addGold(hero.gold, moved);
    return moved;
}

HeroChest::Items* HeroChest::list(const std::string& entityClass) {
    // Names match exactly, and the pointer leads to the chest's own vector. A new item class needs
    // a line here as well as in fileKey, kReadOrder and toSaveJSON, and in isStacked if it merges.
    if (entityClass == "Weapon") return &weapons;
    if (entityClass == "Armor") return &armors;
    if (entityClass == "Potion") return &potions;
    if (entityClass == "Spell") return &spells;
    if (entityClass == "Article") return &articles;
    return nullptr;
}

const HeroChest::Items* HeroChest::list(const std::string& entityClass) const {
    // Casting const away does no harm because the other overload only picks an address, and the
    // return type makes the list const again.
    return const_cast<HeroChest*>(this)->list(entityClass);
}

}  // namespace cragholm
