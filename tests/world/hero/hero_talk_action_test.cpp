/*
 * Checks that a talk action which takes away an article reaches carried and worn items alike, and
 * that its result tells whether anything was taken.
 */
#include <gtest/gtest.h>

#include "entities/characters/npc_action.hpp"
#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

TEST(HeroTalkAction, DropArticleTakesEveryTaggedItem) {
    HeroFixture f;
    auto hero = f.newHero("knight", Json{{"inventory", Json::array()}, {"armors", Json::object()}});
    ASSERT_TRUE(hero);
    auto letter = f.item("Weapon", "sword", Json{{"tag", "letter"}});
    auto keep = f.item("Weapon", "dagger");
    auto helmet = f.item("Armor", "helmet", Json{{"tag", "letter"}});
    hero->addToInventory("Weapon", letter);
    hero->addToInventory("Weapon", keep);
    // No armour is worn yet, so the helmet goes onto the head and not among the carried items.
    hero->addToInventory("Armor", helmet);

    const auto action =
        NPCAction::fromJSON(hero.get(), Json{{"action", "drop_article"}, {"param", "letter"}});
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->execute(*hero));
    // Three items less the two tagged ones leave the dagger, which has no tag.
    ASSERT_EQ(hero->inventory.size(), 1u);
    EXPECT_EQ(hero->inventory[0], keep);
    EXPECT_TRUE(hero->armors.empty());
    EXPECT_FALSE(action->execute(*hero));  // nothing left with the tag
}

}  // namespace
}  // namespace cragholm
