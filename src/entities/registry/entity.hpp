#pragma once
// Entity records and entity classes.
//
// Every thing of the game world (heroes, monsters, weapons, armour,
// articles, potions, spells, furniture, traps and non-playing characters)
// is an `Entity`: a typed C++ record made of the components its class has.
// One record type serves as definition (read from a JSON file once, cached by
// the registry) and as instance (made from a definition by `rez`).
//
// Writing an entity class (Weapon, Armor, Hero, Monster, ...):
//   1. The record: `class Weapon : public EntityOf<Weapon> { ... }`. It holds
//      the common component (`ent`, in `Entity`) and, as members, the other
//      components it has; it returns them from `inventoryItem()` /
//      `magicItem()`. Its own fields are plain members.
//      Override, when the class has them:
//        - `readHeader` (class keys a header needs) and `readRest` (the rest:
//          carried items, loot, sounds, shop...); `hasHeaderStop()` true when
//          a header read stops after `readHeader`;
//        - `rezOwn` (the class's own override keys: nullopt = invalid,
//          true = the instance became a class variation);
//        - `writeSave` (the class's own save keys), `unrez` (release steps).
//      The record must be copyable: an instance is a copy of its definition,
//      so every list and map is the instance's own.
//   2. The class object: `class WeaponClass : public EntityClass` with
//      `name()` "Weapon", `create(classId, package)` (the class's `new`:
//      a fresh record with its defaults, components attached, or null) and
//      `missingDefinitionMessage()`; override `fromJSON` only for a class
//      that reads definitions in its own way (the bare-hands weapon).
//   3. Registration: the start-up sequence (and each test) installs the
//      class object with `GameEntityMgr::registerClass(std::make_shared<
//      WeaponClass>())`. The registry already holds an entry for each of
//      the ten class names (mod listings need them all); registering fills
//      the entry's class object. Nothing in this folder names the classes
//      built elsewhere.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

class Entity;
class EntityClass;
struct Mod;
class InventoryItemComponent;
class MagicItemComponent;

// The common component ("ENT"): identity, names, description, traits, tag.
class GameEntityComponent {
  public:
    static constexpr const char* kName = "ENT";
    struct Options {
        bool optional_name = false;         // a definition without `name` is valid
        bool optional_description = false;  // no message for a missing `description`
    };

    // Sets the identity fields; false when the class name or class id is empty.
    bool attach(const std::string& className, const std::string& package,
                const std::string& classId, Options options);
    // Reads `names`, `name`, `description`, `traits`; false: invalid definition.
    bool fromJSON(const Entity& self, const Json& json, const std::string& source);
    // Applies `name`, `description`, `names`, `temporary`, `tag`.
    // nullopt: invalid; true: a class variation.
    std::optional<bool> rez(Entity& self, const Json& overrides);
    // `class`, `package`, `name`, `description`, `tag`.
    void toJSON(Json& out) const;

    // The name / description as a per-language map or plain text (the
    // value an override is compared with).
    Json nameValue() const { return json_name.is_object() ? json_name : Json(name); }
    Json descriptionValue() const {
        return json_description.is_object() ? json_description : Json(description);
    }

    Options options;
    std::string entityClass;
    std::string classId;
    std::string baseClassId;
    std::string entityId;  // "<package>/<class id>"
    std::string package;
    std::optional<std::string> tag;
    bool temporary = false;
    std::optional<std::vector<std::string>> names;
    std::string name;
    Json json_name;  // the per-language map, or null
    std::string description;
    Json json_description;  // the per-language map, or null
    std::set<std::string> traits;
};

// An entity class: its name, its instance counters and how it makes and
// reads its records. One object per class, owned by the registry.
class EntityClass : public std::enable_shared_from_this<EntityClass> {
  public:
    virtual ~EntityClass() = default;

    // The class name: registry key, folder name and `entityClass` of records.
    virtual std::string name() const = 0;
    // The class's `new`: a fresh definition record with its defaults and its
    // components attached, or null when a component refuses.
    virtual std::shared_ptr<Entity> create(const std::string& classId,
                                           const std::string& package) = 0;
    // Logged with the source name when a definition file is missing or empty.
    virtual std::string missingDefinitionMessage() const = 0;
    // Logs the missing-definition message (the hero adds a stack trace).
    virtual void logMissingDefinition(const std::string& source) const;

