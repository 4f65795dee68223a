/*
 * Checks the heroes' chest over its whole life: storing and finding items, dropping them, moving
 * gold to and from a hero, and saving and reading the file. Items are live entities held by shared
 * pointer, so the tests compare instances as well as contents. A saved chest goes through
 * toSaveJSON into a file of the fixture's home and comes back by restoreFromFile or fromJSONFile.
 * Reading ends in one of three ways: a usable file gives a chest, an empty one gives none and
 * stays in place, and an unusable one is moved aside. The forms that take a callback for a file
 * finish only when the test runs a coroutine pass.
 */
#include "world/progress/hero_chest.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/pending_writes.hpp"
#include "entities/registry/item_components.hpp"
#include "support/world/progress_fixture.hpp"

namespace cragholm {
namespace {

using R = InventoryAddResult;
using test::ProgressFixture;

// GoogleTest builds a new object of this class for each test, so every test has its own fixture
// member and no chest is carried over.
class HeroChestTest : public ::testing::Test {
  protected:
    ProgressFixture f;

    // The quantity is laid over the "heal" definition and leaves the class id alone, so such
    // potions stack. Another name would make a variation with its own id.
    std::shared_ptr<Entity> potion(long quantity) {
        return f.item("Potion", "heal", Json{{"quantity", quantity}});
    }
    // Meant for items only: the inventory component is used without a check.
    static long quantity(const std::shared_ptr<Entity>& item) {
        return item->inventoryItem()->quantity;
    }
    // Looks at the first magic effect alone; at() throws for an item that has none.
    static std::string subject(const std::shared_ptr<Entity>& item) {
        return item->magicItem()->magic.at(0).subject;
    }
    // A chest with gold, two swords (one worn down), a shield and three kinds
    // of stacked items.
    std::shared_ptr<HeroChest> filledChest() {
        // Other tests rely on these numbers and this order: 120 gold, the worn sword at index 1, 3
        // potions and 4 bolts.
        auto chest = HeroChest::create();
        chest->addToInventory(Hero::GoldEntityClass, 120);
        chest->addToInventory("Weapon", f.item("Weapon", "sword"));
        chest->addToInventory("Weapon", f.item("Weapon", "sword", Json{{"num_attack", 2}}));
        chest->addToInventory("Armor", f.item("Armor", "shield"));
        chest->addToInventory("Potion", potion(3));
        chest->addToInventory("Spell", f.item("Spell", "bolt", Json{{"quantity", 4}}));
        chest->addToInventory("Article", f.item("Article", "toolkit"));
        return chest;
    }
    // This must be the same file as "heroes_chest.json" in the fixture's home, which the tests
    // also read and write directly.
    std::string chestFile() const { return config().heroChestFilename; }
};

TEST_F(HeroChestTest, StoringMergesStackedItemsAndKeepsEveryPieceApart) {
    auto chest = HeroChest::create();
    EXPECT_EQ(chest->gold, 0);
    // Gold is only a number in the chest, so it is reported as assimilated even when the chest
    // held none: 0, then 30, then 50.
    EXPECT_EQ(chest->addToInventory("Gold", 30), R::Assimilated);
    EXPECT_EQ(chest->addToInventory("Gold", 20, true), R::Assimilated);
    EXPECT_EQ(chest->gold, 50);
    EXPECT_TRUE(f.log.contains("Adding 20 gold to chest"));

    EXPECT_EQ(chest->addToInventory("Potion", potion(2)), R::NewItem);
    // The 3 join the stack already there, 2 + 3 = 5, and the list keeps its single entry.
    EXPECT_EQ(chest->addToInventory("Potion", potion(3)), R::Assimilated);
    ASSERT_EQ(chest->potions.size(), 1u);
    EXPECT_EQ(quantity(chest->potions[0]), 5);
    // The owner class decides what the relative subjects of the magic become: for a hero "Self" is
    // the hero and "Enemy" a monster.
    EXPECT_EQ(chest->potions[0]->inventoryItem()->ownerClass, "Hero");
    EXPECT_EQ(subject(chest->potions[0]), "Hero");  // "Self" of a hero's potion
    auto bolt = f.item("Spell", "bolt");
    EXPECT_EQ(chest->addToInventory("Spell", bolt, true), R::NewItem);
    EXPECT_EQ(subject(bolt), "Monster");  // "Enemy" of a hero's spell
    EXPECT_TRUE(f.log.contains("Adding 1 Spell common::bolt to chest"));

    auto sword = f.item("Weapon", "sword");
    EXPECT_EQ(chest->addToInventory("Weapon", sword, true), R::NewItem);
    EXPECT_EQ(chest->addToInventory("Weapon", f.item("Weapon", "sword")), R::NewItem);
    EXPECT_EQ(chest->weapons.size(), 2u);
    // The list holds the very entity that was passed in, not a copy, which is what lets a weapon
    // be dropped by instance later.
    EXPECT_EQ(chest->weapons[0], sword);
    EXPECT_TRUE(f.log.contains("Adding Weapon common::sword to chest"));

    // Nothing else, and nothing filed under another class than its own.
    const Json before = chest->toSaveJSON();
    // One result value stands for every refusal here: an unknown class, an item given as gold, a
    // number given as a weapon, an item of another class and a null item. The full save record is
    // compared afterwards, so a partial change would show.
    EXPECT_EQ(chest->addToInventory("Monster", f.item("Weapon", "sword")), R::NotAddedExistingItem);
    EXPECT_EQ(chest->addToInventory("Gold", f.item("Weapon", "sword")), R::NotAddedExistingItem);
    EXPECT_EQ(chest->addToInventory("Weapon", 10), R::NotAddedExistingItem);
    EXPECT_EQ(chest->addToInventory("Armor", f.item("Weapon", "sword")), R::NotAddedExistingItem);
    EXPECT_EQ(chest->addToInventory("Potion", nullptr), R::NotAddedExistingItem);
    EXPECT_EQ(chest->toSaveJSON(), before);
}

TEST_F(HeroChestTest, FindingMatchesClassIdAndPackage) {
    auto chest = filledChest();
    auto variant = f.item("Potion", "heal", Json{{"name", "Strong heal"}});  // a class variation
    // Because of its own id the variation does not stack with the plain potion, and the list grows
    // to 2.
    ASSERT_NE(variant->ent.classId, "heal");
    chest->addToInventory("Potion", variant);
    EXPECT_EQ(chest->potions.size(), 2u);
    EXPECT_EQ(chest->findItemByClass("Potion", "heal"), chest->potions[0].get());
    // Leaving the package out matches any package; naming one narrows the search.
    EXPECT_EQ(chest->findItemByClass("Potion", "heal", "common"), chest->potions[0].get());
    EXPECT_EQ(chest->findItemByClass("Potion", "heal", "moor"), nullptr);
    EXPECT_EQ(chest->findItemByClass("Potion", variant->ent.classId), variant.get());
    EXPECT_EQ(chest->findItemByClass("Weapon", "heal"), nullptr);
    EXPECT_EQ(chest->findItemByClass("Monster", "heal"), nullptr);
    // Similar means the same class id and package, and the first match wins: asked with the worn
    // sword, it returns the other one.
    EXPECT_EQ(chest->getSimilarItemFromInventory("Weapon", *chest->weapons[1]),
              chest->weapons[0].get());
    // With the base class flag the variation is found by its base id too.
    chest->potions.erase(chest->potions.begin());
    // Only the variation is left, and its own id is not "heal", so the plain search finds nothing.
    EXPECT_EQ(chest->findItemByClass("Potion", "heal"), nullptr);
    EXPECT_EQ(chest->findItemByClass("Potion", "heal", "", true), variant.get());
}

TEST_F(HeroChestTest, DroppingTakesQuantitiesAndInstances) {
    auto chest = filledChest();
    // A shared pointer of the test's own keeps the potion alive after the chest lets go of it, so
    // its quantity can still be read and it can be passed again.
    auto heal = chest->potions[0];              // 3 of them
    // The result tells whether the entry left the chest, not whether anything was taken: 3 becomes
    // 2 and the answer is false.
    EXPECT_FALSE(chest->dropPotion(*heal, 0));  // 0 drops 1
    EXPECT_EQ(quantity(heal), 2);
    EXPECT_FALSE(chest->dropPotion(*heal));
    EXPECT_EQ(quantity(heal), 1);
    // Asking for 5 when 1 is left takes that one. The quantity stops at 0 and the entry goes.
    EXPECT_TRUE(chest->dropPotion(*heal, 5));
    EXPECT_EQ(quantity(heal), 0);
    EXPECT_TRUE(chest->potions.empty());
    EXPECT_FALSE(chest->dropPotion(*heal));  // no longer there

    auto bolt = chest->spells[0];  // 4
    // 4 - 2 leaves 2 and the entry stays; the second call reaches 0 and removes it.
    EXPECT_FALSE(chest->dropSpell(*bolt, 2));
    EXPECT_TRUE(chest->dropSpell(*bolt, 2));
    EXPECT_TRUE(chest->spells.empty());
    EXPECT_FALSE(chest->dropArticle(*bolt));  // not an article of the chest
    EXPECT_TRUE(chest->dropArticle(*chest->articles[0]));

    // A piece equal to a stored one is not that one.
    auto sword = f.item("Weapon", "sword");
    EXPECT_FALSE(chest->dropWeapon(*sword));
    EXPECT_EQ(chest->weapons.size(), 2u);
    // Held so that the same sword can be offered again after it has left the chest.
    auto second = chest->weapons[1];
    EXPECT_TRUE(chest->dropWeapon(*second));
    EXPECT_EQ(chest->weapons.size(), 1u);
    EXPECT_FALSE(chest->dropWeapon(*second));
    // Each drop searches its own list only, so a stored sword is not found among the armors.
    EXPECT_FALSE(chest->dropArmor(*chest->weapons[0]));
    EXPECT_TRUE(chest->dropArmor(*chest->armors[0]));

    struct GoldCase {
        long long chestGold, drop;
        bool dropped;
        long long left;
    };
    // Gold is dropped whole or not at all: 50 out of 30 is refused and leaves 30. A drop of 0
    // succeeds and changes nothing, unlike a potion's 0, which takes one. A negative amount is
    // refused, as subtracting it would add gold.
    for (const auto& c : std::vector<GoldCase>{
             {30, 50, false, 30}, {30, 30, true, 0}, {30, 0, true, 30}, {30, -5, false, 30}}) {
        chest->gold = c.chestGold;
        EXPECT_EQ(chest->dropGold(c.drop), c.dropped) << c.drop;
        EXPECT_EQ(chest->gold, c.left) << c.drop;
    }
}

TEST_F(HeroChestTest, GoldMovesAtMostWhatTheGiverHolds) {
    struct Case {
        long long heroGold, chestGold, amount;
        bool toChest;
        long long moved, heroAfter, chestAfter;
    };
    // The amount is held between 0 and what the giver has: 250 asked of a hero with 100 moves 100,
    // and the chest goes from 5 to 105. A negative amount moves nothing, and neither does a giver
    // in debt, as the hero with -20 shows; otherwise the gold would flow the wrong way.
    for (const auto& c : std::vector<Case>{
             {100, 0, 40, true, 40, 60, 40},
             {100, 0, 100, true, 100, 0, 100},
             {100, 5, 250, true, 100, 0, 105},
             {100, 5, 0, true, 0, 100, 5},
             {100, 5, -30, true, 0, 100, 5},
             {-20, 5, 10, true, 0, -20, 5},
             {10, 50, 50, false, 50, 60, 0},
             {10, 50, 999999999, false, 50, 60, 0},
             {10, 0, 1, false, 0, 10, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.heroGold << " " << c.chestGold << " " << c.amount);
        auto hero = f.newHero("knight");
        auto chest = HeroChest::create();
        hero->gold = c.heroGold;
        chest->gold = c.chestGold;
        // The result is what really moved, which can be less than what was asked for.
        const long long moved =
            c.toChest ? chest->putGold(*hero, c.amount) : chest->takeGold(*hero, c.amount);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(hero->gold, c.heroAfter);
        EXPECT_EQ(chest->gold, c.chestAfter);
    }
}

TEST_F(HeroChestTest, SavedAndRestoredTheChestIsTheSame) {
    auto chest = filledChest();
    ASSERT_TRUE(chest->saveToFile(chestFile()));
    // Parsed straight from the disk, so that the layout of the file is checked and not only that
    // the chest can read its own output.
    const Json saved = Json::parse(f.home.read("heroes_chest.json"));
    EXPECT_EQ(saved["gold"], 120);
    ASSERT_EQ(saved["weapons"].size(), 2u);
    // The lists keep their order: the worn sword is still the second.
    EXPECT_EQ(saved["weapons"][1]["num_attack"], 2);
    EXPECT_EQ(saved["potions"][0]["quantity"], 3);
    for (const char* key : {"armors", "spells", "articles"})
        EXPECT_EQ(saved[key].size(), 1u) << key;

    auto restored = HeroChest::restoreFromFile(chestFile());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->toSaveJSON(), saved);
    EXPECT_EQ(quantity(restored->spells[0]), 4);
    // The subjects are the resolved ones after reading too, as they were after storing.
    EXPECT_EQ(subject(restored->potions[0]), "Hero");
    EXPECT_EQ(subject(restored->spells[0]), "Monster");
    auto again = HeroChest::fromJSONFile(chestFile());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toSaveJSON(), saved);
    // Instances of their own.
    EXPECT_NE(restored->weapons[0], again->weapons[0]);

