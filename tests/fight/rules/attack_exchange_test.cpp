// The attack exchange under scripted dice. A white die shows a skull on
// faces 1, 3 and 6 and a shield on 4; a black die a skull on 1, 3 and 4 and
// a shield on 2 and 5. Each die and each hit test is one scripted integer.
#include "fight/rules/attack_exchange.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "entities/items/armor.hpp"
#include "entities/items/weapon.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {
namespace {

using fight::bodyHitZone;
using fight::heroAttacks;
using fight::monsterAttacks;

// `chance` is compared with the hit draw, and a draw equal to it still hits. Tests that want a
// miss at chance 0 therefore script a draw above 0. The "body" damage is a percentage of the
// skulls, 100 meaning all of them; the other keys are flat amounts.
HitZone zoneOf(const std::string& id, double chance, const Json& damage = Json{{"body", 100}}) {
    HitZone zone;
    zone.id = id;
    zone.chance = chance;
    zone.damage = damage;
    return zone;
}

// The order is attack dice, attack minimum, defense dice, defense minimum. These are the hero's
// points: his attack uses the first pair and his parry the second, while the monster's dice come
// from its own attack and defense.
AttackDefensePoints points(int attack, int attackMin, int defense, int defenseMin) {
    AttackDefensePoints p;
    p.attack = attack;
    p.attack_min = attackMin;
    p.defense = defense;
    p.defense_min = defenseMin;
    return p;
}

// Starting values the expected results build on: hero body 10 and stamina 100; monster body 6,
// attack 3, defense 1 and mind 2.
class AttackExchangeTest : public ::testing::Test, public HostFixture {
  protected:
    AttackExchangeTest() {
        hero.ent.classId = "warrior";
        hero.body = 10;
        hero.body_max = 10;
        hero.stamina = 100;
        monster.ent.classId = "goblin";
        monster.body = 6;
        monster.attack = 3;
        monster.defense = 1;
        monster.mind = 2;
    }
    // Appends to the queue, so draws left over from one exchange would be taken by the next and
    // shift every later die.
    void script(std::initializer_list<std::int64_t> draws) {
        random.integers.insert(random.integers.end(), draws);
    }
    // The weapon is held both in the inventory and in the hand, so emptying the hand does not lose
    // it. Uses of -1 mean unlimited, and the weight is the stamina one attack costs.
    std::shared_ptr<Weapon> giveWeapon(int uses, double weight) {
        auto weapon = std::make_shared<Weapon>();
        weapon->ent.classId = "short_sword";
        weapon->num_attack = uses;
        weapon->itm.weight = weight;
        hero.inventory.push_back(weapon);
        hero.selectedWeapon = weapon;
        return weapon;
    }
    // Armor is stored by kind, so a second piece of the same kind replaces the first. As with
    // weapons, -1 uses means it never wears.
    std::shared_ptr<Armor> wear(const std::string& kind, int uses) {
        auto piece = std::make_shared<Armor>();
        piece->ent.classId = kind + "_piece";
        piece->kind = kind;
        piece->num_defense = uses;
        hero.armors[kind] = piece;
        return piece;
    }
    Hero hero;
    Monster monster;
};

// A hero's attack draws in a fixed order: the hit test, his dice, then the monster's dice. The
// scripts of all his attacks follow it.
TEST_F(AttackExchangeTest, HitTakesTheSkullsBeyondTheShieldsFromTheBody) {
    script({0, 1, 2, 6, /*monster*/ 6});  // hit; 2 skulls of 3; a blank
    const auto r = heroAttacks(hero, monster, points(3, 0, 0, 0));
    EXPECT_TRUE(r.attacked && r.hit);
    EXPECT_EQ(r.attackRoll, 2);
    EXPECT_EQ(r.defenseRoll, 0);
    EXPECT_EQ(r.body, 2);
    EXPECT_EQ(monster.body, 4);
    EXPECT_FALSE(r.monsterDead);
    EXPECT_TRUE(log.contains("ThrowDice> Hero Attack=2 Monster Defense=0"));
}

// One skull meets two shields. The surplus shield must not turn into negative damage and heal the
// monster, and rolling defense does not use up its defense value.
TEST_F(AttackExchangeTest, ShieldsBlockTheWholeAttack) {
    monster.defense = 2;
    script({0, 1, 2, 5});
    const auto r = heroAttacks(hero, monster, points(1, 0, 0, 0));
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.defenseRoll, 2);
    EXPECT_FALSE(r.damaged());
    EXPECT_EQ(monster.body, 6);
    EXPECT_EQ(monster.defense, 2);
}

