// Items of a hero file whose definition does not load (its mod removed or
// broken) are kept as they were written, saved back with the hero, and
// come back as items once their definition loads again.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/config.hpp"
#include "support/world/hero_fixture.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

// Entries of a mod's items, as a hero file holds them.
const Json kBlade = {{"entityClass", "Weapon"}, {"class", "runeblade"},
                     {"package", "common"},     {"num_attack", 3},
                     {"tag", "from the mod"},   {"name", {{"en", "Runes"}}}};
const Json kElixir = {
    {"entityClass", "Potion"}, {"class", "elixir"}, {"package", "common"}, {"quantity", 4}};
const Json kCrown = {{"class", "crown"}, {"package", "common"}, {"num_defense", 2}};

class HeroUnresolvedItems : public ::testing::Test {
  protected:
    HeroFixture f;
    const std::string id = "20260101120000";
    std::string file() const { return config().savedHeroesFolder + id + ".json"; }

    // A knight (sword, axe, heal, toolkit; mail and shield worn) whose file
    // also holds the mod's blade before its weapons, its elixir, and its
    // crown on the head; the axe in hand.
    void writeFile() {
        auto hero = f.newHero("knight");
        hero->ent.name = "Arn";
        hero->saveId = id;
        Json record = hero->toSaveJSON();
        record["inventory"].insert(record["inventory"].begin(), kBlade);
        record["inventory"].push_back(kElixir);
        record["armors"]["head"] = kCrown;
        record["selected_weapon"] = 3;  // blade, sword, axe
        f.home.write("heroes/" + id + ".json", record.dump());
    }
    Json written() { return Json::parse(f.home.read("heroes/" + id + ".json")); }
    static int count(const Json& list, const Json& entry) {
        return static_cast<int>(std::count(list.begin(), list.end(), entry));
    }

    // The next start with the mod back in the mods folder.
    void installMod() {
        f.home.write(
            "mods/runes/resources/common/Weapon/runeblade.json",
            R"({"name": "Rune blade", "price": 300, "attack": 5, "num_attack": 9, "range": 1})");
        f.home.write("mods/runes/resources/common/Potion/elixir.json",
                     R"({"name": "Elixir", "price": 30,
                         "magic": [{"subject": "Self", "effect": "heal", "quantity": 9}]})");
        f.home.write("mods/runes/resources/common/Armor/crown.json",
                     R"({"name": "Crown", "price": 90, "kind": "head", "defense": 1,
                         "num_defense": 5})");
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        config().modsDirectory = f.home / "mods/";
        GameEntityMgr::loadAllMods();
        // As at start-up: the headers of every class, mods' definitions included.
        for (const auto& name : GameEntityMgr::classNames())
            GameEntityMgr::loadAllEntitiesFromClass(name, true);
    }
};

TEST_F(HeroUnresolvedItems, AreKeptThroughLoadAndSaveAndComeBackWithTheirMod) {
    writeFile();
    auto hero = Hero::restoreFromFile(file());
    ASSERT_TRUE(hero);
    ASSERT_EQ(hero->inventory.size(), 4u);  // sword, axe, heal, toolkit
    EXPECT_EQ(hero->selectedWeapon, hero->inventory[1]) << "the axe stays in hand";
    EXPECT_FALSE(hero->armors.count("head"));
    EXPECT_TRUE(
        f.log.contains("Heroes> Kept an item whose definition did not load\tWeapon\t"
                       "common::runeblade"));
    EXPECT_TRUE(
        f.log.contains("Heroes> Kept an item whose definition did not load\tArmor\t"
                       "common::crown"));

    // Played and saved twice without the mod: every entry as it was.
    hero->gold += 5;
    ASSERT_TRUE(saveHeroFile(*hero));
    ASSERT_TRUE(saveHeroFile(*Hero::restoreFromFile(file())));
    Json saved = written();
    EXPECT_EQ(count(saved["inventory"], kBlade), 1) << saved["inventory"].dump();
    EXPECT_EQ(count(saved["inventory"], kElixir), 1);
    EXPECT_EQ(saved["armors"]["head"], kCrown);
    EXPECT_EQ(saved["inventory"].size(), 6u);
    EXPECT_EQ(saved["selected_weapon"], 2);  // the axe, now that the blade is saved last

    installMod();
    auto back = Hero::restoreFromFile(file());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->inventory.size(), 6u);
    const Entity* blade = back->findItemByClass("Weapon", "runeblade", "", std::nullopt, true);
    ASSERT_TRUE(blade);
    EXPECT_EQ(weaponFieldsOf(blade)->num_attack, 3);
    EXPECT_EQ(blade->ent.tag, "from the mod");
    const Entity* elixir = back->findItemByClass("Potion", "elixir", "", std::nullopt, true);
    ASSERT_TRUE(elixir);
    EXPECT_EQ(HeroFixture::quantity(elixir), 4);
    ASSERT_TRUE(back->armors.count("head"));
    EXPECT_EQ(back->armors.at("head")->ent.baseClassId, "crown");
    EXPECT_EQ(HeroFixture::armor(back->armors.at("head")).num_defense, 2);
    EXPECT_EQ(back->selectedWeapon->ent.baseClassId, "axe");
}

