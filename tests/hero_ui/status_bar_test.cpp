// The hero status bar: values at once, animated differences and sounds,
// bars, the dying wash, the backup the fight reads, release.
#include <gtest/gtest.h>

#include <set>

#include "hero_ui/ui_hero_info.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {
namespace {

// Each test makes a bar for the session's current hero, changes the hero and calls updateValues,
// then reads the numbers, bar widths, floats and sound counters. The hero has to be in place
// before makeBar, because creation already fills the bar and its backup. Later updates compare the
// hero with that backup: with true they float and sound the differences, with false they only
// redraw. The floats live on the same layer as the bar but outlast its release.
class StatusBarTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    // The two -1 values ask for the default placement. The dungeon is a raw pointer that the bar
    // reads again on later updates, so the caller must keep the quest alive as long as the bar is
    // updated. Null makes a bar without a quest.
    std::shared_ptr<HeroInfoPanel> makeBar(Dungeon* dungeon = nullptr) {
        return UIHeroInfo::create(-1, -1, getSceneParams(), dungeon, host->layerId(), 3);
    }
    std::string numberText(const HeroInfoPanel& bar, const std::string& field) {
        return textOf(bar.number(field));
    }
    // The floating differences on the screen.
    std::vector<std::shared_ptr<TLText>> floats() {
        // The shared pointers returned keep a float readable after it has left the layer.
        std::vector<std::shared_ptr<TLText>> found;
        for (const auto& prop : screen->layers.at(host->layerId())->drawOrder()) {
            // The cast on the next line is unchecked, so the tag has to prove the owner's type
            // first.
            if (prop->ownerTag != TLObject::propTag()) continue;
            auto owner = std::static_pointer_cast<TLObject>(prop->owner.lock());
            // An owner that is already gone gives null here and is skipped. The name tells a float
            // from the bar's own number texts, which are on the same layer.
            if (auto t = std::dynamic_pointer_cast<TLText>(owner); t && t->name == "float")
                found.push_back(t);
        }
        return found;
    }
    int soundPlays() {
        int n = 0;
        // Adding up the plays of every sound lets a test demand silence without naming the sounds
        // that might have played.
        for (const auto& [id, s] : sound)
            n += s->plays;
        return n;
    }
};

TEST_F(StatusBarTest, ANewBarShowsTheCurrentHeroAtOnceAndSilently) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "longsword");
    give(*hero, "Armor", "round_shield");
    hero->body = 17;
    hero->stamina = 175;
    auto bar = makeBar();
    // Placed by the defaults: top 1, centred on the rectangle's width.
    EXPECT_EQ(bar->top, 1);
    // (1820 - 593) / 2 is 613.5, and the half is kept: the position is not rounded.
    EXPECT_EQ(bar->left, (1820 - 593) / 2.0);
    EXPECT_EQ(numberText(*bar, "gold"), "150");
    EXPECT_EQ(numberText(*bar, "body"), "17");
    EXPECT_EQ(numberText(*bar, "body_max"), "24");
    // Attack 3 + the longsword's 5; defense 2 + the shield's 2.
    EXPECT_EQ(numberText(*bar, "attack"), "8");
    EXPECT_EQ(numberText(*bar, "defense"), "4");
    EXPECT_EQ(bar->backup.attack, 8);
    EXPECT_EQ(bar->backup.defense, 4);
    // The list is matched by position, so a field added or moved in the backup shifts the values
    // after it. The 175 and 350 are the stamina and its maximum.
    EXPECT_EQ(bar->backup, (HeroInfoBackup{150, 17, 24, 0, 0, 175, 350, 0, 8, 4, 0, 0}));
    // Half the stamina: half the bar; no mana: an empty bar.
    EXPECT_EQ(bar->bar("stamina")->getOriginalWidth(), 124);
    EXPECT_EQ(bar->bar("mana")->getOriginalWidth(), 0);
    EXPECT_EQ(soundPlays(), 0);
    EXPECT_TRUE(floats().empty());
    // Body 17 is well above 5: the hero is not dying.
    EXPECT_FALSE(bar->dyingWash()->isVisible());
    saveScreen();
}

