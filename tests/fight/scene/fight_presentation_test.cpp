// What the fight shows and sounds: the result texts and their figures, the
// monster's body bar, the hit flash, the hit zones, the weapon's sound and
// badge, the tombstone; and pictures of the stand-alone screen and of the
// combined column (build/screens/, goldens in tests/fixtures/ui/fight/).
#include <gtest/gtest.h>

#include "fight/scene/fight_fixture.hpp"
#include "support/ui/page_checks.hpp"

namespace cragholm::test {
namespace {

class FightPresentationTest : public ::testing::Test, public FightFixture {
  protected:
    FightPresentationTest() {
        hero->body = hero->body_max = 30;  // no dying wash over the pictures
    }
    bool visible(const char* name) const { return shown(part(name)); }
    // Presses a hit zone of the monster's picture (down, then up).
    void tapZone(const std::string& id) {
        auto rect = part<TLObject>("hitzone_" + id);
        ASSERT_TRUE(rect);
        const auto [x, y] = rect->getLocation();
        drive.tap(x, y);
    }
};

TEST(FightResultText, FiguresShowTheDifferenceOnlyWhenTheAttackGetsThrough) {
    EXPECT_EQ(formatAttackResultText(5, 2), "(3) 5 / 2");
    EXPECT_EQ(formatAttackResultText(2, 5), "2 / 5");
    EXPECT_EQ(formatAttackResultText(3, 3), "3 / 3");
}

TEST_F(FightPresentationTest, AHitShowsTextsFiguresAndFadesThemUnlessANewerOneCame) {
    script({0, 1, 3, 6});  // 2 skulls, no shield
    open();
    runUntil([&] { return canAttack(); });
    attack();
    EXPECT_EQ(textOf(part<TLText>("heroResult")), "You hit!");
    EXPECT_EQ(textOf(part<TLText>("hitzoneName")), "Body");
    EXPECT_EQ(textOf(part<TLText>("heroFigures")), "(2) 2 / 0");
    EXPECT_EQ(textOf(part<TLText>("bodyText")), "4");
    EXPECT_EQ(sound["damaged_monster"]->plays, 1);
    runSeconds(1.6 + 2.2);  // held, then faded
    EXPECT_FALSE(visible("heroResult"));

    // Two results within the fade: the first fade does not hide the second.
    auto s = scene();
    s->showHeroMiss(1, 1, nullptr);
    runSeconds(3.1);
    s->showHeroMiss(2, 2, nullptr);
    runSeconds(0.7);  // the first fade has ended
    EXPECT_TRUE(visible("heroResult"));
    EXPECT_GT(*part<TLText>("heroResult")->getAlpha(), 0.4);
    EXPECT_EQ(textOf(part<TLText>("heroFigures")), "2 / 2");
    EXPECT_FALSE(visible("hitzoneName"));
    runSeconds(3.0);
    EXPECT_FALSE(visible("heroResult"));
}

TEST_F(FightPresentationTest, TheHurtHeroGetsTheTextAndTheFlashUnlessItIsOff) {
    auto s = [&] {
        open();
        return scene();
    }();
    s->showHeroHit(3, 1);
    EXPECT_EQ(textOf(part<TLText>("monsterResult")), "You are hit!");
    EXPECT_EQ(textOf(part<TLText>("monsterFigures")), "(2) 3 / 1");
    EXPECT_TRUE(visible("flash"));
    runSeconds(0.4);
    EXPECT_FALSE(visible("flash"));
    settingsSET("disable_hit_flash", 1, true);
    s->showHeroHit(3, 1);
    EXPECT_FALSE(visible("flash"));
    EXPECT_TRUE(visible("monsterResult"));
}

TEST_F(FightPresentationTest, TheBodyBarTakesItsWidthAndColourFromTheBodyLeft) {
    goblin->body_max = 100;
    open();
    auto s = scene();
    auto bar = part<TLObject>("bodyBar");
    struct Case {
        int body;
        std::array<int, 3> rgb;
    };
    for (const Case& c : {Case{100, {58, 155, 0}}, Case{91, {58, 155, 0}}, Case{90, {255, 155, 0}},
                          Case{34, {255, 155, 0}}, Case{33, {255, 58, 0}}}) {
        goblin->body = c.body;
        s->updateMonsterPoints();
        EXPECT_NEAR(bar->getOriginalWidth(), 360.0 * c.body / 100, 1e-9) << c.body;
        EXPECT_NEAR(bar->shapeR * 255, c.rgb[0], 0.5) << c.body;
        EXPECT_NEAR(bar->shapeG * 255, c.rgb[1], 0.5) << c.body;
        EXPECT_EQ(textOf(part<TLText>("bodyText")), std::to_string(c.body));
    }
}

TEST_F(FightPresentationTest, HitZonesAttackWhereTheyAreTouchedAndShowTheirChances) {
    goblin = monster("bandit");
    open();
    runUntil([&] { return canAttack(); });
    EXPECT_EQ(textOf(part<TLText>("hitzoneLabel_head")), "45%");
    EXPECT_TRUE(visible("hitzone_head"));
    // The head: hit by a draw of 45, 2 skulls, 150 % of them, no shield.
    script({45, 1, 3, 6});
    tapZone("head");
    EXPECT_EQ(textOf(part<TLText>("hitzoneName")), "Head");
    EXPECT_EQ(textOf(part<TLText>("heroFigures")), "(3) 3 / 0");
    EXPECT_EQ(goblin->body, 4);
    // Out of turn the zones are hidden and do nothing.
    EXPECT_FALSE(visible("hitzone_head"));
    EXPECT_FALSE(visible("hitzoneLabel_head"));
}

TEST_F(FightPresentationTest, WithoutStatisticsThereAreNoFiguresAndNoChances) {
    settingsSET("fight_show_stats", 0, true);
    goblin = monster("bandit");
    script({0, 1, 3, 6});
    open();
    runUntil([&] { return canAttack(); });
    EXPECT_FALSE(part("hitzoneLabel_head"));
    attack();
    EXPECT_TRUE(visible("heroResult"));
    EXPECT_FALSE(visible("heroFigures"));
}

TEST_F(FightPresentationTest, TheWeaponShowsItsUsesAndItsSoundUntilItIsPutDown) {
    auto dagger = give(*hero, "Weapon", "dagger");
    weaponFieldsOf(dagger.get())->num_attack = 1;
    weaponFieldsOf(dagger.get())->sound = "attack_sword";
    hero->selectedWeapon = dagger;
    open();
    EXPECT_TRUE(visible("weaponBadge"));
    EXPECT_EQ(textOf(part<TLText>("weaponBadgeText")), "1");
    EXPECT_EQ(scene()->state().sounds.heroAttack, "attack_sword");
    runUntil([&] { return canAttack(); });
    // The last use goes on a miss too: the weapon breaks, a popup says so
    // and the turns wait for it.
    script({0, 2, 2, 2, 2});
    attack();
    EXPECT_FALSE(hero->selectedWeapon);
    EXPECT_EQ(weaponFieldsOf(dagger.get())->num_attack, 0);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_FALSE(visible("weaponBadge"));
    EXPECT_EQ(scene()->state().sounds.heroAttack, "attack_punch");
    const auto popup = topScene();
    EXPECT_NE(popup, "Fight");
    runSeconds(3);
    EXPECT_TRUE(log.contains("ThrowDice> Hero Attack"));
    EXPECT_FALSE(log.contains("ThrowDice> Monster Attack"));
    key(SDLK_ESCAPE);  // closes the popup
    EXPECT_FALSE(session().gamePaused());
    runSeconds(2);
    EXPECT_TRUE(log.contains("ThrowDice> Monster Attack"));
}

TEST_F(FightPresentationTest, AWeaponTheStaminaLeftNoLongerCoversIsPutDownOnTheScreenToo) {
    auto dagger = give(*hero, "Weapon", "dagger");
    weaponFieldsOf(dagger.get())->num_attack = -1;
    weaponFieldsOf(dagger.get())->sound = "attack_sword";
    dynamic_cast<Weapon&>(*dagger).itm.weight = 2;
    hero->selectedWeapon = dagger;
    hero->stamina = hero->stamina_max = 3;  // one swing, then too tired for it
    open();
    runUntil([&] { return canAttack(); });
    const auto pictureBefore = part("weaponPicture");
    ASSERT_TRUE(pictureBefore);
    EXPECT_EQ(scene()->state().sounds.heroAttack, "attack_sword");
    script({0, 2, 2, 2, 2, 2, 2, 2});
    attack();
    EXPECT_EQ(hero->stamina, 1);
    EXPECT_FALSE(hero->selectedWeapon);
    // The plate shows the bare hands and the next swing sounds like them.
    EXPECT_NE(part("weaponPicture"), pictureBefore);
    EXPECT_EQ(scene()->state().sounds.heroAttack, "attack_punch");
}

TEST_F(FightPresentationTest, APetWhoseUsesRunOutLeavesAndItsPopupHoldsTheTurns) {
    auto dog = item("Armor", "war_dog");
    armorFieldsOf(dog.get())->num_defense = 1;
    hero->armors["pet"] = dog;
    settingsSET("turnbased_fight", 0, true);  // the turns run on the clock
    open();
    runUntil([&] { return canAttack(); });
    script({0, 2, 2, 2});     // the hero misses
    script({1, 6, 6, 4, 4});  // the goblin's 1 skull against 2 shields
    attack();
    runUntil([&] { return log.contains("has been destroyed"); }, 200);
    EXPECT_FALSE(hero->armors.count("pet"));
    EXPECT_TRUE(session().gamePaused());
    EXPECT_NE(topScene(), "Fight");
    EXPECT_EQ(dungeon->stats.count("Armor", "common", "war_dog"), 1);
    const auto turnsBefore = turns;
    runSeconds(6);  // past the hero's five seconds
    EXPECT_EQ(turns, turnsBefore);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(session().gamePaused());
    runSeconds(6);
    EXPECT_GT(turns.size(), turnsBefore.size());
}

TEST_F(FightPresentationTest, TheDeadMonsterMakesWayForItsTombstone) {
    goblin->body = 1;
    script({0, 1, 3, 6});
    open();
    runUntil([&] { return canAttack(); });
    attack();
    EXPECT_FALSE(visible("monsterPicture"));
    EXPECT_FALSE(visible("bodyBar"));
    EXPECT_EQ(textOf(part<TLText>("nameText")), "");
    EXPECT_TRUE(visible("tombstone"));
    EXPECT_EQ(sound["die_monster"]->plays, 1);
    runSeconds(0.3);
    const auto [x, y] = part<TLObject>("tombstone")->getLocation();
    const auto& rect = scene()->state().monsterRect;
    EXPECT_NEAR(x, rect.left + 128, 1);
    EXPECT_NEAR(y, rect.top + 128, 1);
    EXPECT_FALSE(canAttack());
    saveScreen();
}

// The attack button's picture has words on it: it comes from the folder of
// the language the setting names, and a setting naming none of the game's
// languages shows the English one, never a picture outside the folder.
TEST_F(FightPresentationTest, TheAttackPictureComesFromAKnownLanguageFolderOnly) {
    const std::string common = config().commonResourcesPath;
    for (const auto& [setting, folder] :
         std::vector<std::pair<Json, std::string>>{{Json("de"), "de"},
                                                   {Json("../fight/de"), "en"},
                                                   {Json("../../../../../../tmp"), "en"},
                                                   {Json("xx"), "en"}}) {
        SCOPED_TRACE(setting.dump());
        settingsSET(setting_keys::lang, setting, true);
        open();
        auto button = part<TLButton>("btnAttack");
        ASSERT_TRUE(button && button->getDefaultImage());
        EXPECT_EQ(button->getDefaultImage()->getImageName(),
                  common + "fight/" + folder + "/btn_attack.png");
        scene()->clearScene(FightResult::exit);
        runSeconds(0.5);
    }
}

// The pictures: a fight after one exchange, in every language (the texts
// fit their boxes), then the goldens in English.
class FightPicturesTest : public ::testing::TestWithParam<std::string>, public FightFixture {
  protected:
    FightPicturesTest() { hero->body = hero->body_max = 30; }
    void playOneExchange(bool combined) {
        useLanguage(GetParam());
        goblin = monster("bandit");
        Open how;
        how.combined = combined;
        how.gang = {monster("goblin"), monster("goblin")};
        auto dagger = give(*hero, "Weapon", "dagger");
        hero->selectedWeapon = dagger;
        script({0, 1, 3, 6, 2});  // the hero hits for 2 (the bandit parries 1)
        script({1, 3, 4, 2, 6});  // the bandit hits for 3 against 1 shield
        open(how);
        runUntil([&] { return canAttack(); });
        attack();
        runUntil([&] { return turns.size() >= 3; }, 300);
        runSeconds(0.5);
    }
};
INSTANTIATE_TEST_SUITE_P(Languages, FightPicturesTest,
                         ::testing::Values("en", "de", "fr", "ru", "es", "it", "pl", "hu"),
                         [](const auto& param) { return param.param; });

TEST_P(FightPicturesTest, StandAlone) {
    playOneExchange(false);
    EXPECT_EQ(overflowingTexts(scene()->objects()), std::vector<std::string>{});
    saveScreen();
    if (GetParam() == "en") {
        const auto& r = scene()->state().monsterRect;
        EXPECT_TRUE(matchesGolden({r.top - 80, r.left - 300, 860, 420}, "fight/stand_alone.png"));
    }
}

TEST_P(FightPicturesTest, CombinedColumn) {
    playOneExchange(true);
    EXPECT_EQ(overflowingTexts(scene()->objects()), std::vector<std::string>{});
    saveScreen();
    if (GetParam() == "en") {
        const SceneParams screen = getSceneParams();
        EXPECT_TRUE(matchesGolden({0, screen.left + screen.width - 640, 640, 540},
                                  "fight/combined_column.png"));
    }
}

// The stand-alone fight on the narrower desktop screens (4:3 and 5:4) in
// English and German: the picture stays the backdrop at its own size, and
// the item panel at the right leaves the monster and its texts uncovered.
struct NarrowScreen {
    std::string lang, ratio;
    double width;  // in design units, 1024 high
};
class FightNarrowScreensTest : public ::testing::TestWithParam<NarrowScreen>,
                               public FightFixture {};
INSTANTIATE_TEST_SUITE_P(
    Screens, FightNarrowScreensTest,
    ::testing::Values(NarrowScreen{"en", "4:3", 1365}, NarrowScreen{"de", "4:3", 1365},
                      NarrowScreen{"en", "5:4", 1280}, NarrowScreen{"de", "5:4", 1280}),
    [](const auto& param) {
        return param.param.lang + "_" + (param.param.ratio == "4:3" ? "4by3" : "5by4");
    });

TEST_P(FightNarrowScreensTest, ThePanelLeavesTheFightUncovered) {
    const NarrowScreen& at = GetParam();
    const SceneParams screen{0, (kWidth - at.width) / 2, at.width, kHeight};
    useLanguage(at.lang);
    hero->body = hero->body_max = 30;
    hero->selectedWeapon = give(*hero, "Weapon", "dagger");
    script({0, 1, 3, 6, 2});
    script({1, 3, 4, 2, 6});
    Open how;
    how.rect = screen;
    open(how);
    runUntil([&] { return canAttack(); });
    attack();
    runUntil([&] { return turns.size() >= 3; }, 300);
    runSeconds(0.5);
    saveScreen();
    EXPECT_EQ(overflowingTexts(scene()->objects()), std::vector<std::string>{});
    const FightState& s = scene()->state();
    ASSERT_TRUE(s.UI && s.UI->background);
    EXPECT_DOUBLE_EQ(s.UI->background->scaleX.value_or(1), 1);
    EXPECT_DOUBLE_EQ(s.UI->background->scaleY.value_or(1), 1);
    // The panel stands at the screen's right edge.
    const double panelLeft = screen.left + screen.width - 12 - UIHeroInventory::width;
    EXPECT_LE(s.monsterRect.left + s.monsterRect.width, panelLeft);
    EXPECT_GE(s.monsterRect.left, screen.left);
}

}  // namespace
}  // namespace cragholm::test