// Two blanks are lifted to the minimum of 2. With no dice and no minimum the attack still scores
// 1, so the body goes 6 - 2 - 1 = 3. The four draws are two hit tests and two dice.
TEST_F(AttackExchangeTest, AttackScoresItsMinimumAndAtLeastOne) {
    monster.defense = 0;  // rolls no defense dice
    script({0, 2, 2});
    EXPECT_EQ(heroAttacks(hero, monster, points(2, 2, 0, 0)).attackRoll, 2);
    script({0});
    const auto bare = heroAttacks(hero, monster, points(0, 0, 0, 0));
    EXPECT_EQ(bare.attackRoll, 1);
    EXPECT_EQ(monster.body, 3);
    EXPECT_EQ(random.integerDraws, 4);
}

TEST_F(AttackExchangeTest, ZoneChanceDecidesTheHitAndAMissTakesNothing) {
    // A chance of 30 misses on 31 and hits on 30. On the hit, three skulls take the body from 6 to
    // 3 and the zone's flat 2 takes the mind to 0.
    const HitZone zone = zoneOf("head", 30, Json{{"body", 100}, {"mind", 2}});
    script({31});
    const auto miss = heroAttacks(hero, monster, points(3, 0, 0, 0), zone);
    EXPECT_TRUE(miss.attacked);
    EXPECT_FALSE(miss.hit);
    EXPECT_FALSE(miss.damaged());
    EXPECT_EQ(random.integerDraws, 1);  // no dice on a miss
    script({30, 1, 1, 1, 6});
    const auto hit = heroAttacks(hero, monster, points(3, 0, 0, 0), zone);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.mind, 2);
    EXPECT_EQ(monster.mind, 0);
    EXPECT_EQ(monster.body, 3);
}

// Shields cancel only the body share. The monster still rolls both its defense dice, so the zone's
// loss of defense applies after the roll: taken before, one die would block one of the two skulls
// and the body would lose 1.
TEST_F(AttackExchangeTest, ZoneDamageCountsEvenWhenTheShieldsCancelTheAttack) {
    monster.defense = 2;
    const HitZone zone = zoneOf("arm", 100, Json{{"body", 50}, {"defense", 1}});
    script({0, 1, 3, 6, 2, 2});  // 3 skulls count ceil(1.5) = 2; 2 shields
    const auto r = heroAttacks(hero, monster, points(3, 0, 0, 0), zone);
    EXPECT_EQ(r.body, 0);
    EXPECT_EQ(r.defense, 1);
    EXPECT_EQ(monster.defense, 1);
    EXPECT_EQ(monster.body, 6);
}

// A zone without a usable body percentage is replaced as a whole by {"body":100}. Its other keys
// go too, which is why the attack of 2 is not taken from the monster.
TEST_F(AttackExchangeTest, ZoneWithoutBodyDamageCountsAsTheWholeBody) {
    monster.defense = 0;
    const HitZone zone = zoneOf("claw", 100, Json{{"attack", 2}});
    script({0, 1, 1});
    const auto r = heroAttacks(hero, monster, points(2, 0, 0, 0), zone);
    EXPECT_EQ(r.body, 2);
    EXPECT_EQ(r.attack, 0);
    EXPECT_EQ(monster.attack, 3);
    // Missing, negative and non-numeric body values are all normalised to the same damage.
    for (const Json& bad : {Json::object(), Json{{"body", -5}}, Json{{"body", "x"}}}) {
        HitZone z = zoneOf("z", 100, bad);
        fight::normaliseHitZone(z);
        EXPECT_EQ(z.damage, (Json{{"body", 100}})) << bad;
    }
}

// The result reports the full blow of 3, though the monster had only 1 body left; the body itself
// stops at 0.
TEST_F(AttackExchangeTest, KillingBlowLeavesTheBodyAtZero) {
    monster.body = 1;
    monster.defense = 0;
    script({0, 1, 1, 1});
    const auto r = heroAttacks(hero, monster, points(3, 0, 0, 0));
    EXPECT_TRUE(r.monsterDead);
    EXPECT_EQ(monster.body, 0);
    EXPECT_EQ(r.body, 3);
}