    // The callbacks run in a coroutine; the one of a record within the call.
    std::optional<bool> written;
    // With a callback the call returns false at once because nothing is written yet; the real
    // outcome comes as the flag. The lambda writes to locals by reference, so they must live until
    // the pass below.
    EXPECT_FALSE(chest->saveToFile(chestFile(), [&](std::shared_ptr<HeroChest> c, bool ok) {
        EXPECT_EQ(c, chest);
        written = ok;
    }));
    EXPECT_FALSE(written);
    EXPECT_EQ(PendingWrites::files(), std::vector<std::string>{chestFile()});  // quitting waits
    std::shared_ptr<HeroChest> read;
    // Kept apart from the pointer, since a null chest could also mean that the callback ran and
    // was given none.
    bool called = false;
    EXPECT_FALSE(HeroChest::restoreFromFile(chestFile(), [&](std::shared_ptr<HeroChest> c) {
        read = c;
        called = true;
    }));
    EXPECT_FALSE(called);
    // One pass finishes both the pending write and the read.
    f.coroutines.runPass();
    EXPECT_EQ(written, true);
    EXPECT_EQ(PendingWrites::count(), 0u);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->gold, 120);
    auto other = HeroChest::create();
    // What the callback returns replaces the chest that was read: the result is the other, empty
    // chest and not the one with 120 gold. No pass is needed for a record in memory.
    EXPECT_EQ(HeroChest::restoreFromJSON("mem", saved,
                                         [&](std::shared_ptr<HeroChest> c) {
                                             EXPECT_EQ(c->gold, 120);
                                             return other;
                                         }),
              other);
    EXPECT_FALSE(HeroChest::restoreFromJSON("mem", Json()));
}

