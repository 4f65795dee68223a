// The monster's spell stock, the sorting of its magic, the weighted cast
// choice under scripted draws and the cast itself.
#include "fight/rules/monster_magic.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "fight/rules/fight_magic_fixture.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

class MonsterMagicTest : public FightMagicFixture {
  protected:
    long long totalWeight(const MonsterMagic& magic, const Monster& m, const Hero& h) {
        const auto offers =
            weightedMonsterMagic(magic, m, m.get_mind(), m.get_defense(), m.get_attack_speed(),
                                 h.get_mind(), h.getAttackDefensePoints(nullptr, nullptr).attack);
        return std::accumulate(offers.begin(), offers.end(), 0LL,
                               [](long long sum, const auto& o) { return sum + o.weight; });
    }
    static std::string stockOf(const Monster& m) {
        std::string out;
        for (const auto& spell : m.spells)
            out +=
                spell->ent.classId + "x" + std::to_string(spell->inventoryItem()->quantity) + " ";
        return out;
    }
};

TEST_F(MonsterMagicTest, StockTakesTheSpellsItsMindAllowsWithRandomQuantities) {
    GameEntityMgr::loadAllEntitiesFromClass("Spell", false);
    // In the registry's order: doom (mind 5) is too much for mind 3, mend
    // heals and smite is for heroes: none of them draws. drain (lowers the
    // hero's mind) is kept on 60, haste (speed) on 80; then the quantities.
    auto shaman = monster("shaman");
    script({60, 2, 80, 3, 1, 3});
    addAllSpellsToInventory(*shaman);
    EXPECT_EQ(stockOf(*shaman), "drainx2 hastex3 weakenx1 zapx3 ");
    EXPECT_EQ(random.integerDraws, 6);
    EXPECT_TRUE(log.contains("Monster spells += drain (2)"));
    // The stocked spells strike the hero.
    EXPECT_EQ(shaman->spells.back()->magicItem()->magic.front().subject, "Hero");

    // One below the bar, the mind-lowering and the speed spell stay out.
    auto other = monster("shaman");
    script({59, 79, 1, 2});
    addAllSpellsToInventory(*other);
    EXPECT_EQ(stockOf(*other), "weakenx1 zapx2 ");

    // Faster than 100: no speed spell and no draw for it.
    auto fast = monster("shaman", Json{{"attack_speed", 101}});
    random.integerDraws = 0;
    script({60, 1, 1, 1});
    addAllSpellsToInventory(*fast);
    EXPECT_EQ(stockOf(*fast), "drainx1 weakenx1 zapx1 ");
    EXPECT_EQ(random.integerDraws, 4);

    // Mind 0 stocks nothing and draws nothing.
    auto brute = monster("brute");
    random.integerDraws = 0;
    addAllSpellsToInventory(*brute);
    EXPECT_TRUE(brute->spells.empty());
    EXPECT_EQ(random.integerDraws, 0);
}

TEST_F(MonsterMagicTest, SortingFillsTheGroupsAndLeavesOutWhatNeedsMoreMind) {
    auto shaman = monster("shaman");
    const auto doom = item("Spell", "doom", 1);
    const auto zap = item("Spell", "zap", 1);
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {doom, zap});
    sortMonsterMagicItems(magic, *shaman, shaman->potions);
    ASSERT_EQ(magic.attack.size(), 1u);
    EXPECT_EQ(magic.attack.front(), zap);
    ASSERT_EQ(magic.healing.size(), 1u);
    EXPECT_EQ(magic.healing.front()->ent.classId, "heal");
    EXPECT_TRUE(log.contains("Magic Item cannot be used : \tSpell\tdoom"));
    EXPECT_EQ(magic.scoreOf(*zap).attack, 1);
    // A mind item joins its group only for a monster of mind above 4.
    auto clarity = item("Potion", "heal", 1);
    clarity->magicItem()->magic.front().effect = "mind_plus";
    sortMonsterMagicItems(magic, *shaman, {clarity});
    EXPECT_TRUE(magic.mind.empty());
    auto sage = monster("shaman", Json{{"mind", 5}});
    sortMonsterMagicItems(magic, *sage, {clarity});
    EXPECT_EQ(magic.mind.size(), 1u);
}

