/*
 * Checks how shops are filled: from all registered items, from a JSON description, or one item at
 * a time through addItem. Most checks turn a list into short "id price" texts with listed(), so
 * one comparison covers content, order and price. Armour is filed by kind and the other items by
 * class. Shop::fromAllItems reads the settings and the registered resources, so the fixture, and
 * any setting a check depends on, must be in place before the shop is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "entities/characters/shop.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

// "<package>/<id> <price>" of each item of a list; empty for no list.
std::vector<std::string> listed(const ItemInstances* items) {
    std::vector<std::string> out;
    // An expected empty Names therefore fits both a missing and an empty list; where the
    // difference matters, the tests check the pointer itself.
    if (!items) return out;
    for (const auto& item : *items)
        out.push_back(item->ent.entityId + " " + numberText(item->inventoryItem()->price));
    return out;
}

using Names = std::vector<std::string>;

TEST(Shop, AllItemsByPriceWithoutNoshop) {
    CharactersFixture host;
    auto shop = Shop::fromAllItems();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->entityClass, "Shop");
    // Equal prices in entity id order; price 0 and noshop items are not on sale.
    EXPECT_EQ(listed(shop->items("Weapon")),
              (Names{"common/club 120", "extra/spear 120", "common/sword 300"}));
    EXPECT_EQ(listed(shop->items("Armor", "head")), Names{"common/helmet 80"});
    EXPECT_EQ(listed(shop->items("Armor", "body")), Names{"common/mail 200"});
    EXPECT_EQ(listed(shop->items("Armor", "shield")), Names{});
    EXPECT_EQ(listed(shop->items("Article")), (Names{"common/amulet 10", "common/toolkit 25"}));
    EXPECT_EQ(listed(shop->items("Potion")), Names{"common/healing 30"});
    EXPECT_EQ(listed(shop->items("Spell")), Names{"common/spark 40"});
    // Armour is kept apart by kind, here head and body. The other map has the four classes Weapon,
    // Article, Potion and Spell.
    EXPECT_EQ(shop->armors.size(), 2u);
    EXPECT_EQ(shop->inventory.size(), 4u);

    // The shop's items are instances, not the cached definitions.
    EXPECT_NE(shop->items("Weapon")->at(0), GameEntityMgr::getBaseClass("Weapon", "club"));

    // A second shop is built because the setting acts while the shop is filled. The relic appears
    // and, at 90, sorts ahead of the club at 120.
    settingsSET(setting_keys::cheat_kwobzine, 1, true);
    auto cheat = Shop::fromAllItems();
    EXPECT_EQ(listed(cheat->items("Weapon")),
              (Names{"common/relic 90", "common/club 120", "extra/spear 120", "common/sword 300"}));
}

TEST(Shop, AnyNoshopButAbsentFalseOrZeroKeepsTheItemOutOfTheShopOfAllItems) {
    struct Case {
        const char* noshop;  // the value as written in the file; null: no key
        bool onSale;
    };
    // Any spelling of zero counts as zero, so 0.0 and -0 leave the item on sale. Text, lists and
    // objects keep it out whatever they contain, even "" and "false" in quotes.
    const Case cases[] = {
        {nullptr, true},     {"null", true}, {"false", true},   {"0", true},
        {"0.0", true},       {"-0", true},   {"1", false},      {"true", false},
        {"-1", false},       {"0.5", false}, {R"("")", false},  {"[]", false},
        {"{}", false},       {"[0]", false}, {R"("0")", false}, {R"("false")", false},
        {R"("yes")", false},
    };
    for (const Case& c : cases) {
        // A null pointer must not reach the trace message, so the row without a key gets a name.
        SCOPED_TRACE(c.noshop ? c.noshop : "no key");
        // Declared before the fixture so that it is destroyed after it: the fixture works on files
        // in this directory.
        test::TempDir resources;
        std::string definition = R"({"name": "Lantern", "description": "Light", "price": 12)";
        // The value goes in as raw JSON text, which keeps a written null distinct from a missing
        // key. The closing brace is added afterwards.
        if (c.noshop) definition += std::string(R"(, "noshop": )") + c.noshop;
        resources.write("common/Article/lantern.json", definition + "}");
        test::RegistryFixture host(resources.path() + "/", registerItemClasses);
        const Names onSale = listed(Shop::fromAllItems()->items("Article"));
        EXPECT_EQ(onSale, c.onSale ? Names{"common/lantern 12"} : Names{});
        // The code that shows everything puts it on sale all the same.
        settingsSET(setting_keys::cheat_kwobzine, 1, true);
        EXPECT_EQ(listed(Shop::fromAllItems()->items("Article")), Names{"common/lantern 12"});
    }
}

TEST(Shop, FromJSONInItsOrder) {
    CharactersFixture host;
    auto shop = Shop::fromJSON(Json::parse(R"({
        "weapons": [{"class": "sword", "price": 50}, {}, {"class": "nosuch"},
                    {"class": "club", "price": 0}, {"class": "spear", "package": "extra", "price": -5}],
        "head": [{"class": "mail"}, {"class": "helmet"}],
        "armors": [{"class": "helmet", "price": 99}],
        "potions": [{"class": "healing", "quantity": 4}],
        "spells": "not a list"})"));
    // Unlike the shop of all items, this one keeps the order of the JSON: the sword at 50 stands
    // before the club at 0.
    ASSERT_TRUE(shop);
    // A price of 0 makes the item free; a negative one is refused.
    EXPECT_EQ(listed(shop->items("Weapon")), (Names{"common/sword 50", "common/club 0"}));
    // The kind comes from the armour itself; a kind's own list comes first.
    EXPECT_EQ(listed(shop->items("Armor", "body")), Names{"common/mail 200"});
    EXPECT_EQ(listed(shop->items("Armor", "head")),
              (Names{"common/helmet 80", "common/helmet 99"}));
    ASSERT_TRUE(shop->items("Potion"));
    EXPECT_EQ(shop->items("Potion")->at(0)->inventoryItem()->quantity, 4);
    // A value that is not a list is skipped and leaves no list behind, just like a key that was
    // never given.
    EXPECT_FALSE(shop->items("Spell"));
    EXPECT_FALSE(shop->items("Article"));
}

TEST(Shop, EmptyShopsAreAbsent) {
    for (const char* json :
         {R"({"weapons": [{"class": "nosuch"}], "body": [{}]})", "{}", "[]", R"("shop")"}) {
        CharactersFixture host;
        EXPECT_FALSE(Shop::fromJSON(Json::parse(json))) << json;
        EXPECT_TRUE(host.log.contains("Cannot Load Shop Class File:\tempty inventory")) << json;
    }
}

TEST(Shop, AddItemFilesByClassAndAppliesPriceAndQuantity) {
    CharactersFixture host;
    Shop shop;
    shop.addItem(nullptr);
    EXPECT_TRUE(shop.holdsNothing());
    auto kit = GameEntityMgr::rez("Article", "toolkit");
    // Here a price of 0 is ignored and the toolkit keeps its 25, whereas an entry in
    // Shop::fromJSON with price 0 makes the item free.
    shop.addItem(kit, Json{{"price", 0}, {"quantity", 1}});
    EXPECT_EQ(kit->inventoryItem()->price, 25);
    EXPECT_EQ(kit->inventoryItem()->quantity, 1);
    auto more = GameEntityMgr::rez("Article", "toolkit");
    shop.addItem(more, Json{{"price", 12}, {"quantity", 3}});
    EXPECT_EQ(more->inventoryItem()->price, 12);
    EXPECT_EQ(more->inventoryItem()->quantity, 3);
    ASSERT_TRUE(shop.items("Article"));
    // Compares pointers: the shop holds the very objects passed in, in order, and does not merge
    // two toolkits into one entry.
    EXPECT_EQ(*shop.items("Article"), (ItemInstances{kit, more}));
}

}  // namespace
}  // namespace cragholm
