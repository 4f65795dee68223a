/*
 * Adds items to a hero that owns nothing, drops and searches them, and checks the result together
 * with the inventory, the worn armour and the weapon in hand. An added item becomes a new entry,
 * is merged into a similar carried one, or is refused; armour is worn instead of carried when its
 * slot is free. Worn pieces stay outside the inventory list, so merging and searching treat them
 * apart. Dropping an item must also clear the slot or the hand that held it.
 */
#include <gtest/gtest.h>

#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

using R = InventoryAddResult;
using test::HeroFixture;

class HeroInventoryTest : public ::testing::Test {
  protected:
    // Declared before hero, whose initialiser calls f.newHero: members are set up in this order
    // and torn down in reverse.
    HeroFixture f;
    // A hero that owns nothing.
    std::shared_ptr<Hero> hero =
        f.newHero("knight", Json{{"inventory", Json::array()}, {"armors", Json::object()}});
};

TEST_F(HeroInventoryTest, WeaponsMergeTheirCharges) {
    ASSERT_TRUE(hero->inventory.empty());
    ASSERT_FALSE(hero->selectedWeapon && hero->selectedWeapon->ent.baseClassId != "axe");
    // The hand is emptied first, so the check after the add shows that addToInventory did not fill
    // it.
    hero->selectedWeapon.reset();
    auto owned = f.item("Weapon", "sword", Json{{"num_attack", 3}});
    EXPECT_EQ(hero->addToInventory("Weapon", owned, true), R::NewItem);
    EXPECT_FALSE(hero->selectedWeapon);  // adding never puts a weapon in hand
    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Weapon", "sword"), true), R::Assimilated);
    ASSERT_EQ(hero->inventory.size(), 1u);
    // The 3 charges left plus the 5 of the new sword make 8; the new object itself is not kept in
    // the list.
    EXPECT_EQ(HeroFixture::weapon(owned).num_attack, 8);

    HeroFixture::weapon(owned).num_attack = 0;  // worn out still takes charges
    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Weapon", "sword")), R::Assimilated);
    EXPECT_EQ(HeroFixture::weapon(owned).num_attack, 5);

    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Weapon", "axe")), R::NewItem);
    // A second axe is refused rather than merged, as happens with a piece of unlimited charges.
    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Weapon", "axe"), true),
              R::NotAddedExistingItem);
    EXPECT_EQ(hero->inventory.size(), 2u);
    EXPECT_TRUE(f.log.contains("Adding Weapon common::sword to inventory"));
    EXPECT_TRUE(f.log.contains("Adding Weapon 5 attacks for common::sword to inventory"));
    EXPECT_TRUE(f.log.contains("Already has Weapon common::axe in inventory"));
}

TEST_F(HeroInventoryTest, ArmoursAreWornWhenTheirSlotIsFree) {
    auto mail = f.item("Armor", "mail");
    EXPECT_EQ(hero->addToInventory("Armor", mail), R::NewItem);
    EXPECT_EQ(hero->armors.at("body"), mail);
    // The same armour again: the worn one is not merged, the new one is carried.
    auto second = f.item("Armor", "mail");
    EXPECT_EQ(hero->addToInventory("Armor", second), R::NewItem);
    ASSERT_EQ(hero->inventory.size(), 1u);
    EXPECT_EQ(hero->inventory[0], second);
    // Now a carried one with unlimited charges refuses a third.
    EXPECT_EQ(hero->addToInventory("Armor", f.item("Armor", "mail"), true),
              R::NotAddedExistingItem);
    EXPECT_TRUE(f.log.contains("Already has Armor common::mail in inventory"));

    auto helmet = f.item("Armor", "helmet");
    EXPECT_EQ(hero->addToInventory("Armor", helmet), R::NewItem);
    EXPECT_EQ(hero->addToInventory("Armor", f.item("Armor", "helmet")), R::NewItem);
    EXPECT_EQ(hero->addToInventory("Armor", f.item("Armor", "helmet"), true), R::Assimilated);
    // The second mail is at index 0, so the second helmet is at index 1 and takes the third one's
    // charges, 4 + 4 = 8, while the worn helmet keeps 4.
    EXPECT_EQ(HeroFixture::armor(hero->inventory[1]).num_defense, 8);
    EXPECT_EQ(HeroFixture::armor(helmet).num_defense, 4);
}

