#pragma once
// Small entity classes for the registry tests: each composes the components
// the way the game's classes do, with a few class keys of its own.
#include <memory>
#include <string>

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"

namespace cragholm::test {

// A hero class: header keys only (`native`, `locked`).
class TestHero : public EntityOf<TestHero> {
  public:
    bool readHeader(const Json& json, const std::string&) override {
        // A hero counts as native unless it is locked: only "locked" set without "native" gives
        // false.
        native = flag(json, "native") || !flag(json, "locked");
        return true;
    }
    bool hasHeaderStop() const override { return true; }
    bool isNative() const override { return native; }
    bool native = false;
};

// A monster: name optional, `race` read by the header, `loot` only in full.
class TestMonster : public EntityOf<TestMonster> {
  public:
    // A body that is present must be above 0, otherwise the load is refused with a logged reason;
    // a missing one becomes 1. So {"body":0} fails, while {} loads with body 1.
    bool readHeader(const Json& json, const std::string& source) override {
        raceName = text(json, "race");
        if (json.contains("body") && number(json, "body") <= 0) {
            print("Cannot Load Monster Class source :", source, "Invalid 'body' value");
            return false;
        }
        body = number(json, "body", 1);
        return true;
    }
    bool readRest(const Json& json, const std::string&) override {
        // Lets a test tell a record read in full from one whose header alone was read.
        fullRead = true;
        loot = member(json, "loot");
        return true;
    }
    bool hasHeaderStop() const override { return true; }
    std::string race() const override { return raceName; }
    // Merges the class's own key and reports whether it changed. That is how body 10 over 4 leads
    // to "orc_1", while body 4 leaves "orc".
    std::optional<bool> rezOwn(const Json& overrides) override {
        return GameEntityMgr::overrideNumber(body, overrides, "body");
    }
    std::string raceName;
    double body = 1;
    bool fullRead = false;
    Json loot;
    EntitySounds sounds;
};

class TestArticle : public EntityOf<TestArticle> {
  public:
    // The address is taken on each call and not stored, so a copied record hands out its own
    // component and never that of its source.
    InventoryItemComponent* inventoryItem() override { return &item; }
    InventoryItemComponent item;
};

class TestArmor : public EntityOf<TestArmor> {
  public:
    InventoryItemComponent* inventoryItem() override { return &item; }
    bool readHeader(const Json& json, const std::string&) override {
        kind = text(json, "kind");
        return true;
    }
    std::string armorKind() const override { return kind; }
    InventoryItemComponent item;
    std::string kind;
};

class TestPotion : public EntityOf<TestPotion> {
  public:
    // Two components on one record: callers reach each through its own accessor, and both pointers
    // last only as long as the potion.
    InventoryItemComponent* inventoryItem() override { return &item; }
    MagicItemComponent* magicItem() override { return &magic; }
    InventoryItemComponent item;
    MagicItemComponent magic;
};

// One template serves all five classes; what differs is the record type, the name, the options and
// the wording logged for a missing definition.
template <class Record>
class TestClass : public EntityClass {
  public:
    TestClass(std::string className, std::string message, GameEntityComponent::Options options = {})
        : name_(std::move(className)), message_(std::move(message)), options_(options) {}
    std::string name() const override { return name_; }
    std::shared_ptr<Entity> create(const std::string& classId,
                                   const std::string& package) override {
        return makeRecord<Record>(classId, package, options_);
    }
    std::string missingDefinitionMessage() const override { return message_; }

  private:
    std::string name_;
    std::string message_;
    GameEntityComponent::Options options_;
};

// Installs the five test classes in the registry.
inline void registerTestClasses() {
    // Hero and Monster, the two records with a header stop, set the second option; the other three
    // classes take the defaults.
    GameEntityMgr::registerClass(std::make_shared<TestClass<TestHero>>(
        "Hero", "Cannot Load Hero Class source :", GameEntityComponent::Options{false, true}));
    GameEntityMgr::registerClass(std::make_shared<TestClass<TestMonster>>(
        "Monster", "Cannot Load Monster Class source :", GameEntityComponent::Options{true, true}));
    GameEntityMgr::registerClass(
        std::make_shared<TestClass<TestArticle>>("Article", "Cannot Load Article Class File :"));
    GameEntityMgr::registerClass(
        std::make_shared<TestClass<TestArmor>>("Armor", "Cannot Load Armor Class from source :"));
    GameEntityMgr::registerClass(
        std::make_shared<TestClass<TestPotion>>("Potion", "Cannot Load Potion Class File :"));
}

// Relative paths: the tests must run from the directory that contains "tests".
inline const char* kFixtureResources = "tests/fixtures/entities/resources/";
inline const char* kFixtureMods = "tests/fixtures/entities/mods/";

// A clean registry with the test classes, the fixture package as resource
// root and no mods unless a test loads them.
class EntitiesFixture : public RegistryFixture {
  public:
    EntitiesFixture() : RegistryFixture(kFixtureResources, registerTestClasses) {
        // Keeps random personal names off, so a nameless monster gets its race as name and uses no
        // scripted draw.
        settingsSET("monsters_name", 0, true);
    }
    // Loads the mods of the fixture's documents mods folder (and a store folder).
    void loadMods(std::optional<std::string> documents = std::string(kFixtureMods),
                  std::optional<std::string> steam = std::nullopt) {
        // loadAllMods takes no arguments and works from the config, so both folders must be set
        // first. The store folder is overwritten even when absent, which clears one set by an
        // earlier call.
        config().modsDirectory = std::move(documents);
        config().modsDirectorySteam = std::move(steam);
        GameEntityMgr::loadAllMods();
    }
    void setLang(const std::string& lang) { settingsSET("lang", lang, true); }
};

}  // namespace cragholm::test
