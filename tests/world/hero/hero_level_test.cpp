/*
 * Checks the arithmetic behind hero levels, quest levels, combat points and dice against fixed
 * numbers. The level curve, quest table and dungeon record tests need no fixture, while the
 * HeroStatsTest cases share a HeroFixture and one dungeon. There, live() appends an effect to the
 * dungeon's activeMagic, and a hero's getter takes that list into account once the dungeon is
 * passed to it. Effects pile up within a test until activeMagic is cleared, so the order of the
 * live() calls and checks matters.
 */
#include <gtest/gtest.h>

#include "support/world/hero_fixture.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

// The rows sit on both sides of a step, such as -120 and -119 or 29 and 30, so a threshold that is
// off by one fails. The curve is not monotonic: exactly 0 points is level 1, while -1 and 1 both
// give 3. It stays at 105 from 1120 points on.
TEST(HeroLevel, CurveTable) {
    const struct {
        double total;
        int level;
    } table[] = {
        {-100000, 1}, {-120, 1},   {-119, 2},   {-26, 2},      {-25, 3},  {-1, 3},
        {0, 1},       {1, 3},      {29, 3},     {30, 4},       {69, 4},   {70, 5},
        {100, 5},     {200, 11},   {300, 20},   {400, 34},     {500, 53}, {600, 72},
        {800, 95},    {1000, 103}, {1120, 105}, {100000, 105},
    };
    for (const auto& row : table)
        EXPECT_EQ(Hero::levelForPoints(row.total), row.level) << row.total;
}

TEST(QuestLevel, Table) {
    // Keys are the lowest hero level for a quest level. Numeric strings count as numbers, and the
    // key "x" is skipped, so its 9 never appears. Level 9 still falls under key 1, 10 reaches key
    // 10, and a level below every key or a null table gives 0.
    const Json thresholds = Json::parse(R"({"10": 2, "1": "1", "x": 9, "30": "3"})");
    EXPECT_EQ(Dungeon::baseQuestLevel(10, thresholds), 2);
    EXPECT_EQ(Dungeon::baseQuestLevel(9, thresholds), 1);
    EXPECT_EQ(Dungeon::baseQuestLevel(105, thresholds), 3);
    EXPECT_EQ(Dungeon::baseQuestLevel(0, thresholds), 0);
    EXPECT_EQ(Dungeon::baseQuestLevel(50, Json()), 0);

    const Json five = Json::parse(R"({"1": 5})");
    const Json one = Json::parse(R"({"1": 1})");
    // The quest level is base plus difficulty plus a style bonus, held to 1 through 5. The rows
    // imply +2 for nightmare, +1 for weakling and -2 for almighty: 5 + 2 + 2 = 9 is cut to 5, and
    // 1 - 2 - 2 = -3 is raised to 1.
    const struct {
        const Json* table;
        int heroLevel;
        int difficulty;
        const char* style;
        int questLevel;
    } cases[] = {
        {&thresholds, 0, 0, "original", 1},  // base 0 raised to 1
        {&five, 1, 2, "nightmare", 5},       // 9 lowered to 5
        {&one, 1, -2, "almighty", 1},        // -3 raised to 1
        {&one, 1, 0, "weakling", 2},
        {&one, 1, 1, "nightmare", 4},
        {&one, 1, 1, "hard", 2},  // an unknown style adds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dungeon::questLevel(c.heroLevel, c.difficulty, c.style, *c.table), c.questLevel)
            << c.style;
}

TEST(DungeonRecord, IdsAndDifficulty) {
    EXPECT_EQ(Dungeon::createDungeonId("q1", "pkg"), "pkg/q1");
    // Without a package the slash stays, so the id still has its two parts.
    EXPECT_EQ(Dungeon::createDungeonId("q1"), "/q1");
    EXPECT_FALSE(Dungeon::create("", "pkg"));
    // The trailing slash of the package is dropped before the id is built; otherwise the id would
    // be "pkg//q1".
    auto d = Dungeon::create("q1", "pkg/");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->package, "pkg");
    EXPECT_EQ(d->dungeonId, "pkg/q1");
    EXPECT_EQ(d->entityId, "pkg/q1");
    EXPECT_EQ(d->classId, "q1");
    EXPECT_EQ(d->difficulty, 0);
    EXPECT_EQ(d->stats, EntitiesStats{});
    EXPECT_EQ(Dungeon::clampDifficulty(7), 2);
    EXPECT_EQ(Dungeon::clampDifficulty(-4), -2);
    EXPECT_EQ(Dungeon::clampDifficulty(1), 1);
}

