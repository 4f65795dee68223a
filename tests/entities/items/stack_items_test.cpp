/*
 * Runs articles, potions and spells through the registry: creation, unit prices, magic summaries,
 * refusals and saving. Each test sets up an ItemsFixture, which registers the item classes and
 * points the registry at the small item package, before it asks for an item. A refused definition
 * gives a null item and a log line. A potion's saved JSON goes back in as overrides to show that
 * it restores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "entities/items/stack_items.hpp"
#include "entities/magic/magic_item_info.hpp"
#include "items_fixture.hpp"

namespace cragholm {
namespace {

using test::ItemsFixture;

TEST(StackItems, UnitSellPrices) {
    struct Case {
        const char* className;
        const char* id;
        long quantity;
        double buy, sell;
    };
    // Prices are per unit, so five ropes sell at the same 22 as one. An empty stack sells for 0
    // while its buy price stays 30, and a pebble's 0.75 rounds down to 0.
    const std::vector<Case> cases = {
        {"Article", "rope", 1, 30, 22},  // 22.5 rounded down
        {"Article", "rope", 5, 30, 22},  // per unit
        {"Article", "rope", 0, 30, 0},   // none left
        {"Article", "pebble", 1, 1, 0},   {"Potion", "healing", 3, 30, 22},
        {"Spell", "firebolt", 1, 40, 30},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        auto item = GameEntityMgr::rez(c.className, c.id);
        ASSERT_TRUE(item) << c.id;
        // The quantity is set on the finished item, so the price has to be worked out from the
        // current stack when asked.
        item->inventoryItem()->quantity = c.quantity;
        double buy = 0, sell = 0;
        // The registry returns a base pointer, so the casts find the class whose price methods are
        // called and also prove that the right class was made.
        if (auto a = std::dynamic_pointer_cast<Article>(item)) {
            buy = a->buyPrice();
            sell = a->sellPrice();
        } else if (auto p = std::dynamic_pointer_cast<Potion>(item)) {
            buy = p->buyPrice();
            sell = p->sellPrice();
        } else if (auto s = std::dynamic_pointer_cast<Spell>(item)) {
            buy = s->buyPrice();
            sell = s->sellPrice();
        } else {
            FAIL() << c.className << " made no item of its class";
        }
        EXPECT_EQ(buy, c.buy) << c.id;
        EXPECT_EQ(sell, c.sell) << c.id << " x" << c.quantity;
    }
}

TEST(StackItems, SpellManaAndSummaries) {
    ItemsFixture host;
    auto bolt = ItemsFixture::rez<Spell>("firebolt");
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->getMana(), 3);

    const auto boltInfo = GameEntityMgr::getMagicItemInfo(bolt.get(), "Monster", "Hero");
    MagicItemInfo expected;
    expected.attack = 1;  // the door effect belongs to neither side
    EXPECT_EQ(boltInfo, expected);

    auto potion = ItemsFixture::rez<Potion>("healing");
    const auto potionInfo = GameEntityMgr::getMagicItemInfo(potion.get(), "Monster", "Hero");
    EXPECT_EQ(potionInfo.healing, 2);
    EXPECT_EQ(potionInfo.healing_points, 5);

    // A null item and an item without magic both give an empty summary rather than an error.
    EXPECT_EQ(GameEntityMgr::getMagicItemInfo(nullptr, "Monster", "Hero"), MagicItemInfo{});
    auto rope = ItemsFixture::rez<Article>("rope");
    EXPECT_EQ(GameEntityMgr::getMagicItemInfo(rope.get(), "Monster", "Hero"), MagicItemInfo{});
}

TEST(StackItems, DefinitionRefusals) {
    struct Case {
        const char* className;
        const char* id;
        const char* line;
    };
    // The first three ids have no definition to load, so the log names the path tried. The last
    // two are refused over a key, and the log is searched just for the reason.
    const std::vector<Case> cases = {
        {"Article", "absent",
         "Cannot Load Article Class File :\tresources/common/Article/absent.json\t"},
        {"Potion", "absent",
         "Cannot Load Potion Class File :\tresources/common/Potion/absent.json\t"},
        {"Spell", "absent", "Cannot Load Spell Class File :\tresources/common/Spell/absent.json\t"},
        {"Potion", "murky", "Invalid 'magic' value"},
        {"Potion", "spoiled", "Invalid 'subject' value"},
    };
    for (const auto& c : cases) {
        ItemsFixture host;
        EXPECT_EQ(GameEntityMgr::rez(c.className, c.id), nullptr) << c.id;
        EXPECT_TRUE(host.log.contains(c.line)) << c.id;
    }
}

TEST(StackItems, SaveForms) {
    ItemsFixture host;
    // The definition supplies the name, weight and price, while the override sets the quantity,
    // and the save form has to show both.
    auto rope = ItemsFixture::rez<Article>("rope", Json{{"quantity", 4}});
    EXPECT_EQ(rope->toSaveJSON(), Json::parse(R"({"class": "rope", "package": "common",
        "name": "Rope", "description": "Ten metres", "price": 30, "quantity": 4, "weight": 1})"));

    auto potion = ItemsFixture::rez<Potion>("healing", Json{{"quantity", 2}});
    const Json saved = potion->toSaveJSON();
    ASSERT_TRUE(saved["magic"].is_array());
    EXPECT_EQ(saved["magic"].size(), 2u);
    EXPECT_EQ(saved["magic"][1]["effect"], "body_set");
    // The whole save form is used as overrides, including its magic list. Two effects afterwards,
    // not four, show that the saved list is not added to those of the definition.
    auto back = ItemsFixture::rez<Potion>("healing", saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->itm.quantity, 2);
    EXPECT_EQ(back->mag.magic.size(), 2u);  // the effects come from the definition
    EXPECT_EQ(back->toSaveJSON(), saved);
}

}  // namespace
}  // namespace cragholm