TEST_F(MonsterMagicTest, OffersAreWeightedByQuantityKindAndMind) {
    auto shaman = monster("shaman", Json{{"mind", 6}});
    auto hero = knight();
    // Quantity 25 counts 10; two offers for mind 2, x10 for attack points
    // and x2 for the mind: 400 entries.
    auto weaken = item("Spell", "weaken", 25);
    weaken->magicItem()->mind = 2;
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {weaken});
    EXPECT_EQ(totalWeight(magic, *shaman, *hero), 400);

    // Speed: 3 x 20 before the first cast, 3 x 10 after, then x 100 / speed².
    struct Case {
        int speed;
        bool afterACast;
        long long weight;
    };
    for (const Case c : {Case{100, false, 1}, Case{50, false, 3}, Case{50, true, 2}}) {
        auto m = monster("shaman", Json{{"attack_speed", c.speed}});
        MonsterMagic speed;
        sortMonsterMagicItems(speed, *m, {item("Spell", "haste", 3)});
        if (c.afterACast) speed.lastMonsterSpellScore = MagicItemInfo{};
        EXPECT_EQ(totalWeight(speed, *m, *hero), c.weight) << c.speed << " " << c.afterACast;
    }

    // An item of mind 0 is never offered; one of more mind than the monster
    // has (with its timed magic) neither.
    auto free = item("Potion", "heal", 5);
    free->magicItem()->magic.front() = weaken->magicItem()->magic.front();
    MonsterMagic none;
    sortMonsterMagicItems(none, *shaman, {free});
    EXPECT_EQ(none.attack.size(), 1u);
    EXPECT_EQ(totalWeight(none, *shaman, *hero), 0);
}

TEST_F(MonsterMagicTest, NoSecondMindLoweringOrSpeedCastInARow) {
    auto shaman = monster("shaman");
    auto hero = knight();
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {item("Spell", "drain", 2), item("Spell", "haste", 2)});
    const long long fresh = totalWeight(magic, *shaman, *hero);
    EXPECT_EQ(fresh, 2 + 1);  // drain 2 x mind 1; haste ceil(2 x 20 x 100 / 100²)
    magic.lastMonsterSpellScore = magic.scoreOf(*magic.attack.front());  // drain
    EXPECT_EQ(totalWeight(magic, *shaman, *hero), 1);
    magic.lastMonsterSpellScore = magic.scoreOf(*magic.attack[1]);  // haste
    EXPECT_EQ(totalWeight(magic, *shaman, *hero), 2);
    // A hero without mind is not worth a mind-lowering spell.
    magic.lastMonsterSpellScore.reset();
    hero->mind = 0;
    EXPECT_EQ(totalWeight(magic, *shaman, *hero), 1);
}

TEST_F(MonsterMagicTest, CastChanceGrowsWithTheMonstersMind) {
    EXPECT_EQ(monsterCastChance(0), 5);
    EXPECT_EQ(monsterCastChance(1), 25);
    EXPECT_EQ(monsterCastChance(4), 85);
    EXPECT_EQ(monsterCastChance(5), 90);
    EXPECT_EQ(monsterCastChance(8), 90);
}