class HeroStatsTest : public ::testing::Test {
  protected:
    HeroFixture f;
    std::unique_ptr<Dungeon> dungeon = Dungeon::create("q1", "common");

    // The defaults describe an effect that applies to a hero of any class and still has time left;
    // a test overrides one argument to make the entry miss.
    void live(const char* effect, double quantity, double ttl = 10, const char* subject = "Hero",
              std::optional<std::string> subjectClassId = std::nullopt) {
        Magic m;
        m.subject = subject;
        m.effect = effect;
        m.quantity = quantity;
        m.ttl = ttl;
        m.subjectClassId = std::move(subjectClassId);
        dungeon->activeMagic.push_back(m);
    }
};

TEST_F(HeroStatsTest, LevelCountsPointsAgainstTheClassHeader) {
    auto hero = f.newHero("knight");
    EXPECT_EQ(hero->get_level(), 1);
    hero->upgrade_points = 1;
    EXPECT_EQ(hero->get_level(), 3);
    hero->upgrade_points = 0;
    hero->body_max += 7;  // ceil(7 x 2 / 5) = 3
    EXPECT_EQ(hero->upgradePointsTotal(), 3);
    // 497 plus the 3 points from the body makes 500, which the curve puts at level 53.
    hero->upgrade_points = 497;
    EXPECT_EQ(hero->get_level(), 53);
    hero->body_max -= 7;
    hero->attack -= 1;  // below the class: negative points
    hero->upgrade_points = 0;
    EXPECT_EQ(hero->upgradePointsTotal(), -1);
    EXPECT_EQ(hero->get_level(), 3);

    // The quest level reads the tuning table: thresholds 1 -> 1, 10 -> 2.
    hero->attack += 1;
    hero->upgrade_points = 30;  // level 4
    dungeon->difficulty = 1;
    hero->game_style = "weakling";
    // Level 4 lies below the threshold of 10, so the base is 1; difficulty adds 1 and weakling
    // adds 1, giving 3.
    EXPECT_EQ(dungeon->getQuestLevel(*hero), 3);
}

TEST_F(HeroStatsTest, TimedMagicOnAttackAndInvincibility) {
    auto hero = f.newHero("knight");
    hero->attack = 1;
    live("attack_plus", 3);
    live("attack_minus", 5);
    EXPECT_EQ(hero->get_attack(), 1);  // no dungeon: the base value
    // 1 + 3 - 5 = -1 is raised to 0.
    EXPECT_EQ(hero->get_attack(dungeon.get()), 0);
    live("invincibility", 0);
    EXPECT_TRUE(hero->is_invincible(dungeon.get()));
    EXPECT_TRUE(hero->is_immune_magic(dungeon.get()));
    // Invincibility cancels the attack_minus although it was added later, so the whole list is
    // searched for it before the sums: 1 + 3 = 4.
    EXPECT_EQ(hero->get_attack(dungeon.get()), 4);
    EXPECT_FALSE(hero->is_invisible(dungeon.get()));
}

TEST_F(HeroStatsTest, EntriesThatDoNotApply) {
    auto hero = f.newHero("knight");
    // Each of these four entries misses for one reason: no time left, another subject, another
    // class, or a negative ttl.
    live("defense_plus", 5, 0);
    live("defense_plus", 5, 10, "Monster");
    live("defense_plus", 5, 10, "Hero", "elve");
    live("immunity_magic", 0, -1);
    EXPECT_EQ(hero->get_defense(dungeon.get()), hero->defense);
    EXPECT_FALSE(hero->is_immune_magic(dungeon.get()));
    live("defense_plus", 1, 10, "Hero", "knight");
    live("speed_minus", 500);
    live("immunity_magic", 0);
    EXPECT_EQ(hero->get_defense(dungeon.get()), hero->defense + 1);
    EXPECT_EQ(hero->get_attack_speed(dungeon.get()), 0);
    EXPECT_TRUE(hero->is_immune_magic(dungeon.get()));
    EXPECT_FALSE(hero->is_invincible(dungeon.get()));
}

