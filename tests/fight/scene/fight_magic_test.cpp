// Potions and spells in the fight scene, used through the fight's own item
// panel as a player does, and the monster casting its spells, with the
// bolts flying before anything takes effect.
#include <gtest/gtest.h>

#include "entities/registry/item_components.hpp"
#include "fight/scene/fight_fixture.hpp"
#include "ui/effects/clear_ui_elements.hpp"

namespace cragholm::test {
namespace {

// The hero's attack: the hit test, two blank white dice (1 at least), the
// goblin's shield: no damage.
constexpr std::initializer_list<std::int64_t> kHeroBlocked = {0, 2, 2, 2};

class FightMagicTest : public FightFixture {
  protected:
    FightMagicTest() {
        for (const char* id : {"spell_cast", "potion_drink", "points_updated_body_plus"}) {
            auto s = std::make_shared<FakeSound>(std::string(id) + ".ogg");
            config().sounds[std::string("common/") + id] = s;
            sound[id] = s;
        }
    }
    // The panel of a stand-alone fight: opens the tab and uses its first item.
    void useFirstOf(const std::string& tab) {
        auto panel = scene()->state().heroInventory;
        ASSERT_TRUE(panel);
        tap(panel->tabButton(tab));
        tap(panel->useButton());
    }
    // Gives the goblin one spell of its own and the mind to cast it; no
    // spell definition is held in full any more, so it stocks nothing else.
    std::shared_ptr<Entity> teachGoblin(const std::string& spellId, long quantity) {
        auto spell = item("Spell", spellId);
        spell->inventoryItem()->quantity = quantity;
        spell->magicItem()->updateSubject("Monster", "Hero");
        goblin->spells = {spell};
        goblin->mind = goblin->mind_max = 3;
        goblin->attack = 0;  // below a fifth of the hero's defense: it casts when it can
        GameEntityMgr::classEntry("Spell")->full.clear();
        return spell;
    }
    int particles() const { return UIUtils::effects().activeMagicParticles; }
    // Once the hero may act: an attack the goblin blocks, then the goblin's
    // turn with these draws scripted. False when the hero never could act.
    bool blockedAttackThen(std::initializer_list<std::int64_t> monsterDraws) {
        if (!runUntil([&] { return canAttack(); })) return false;
        script(kHeroBlocked);
        attack();
        script(monsterDraws);
        return true;
    }
};

class FightMagicSceneTest : public ::testing::Test, public FightMagicTest {};

class FightMagicModesTest : public ::testing::TestWithParam<bool>, public FightMagicTest {
  protected:
    HeroFight openInMode() {
        Open how;
        how.combined = GetParam();
        return open(how);
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, FightMagicModesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Combined" : "StandAlone"; });

TEST_F(FightMagicSceneTest, APotionMidTurnHealsAndCostsItsPoints) {
    hero->body = 6;
    auto potion = give(*hero, "Potion", "healing_potion", 2);
    open();
    ASSERT_TRUE(runUntil([&] { return canAttack(); }));
    auto& state = scene()->state();
    ASSERT_EQ(state.turns->remainingActionPoints, 6);
    useFirstOf("potions");
    runSeconds(0.8);  // the panel waits 0.75 s before it applies the use
    EXPECT_GT(hero->body, 6);
    EXPECT_EQ(quantityOf(*potion), 1);
    EXPECT_EQ(state.turns->remainingActionPoints, 4);
    EXPECT_EQ(state.turns->turn, fight::HERO_TURN);
    // Points are left: the attack button opens again 1 s later.
    EXPECT_FALSE(canAttack());
    runSeconds(1.1);
    EXPECT_TRUE(canAttack());
    EXPECT_TRUE(results.empty());
}

TEST_F(FightMagicSceneTest, ASpellFliesItsBoltsAndThenKillsTheMonsterOnce) {
    hero->mind = hero->mind_max = 5;
    hero->mana = hero->mana_max = 50;
    auto fireball = give(*hero, "Spell", "fireball", 1);  // 3 bolts, 9 damage, 4 mana
    goblin->body = goblin->body_max = 9;
    open();
    ASSERT_TRUE(runUntil([&] { return canAttack(); }));
    useFirstOf("spells");
    runSeconds(0.8);
    // Three bolts in flight, the hero's gate closed, nothing struck yet.
    EXPECT_EQ(particles(), 3);
    EXPECT_FALSE(canAttack());
    EXPECT_EQ(goblin->body, 9);
    EXPECT_EQ(hero->mana, 50);
    ASSERT_TRUE(runUntil([&] { return goblin->body < 9; }));
    EXPECT_EQ(particles(), 0);
    EXPECT_EQ(goblin->body, 0);
    EXPECT_EQ(hero->mana, 46);
    ASSERT_TRUE(runUntilResult());
    runSeconds(2);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    EXPECT_FALSE(scene());
}

TEST_P(FightMagicModesTest, TheMonsterCastsItsSpellUntilItsStockRunsOut) {
    auto missile = teachGoblin("magic_missile", 1);  // 4 damage
    openInMode();
    // The monster's turn: too weak to attack, it draws from its one spell.
    ASSERT_TRUE(blockedAttackThen({1}));
    ASSERT_TRUE(runUntil([&] { return sound["spell_cast"]->plays > 0; }));
    auto& state = scene()->state();
    EXPECT_TRUE(state.UI->castIcon);
    EXPECT_EQ(particles(), 1);
    EXPECT_EQ(hero->body, 12);  // not before the bolt lands
    ASSERT_TRUE(runUntil([&] { return hero->body < 12; }));
    EXPECT_EQ(hero->body, 8);
    EXPECT_TRUE(log.contains("Monster Casting Spell=magic_missile"));
    EXPECT_FALSE(state.UI->castIcon);
    EXPECT_EQ(missile->inventoryItem()->quantity, 0);
    EXPECT_TRUE(state.UI && scene()->monsterMagic().magic().attack.empty());

    // Its stock spent, it attacks: 1 skull at least against two blank
    // white dice.
    ASSERT_TRUE(blockedAttackThen({6, 6}));
    ASSERT_TRUE(runUntil([&] { return hero->body < 8; }));
    EXPECT_EQ(hero->body, 7);
    EXPECT_EQ(sound["spell_cast"]->plays, 1);
    EXPECT_EQ(turns, (std::vector<int>{1, -1, 1, -1, 1}));
    EXPECT_TRUE(results.empty());
}

TEST_P(FightMagicModesTest, AMonstersSpellThatKillsTheHeroEndsTheFightOnce) {
    teachGoblin("magic_missile", 3);
    hero->body = 3;
    openInMode();
    ASSERT_TRUE(blockedAttackThen({1}));
    ASSERT_TRUE(runUntilResult());
    runSeconds(2);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::heroDead});
    EXPECT_EQ(hero->body, 0);
    EXPECT_TRUE(log.contains("warrior is dead"));
}

TEST_P(FightMagicModesTest, AHitTakenRefreshesTheItemPanelAtOnce) {
    // At full health a healing potion would be wasted; the goblin's hit
    // makes it worth drinking, and the shown potions tab says so before the
    // next exchange.
    ASSERT_EQ(hero->body, hero->body_max);
    give(*hero, "Potion", "healing_potion", 2);
    openInMode();
    auto panel = scene()->state().heroInventory;
    ASSERT_TRUE(panel);
    tap(panel->tabButton("potions"));
    ASSERT_TRUE(panel->selectedEntry());
    EXPECT_EQ(panel->selectedEntry()->verdict.reason, "full_health");
    EXPECT_TRUE(shown(panel->slot(1, 1).overlay));
    ASSERT_TRUE(blockedAttackThen({1, 3, 4, 2, 2}));  // the goblin hits for 3
    ASSERT_TRUE(runUntil([&] { return hero->body < hero->body_max; }));
    frame();
    ASSERT_TRUE(panel->selectedEntry());
    EXPECT_EQ(panel->selectedEntry()->verdict.reason, "");
    EXPECT_FALSE(shown(panel->slot(1, 1).overlay));
    EXPECT_TRUE(results.empty());
}

TEST_F(FightMagicSceneTest, APotionThatKillsItsOwnMonsterEndsTheFightWithItsDeath) {
    // A brew that scratches the hero and destroys its drinker: the monster
    // offers it for the scratch.
    auto brew = item("Potion", "healing_potion");
    Magic scratch, backfire;
    scratch.subject = "Hero";
    scratch.effect = "body_minus";
    scratch.quantity = 1;
    backfire.subject = "Monster";
    backfire.effect = "body_minus";
    backfire.quantity = 99;
    brew->magicItem()->magic = {scratch, backfire};
    brew->magicItem()->mind = 1;
    teachGoblin("magic_missile", 1);
    goblin->spells.clear();
    goblin->potions = {brew};
    open();
    ASSERT_TRUE(blockedAttackThen({1}));
    ASSERT_TRUE(runUntilResult());
    runSeconds(2);
    EXPECT_EQ(sound["potion_drink"]->plays, 1);
    EXPECT_EQ(goblin->body, 0);
    EXPECT_EQ(hero->body, 11);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
}

TEST_F(FightMagicSceneTest, AFightClosedWhileTheMonstersBoltFliesAppliesNothing) {
    teachGoblin("magic_missile", 1);
    open();
    ASSERT_TRUE(blockedAttackThen({1}));
    ASSERT_TRUE(runUntil([&] { return particles() > 0; }));
    scene()->clearScene(FightResult::exit);
    runSeconds(3);
    EXPECT_EQ(hero->body, 12);
    EXPECT_FALSE(log.contains("Monster Casting"));
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
}

}  // namespace
}  // namespace cragholm::test