TEST_F(HeroChestTest, AFileIsReadLeniently) {
    f.home.write("heroes_chest.json", R"({
        "gold": -10,
        "weapons": [{"class": "sword", "package": "common", "num_attack": 1},
                    {"class": "excalibur", "package": "common"}, {}, 7,
                    {"class": "../../settings", "package": "common"}],
        "armors": "not a list",
        "potions": [{"class": "heal", "quantity": 1e300}],
        "articles": [{"class": "toolkit", "quantity": 3}]})");
    auto chest = HeroChest::restoreFromFile(chestFile());
    ASSERT_TRUE(chest);
    // A negative amount in the file reads as 0.
    EXPECT_EQ(chest->gold, 0);
    // Of five entries only the sword becomes an item. One bad entry does not cost the others, just
    // as the armors that are not a list cost only the armors.
    ASSERT_EQ(chest->weapons.size(), 1u);
    EXPECT_TRUE(chest->armors.empty());
    ASSERT_EQ(chest->potions.size(), 1u);
    // 1e300 does not fit an integer, and converting it directly is undefined in C++, so it has to
    // be limited first.
    EXPECT_GT(quantity(chest->potions[0]), 1000000);  // held, never wrapped
    EXPECT_EQ(quantity(chest->articles[0]), 3);
    EXPECT_TRUE(f.log.contains("Error Loading HeroChest Class source:\t" + chestFile() +
                               "\tWeapon cannot be rezzed\tcommon\texcalibur"));
    EXPECT_TRUE(f.log.contains("Weapon cannot be rezzed\tcommon\t../../settings"));
    EXPECT_FALSE(f.home.read("heroes_chest.json").empty());  // a usable file stays

    f.home.write("heroes_chest.json", R"({"gold": 12.9})");
    // The fraction is cut off, not rounded.
    EXPECT_EQ(HeroChest::restoreFromFile(chestFile())->gold, 12);

    // Huge amounts are held, never wrapped, on reading and on moving.
    f.home.write("heroes_chest.json", R"({"gold": 1e300})");
    auto rich = HeroChest::restoreFromFile(chestFile());
    ASSERT_TRUE(rich);
    EXPECT_GE(rich->gold, 9000000000000000000LL);
    auto hero = f.newHero("knight");
    hero->gold = rich->gold;
    // Both sides hold 9000000000000000000. Their sum would pass the largest long long,
    // 9223372036854775807, so the hero stops at that value, while the chest gives up the whole
    // amount and ends at 0.
    EXPECT_EQ(rich->takeGold(*hero, rich->gold), 9000000000000000000LL);
    EXPECT_EQ(hero->gold, std::numeric_limits<long long>::max());
    EXPECT_EQ(rich->gold, 0);
}