// Wear and stamina are charged for the attempt, not for the hit: after the first miss uses go from
// 2 to 1 and stamina from 100 to 90. The last use empties the hand.
TEST_F(AttackExchangeTest, WeaponWearsOnAMissAndBreaksAtItsLastUse) {
    auto sword = giveWeapon(2, 10);
    const HitZone zone = zoneOf("head", 0);
    script({50});
    EXPECT_TRUE(heroAttacks(hero, monster, points(3, 0, 0, 0), zone).weaponUsed);
    EXPECT_EQ(sword->num_attack, 1);
    EXPECT_EQ(hero.stamina, 90);
    script({50});
    const auto r = heroAttacks(hero, monster, points(3, 0, 0, 0), zone);
    EXPECT_TRUE(r.weaponDestroyed);
    EXPECT_EQ(sword->num_attack, 0);
    EXPECT_EQ(hero.selectedWeapon, nullptr);
    ASSERT_EQ(hero.inventory.size(), 1u);  // still carried, worn out
    // Bare hands then never wear.
    script({50});
    const auto bare = heroAttacks(hero, monster, points(3, 0, 0, 0), zone);
    EXPECT_TRUE(bare.attacked);
    EXPECT_FALSE(bare.weaponUsed);
}

TEST_F(AttackExchangeTest, UnlimitedWeaponNeverWears) {
    auto axe = giveWeapon(-1, 0);
    script({0, 2, 6});
    EXPECT_FALSE(heroAttacks(hero, monster, points(1, 0, 0, 0)).weaponUsed);
    EXPECT_EQ(axe->num_attack, -1);
    EXPECT_EQ(hero.selectedWeapon, axe);
}

// Too little stamina stops the attack before any draw or wear: 29 does not pay for a weight of 30.
TEST_F(AttackExchangeTest, StaminaDecidesTheWeapon) {
    auto sword = giveWeapon(5, 30);
    hero.stamina = 29;
    const auto none = heroAttacks(hero, monster, points(3, 0, 0, 0));
    EXPECT_FALSE(none.attacked);
    EXPECT_EQ(random.integerDraws, 0);
    EXPECT_EQ(sword->num_attack, 5);
    // Enough for this attack only: the hand goes empty before the wear.
    hero.stamina = 45;
    script({100});
    const auto last = heroAttacks(hero, monster, points(3, 0, 0, 0), zoneOf("z", 0));
    EXPECT_TRUE(last.attacked && last.bareHands);
    EXPECT_FALSE(last.weaponUsed);
    EXPECT_EQ(sword->num_attack, 5);
    EXPECT_EQ(hero.stamina, 15);
    EXPECT_EQ(hero.selectedWeapon, nullptr);
}

// A monster's attack has no hit test: the first draw is already a die.
TEST_F(AttackExchangeTest, MonsterHitTakesBodyAndKillsTheHero) {
    monster.attack = 2;
    script({1, 3});  // 2 skulls; no defense dice
    auto r = monsterAttacks(hero, monster, points(0, 0, 0, 0));
    EXPECT_EQ(r.damage, 2);
    EXPECT_EQ(hero.body, 8);
    EXPECT_FALSE(r.heroDead);
    EXPECT_TRUE(log.contains("ThrowDice> Monster Attack=2 Hero Defense=0"));
    hero.body = 1;
    script({1, 3});
    r = monsterAttacks(hero, monster, points(0, 0, 0, 0));
    EXPECT_TRUE(r.heroDead);
    EXPECT_EQ(hero.body, 0);
    // The damage reported is the body actually lost, 1, and not the 2 skulls. The hero's killing
    // blow is reported the other way, in full.
    EXPECT_EQ(r.damage, 1);
}

TEST_F(AttackExchangeTest, MonsterScoresAtLeastOneAndHeroDefenseItsMinimum) {
    monster.attack = 1;
    script({6, 2});  // a blank counts 1; the hero's blank parries by its minimum
    const auto r = monsterAttacks(hero, monster, points(0, 0, 1, 1));
    EXPECT_EQ(r.attackRoll, 1);
    EXPECT_EQ(r.defenseRoll, 1);
    EXPECT_EQ(r.damage, 0);
    EXPECT_TRUE(log.contains("warrior Misses"));
}

TEST_F(AttackExchangeTest, ParalysedMonsterDoesNothing) {
    // The last two arguments are invincible and paralysed. Paralysis returns before any die is
    // drawn.
    const auto r = monsterAttacks(hero, monster, points(0, 0, 0, 0), false, true);
    EXPECT_FALSE(r.attacked);
    EXPECT_EQ(random.integerDraws, 0);
    EXPECT_EQ(hero.body, 10);
}