TEST_F(HeroInventoryTest, AnUnlimitedPieceMakesTheOwnedOneUnlimited) {
    // The charges member names the field that counts uses for the class, and owned is the number
    // the hero's piece starts with; 0 covers a worn-out weapon.
    struct Case {
        const char* cls;
        const char* id;
        const char* charges;
        int owned;
    };
    for (const Case& c :
         {Case{"Weapon", "sword", "num_attack", 3}, Case{"Weapon", "sword", "num_attack", 0},
          Case{"Armor", "helmet", "num_defense", 2}}) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.owned));
        auto mine =
            f.newHero("knight", Json{{"inventory", Json::array()}, {"armors", Json::object()}});
        auto owned = f.item(c.cls, c.id, Json{{c.charges, c.owned}});
        // Pushed in directly because addToInventory would put the helmet in its free slot, and a
        // worn piece is not merged.
        mine->inventory.push_back(owned);
        auto unlimited = f.item(c.cls, c.id, Json{{c.charges, -1}});
        EXPECT_EQ(mine->addToInventory(c.cls, unlimited), R::Assimilated);
        ASSERT_EQ(mine->inventory.size(), 1u);
        const int charges = std::string(c.cls) == "Weapon" ? HeroFixture::weapon(owned).num_attack
                                                           : HeroFixture::armor(owned).num_defense;
        // Here -1 means unlimited and must replace the count, not be added to it: 3 + -1 would
        // leave 2 charges.
        EXPECT_EQ(charges, -1);
        // From now on a similar piece is refused, as for any unlimited one.
        EXPECT_EQ(mine->addToInventory(c.cls, f.item(c.cls, c.id)), R::NotAddedExistingItem);
    }
}

TEST_F(HeroInventoryTest, StackedItemsGoldAndOtherClasses) {
    auto potions = f.item("Potion", "heal", Json{{"quantity", 3}});
    EXPECT_EQ(hero->addToInventory("Potion", potions, true), R::NewItem);
    EXPECT_EQ(potions->magicItem()->magic.at(0).subject, "Hero");
    EXPECT_EQ(potions->inventoryItem()->ownerClass, "Hero");
    auto merged = f.item("Potion", "heal", Json{{"quantity", 2}});
    EXPECT_EQ(hero->addToInventory("Potion", merged), R::Assimilated);
    EXPECT_EQ(merged->inventoryItem()->ownerClass, "");  // not kept: not the hero's
    EXPECT_EQ(HeroFixture::quantity(potions.get()), 5);
    // A class variation is another item.
    auto variation = f.item("Potion", "heal", Json{{"name", "Strong heal"}});
    // The changed name gives the potion a class id of its own, which is why it is carried beside
    // the plain stack instead of joining it.
    ASSERT_NE(variation->ent.classId, "heal");
    EXPECT_EQ(hero->addToInventory("Potion", variation), R::NewItem);
    EXPECT_EQ(hero->inventory.size(), 2u);

    EXPECT_EQ(hero->addToInventory("Spell", f.item("Spell", "bolt"), true), R::NewItem);
    EXPECT_EQ(hero->inventory.back()->magicItem()->magic.at(0).subject, "Monster");
    auto kit = f.item("Article", "toolkit");
    EXPECT_EQ(hero->addToInventory("Article", kit, true), R::NewItem);
    EXPECT_EQ(kit->inventoryItem()->ownerClass, "Hero");
    EXPECT_EQ(hero->inventory[2]->inventoryItem()->ownerClass, "Hero");  // the spell
    EXPECT_EQ(hero->addToInventory("Article", f.item("Article", "toolkit")), R::Assimilated);
    EXPECT_TRUE(f.log.contains("Adding 1 Potion common::heal to inventory"));
    EXPECT_TRUE(f.log.contains("Adding 1 Spell common::bolt to inventory"));
    EXPECT_TRUE(f.log.contains("Adding 1 Article common::toolkit to inventory"));

    const auto gold = hero->gold;
    EXPECT_EQ(hero->addToInventory(Hero::GoldEntityClass, 25, true), R::Assimilated);
    EXPECT_EQ(hero->gold, gold + 25);
    EXPECT_TRUE(f.log.contains("Adding 25 gold to inventory"));

    const auto count = hero->inventory.size();
    // A class that is no item, an item of another class than the one named and a null item all
    // give the same result as a duplicate, so a caller cannot tell these apart by the result
    // alone.
    EXPECT_EQ(hero->addToInventory("Monster", f.item("Article", "toolkit")),
              R::NotAddedExistingItem);
    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Article", "toolkit")),
              R::NotAddedExistingItem);
    EXPECT_EQ(hero->addToInventory("Weapon", nullptr), R::NotAddedExistingItem);
    EXPECT_EQ(hero->inventory.size(), count);
}

TEST_F(HeroInventoryTest, DroppingByQuantityAndWhole) {
    auto potions = f.item("Potion", "heal", Json{{"quantity", 3}});
    hero->addToInventory("Potion", potions);
    // The return value says whether the item is gone, not whether something was dropped: 3 - 2
    // leaves 1, so this is false.
    EXPECT_FALSE(hero->dropItem(*potions, 2));
    EXPECT_EQ(HeroFixture::quantity(potions.get()), 1);
    potions->inventoryItem()->quantity = 3;
    // Asking for 0 and giving no amount together take two of the three.
    EXPECT_FALSE(hero->dropItem(*potions, 0));
    EXPECT_FALSE(hero->dropItem(*potions));
    EXPECT_EQ(HeroFixture::quantity(potions.get()), 1);
    potions->inventoryItem()->quantity = 3;
    // Asking for more than is there stops the quantity at 0 and removes the stack; the test's own
    // pointer keeps the object alive for the next check.
    EXPECT_TRUE(hero->dropItem(*potions, 5));
    EXPECT_EQ(HeroFixture::quantity(potions.get()), 0);
    EXPECT_TRUE(hero->inventory.empty());

    auto sword = f.item("Weapon", "sword");
    hero->addToInventory("Weapon", sword);
    hero->selectedWeapon = sword;
    // For a weapon the amount does not matter: it goes whole, and the hand must let go of it.
    EXPECT_TRUE(hero->dropItem(*sword, 3));
    EXPECT_FALSE(hero->selectedWeapon);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_FALSE(hero->dropItem(*sword));

    auto mail = f.item("Armor", "mail");
    hero->addToInventory("Armor", mail);
    EXPECT_TRUE(hero->dropItem(*mail));
    EXPECT_TRUE(hero->armors.empty());
}