TEST_F(HeroChestTest, ItemsWhoseDefinitionDoesNotLoadStayInTheFileUntilTheyReturn) {
    const Json blade = {{"class", "runeblade"}, {"package", "common"}, {"num_attack", 3}};
    // No package is given. The log below names it as common, yet the entry must go back to the
    // file without one.
    const Json elixir = {{"class", "elixir"}, {"quantity", 4}};
    const Json junk = {{"class", "../../settings"}, {"package", "common"}};
    Json file = filledChest()->toSaveJSON();
    // Put first on purpose: it comes back behind the two swords, which shows where kept entries
    // are written.
    file["weapons"].insert(file["weapons"].begin(), blade);
    file["weapons"].push_back(junk);
    file["potions"].push_back(elixir);
    f.home.write("heroes_chest.json", file.dump());

    auto chest = HeroChest::restoreFromFile(chestFile());
    ASSERT_TRUE(chest);
    // Kept entries are not items, so the lists show only what loaded.
    EXPECT_EQ(chest->weapons.size(), 2u);
    EXPECT_EQ(chest->potions.size(), 1u);
    EXPECT_TRUE(
        f.log.contains("HeroChest> Kept an item whose definition did not load\tWeapon\t"
                       "common::runeblade"));
    EXPECT_TRUE(
        f.log.contains("HeroChest> Kept an item whose definition did not load\tPotion\t"
                       "common::elixir"));
    // Used and saved without the mod: the entries go back as they were, after
    // the list's items; what names no definition at all is left out.
    chest->takeGold(*f.newHero("knight"), 20);
    ASSERT_TRUE(chest->saveToFile(chestFile()));
    // A second round of reading and saving shows that the entries survive any use of the file and
    // not just the first.
    ASSERT_TRUE(HeroChest::restoreFromFile(chestFile())->saveToFile(chestFile()));
    const Json saved = Json::parse(f.home.read("heroes_chest.json"));
    EXPECT_EQ(saved["gold"], 100);
    // Two swords and the blade; the entry with the path for a class is gone.
    ASSERT_EQ(saved["weapons"].size(), 3u);
    EXPECT_EQ(saved["weapons"][2], blade);
    ASSERT_EQ(saved["potions"].size(), 2u);
    EXPECT_EQ(saved["potions"][1], elixir);

    // The next start with the mod back: both are items again.
    f.home.write("mods/runes/resources/common/Weapon/runeblade.json",
                 R"({"name": "Rune blade", "price": 300, "attack": 5, "num_attack": 9,
                     "range": 1})");
    f.home.write("mods/runes/resources/common/Potion/elixir.json",
                 R"({"name": "Elixir", "price": 30,
                     "magic": [{"subject": "Self", "effect": "heal", "quantity": 9}]})");
    // The directory has to be set before the mods are loaded, and the mods before the entities of
    // each class, or the new definitions are not found.
    config().modsDirectory = f.home / "mods/";
    GameEntityMgr::loadAllMods();
    for (const auto& name : GameEntityMgr::classNames())
        GameEntityMgr::loadAllEntitiesFromClass(name, true);
    auto back = HeroChest::restoreFromFile(chestFile());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->weapons.size(), 3u);
    // Compared by base id, which holds whether or not the entry's own fields gave the blade an id
    // of its own.
    EXPECT_EQ(back->weapons[2]->ent.baseClassId, "runeblade");
    const Entity* potion = back->findItemByClass("Potion", "elixir", "", true);
    ASSERT_TRUE(potion);
    // The 4 comes from the saved entry, which has outlasted the time without a definition.
    EXPECT_EQ(potion->inventoryItem()->quantity, 4);
    // Once the blade is an item again it must no longer be carried as a kept entry too, or there
    // would be 4.
    EXPECT_EQ(back->toSaveJSON()["weapons"].size(), 3u);
}