TEST_F(HeroUnresolvedItems, ArmourWornWhereALostOneWasIsWornAndTheLostOneCarried) {
    writeFile();
    auto hero = Hero::restoreFromFile(file());
    ASSERT_TRUE(hero);
    // The head looks free: a helmet bought now is worn.
    ASSERT_EQ(hero->addToInventory("Armor", f.item("Armor", "helmet")),
              InventoryAddResult::NewItem);
    ASSERT_TRUE(hero->armors.count("head"));
    ASSERT_TRUE(saveHeroFile(*hero));
    Json saved = written();
    EXPECT_EQ(saved["armors"]["head"]["class"], "helmet");
    Json carried = kCrown;
    carried["entityClass"] = "Armor";
    EXPECT_EQ(count(saved["inventory"], carried), 1) << saved["inventory"].dump();

    installMod();
    auto back = Hero::restoreFromFile(file());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->armors.at("head")->ent.baseClassId, "helmet");
    EXPECT_TRUE(back->findItemByClass("Armor", "crown", "", std::nullopt, true));
}

TEST_F(HeroUnresolvedItems, OnlyEntriesThatCouldEverLoadAreKept) {
    auto hero = f.newHero("knight");
    hero->ent.name = "Arn";
    Json record = hero->toSaveJSON();
    const Json junk[] = {
        {{"entityClass", "Monster"}, {"class", "orc"}},            // not an item class
        {{"entityClass", "Weapon"}, {"class", "../../settings"}},  // no definition's name
        {{"entityClass", "Weapon"}, {"class", "x"}, {"package", "a/b"}},
        {{"entityClass", "Weapon"}},  // no class
        {{"class", "runeblade"}},     // no entity class
    };
    for (const auto& entry : junk)
        record["inventory"].push_back(entry);
    record["inventory"].push_back(kElixir);
    auto restored = Hero::restoreFromJSON("mem", record);
    ASSERT_TRUE(restored);
    const Json saved = restored->toSaveJSON();
    for (const auto& entry : junk)
        EXPECT_EQ(count(saved["inventory"], entry), 0) << entry.dump();
    EXPECT_EQ(count(saved["inventory"], kElixir), 1);

    // Items of the class file's lists are kept as carried items; a record
    // that also lists its inventory replaces them, kept ones included.
    Json blade = kBlade;
    blade.erase("entityClass");
    record.erase("inventory");
    record["weapons"] = Json::array({blade});
    auto listed = Hero::restoreFromJSON("mem", record);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->toSaveJSON()["inventory"], Json::array({kBlade}));
    record["inventory"] = Json::array({kElixir});
    auto replaced = Hero::restoreFromJSON("mem", record);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->toSaveJSON()["inventory"], Json::array({kElixir}));
}

}  // namespace
}  // namespace cragholm