TEST_F(StatusBarTest, AnAnimatedUpdateFloatsTheDifferenceAndPlaysItsSound) {
    auto hero = currentHero("warrior");
    // The hero's own sound must be set before the bar is made, since the bar settles on it then.
    hero->sounds["damaged"] = "human_hit";
    auto bar = makeBar();
    hero->body -= 5;
    bar->updateValues(true);
    auto shown = floats();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getText(), "-5");
    // Losses are yellow, with red and green at 255. Gains, further down, are green with no red.
    EXPECT_EQ(shown[0]->r, 255);
    EXPECT_EQ(shown[0]->g, 255);
    EXPECT_EQ(shown[0]->b, 0);
    EXPECT_EQ(sound["human_hit"]->plays, 1);
    saveScreen("falling");
    // It glides up and fades out, then it is gone.
    const double startY = shown[0]->y();
    runSeconds(0.6);
    EXPECT_LT(shown[0]->y(), startY);
    // Together with the 0.6 seconds above this makes 1.5 seconds, by which time the float must
    // have removed itself from the layer.
    runSeconds(0.9);
    EXPECT_TRUE(floats().empty());

    hero->body += 5;
    hero->gold += 30;
    // Differences count from the last update, not from the bar's creation. The body is back at its
    // first value, yet it floats +5 because the bar last showed it five lower.
    bar->updateValues(true);
    shown = floats();
    ASSERT_EQ(shown.size(), 2u);
    // A set, because the order of the two floats on the layer is not part of the rule.
    std::set<std::string> texts;
    for (const auto& f : shown) {
        texts.insert(f->getText());
        EXPECT_EQ(f->g, 255);
        EXPECT_EQ(f->r, 0);
    }
    EXPECT_EQ(texts, (std::set<std::string>{"+5", "+30"}));
    EXPECT_EQ(sound["points_updated_body_plus"]->plays, 1);
    EXPECT_EQ(sound["points_updated_gold"]->plays, 1);
    EXPECT_EQ(numberText(*bar, "gold"), "180");
}

TEST_F(StatusBarTest, TheBodyDownSoundDefaultsAndIsFixedAtTheFirstUpdate) {
    auto hero = currentHero("warrior");
    // With no sound of the hero's own, the bar falls back on points_updated_body_minus.
    hero->sounds.erase("damaged");
    auto bar = makeBar();
    hero->sounds["damaged"] = "human_hit";  // too late: the bar keeps its first choice
    hero->body -= 1;
    bar->updateValues(true);
    EXPECT_EQ(sound["points_updated_body_minus"]->plays, 1);
    EXPECT_EQ(sound["human_hit"]->plays, 0);
}

// Widths are the value's share of 248: mana 10 of 20 gives 124, 5 of 20 gives 62 and 5 of 40 gives
// 31.
TEST_F(StatusBarTest, StaminaAndManaOnlyRedrawTheirBars) {
    auto hero = currentHero("wizard");
    hero->mana = 10;
    hero->mana_max = 20;
    auto bar = makeBar();
    EXPECT_EQ(bar->bar("mana")->getOriginalWidth(), 124);
    hero->stamina = 35;
    hero->mana = 5;
    bar->updateValues(true);
    // 35 of 350 is a tenth of 248. EXPECT_EQ compares exactly, so a rearranged width formula may
    // miss this by its last bit.
    EXPECT_EQ(bar->bar("stamina")->getOriginalWidth(), 24.8);
    EXPECT_EQ(bar->bar("mana")->getOriginalWidth(), 62);
    // A larger maximum with the same mana: a shorter bar.
    hero->mana_max = 40;
    bar->updateValues(true);
    EXPECT_EQ(bar->bar("mana")->getOriginalWidth(), 31);
    // Both updates above asked for animation, so the silence is a rule for stamina and mana and
    // not the result of a silent update.
    EXPECT_EQ(soundPlays(), 0);
    EXPECT_TRUE(floats().empty());
}

// The limit is strict: body 4 shows the wash and body 5 hides it. A silent update still has to
// refresh the number and the wash.
TEST_F(StatusBarTest, TheWashWarnsBelowFiveBodyAndASilentUpdateFloatsNothing) {
    auto hero = currentHero("warrior");
    hero->body = 4;
    auto bar = makeBar();
    EXPECT_TRUE(bar->dyingWash()->isVisible());
    EXPECT_EQ(bar->dyingWash()->getOriginalWidth(), 1820);
    saveScreen("dying");
    hero->body = 5;
    bar->updateValues(false);
    EXPECT_FALSE(bar->dyingWash()->isVisible());
    EXPECT_EQ(numberText(*bar, "body"), "5");
    EXPECT_EQ(soundPlays(), 0);
    EXPECT_TRUE(floats().empty());
}

