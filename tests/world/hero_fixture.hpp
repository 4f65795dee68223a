/*
 * Gives hero tests a small working game: item records, a registry that knows them, and fixed
 * configuration. The constructor empties the registry, sets the configuration and registers the
 * hero and item classes; only then can the helpers create anything, since they go through the
 * registry. Each item record hands out its components through virtual accessors, and the weapon
 * and armour records pass reading, overrides and saving on to their field classes. Registry and
 * configuration are global, so two of these fixtures must not be in use at once.
 */
#pragma once
// Item classes for the hero tests (the weapon and armour fields with the
// item components, the way the game's item classes compose them), and a
// fixture with a clean registry over tests/fixtures/world/hero/resources.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/entity.hpp"
#include "entities/game_entity_mgr.hpp"
#include "entities/item_components.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/misc_values.hpp"
#include "support/fakes.hpp"
#include "world/hero/hero.hpp"

namespace cragholm::test {

class TestWeapon : public EntityOf<TestWeapon>, public WeaponFields {
  public:
    // Held by value, so the pointer handed out below is valid only as long as the record.
    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }
    bool readHeader(const Json& json, const std::string& source) override {
        return readDefinitionKeys(json, source, config().resourcesPath);
    }
    // The armour restriction lives in the item component and not in the weapon fields, so it has
    // to be passed along with the overrides.
    std::optional<bool> rezOwn(const Json& o) override {
        return applyOverrides(o, ent.baseClassId, itm.armor_kind_restriction);
    }
    void writeSave(Json& out) const override { writeSaveKeys(out); }
};

class TestArmorPiece : public EntityOf<TestArmorPiece>, public ArmorFields {
  public:
    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }
    // The kind comes from the armour fields; a hero's worn pieces are keyed by such kinds, for
    // example head.
    std::string armorKind() const override { return kind; }
    bool readHeader(const Json& json, const std::string& source) override {
        return readDefinitionKeys(json, source);
    }
    std::optional<bool> rezOwn(const Json& o) override {
        return applyOverrides(o, ent.baseClassId);
    }
    void writeSave(Json& out) const override { writeSaveKeys(out); }
};

class TestStackItem : public EntityOf<TestStackItem> {
  public:
    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }
};

// Serves both potions and spells, which differ here only in the name they are registered under.
class TestMagicItem : public EntityOf<TestMagicItem> {
  public:
    InventoryItemComponent itm;
    MagicItemComponent mag;
    InventoryItemComponent* inventoryItem() override { return &itm; }
    MagicItemComponent* magicItem() override { return &mag; }
};

// One template stands for every item class: the record type decides what is created, the
// constructor argument the name it is registered under.
template <class Record>
class TestItemClass : public EntityClass {
  public:
    explicit TestItemClass(std::string className) : name_(std::move(className)) {}
    std::string name() const override { return name_; }
    std::shared_ptr<Entity> create(const std::string& classId,
                                   const std::string& package) override {
        return makeRecord<Record>(classId, package);
    }
    std::string missingDefinitionMessage() const override {
        return "Cannot Load " + name_ + " Class File :";
    }

  private:
    std::string name_;
};

// A relative path, so the tests must run from the directory that contains tests.
inline const char* kHeroFixtureResources = "tests/fixtures/world/hero/resources/";

class HeroFixture : public HostFixture {
  public:
    HeroFixture() {
        // Has to come before the registrations below, which it would otherwise wipe out.
        GameEntityMgr::reset();
        config().resourcesPath = kHeroFixtureResources;
        // Without mod folders, definitions come from the fixture resources alone. A test that
        // needs mods sets the folder itself afterwards.
        config().modsDirectory.reset();
        config().modsDirectorySteam.reset();
        config().MiscValues = MiscValues::fromJSON(Json::parse(R"({
            "mana_per_mind_point": 10,
            "hero_to_quest_level": {"1": 1, "10": 2, "30": "3"}})"));
        settingsSET("lang", "en", true);
        registerHeroClass();
        GameEntityMgr::registerClass(std::make_shared<TestItemClass<TestWeapon>>("Weapon"));
        GameEntityMgr::registerClass(std::make_shared<TestItemClass<TestArmorPiece>>("Armor"));
        GameEntityMgr::registerClass(std::make_shared<TestItemClass<TestMagicItem>>("Potion"));
        GameEntityMgr::registerClass(std::make_shared<TestItemClass<TestMagicItem>>("Spell"));
        GameEntityMgr::registerClass(std::make_shared<TestItemClass<TestStackItem>>("Article"));
    }
    // Leaves no classes behind for the next test; the configuration is not put back here.
    ~HeroFixture() { GameEntityMgr::reset(); }

    // A new hero of a class (the registry's rez of the full definition).
    std::shared_ptr<Hero> newHero(const std::string& classId, const Json& overrides = Json()) {
        // The cast gives null when nothing was created or the record is no hero, so callers check
        // the result before using it.
        return std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez("Hero", classId, "common", overrides));
    }
    std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                 const Json& overrides = Json()) {
        return GameEntityMgr::rez(cls, classId, "common", overrides);
    }
    // The item must have weapon fields: the pointer is dereferenced unchecked. The armour helper
    // below asks the same of its item.
    static WeaponFields& weapon(const std::shared_ptr<Entity>& e) {
        return *weaponFieldsOf(e.get());
    }
    static ArmorFields& armor(const std::shared_ptr<Entity>& e) { return *armorFieldsOf(e.get()); }
    static long quantity(const Entity* e) { return e->inventoryItem()->quantity; }
};

}  // namespace cragholm::test
