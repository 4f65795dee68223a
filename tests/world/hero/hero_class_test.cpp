/*
 * Builds heroes from class files and override records and checks how the two combine. The class
 * definition from GameEntityMgr supplies stats, items and armours; newHero makes a separate hero
 * from it and applies the overrides, which may be cut to a maximum, replaced by a default or
 * ignored. Overrides that change the character also give the hero a class id of its own, while
 * progress such as gold does not.
 */
#include <gtest/gtest.h>

#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

class HeroClassTest : public ::testing::Test {
  protected:
    HeroFixture f;
};

TEST_F(HeroClassTest, ClassFileGivesStatsItemsArmoursAndSounds) {
    auto def = std::dynamic_pointer_cast<Hero>(GameEntityMgr::getBaseClass("Hero", "knight"));
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->native);
    EXPECT_FALSE(def->locked);
    EXPECT_EQ(def->attack, 2);
    EXPECT_EQ(def->stamina, 350);  // 400 cut to the default maximum
    EXPECT_EQ(def->body, 10);
    EXPECT_EQ(def->mind_max, 3);
    EXPECT_EQ(def->mana_max, 30);
    EXPECT_EQ(def->mana, 30);
    EXPECT_EQ(def->fov_max, 2);
    EXPECT_EQ(def->gold, 15);
    // Weapons, then potions, then articles; the unknown article is left out.
    ASSERT_EQ(def->inventory.size(), 4u);
    EXPECT_EQ(def->inventory[0]->ent.baseClassId, "sword");
    EXPECT_EQ(def->inventory[1]->ent.baseClassId, "axe");
    EXPECT_EQ(def->inventory[2]->ent.baseClassId, "heal");
    EXPECT_EQ(HeroFixture::quantity(def->inventory[2].get()), 2);
    EXPECT_EQ(def->inventory[2]->magicItem()->magic.at(0).subject, "Hero");
    EXPECT_EQ(def->selectedWeapon, def->inventory[1]);
    EXPECT_TRUE(f.log.contains("Article cannot be rezzed\tcommon\tnothing_here"));
    // A shield under "head" is refused; the body mail is worn.
    ASSERT_EQ(def->armors.size(), 1u);
    EXPECT_EQ(def->armors.at("body")->ent.baseClassId, "mail");
    EXPECT_TRUE(f.log.contains("Invalid armor Kind\tcommon\tshield\tshield"));
    EXPECT_EQ(def->sounds, (std::map<std::string, std::string>{{"attack", "knight_attack"},
                                                               {"die", "knight_die"}}));

    auto elve = std::dynamic_pointer_cast<Hero>(GameEntityMgr::getBaseClass("Hero", "elve"));
    ASSERT_TRUE(elve);
    EXPECT_TRUE(elve->locked);
    EXPECT_FALSE(elve->native);
    EXPECT_EQ(elve->mana, 50);
    EXPECT_EQ(elve->mana_max, 50);
}

TEST_F(HeroClassTest, MissingRequiredKeysRefuseTheClass) {
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Hero", "broken"));
    EXPECT_TRUE(f.log.contains("Cannot Load Hero Class source:"));
    EXPECT_TRUE(f.log.contains("Invalid 'attack' value"));

    // Each case breaks one key of an otherwise valid record, so a refusal can come from that key
    // alone. A null value stands for a missing key. For fov even 0 is refused.
    const struct {
        const char* key;
        Json value;
        const char* complaint;
    } cases[] = {
        {"defense", -1, "Invalid 'defense' value"},
        {"body_max", "7", "Invalid 'body_max' value"},
        {"mind", nullptr, "Invalid 'mind' value"},
        {"weight_max", -3, "Invalid 'weight_max' value"},
        {"fov", 0, "Invalid 'fov' value"},
    };
    auto cls = GameEntityMgr::classObject("Hero");
    for (const auto& c : cases) {
        Json record = {{"name", "x"}, {"attack", 1},     {"defense", 1}, {"body_max", 1},
                       {"mind", 1},   {"weight_max", 1}, {"fov", 1}};
        if (c.value.is_null())
            record.erase(c.key);
        else
            record[c.key] = c.value;
        EXPECT_FALSE(cls->fromJSON("src.json", &record, "x", "common", true, nullptr)) << c.key;
        EXPECT_TRUE(f.log.contains(c.complaint)) << c.key;
    }
}