TEST_F(HeroInventoryTest, DroppingByTagAndTemporaryItems) {
    auto a = f.item("Weapon", "sword", Json{{"tag", "quest"}});
    auto b = f.item("Weapon", "axe", Json{{"tag", "quest"}});
    auto potions = f.item("Potion", "heal", Json{{"tag", "quest"}, {"quantity", 2}});
    auto keep = f.item("Weapon", "dagger");
    auto helmet = f.item("Armor", "helmet", Json{{"tag", "quest"}});
    for (const auto& item : {a, b, keep})
        hero->addToInventory("Weapon", item);
    hero->addToInventory("Potion", potions);
    hero->addToInventory("Armor", helmet);
    // The sword, the axe and the worn helmet go whole, but a stack loses one unit: 2 potions
    // become 1, so the stack stays behind the untagged dagger.
    EXPECT_TRUE(hero->dropItemByTag("quest"));
    ASSERT_EQ(hero->inventory.size(), 2u);
    EXPECT_EQ(hero->inventory[0], keep);
    EXPECT_EQ(hero->inventory[1], potions);
    EXPECT_EQ(HeroFixture::quantity(potions.get()), 1);
    EXPECT_TRUE(hero->armors.empty());
    EXPECT_FALSE(hero->dropItemByTag("other"));

    auto t1 = f.item("Weapon", "sword", Json{{"temporary", 1}});
    auto t2 = f.item("Article", "toolkit", Json{{"temporary", 1}});
    auto tempMail = f.item("Armor", "mail", Json{{"temporary", 1}});
    // The tagged sword is gone by now, so t1 enters as an item of its own; with a lasting sword
    // still carried it would have been merged into that one.
    hero->addToInventory("Weapon", t1);
    hero->addToInventory("Article", t2);
    hero->addToInventory("Armor", tempMail);
    hero->selectedWeapon = t1;
    hero->removeTempFromInventory();
    ASSERT_EQ(hero->inventory.size(), 2u);
    EXPECT_EQ(hero->inventory[0], keep);
    EXPECT_TRUE(hero->armors.empty());
    // Left set, the hand would hold a weapon that the hero no longer carries.
    EXPECT_FALSE(hero->selectedWeapon);
}

TEST_F(HeroInventoryTest, Finding) {
    // The new name makes the kit a variation, so toolkit is its base class id but no longer its
    // class id. Passing true as the last argument of findItemByClass matches the base id, and an
    // empty package name does not restrict the search.
    auto kit = f.item("Article", "toolkit", Json{{"name", "Big kit"}});
    hero->addToInventory("Article", kit);
    EXPECT_EQ(hero->findItemByClass("Article", "toolkit", "", std::nullopt, true), kit.get());
    EXPECT_EQ(hero->findItemByClass("Article", "toolkit"), nullptr);  // a variation's id differs
    EXPECT_EQ(hero->findItemByClass("Article", kit->ent.classId, "common"), kit.get());
    EXPECT_EQ(hero->findItemByClass("Article", "toolkit", "other", std::nullopt, true), nullptr);
    EXPECT_EQ(hero->findItemByClass("Weapon", "toolkit", "", std::nullopt, true), nullptr);

    auto mail = f.item("Armor", "mail");
    hero->addToInventory("Armor", mail);
    // Worn armour is found when its slot is named; without a slot the carried items are searched,
    // and the mail is not among them.
    EXPECT_EQ(hero->findItemByClass("Armor", "mail", "common", "body"), mail.get());
    EXPECT_EQ(hero->findItemByClass("Armor", "mail", "common"), nullptr);
    EXPECT_EQ(hero->getSimilarItemFromInventory("Armor", *f.item("Armor", "mail")), nullptr);
    EXPECT_EQ(hero->getSimilarItemFromInventory("Article", *kit), kit.get());
    // With the base-class flag the item's class id is matched against the
    // carried items' base class ids: a plain kit finds the variation, the
    // variation (whose class id no carried item has as its base) finds none.
    const auto plain = f.item("Article", "toolkit");
    EXPECT_EQ(hero->getSimilarItemFromInventory("Article", *plain), nullptr);
    EXPECT_EQ(hero->getSimilarItemFromInventory("Article", *plain, true), kit.get());
    EXPECT_EQ(hero->getSimilarItemFromInventory("Article", *kit, true), nullptr);
}

}  // namespace
}  // namespace cragholm