TEST_F(MonsterMagicTest, WeightedChoiceUnderScriptedDraws) {
    auto shaman = monster("shaman");  // mind 3: p = 65
    auto hero = knight();
    const auto zap = item("Spell", "zap", 3);        // 2 offers x 3 x 2 = 12
    const auto weaken = item("Spell", "weaken", 1);  // 1 x 10 x 1 = 10
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {zap, weaken});

    script({65});  // not below p: the monster attacks, nothing more drawn
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), nullptr);
    EXPECT_EQ(random.integerDraws, 1);
    EXPECT_FALSE(magic.lastMonsterSpellScore);

    script({64, 12});
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), zap);
    script({64, 13});
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), weaken);
    ASSERT_TRUE(magic.lastMonsterSpellScore);
    EXPECT_GT(magic.lastMonsterSpellScore->attack_points, 0);

    // Weaker than a fifth of the hero's defense: it casts without the p draw.
    shaman->attack = 0;
    random.integerDraws = 0;
    script({22});
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), weaken);
    EXPECT_EQ(random.integerDraws, 1);

    // Mind 0 (here lost in the fight): never a cast, no draw.
    shaman->mind = 0;
    random.integerDraws = 0;
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), nullptr);
    EXPECT_EQ(random.integerDraws, 0);
}

TEST_F(MonsterMagicTest, AWoundedMonsterHealsWhenItCasts) {
    auto shaman = monster("shaman");
    auto hero = knight();
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, shaman->potions);
    shaman->body = 6;  // half of 12
    // With nothing to offer there is no cast, wounded or not.
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), nullptr);
    EXPECT_EQ(random.integerDraws, 0);

    sortMonsterMagicItems(magic, *shaman, {item("Spell", "zap", 3)});
    script({74});  // p raised from 65 to 75; the healing item, no second draw
    const auto cast = chooseMonsterMagic(magic, *shaman, *hero, nullptr);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->ent.classId, "heal");
    EXPECT_EQ(random.integerDraws, 1);
    script({75});
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), nullptr);
}

TEST_F(MonsterMagicTest, CastsSpendTheStockUntilItRunsOut) {
    auto shaman = monster("shaman");
    auto hero = knight();
    shaman->attack = 0;  // casts whenever it can
    const auto zap = item("Spell", "zap", 2);
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {zap});

    for (int cast = 1; cast <= 2; ++cast) {
        script({1});
        const auto chosen = chooseMonsterMagic(magic, *shaman, *hero, nullptr);
        ASSERT_EQ(chosen, zap) << cast;
        const auto r = castMonsterMagic(magic, *chosen, *hero, nullptr, *shaman);
        EXPECT_EQ(hero->body, 10 - 3 * cast);
        EXPECT_EQ(r.released, cast == 2);
        EXPECT_FALSE(r.heroDead);
    }
    EXPECT_TRUE(log.contains("Monster Casting Spell=zap"));
    EXPECT_EQ(zap->inventoryItem()->quantity, 0);
    EXPECT_TRUE(magic.attack.empty());
    // Used up, it stays in the monster's list of the fight but is not cast.
    EXPECT_EQ(chooseMonsterMagic(magic, *shaman, *hero, nullptr), nullptr);

    // The monster's own changes are reported for their sounds.
    const auto heal = shaman->potions.front();
    sortMonsterMagicItems(magic, *shaman, shaman->potions);
    shaman->body = 4;
    const auto healed = castMonsterMagic(magic, *heal, *hero, nullptr, *shaman);
    EXPECT_TRUE(healed.bodyHigher);
    EXPECT_FALSE(healed.bodyLower || healed.attackChanged || healed.mindChanged);
    EXPECT_EQ(shaman->body, 9);
    EXPECT_EQ(heal->inventoryItem()->quantity, 1);
    EXPECT_FALSE(healed.released);
    EXPECT_EQ(magic.healing.size(), 1u);
}

TEST_F(MonsterMagicTest, ACastThatKillsTheHeroSaysSo) {
    auto shaman = monster("shaman");
    auto hero = knight();
    hero->body = 2;
    const auto zap = item("Spell", "zap", 1);
    MonsterMagic magic;
    sortMonsterMagicItems(magic, *shaman, {zap});
    const auto r = castMonsterMagic(magic, *zap, *hero, nullptr, *shaman);
    EXPECT_TRUE(r.heroDead);
    EXPECT_FALSE(r.monsterDead);
    EXPECT_EQ(hero->body, 0);
}

}  // namespace
}  // namespace cragholm::test