// A hero must not share items with another hero: setting one sword to 1 charge leaves the other at
// 5. The weapon in hand must be the hero's own copy from its inventory, or changes made through
// one would miss the other.
TEST_F(HeroClassTest, NewHeroesOwnTheirItems) {
    auto first = f.newHero("knight");
    auto second = f.newHero("knight");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rezId, "Hero1");
    EXPECT_EQ(second->rezId, "Hero2");
    EXPECT_EQ(first->ent.classId, "knight");  // no override: no variation
    HeroFixture::weapon(first->inventory[0]).num_attack = 1;
    EXPECT_EQ(HeroFixture::weapon(second->inventory[0]).num_attack, 5);
    EXPECT_EQ(first->selectedWeapon, first->inventory[1]);
    EXPECT_NE(first->inventory[0], second->inventory[0]);
    EXPECT_NE(first->armors.at("body"), second->armors.at("body"));
}

// Zero in these stats counts as not given, so it does not make the hero a variation. Gold and
// movement are different: there 0 is a real value.
TEST_F(HeroClassTest, OverridesOfZeroOrBelowKeepTheValue) {
    for (const char* key : {"attack", "defense", "body", "body_max", "mind", "mind_max", "mana",
                            "stamina", "stamina_max", "fov", "fov_max", "attack_speed"}) {
        auto hero = f.newHero("knight", Json{{key, 0}});
        ASSERT_TRUE(hero) << key;
        auto def = f.newHero("knight");
        EXPECT_EQ(hero->toSaveJSON().erase("name"), def->toSaveJSON().erase("name")) << key;
        EXPECT_EQ(hero->ent.classId, "knight") << key;
    }
}

TEST_F(HeroClassTest, OverrideRules) {
    // An unknown style falls back to original. The number 1 turns a flag on, but the string "1"
    // does not.
    auto h = f.newHero("knight", Json{{"game_style", "hard"}, {"permadeath", 1}});
    EXPECT_EQ(h->game_style, "original");
    EXPECT_TRUE(h->permadeath);
    EXPECT_FALSE(f.newHero("knight", Json{{"permadeath", "1"}})->permadeath);

    h = f.newHero("knight", Json{{"body", 50}, {"stamina", 400}});
    EXPECT_EQ(h->body, 10);
    EXPECT_EQ(h->stamina, 350);

    // A speed given alone raises its maximum with it; when a maximum is given too, that one wins,
    // so 150 is cut to 120.
    h = f.newHero("knight", Json{{"attack_speed", 150}});
    EXPECT_EQ(h->attack_speed, 150);
    EXPECT_EQ(h->attack_speed_max, 150);
    h = f.newHero("knight", Json{{"attack_speed", 150}, {"attack_speed_max", 120}});
    EXPECT_EQ(h->attack_speed, 120);
    EXPECT_EQ(h->attack_speed_max, 120);

    // Sight may exceed the class maximum of 2 when the record gives no maximum, and fov_max then
    // stays 2; a maximum in the record does cut it.
    h = f.newHero("knight", Json{{"fov", 3}});
    EXPECT_EQ(h->fov, 3);
    EXPECT_EQ(h->fov_max, 2);
    h = f.newHero("knight", Json{{"fov", 3}, {"fov_max", 1}});
    EXPECT_EQ(h->fov, 1);

    h = f.newHero("knight", Json{{"movement", 0}, {"attack_range", 2}});
    EXPECT_FALSE(h->movement);
    EXPECT_EQ(h->attack_range, 2);

    // Order matters: mind is cut from 8 to 6 first, the mana maximum follows as 6 times 10, and
    // mana 100 is then cut to that 60. Taking the uncut mind would give 80.
    h = f.newHero("knight", Json{{"mind", 8}, {"mind_max", 6}, {"mana", 100}});
    EXPECT_EQ(h->mind, 6);
    EXPECT_EQ(h->mana_max, 60);
    EXPECT_EQ(h->mana, 60);
}