TEST_F(StatusBarTest, TheQuestsActiveMagicCountsOnlyOnABarMadeWithTheQuest) {
    auto hero = currentHero("warrior");
    auto dungeon = quest();
    Magic strength;
    strength.subject = "Hero";
    strength.effect = "attack_plus";
    strength.quantity = 2;
    strength.duration = 30;
    strength.ttl = 30;
    dungeon->activeMagic.push_back(strength);
    auto inQuest = makeBar(dungeon.get());
    // The same hero gives 3 here and 3 + 2 = 5 on the other bar. The magic is reached through the
    // dungeon passed at creation, not through the hero.
    auto village = makeBar();
    EXPECT_EQ(inQuest->backup.attack, 5);
    EXPECT_EQ(numberText(*inQuest, "attack"), "5");
    EXPECT_EQ(village->backup.attack, 3);
    // When the magic runs out, the next update shows it.
    dungeon->activeMagic.clear();
    inQuest->updateValues(true);
    EXPECT_EQ(inQuest->backup.attack, 3);
    // The attack fell from 5 to 3, so this sound also serves a loss. The village bar is not
    // updated and adds no play of its own.
    EXPECT_EQ(sound["points_updated_attack"]->plays, 1);
}

TEST_F(StatusBarTest, WithoutAHeroEverythingIsZero) {
    auto hero = currentHero("warrior");
    hero->body = 4;
    auto bar = makeBar();
    EXPECT_TRUE(bar->dyingWash()->isVisible());
    // The test still holds the hero, so the zeros show that the bar asks the session anew at each
    // update.
    session().hero.reset();
    bar->updateValues(false);
    for (const char* f : {"gold", "body", "body_max", "attack", "defense", "mind"})
        EXPECT_EQ(numberText(*bar, f), "0") << f;
    EXPECT_EQ(bar->bar("stamina")->getOriginalWidth(), 0);
    // A body of 0 is below 5, but with no hero the wash must go out instead of staying lit.
    EXPECT_FALSE(bar->dyingWash()->isVisible());
}

TEST_F(StatusBarTest, AReleasedBarIgnoresUpdatesAndAFloatFinishesOnItsOwn) {
    auto hero = currentHero("warrior");
    auto bar = makeBar();
    hero->gold += 10;
    bar->updateValues(true);
    ASSERT_EQ(floats().size(), 1u);
    // Taken while the bar is still up, this count shows that the release did remove something and
    // that the layer did not hold the float alone.
    const std::size_t before = screen->layers.at(host->layerId())->size();
    bar->release(true);
    EXPECT_TRUE(bar->released());
    EXPECT_FALSE(bar->UI);
    // Only the float is left on the layer.
    EXPECT_EQ(screen->layers.at(host->layerId())->size(), 1u);
    EXPECT_GT(before, 1u);
    bar->release(true);
    hero->gold += 10;
    bar->updateValues(true);
    // The backup stays at 150 + 10. The second 10 came after the release and must not be taken in.
    EXPECT_EQ(bar->backup.gold, 160);
    runSeconds(1.4);
    EXPECT_TRUE(floats().empty());
    EXPECT_EQ(screen->layers.at(host->layerId())->size(), 0u);
}

TEST_F(StatusBarTest, ReleasedFromACoroutineItRemovesItsGroupsFrameByFrame) {
    currentHero("warrior");
    auto bar = makeBar();
    auto& layer = *screen->layers.at(host->layerId());
    EXPECT_EQ(layer.size(), 12u);  // background, frame, wash, 2 bars, 6 numbers and the slash
    bar->release(false, true);
    // This form of release removes nothing during the call. The work starts with the next frame
    // and is spread over several, so one frame leaves the layer partly emptied.
    EXPECT_EQ(layer.size(), 12u);
    runFrames(1);
    EXPECT_LT(layer.size(), 12u);
    EXPECT_GT(layer.size(), 0u);
    runFrames(4);
    EXPECT_EQ(layer.size(), 0u);
}

TEST_F(StatusBarTest, DrawsItsPicture) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "longsword");
    hero->gold = 1234;
    hero->mana = 6;
    hero->mana_max = 10;
    // 280 of 350 fills four fifths of the stamina bar, and the mana above fills three fifths, so
    // both bars are drawn partly full.
    hero->stamina = 280;
    auto bar = makeBar();
    EXPECT_TRUE(
        test::matchesPicture(*crop({bar->top, bar->left, UIHeroInfo::width, UIHeroInfo::height}),
                             test::kHeroUiFixtures, "status_bar.png", 24, 400));
}

}  // namespace
}  // namespace cragholm