    // The definition reader of every class (see GameEntityMgr::fromJSONFile):
    // empty class id: null; empty package: "common"; a missing, empty or
    // non-record JSON: logged, null; then the mods' patches, `create`, the
    // components' readers, `readHeader`, and unless a header read stops
    // there, `readRest`.
    virtual std::shared_ptr<Entity> fromJSON(const std::string& source, const Json* json,
                                             const std::string& classId, std::string package,
                                             bool headerOnly, const std::shared_ptr<Mod>& mod);

    // For `create`: a new record of type T of this class with the common
    // component attached; null when the class id is empty.
    template <class T>
    std::shared_ptr<T> makeRecord(const std::string& classId, const std::string& package,
                                  GameEntityComponent::Options options = {});

    // `__rezId`: instances made since start-up.
    long rezCounter = 0;
    // `__classesVariations`: base class id -> variations made since start-up.
    std::map<std::string, long> classesVariations;
};

// An entity record: a definition or an instance.
class Entity : public std::enable_shared_from_this<Entity> {
  public:
    Entity() = default;
    Entity(const Entity&) = default;
    Entity& operator=(const Entity&) = default;
    virtual ~Entity() = default;

    // The other components, when the class has them.
    virtual InventoryItemComponent* inventoryItem() { return nullptr; }
    virtual MagicItemComponent* magicItem() { return nullptr; }
    const InventoryItemComponent* inventoryItem() const {
        return const_cast<Entity*>(this)->inventoryItem();
    }
    const MagicItemComponent* magicItem() const { return const_cast<Entity*>(this)->magicItem(); }

    // A copy of the record (each class through EntityOf).
    virtual std::shared_ptr<Entity> clone() const = 0;

    // Class steps of the definition reader; false: the definition is invalid.
    virtual bool readHeader(const Json& /*json*/, const std::string& /*source*/) { return true; }
    virtual bool readRest(const Json& /*json*/, const std::string& /*source*/) { return true; }
    // True for classes whose header read stops after readHeader.
    virtual bool hasHeaderStop() const { return false; }
    // The class's own override keys, applied after the components'.
    // nullopt: invalid (the rez fails); true: a class variation.
    virtual std::optional<bool> rezOwn(const Json& /*overrides*/) { return false; }
    // The class's own save keys, written after the components'.
    virtual void writeSave(Json& /*out*/) const {}
    // The monster's race: the name of an instance left without one.
    virtual std::string race() const { return {}; }
    // The hero class's `native` flag (hero headers).
    virtual bool isNative() const { return false; }
    // The armour kind ("pet" for a summoned pet); empty for other classes.
    virtual std::string armorKind() const { return {}; }

    // A new instance of this definition with the overrides (may be null):
    // a copy, a new rez id, the components' and the class's overrides,
    // a variation id when they changed it. Null when an override is invalid.
    std::shared_ptr<Entity> rez(const Json& overrides = Json()) const;
    // Releases the instance; answers null, which the caller stores.
    virtual std::shared_ptr<Entity> unrez() { return nullptr; }
    // The save form: every component's keys, then the class's own.
    Json toSaveJSON() const;

    // True when no list is given; otherwise whether the entity has one of
    // the words (an empty list gives false).
    bool hasAnyTrait(const std::vector<std::string>* words) const;

    // Called on every copy (clone): rebinds what points back to the record.
    void afterCopy();

    std::shared_ptr<EntityClass> cls;  // `class`: the entity class
    GameEntityComponent ent;
    std::shared_ptr<Mod> mod;        // the mod a mod-added definition was read from
    bool isNativeHeroClass = false;  // hero headers only

    // Instances only.
    std::string rezId;  // "<class name><n>"
    std::shared_ptr<EntityClass> rezClass;
};

// Gives an entity record type its copy operation.
template <class Derived, class Base = Entity>
class EntityOf : public Base {
  public:
    std::shared_ptr<Entity> clone() const override {
        auto copy = std::make_shared<Derived>(static_cast<const Derived&>(*this));
        copy->afterCopy();
        return copy;
    }
};

template <class T>
std::shared_ptr<T> EntityClass::makeRecord(const std::string& classId, const std::string& package,
                                           GameEntityComponent::Options options) {
    auto record = std::make_shared<T>();
    record->cls = shared_from_this();
    if (!record->ent.attach(name(), package, classId, options)) return nullptr;
    return record;
}

}  // namespace cragholm