TEST_F(HeroChestTest, AMissingOrEmptyFileGivesNoChest) {
    EXPECT_FALSE(HeroChest::restoreFromFile(chestFile()));
    // restoreFromFile takes a missing file silently, while fromJSONFile logs it, so this check has
    // to come before the next call.
    EXPECT_FALSE(f.log.contains("HeroChest"));
    EXPECT_FALSE(HeroChest::fromJSONFile(chestFile()));
    EXPECT_TRUE(f.log.contains("Cannot Load HeroChest Class File :\t" + chestFile()));
    EXPECT_FALSE(HeroChest::fromJSONFile(""));

    // An empty text, object or list holds nothing worth keeping, so no chest is read and no copy
    // is set aside.
    for (const char* text : {"", "  \n", "{}", "[]"}) {
        SCOPED_TRACE(text);
        f.log.lines.clear();
        f.home.write("heroes_chest.json", text);
        EXPECT_FALSE(HeroChest::restoreFromFile(chestFile()));
        EXPECT_FALSE(HeroChest::fromJSONFile(chestFile()));
        EXPECT_FALSE(std::filesystem::exists(chestFile() + ".corrupt"));
    }
    // The log is cleared on each round, so this line stems from the last text.
    EXPECT_TRUE(f.log.contains("Cannot Load HeroChest Class source :\t" + chestFile()));
    EXPECT_FALSE(HeroChest::fromJSON("mem", Json::object()));
}

