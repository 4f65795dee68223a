/*
 * Casts items at a hero and a monster and checks what each effect does at once, what goes into the
 * quest's list of active magic, and what protection or a stronger caster changes. Most tests
 * overwrite the effects of a potion, pass it to doMagic with a hero, quest and monster, and read
 * back the stats or the list. The hero, quest and monster may each be null. Timed effects change
 * no stat themselves; they show only through getters that are given the quest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "entities/items/armor_fields.hpp"
#include "entities/registry/item_components.hpp"
#include "world/magic/do_magic.hpp"
#include "world/monster/monster_fixture.hpp"

namespace cragholm {
namespace {

using test::MonsterFixture;

// The fixture member must stay first: it fills the registry that the hero and the monster are
// created from, and members are initialised in order of declaration.
class DoMagicTest : public ::testing::Test {
  protected:
    MonsterFixture f;
    std::shared_ptr<Hero> hero = std::dynamic_pointer_cast<Hero>(
        GameEntityMgr::rez("Hero", "knight", "common"));  // attack 4, defense 4, body 10, mind 5
    std::shared_ptr<Monster> orc = f.newMonster("orc");   // attack 3, defense 2, body 30, mind 4

    // A potion of the given mind whose magic is the given effects.
    std::shared_ptr<Entity> potion(std::vector<Magic> effects, double mind = 0) {
        // A fresh potion for each call; its own effects are replaced, so only the ones passed in
        // act. With the default mind of 0 the quantities are never upgraded.
        auto item = GameEntityMgr::rez("Potion", "heal", "common");
        item->magicItem()->magic = std::move(effects);
        item->magicItem()->mind = mind;
        return item;
    }
    static Magic effect(const char* subject, const char* name, double quantity = 0,
                        double duration = 0) {
        Magic m;
        m.subject = subject;
        m.effect = name;
        m.quantity = quantity;
        m.duration = duration;
        // A ttl of -1 marks an effect without a duration.
        m.ttl = duration > 0 ? duration : -1;
        return m;
    }
};

// Each row runs twice, without and with protection, on fresh copies. Where the last two numbers
// are equal, protection makes no difference, as with the raises. Lowering and setting are blocked.
// Setting may go past the maximum (body 50 of 10), while adding stops at it. Body and mind fall to
// 0 at the lowest, but attack, defense and speed to 1.
TEST_F(DoMagicTest, EveryEffectAtOnceWithAndWithoutProtection) {
    using Read = std::function<int(const Hero&, const Monster&)>;
    const Read heroBody = [](const Hero& h, const Monster&) { return h.body; };
    const Read heroMind = [](const Hero& h, const Monster&) { return h.mind; };
    const Read monsterBody = [](const Hero&, const Monster& m) { return m.body; };
    const Read monsterMind = [](const Hero&, const Monster& m) { return m.mind; };
    // Some readers pack several values into one number. For body_max_plus, 1313 is a maximum of 13
    // and a body of 13, so the hero is healed as well. For scare, 1 is body 0 with always_loot
    // set, and 200 is body 20 without it.
    const struct {
        const char* subject;
        const char* effect;
        double q;
        Read read;
        int unprotected;
        int isProtected;
    } cases[] = {
        // The hero starts at body 6 of 10, mind 2 of 5, attack 4, defense 4, speed 100.
        {"Hero", "body_all", 0, heroBody, 10, 10},
        {"Hero", "body_1", 0, heroBody, 1, 6},
        {"Hero", "body_set", 50, heroBody, 50, 6},
        {"Hero", "body_plus", 3, heroBody, 9, 9},
        {"Hero", "body_plus", 9, heroBody, 10, 10},
        {"Hero", "body_minus", 9, heroBody, 0, 6},
        {"Hero", "body_max_plus", 3,
         [](const Hero& h, const Monster&) { return h.body_max * 100 + h.body; }, 1313, 1313},
        {"Hero", "mind_all", 0, heroMind, 5, 5},
        {"Hero", "mind_1", 0, heroMind, 1, 2},
        {"Hero", "mind_set", 7, heroMind, 7, 2},
        {"Hero", "mind_plus", 9, heroMind, 5, 5},
        {"Hero", "mind_minus", 9, heroMind, 0, 2},
        {"Hero", "mind_max_plus", 2,
         [](const Hero& h, const Monster&) {
             // Mind maximum 7, mind 7, mana maximum 70 and mana 70 add up to 70000 + 7000 + 700 +
             // 7 = 77707.
             return h.mind_max * 10000 + h.mind * 1000 + h.mana_max * 10 + h.mana / 10;
         },
         77707, 77707},
        {"Hero", "attack_plus", 3, [](const Hero& h, const Monster&) { return h.attack; }, 7, 7},
        {"Hero", "attack_minus", 9, [](const Hero& h, const Monster&) { return h.attack; }, 1, 4},
        {"Hero", "defense_plus", 3, [](const Hero& h, const Monster&) { return h.defense; }, 7, 7},
        {"Hero", "defense_minus", 9, [](const Hero& h, const Monster&) { return h.defense; }, 1, 4},
        {"Hero", "speed_plus", 3, [](const Hero& h, const Monster&) { return h.attack_speed; }, 103,
         103},
        {"Hero", "speed_minus", 200, [](const Hero& h, const Monster&) { return h.attack_speed; },
         1, 100},
        {"Hero", "invincibility", 5, heroBody, 6, 6},
        {"Hero", "invisibility", 5, heroBody, 6, 6},
        {"Hero", "immunity_magic", 5, heroBody, 6, 6},
        {"Hero", "resurrect", 5, heroBody, 6, 6},
        {"Hero", "paralize", 5, heroBody, 6, 6},
        {"Hero", "kill", 0, heroBody, 6, 6},  // no hero effect
        // The monster starts at body 20 of 30, mind 2 of 4, attack 3, defense 2, speed 90.
        {"Monster", "body_all", 0, monsterBody, 30, 30},
        {"Monster", "body_1", 0, monsterBody, 1, 20},
        {"Monster", "body_set", 50, monsterBody, 50, 20},
        {"Monster", "kill", 0, monsterBody, 0, 20},
        {"Monster", "scare", 0,
         [](const Hero&, const Monster& m) { return m.body * 10 + m.always_loot; }, 1, 200},
        {"Monster", "body_plus", 30, monsterBody, 30, 30},
        {"Monster", "body_minus", 30, monsterBody, 0, 20},
        {"Monster", "mind_all", 0, monsterMind, 4, 4},
        {"Monster", "mind_1", 0, monsterMind, 1, 2},
        {"Monster", "mind_set", 9, monsterMind, 9, 2},
        {"Monster", "mind_plus", 1, monsterMind, 3, 3},
        {"Monster", "mind_minus", 5, monsterMind, 0, 2},
        {"Monster", "attack_plus", 2, [](const Hero&, const Monster& m) { return m.attack; }, 5, 5},
        {"Monster", "attack_minus", 9, [](const Hero&, const Monster& m) { return m.attack; }, 1,
         3},
        {"Monster", "defense_plus", 2, [](const Hero&, const Monster& m) { return m.defense; }, 4,
         4},
        {"Monster", "defense_minus", 9, [](const Hero&, const Monster& m) { return m.defense; }, 1,
         2},
        {"Monster", "speed_plus", 2, [](const Hero&, const Monster& m) { return m.attack_speed; },
         92, 92},
        {"Monster", "speed_minus", 200,
         [](const Hero&, const Monster& m) { return m.attack_speed; }, 1, 90},
        {"Monster", "immunity_magic", 0,
         [](const Hero&, const Monster& m) { return int(m.immunity_magic); }, 1, 1},
        {"Monster", "paralize", 0, [](const Hero&, const Monster& m) { return int(m.paralized); },
         1, 1},
        {"Monster", "resurrect", 0, monsterBody, 20, 20},
        {"Monster", "body_max_plus", 5, monsterBody, 20, 20},  // no monster effect
    };
    for (const auto& c : cases) {
        for (bool isProtected : {false, true}) {
            // Copies, so that one case cannot alter the starting stats of the next.
            auto h = std::dynamic_pointer_cast<Hero>(hero->rez());
            auto m = orc->rezMonster();
            h->body = 6;
            h->mind = 2;
            m->body = 20;
            m->mind = 2;
            // The hero's protection is an entry among the quest's active magic, so one left from
            // an earlier run would also shield the unprotected case. The monster's protection is a
            // flag on its own copy.
            f.dungeon->activeMagic.clear();
            if (isProtected) {
                f.live("Hero", "immunity_magic", 0);
                m->immunity_magic = true;
            }
            doMagic(*potion({effect(c.subject, c.effect, c.q)}), h.get(), f.dungeon.get(), m.get(),
                    "Hero");
            EXPECT_EQ(c.read(*h, *m), isProtected ? c.isProtected : c.unprotected)
                << c.subject << " " << c.effect << (isProtected ? " protected" : "");
        }
    }
}

TEST_F(DoMagicTest, AnEffectActsOnlyOnTheSubjectGiven) {
    // No monster in the call: a monster effect does nothing; no hero: a hero
    // effect does nothing and there is no protection.
    doMagic(*potion({effect("Monster", "kill"), effect("Hero", "body_1")}), nullptr,
            f.dungeon.get(), nullptr, "Hero");
    // Neither was passed to the call, so neither may change, even though the caster class is given
    // as Hero.
    EXPECT_EQ(orc->body, 30);
    EXPECT_EQ(hero->body, 10);
    // "Self" was never resolved: it strikes nobody.
    doMagic(*potion({effect("Self", "body_1")}), hero.get(), nullptr, orc.get(), "Hero");
    EXPECT_EQ(hero->body, 10);
    EXPECT_TRUE(f.dungeon->activeMagic.empty());
}

// The quantity grows with d, the caster's mind less the item's mind, and is then cut to a whole
// number. Mind 5 against 2 turns 5 into 6, leaving the monster 24 of 30. Differences of 10 and 15
// both turn 10 into 28, leaving 2.
TEST_F(DoMagicTest, UpgradeCoefficient) {
    const struct {
        double itemMind;
        int casterMind;
        double q;
        int bodyAfter;  // of 30, after a body_minus of q
        const char* logLine;
    } cases[] = {
        {0, 10, 5, 25, nullptr},  // no mind: no upgrade
        {2, 5, 5, 24, "Upgrading magic quantity from 5 to 6"},
        {2, 2, 5, 25, nullptr},                                 // equal minds
        {4, 3, 5, 25, nullptr},                                 // a weaker caster
        {2, 3, 4, 26, "Upgrading magic quantity from 4 to 4"},  // 4 x 1.1 stays 4
        {5, 15, 10, 2, "Upgrading magic quantity from 10 to 28"},
        {5, 20, 10, 2, "Upgrading magic quantity from 10 to 28"},  // d is capped at 10
        {11, 20, 10, 20, nullptr},  // an item mind of 11 or more: no upgrade
        {12, 30, 10, 20, nullptr},
    };
    for (const auto& c : cases) {
        // Otherwise a line logged by an earlier case could be taken for one of this case.
        f.log.lines.clear();
        auto m = orc->rezMonster();
        // The maximum moves along, so the mind does not stand above it.
        hero->mind = hero->mind_max = c.casterMind;
        doMagic(*potion({effect("Monster", "body_minus", c.q)}, c.itemMind), hero.get(),
                f.dungeon.get(), m.get(), "Hero");
        EXPECT_EQ(m->body, c.bodyAfter) << c.itemMind << " " << c.casterMind;
        // The log tells an upgrade that rounds away from no upgrade at all: with 4 raised by a
        // tenth, the body is 26 either way.
        if (c.logLine)
            EXPECT_TRUE(f.log.contains(c.logLine)) << c.logLine;
        else
            EXPECT_FALSE(f.log.contains("Upgrading magic quantity")) << c.itemMind;
    }
}

TEST_F(DoMagicTest, TheCoefficientIsTakenOnceFromTheCasterBeforeAnyEffect) {
    // Mind 3 against an item of mind 2: k = 1.1, though the first effect
    // raises the hero's mind to 8.
    hero->mind = 3;
    // Leaves room for the raise, which would otherwise stop at the maximum. The 5 is itself
    // upgraded to 5.5 and cut back to 5, so the mind ends at 8.
    hero->mind_max = 10;
    doMagic(*potion({effect("Hero", "mind_plus", 5), effect("Monster", "body_minus", 10)}, 2),
            hero.get(), f.dungeon.get(), orc.get(), "Hero");
    EXPECT_EQ(hero->mind, 8);
    // 10 times 1.1 is 11, and 30 less 11 is 19. Reading the mind again after the first effect
    // would give a difference of 6 and a larger hit.
    EXPECT_EQ(orc->body, 19);

    // A monster casting reads its own mind under the quest's magic.
    auto m = orc->rezMonster();  // mind 4
    // Raises the monster's effective mind from 4 to 5, hence the difference of 3 below; the stored
    // mind alone would give 2.
    f.live("Monster", "mind_plus", 1);
    doMagic(*potion({effect("Hero", "body_minus", 5)}, 2), hero.get(), f.dungeon.get(), m.get(),
            "Monster");
    // d = 3: k = 1.36769, 5 becomes 6.
    EXPECT_EQ(hero->body, 4);
}

TEST_F(DoMagicTest, TimedEffectsGoIntoTheQuest) {
    f.clock.processor = 7;
    auto item = potion({effect("Hero", "attack_plus", 2, 30), effect("Monster", "paralize", 0, 5)});
    doMagic(*item, hero.get(), f.dungeon.get(), orc.get(), "Hero");
    EXPECT_EQ(hero->attack, 4);  // never at once
    EXPECT_FALSE(orc->paralized);
    ASSERT_EQ(f.dungeon->activeMagic.size(), 2u);
    // A copy, not a reference: later calls add to the list and may move its elements, and entry 0
    // is changed further down.
    const Magic first = f.dungeon->activeMagic[0];
    EXPECT_EQ(first.ttl, 30);
    EXPECT_EQ(first.quantity, 2);
    EXPECT_EQ(first.spellCasterClass, "Hero");
    EXPECT_TRUE(first.isNew);
    // The entry refers to its owner weakly, so a successful lock shows that something else still
    // holds the owner after the call. That owner is another record of the same class, not the item
    // that was cast.
    ASSERT_TRUE(first.owner.lock());
    EXPECT_NE(first.owner.lock(), item);
    EXPECT_EQ(first.owner.lock()->ent.baseClassId, "heal");
    // The quest's entry is added on reading: the stored 4 plus 2 gives 6.
    EXPECT_EQ(hero->get_attack(f.dungeon.get()), 6);
    EXPECT_TRUE(orc->is_paralized(f.dungeon.get()));
    EXPECT_TRUE(f.log.contains("Adding magic to dungeon"));
    // Two changes within one clock reading: two stamps, the first the clock's.
    const double stamp = f.dungeon->activeMagicLastUpdated;
    // Two effects were added while the clock stood at 7. The second stamp has to differ from the
    // first, so it lies a tiny step above the clock.
    EXPECT_GT(stamp, 7);
    EXPECT_LT(stamp, 7.000001);

    // The same item again: two more copies, each with its own ttl, and a
    // new stamp although the clock stood still.
    doMagic(*item, hero.get(), f.dungeon.get(), orc.get(), "Monster");
    ASSERT_EQ(f.dungeon->activeMagic.size(), 4u);
    EXPECT_NE(f.dungeon->activeMagic[2].rezId, first.rezId);
    // The recorded caster class is the one passed to the call, even though the hero pointer is the
    // same as before.
    EXPECT_EQ(f.dungeon->activeMagic[2].spellCasterClass, "Monster");
    EXPECT_GT(f.dungeon->activeMagicLastUpdated, stamp);
    // Entry 2 is the second copy of the attack effect. Running down the first must not shorten it,
    // so each keeps its own 30.
    f.dungeon->activeMagic[0].ttl = 1;
    EXPECT_EQ(f.dungeon->activeMagic[2].ttl, 30);
    f.clock.processor = 9;
    doMagic(*item, hero.get(), f.dungeon.get(), orc.get(), "Hero");
    EXPECT_GT(f.dungeon->activeMagicLastUpdated, 9);

    // Outside a quest a timed effect is lost.
    f.dungeon->activeMagic.clear();
    // Without a quest there is no list to join, and the effect is not applied at once instead.
    doMagic(*item, hero.get(), nullptr, orc.get(), "Hero");
    EXPECT_TRUE(f.dungeon->activeMagic.empty());
    EXPECT_EQ(hero->attack, 4);
    EXPECT_FALSE(orc->paralized);
}

// Effects on the quest are listed even without a duration, then with ttl -1 and no caster class.
// With a duration they carry both.
TEST_F(DoMagicTest, QuestEffectsAreListedAtOnce) {
    doMagic(*potion({effect("Dungeon", "door_open"), effect("Dungeon", "trap_disarm", 1, 20)}),
            hero.get(), f.dungeon.get(), nullptr, "Hero");
    ASSERT_EQ(f.dungeon->activeMagic.size(), 2u);
    EXPECT_EQ(f.dungeon->activeMagic[0].ttl, -1);
    EXPECT_FALSE(f.dungeon->activeMagic[0].spellCasterClass);
    EXPECT_TRUE(f.dungeon->activeMagic[0].owner.lock());
    EXPECT_EQ(f.dungeon->activeMagic[1].ttl, 20);
    EXPECT_EQ(f.dungeon->activeMagic[1].spellCasterClass, "Hero");
    doMagic(*potion({effect("Dungeon", "door_open")}), hero.get(), nullptr, nullptr, "Hero");
    // The last call had no quest, so the list keeps its two entries.
    EXPECT_EQ(f.dungeon->activeMagic.size(), 2u);
}

TEST_F(DoMagicTest, ASummonedPetJoinsTheHeroOnce) {
    auto call = GameEntityMgr::rez("Potion", "wolfcall", "common");
    ASSERT_TRUE(call);
    doMagic(*call, hero.get(), f.dungeon.get(), nullptr, "Hero");
    const Entity* pet = hero->findItemByClass("Armor", "wolf", "", std::string("pet"));
    ASSERT_TRUE(pet);
    const Entity* definitionPet = call->magicItem()->magic[0].entity.get();
    // The hero gets a copy, which leaves the potion's own pet unshared between casts.
    EXPECT_NE(pet, definitionPet);
    // Carried rather than worn, a second pet merges its charges into the
    // first and is released.
    hero->inventory.push_back(hero->armors.at("pet"));
    hero->armors.erase("pet");
    doMagic(*call, hero.get(), f.dungeon.get(), nullptr, "Hero");
    int wolves = 0;
    // Counts carried and worn wolves together, so a second pet would be noticed in either place,
    // including the pet slot that was just freed.
    for (const auto& item : hero->inventory)
        wolves += item->ent.baseClassId == "wolf";
    for (const auto& [kind, armor] : hero->armors)
        wolves += armor && armor->ent.baseClassId == "wolf";
    // The carried pet was appended last, so it is found at the back, now holding the charges of
    // both.
    EXPECT_EQ(armorFieldsOf(hero->inventory.back().get())->num_defense, 10);
    EXPECT_EQ(wolves, 1);
}

}  // namespace
}  // namespace cragholm