TEST_F(HeroStatsTest, MindWalk) {
    auto hero = f.newHero("knight");
    hero->mind = 3;
    hero->mind_max = 9;
    live("mind_plus", 2);
    live("mind_1", 0);
    // Mind effects are applied in list order: 3 + 2 = 5, then mind_1 sets it to 1.
    EXPECT_EQ(hero->get_mind(dungeon.get()), 1);

    dungeon->activeMagic.clear();
    live("invincibility", 0);
    live("mind_1", 0);
    live("mind_plus", 2);
    live("mind_minus", 20);
    // While invincible, mind_1 and mind_minus are skipped, leaving 3 + 2 = 5.
    EXPECT_EQ(hero->get_mind(dungeon.get()), 5);

    dungeon->activeMagic.clear();
    live("mind_all", 0);
    live("mind_1", 0);
    // mind_all gives the maximum, and the mind_1 after it does not lower it.
    EXPECT_EQ(hero->get_mind(dungeon.get()), 9);

    dungeon->activeMagic.clear();
    live("mind_minus", 7);
    EXPECT_EQ(hero->get_mind(dungeon.get()), 0);
    live("mind_set", 4);
    EXPECT_EQ(hero->get_mind(dungeon.get()), 4);
    EXPECT_EQ(hero->get_mind(), 3);
}

TEST_F(HeroStatsTest, EquipmentPoints) {
    auto hero = f.newHero("knight");  // attack 2, defense 2, body mail (defense 2, min 1)
    hero->armors.clear();
    hero->armors["body"] = f.item("Armor", "mail");
    auto axe = f.item("Weapon", "axe");  // attack 4, min 1, handicap 2, excludes head
    // Attack is 2 + 4 = 6; defense is 2 + 2 for the mail - 2 for the handicap = 2.
    EXPECT_EQ(hero->getAttackDefensePoints(axe.get(), nullptr), (AttackDefensePoints{6, 1, 2, 1}));
    EXPECT_EQ(hero->getAttackDefensePoints(nullptr, nullptr), (AttackDefensePoints{2, 0, 4, 1}));

    auto sword = f.item("Weapon", "sword", Json{{"num_attack", 0}});
    HeroFixture::weapon(sword).defense_handicap = 2;
    HeroFixture::weapon(sword).attack = 4;
    // With no charges left the sword's attack of 4 is not added, but its handicap still lowers
    // defense from 4 to 2.
    EXPECT_EQ(hero->getAttackDefensePoints(sword.get(), nullptr),
              (AttackDefensePoints{2, 0, 2, 1}));

    // A helmet (defense 1, attack bonus 1) is left out with the axe.
    hero->armors["head"] = f.item("Armor", "helmet");
    EXPECT_EQ(hero->getAttackDefensePoints(axe.get(), nullptr).defense, 2);
    auto dagger = f.item("Weapon", "dagger");  // attack 1, defense bonus 1
    // Attack is 2 + 1 + 1 for the helmet's bonus; defense is 2 + 2 + 1 for the helmet + 1 for the
    // dagger.
    EXPECT_EQ(hero->getAttackDefensePoints(dagger.get(), nullptr),
              (AttackDefensePoints{4, 0, 6, 1}));
    // A worn-out helmet adds nothing; a shield's handicap counts anyway.
    HeroFixture::armor(hero->armors["head"]).num_defense = 0;
    hero->armors["shield"] = f.item("Armor", "shield");
    HeroFixture::armor(hero->armors["shield"]).num_defense = 0;
    // Attack is 2 + 1 for the dagger - 1 for the shield's handicap = 2, and defense is 2 + 2 + 1 =
    // 5.
    EXPECT_EQ(hero->getAttackDefensePoints(dagger.get(), nullptr),
              (AttackDefensePoints{2, 0, 5, 1}));

    // With the dungeon's magic, unless told to ignore it.
    live("attack_minus", 10);
    EXPECT_EQ(hero->getAttackDefensePoints(nullptr, dungeon.get()).attack, 0);
    EXPECT_EQ(hero->getAttackDefensePoints(nullptr, dungeon.get(), true).attack, 1);
}

TEST_F(HeroStatsTest, Dice) {
    auto hero = f.newHero("knight");
    EXPECT_EQ(hero->rollAttackDice(-3), 0);
    EXPECT_EQ(hero->rollDefenseDice(0), 0);
    // White die faces: 1 skull, 2 blank, 3 skull, 4 shield, 5 blank, 6 skull.
    f.random.integers = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(hero->rollAttackDice(6), 3);
    // Set again so that the defense roll meets the same six faces: attack counts the three skulls,
    // defense the single shield.
    f.random.integers = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(hero->rollDefenseDice(6), 1);
}

}  // namespace
}  // namespace cragholm