TEST_F(HeroClassTest, ItemListsArmoursAndTheWeaponInHand) {
    // An inventory in the record replaces the class's items and also overrules the separate
    // weapons list, so the dagger is not carried.
    auto h = f.newHero("knight", Json{{"weapons", {{{"class", "dagger"}}}},
                                      {"inventory",
                                       {{{"entityClass", "Weapon"}, {"class", "axe"}},
                                        {{"class", "sword"}},
                                        {{"entityClass", "Monster"}, {"class", "orc"}}}},
                                      {"selected_weapon", 2}});
    ASSERT_TRUE(h);
    ASSERT_EQ(h->inventory.size(), 1u);  // only `inventory`; no class, no item class: left out
    EXPECT_EQ(h->inventory[0]->ent.baseClassId, "axe");
    // No second weapon, and the class's axe in hand is no longer carried:
    // the hand is empty, so the first carried weapon is put in it.
    EXPECT_EQ(h->selectedWeapon, h->inventory[0]);
    EXPECT_TRUE(f.log.contains("Monster class not found"));

    // An inventory without the class's weapon: the hand holds nothing.
    for (const Json& items :
         {Json::array({{{"entityClass", "Article"}, {"class", "toolkit"}}}),
          Json::array({{{"entityClass", "Weapon"}, {"class", "sword"}}}), Json::array()}) {
        h = f.newHero("knight", Json{{"inventory", items}});
        ASSERT_TRUE(h) << items;
        EXPECT_FALSE(h->selectedWeapon) << items;
        // The save writes 1 for an empty hand too, so position 1 does not prove that a weapon was
        // held.
        EXPECT_EQ(h->toSaveJSON()["selected_weapon"], 1) << items;
    }

    // With nothing in hand, a position past the weapons puts the first in hand.
    h = f.newHero("elve", Json{{"inventory", {{{"entityClass", "Weapon"}, {"class", "sword"}}}},
                               {"selected_weapon", 2}});
    ASSERT_EQ(h->inventory.size(), 1u);
    EXPECT_EQ(h->selectedWeapon, h->inventory[0]);

    // Without an inventory in the record, the dagger joins the class's four items at index 4. The
    // position counts weapons alone, from 1: sword, axe, dagger, so 3 selects the dagger although
    // it is fifth in the list.
    h = f.newHero("knight", Json{{"weapons", {{{"class", "dagger"}}}}, {"selected_weapon", 3}});
    ASSERT_EQ(h->inventory.size(), 5u);
    EXPECT_EQ(h->selectedWeapon, h->inventory[4]);

    // The armour record replaces the class's set, so the body mail is gone as well; the shield is
    // worn in its own slot and refused on the head.
    h = f.newHero("knight", Json{{"armors",
                                  {{"head", {{"class", "shield"}}},
                                   {"shield", {{"class", "shield"}}},
                                   {"legs", {{"class", "gone"}}}}}});
    EXPECT_EQ(h->wornArmorKinds(), (std::set<std::string>{"shield"}));
    EXPECT_TRUE(f.log.contains("Invalid armor kind\tshield\thead"));
    EXPECT_TRUE(f.log.contains("Armor class not found"));
}

// A variation shows in a class id that differs from the base. Progress and flags written at their
// defaults do not count as a change; an empty articles list and a completed achievement do.
TEST_F(HeroClassTest, VariationsAndTheElveSound) {
    const struct {
        Json overrides;
        bool variation;
    } cases[] = {
        {Json::object(), false},
        {{{"gold", 3}, {"upgrade_points", 4}, {"saveId", "20260101000000"}, {"selected_weapon", 1}},
         false},
        {{{"game_style", "nightmare"}}, true},
        {{{"game_style", "original"}, {"permadeath", false}, {"monsters_possessed", false}}, false},
        {{{"permadeath", "1"}}, true},  // differs from the flag as written, read as off
        {{{"monsters_possessed", 1}}, true},
        {{{"game_style", 5}}, true},
        {{{"attack", 7}}, true},
        {{{"articles", Json::array()}}, true},
        {{{"achievements_completed", {"a1"}}}, true},
    };
    for (const auto& c : cases) {
        auto h = f.newHero("knight", c.overrides);
        ASSERT_TRUE(h) << c.overrides.dump();
        EXPECT_EQ(h->ent.classId != "knight", c.variation) << c.overrides.dump();
        EXPECT_EQ(h->ent.baseClassId, "knight");
        EXPECT_EQ(h->ent.entityId, "common/knight");
    }
    auto gold = f.newHero("knight", Json{{"gold", 0}});
    EXPECT_EQ(gold->gold, 0);

    auto elve = f.newHero("elve");
    EXPECT_EQ(elve->sounds.at("damaged"), "points_updated_body_minus_female");
}

// The save id becomes part of the hero's file name, so its form matters: 14 digits, as in
// 20260101000000. The cases are a relative path, 13 digits, 13 digits with a letter, and an
// absolute path. The hero is still made, just without an id.
TEST_F(HeroClassTest, ASaveIdOfAnotherFormIsRefused) {
    for (const char* id : {"../../etc/passwd", "2026010100000", "2026010100000x", "/abs"}) {
        auto h = f.newHero("knight", Json{{"saveId", id}});
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->saveId) << id;
    }
    EXPECT_TRUE(f.log.contains("Heroes> Refused save id"));
}

}  // namespace
}  // namespace cragholm