// A chest file that cannot be used is kept aside, so the chest written next
// never replaces what the player had.
TEST_F(HeroChestTest, ACorruptOrTruncatedFileIsKeptAsideAndTheChestIsAbsent) {
    ASSERT_TRUE(filledChest()->saveToFile(chestFile()));
    const std::string whole = f.home.read("heroes_chest.json");
    // Half of a real save, bytes that are no JSON, a bare number, and a list with an entry in it.
    // The last two parse well but are no chest record; unlike the empty list, they hold something
    // and are kept.
    for (const std::string& text :
         {whole.substr(0, whole.size() / 2), std::string("\x01\x02garbage"), std::string("42"),
          std::string("[{\"class\": \"sword\"}]")}) {
        SCOPED_TRACE(text);
        f.log.lines.clear();
        // Removes the copy of the round before, so that the one found below is from this text. It
        // does not fail when there is none.
        std::filesystem::remove(chestFile() + ".corrupt");
        f.home.write("heroes_chest.json", text);
        // The order matters: restoreFromFile moves the bad file away, so fromJSONFile then finds
        // no file at all. The copy is therefore checked after the first of the two.
        for (bool viaFile : {false, true}) {
            EXPECT_FALSE(viaFile ? HeroChest::fromJSONFile(chestFile())
                                 : HeroChest::restoreFromFile(chestFile()));
            if (!viaFile) {
                EXPECT_FALSE(std::filesystem::exists(chestFile()));
                EXPECT_EQ(f.home.read("heroes_chest.json.corrupt"), text);
            }
        }
        EXPECT_TRUE(f.log.contains("HeroChest> " + chestFile() + " cannot be used ("));
        EXPECT_TRUE(f.log.contains("kept as " + chestFile() + ".corrupt, no chest read"));
        // The village goes on with an empty chest and writes it.
        ASSERT_TRUE(HeroChest::create()->saveToFile(chestFile()));
        // Writing the new chest leaves the copy as it was.
        EXPECT_EQ(f.home.read("heroes_chest.json.corrupt"), text);
        EXPECT_EQ(HeroChest::restoreFromFile(chestFile())->gold, 0);
    }
}

TEST_F(HeroChestTest, AFailedWriteIsLoggedReportedAndLeavesTheFile) {
    ASSERT_TRUE(filledChest()->saveToFile(chestFile()));
    const std::string before = f.home.read("heroes_chest.json");
    // The folder does not exist and saving does not create it, which makes the write fail.
    const std::string target = f.home / "no-such-folder/heroes_chest.json";
    auto chest = HeroChest::create();
    EXPECT_FALSE(chest->saveToFile(target));
    EXPECT_TRUE(f.log.contains("HeroChest> Could not write\t" + target));
    // Empty until the callback runs, so a callback that never ran is not taken for a reported
    // failure.
    std::optional<bool> outcome;
    chest->saveToFile(target, [&](std::shared_ptr<HeroChest>, bool ok) { outcome = ok; });
    f.coroutines.runPass();
    EXPECT_EQ(outcome, false);
    // An empty file name fails like any other target that cannot be written.
    EXPECT_FALSE(chest->saveToFile(""));
    EXPECT_EQ(f.home.read("heroes_chest.json"), before);
}

}  // namespace
}  // namespace cragholm