// The piece is drawn last, after both sides' dice. A limited piece has three entries in the draw
// and an unlimited one a single entry, so here 1 to 3 mean the helmet and 4 the shield.
TEST_F(AttackExchangeTest, ArmourWithUsesIsThreeTimesAsLikelyAndWearsToBreaking) {
    auto helmet = wear("head", 4);
    auto shield = wear("shield", -1);
    // Entries: head three times, then the shield: draw 1 picks the helmet.
    script({1, 3, 4, /*hero*/ 4, 4, 4, 4, 4, /*piece*/ 1});
    auto r = monsterAttacks(hero, monster, points(0, 0, 5, 0));
    EXPECT_EQ(r.armorHit, helmet);
    EXPECT_EQ(r.armorWear, 3);  // the attack of 3, not the defense of 5
    EXPECT_EQ(helmet->num_defense, 1);
    EXPECT_TRUE(log.contains("warrior armor head_piece has been hit"));
    // A draw of 4 picks the unlimited shield, which never wears.
    script({1, 3, 4, 4, 4, 4, 4, 4, 4});
    r = monsterAttacks(hero, monster, points(0, 0, 5, 0));
    EXPECT_EQ(r.armorHit, shield);
    EXPECT_EQ(shield->num_defense, -1);
    // Two skulls hit a helmet with one use left. Wear is capped at what remains, so it is 1 and
    // the count ends at 0, not below; -1 would mean unlimited.
    script({1, 3, 6, 4, 4, 4, 4, 4, 2});
    r = monsterAttacks(hero, monster, points(0, 0, 5, 0));
    EXPECT_TRUE(r.armorDestroyed);
    EXPECT_EQ(r.armorWear, 1);
    EXPECT_EQ(helmet->num_defense, 0);
    EXPECT_EQ(hero.armors.at("head"), helmet);  // worn out, still worn
    EXPECT_TRUE(log.contains("warrior armor head_piece has been destroyed"));
    EXPECT_EQ(hero.body, 10);
}

// A worn-out pet is removed from the hero, whereas the helmet above stays on at 0 uses. Three
// skulls less one shield take 2 body.
TEST_F(AttackExchangeTest, WornOutPetIsTakenOff) {
    wear("pet", 1);
    script({1, 3, 4, 4, 1});
    const auto r = monsterAttacks(hero, monster, points(0, 0, 1, 0));
    EXPECT_TRUE(r.armorDestroyed);
    EXPECT_EQ(hero.armors.count("pet"), 0u);
    EXPECT_EQ(hero.body, 8);
}

// The hero's die shows no shield, yet the defense is reported as 3: it is raised to equal the
// attack. No piece is drawn, so the script has no entry for one.
TEST_F(AttackExchangeTest, InvincibleHeroTakesNothingAndWearsNothing) {
    auto helmet = wear("head", 4);
    script({1, 3, 4, 6});
    const auto r = monsterAttacks(hero, monster, points(0, 0, 1, 0), true);
    EXPECT_EQ(r.damage, 0);
    EXPECT_EQ(r.defenseRoll, 3);
    EXPECT_EQ(r.armorHit, nullptr);
    EXPECT_EQ(helmet->num_defense, 4);
    EXPECT_EQ(hero.body, 10);
}

// The gang fight's rules: no stamina, and an invincible hero keeps the
// defense he rolled.
class GangFightExchange : public AttackExchangeTest {};

TEST_F(GangFightExchange, AnAttackSpendsNoStaminaAndNeverLacksIt) {
    auto sword = giveWeapon(5, 30);
    hero.stamina = 0;
    script({100});
    // The final false switches the stamina rule off: with stamina 0 and a weight of 30 the attack
    // goes ahead and the sword stays in hand. Wear still counts, 5 to 4, even on this miss.
    const auto r = heroAttacks(hero, monster, points(3, 0, 0, 0), zoneOf("z", 0), false);
    EXPECT_TRUE(r.attacked);
    EXPECT_FALSE(r.bareHands);
    EXPECT_EQ(hero.stamina, 0);
    EXPECT_EQ(hero.selectedWeapon, sword);
    EXPECT_EQ(sword->num_attack, 4);
}

TEST_F(GangFightExchange, AnInvincibleHeroKeepsTheRolledDefenseAndTakesNothing) {
    auto helmet = wear("head", 4);
    script({1, 3, 4, 6});  // 3 skulls against 1 shield of 1 die
    // The last true keeps the rolled defense in the result instead of raising it to 3. Damage is
    // therefore 0 because of invincibility, and cannot be derived from the two rolls.
    const auto r = monsterAttacks(hero, monster, points(0, 0, 1, 0), true, false, true);
    EXPECT_EQ(r.attackRoll, 3);
    EXPECT_LT(r.defenseRoll, r.attackRoll);
    EXPECT_EQ(r.damage, 0);
    EXPECT_EQ(r.armorHit, nullptr);
    EXPECT_EQ(helmet->num_defense, 4);
    EXPECT_EQ(hero.body, 10);
}

}  // namespace
}  // namespace cragholm::test
