// The magic and regeneration timer of the dungeon scene, tick by tick:
// stamina and mana, the countdown of effects and their HUD slots, the
// hero's status flags and tint, and how fights change both.
#include <optional>
#include <utility>

#include "dungeon/dungeon_play_fixture.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/sdl/prop.hpp"

namespace cragholm {
namespace {

// Drives the scene's magic clock second by second and checks what a tick leaves on the hero, in
// the dungeon's list of active effects and in the HUD. A test usually pushes effects onto
// dungeon->activeMagic, opens the scene, advances with nextSecond() or runSeconds(), then
// compares. open() must come before filled() and counter(), because it sets the hud pointer they
// read. It also swaps two scene hooks for counters, so a test can tell a refresh from a tick that
// changed nothing. Tests that loop over cases close the scene and reset the shared hero, effects
// or counters between passes.
class MagicClockTest : public test::DungeonPlayFixture {
  protected:
    MagicClockTest() {
        // The configuration is shared beyond this fixture, so the old values are kept and a new
        // object is put in their place; editing the existing object would leave nothing to
        // restore.
        savedMisc_ = config().MiscValues;
        config().MiscValues = MiscValues::fromJSON(
            {{"stamina_replenish_per_second", 1}, {"mana_replenish_per_second", 2}});
        makeBoard(3, 3, {}, "2x2");
        hero->stamina = hero->stamina_max = 350;
        hero->mana = hero->mana_max = 10;
    }
    ~MagicClockTest() override {
        config().MiscValues = savedMisc_;
        // The phone case of the regeneration test ends with this flag set, so it is cleared here
        // for whatever test runs next.
        config().isDevice = false;
    }
    // Opens the scene with the panels' refreshes recorded.
    std::shared_ptr<DungeonScene> open() {
        auto scene = openAndSettle();
        hud = &scene->hud();
        // The hooks are replaced only after the scene has settled, so refreshes made while it
        // opens are not counted.
        DungeonHooks& h = scene->hooks();
        h.onHeroInfoUpdated = [this] { ++heroInfoUpdates; };
        h.updateHeroInfo = [this](bool animated) {
            EXPECT_TRUE(animated);
            ++heroRefreshes;
        };
        return scene;
    }
    static Magic effect(const std::string& subject, const std::string& name, double duration,
                        std::optional<std::string> caster = "Hero") {
        Magic m;
        m.subject = subject;
        m.effect = name;
        m.duration = duration;
        // rez() turns the description into a running effect with its own ttl: a duration of 0
        // gives a ttl of -1. The caster is set on that running effect afterwards.
        Magic active = m.rez();
        active.spellCasterClass = std::move(caster);
        return active;
    }
    // The HUD's slots that show an effect (slot -> its ttl when it was
    // given the slot).
    std::vector<std::pair<int, double>> filled() const {
        std::vector<std::pair<int, double>> out;
        const auto& slots = hud->magicSlots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].magic()) out.emplace_back(static_cast<int>(i) + 1, slots[i].magic()->ttl);
        return out;
    }
    // The counter of a slot (from 1).
    std::string counter(int slot) const {
        // Slot 0 is not valid: the subtraction wraps to a huge index and at() throws.
        return hud->magicSlots().at(static_cast<std::size_t>(slot - 1)).counter()->getText();
    }
    void clearRecords() { heroInfoUpdates = heroRefreshes = 0; }

    // Not owned: it points into the scene that open() returned, so it is of use only while that
    // scene lives.
    DungeonHud* hud = nullptr;
    int heroInfoUpdates = 0, heroRefreshes = 0;

  private:
    std::shared_ptr<MiscValues> savedMisc_;
};

TEST_F(MagicClockTest, StaminaAndManaRiseEverySecondUpToTheirMaximaFiveTimesFasterOnPhones) {
    struct Case {
        bool device;
        int stamina, mana;  // after one second, from 100 and 0
    };
    // One second adds 1 stamina and 2 mana on a computer, five times that on a phone: 100 + 5 =
    // 105 and 0 + 10 = 10.
    for (const Case c : {Case{false, 101, 2}, Case{true, 105, 10}}) {
        config().isDevice = c.device;
        hero->stamina = 100;
        hero->mana = 0;
        auto scene = open();
        nextSecond();
        EXPECT_EQ(hero->stamina, c.stamina) << c.device;
        EXPECT_EQ(hero->mana, c.mana) << c.device;
        EXPECT_EQ(heroInfoUpdates, 1);
        // On a computer, 2 + 6 * 2 would be 14, so the cap of 10 is really reached.
        runSeconds(6);
        EXPECT_EQ(hero->mana, 10);  // capped
        // Stamina is filled by hand because the seven seconds bring it only to 107 or 135 of 350,
        // and its refill would go on causing refreshes.
        hero->stamina = hero->stamina_max;
        const int updates = heroInfoUpdates;
        nextSecond();
        EXPECT_EQ(heroInfoUpdates, updates);  // nothing to add, no refresh
        scene->clearScene();
        runSeconds(0.3);
        // The next pass expects exactly one refresh after its first second, so the counts start
        // from zero again.
        clearRecords();
    }
}

TEST_F(MagicClockTest, AFractionalRefillAddsUpToWholePoints) {
    config().MiscValues = MiscValues::fromJSON(
        {{"stamina_replenish_per_second", 0.5}, {"mana_replenish_per_second", 0.25}});
    hero->stamina = 100;
    hero->mana = 0;
    auto scene = open();
    std::vector<std::pair<int, int>> seen;  // stamina and mana after each second
    for (int second = 0; second < 4; ++second) {
        nextSecond();
        seen.emplace_back(hero->stamina, hero->mana);
    }
    // The fractions are carried over: stamina gains 0.5, 1, 1.5 and 2 in total, which shows as
    // 100, 101, 101, 102, while mana needs four quarters for its first point.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{100, 0}, {101, 0}, {101, 0}, {102, 1}}));
    // A refresh also comes in the first and third seconds, when no whole point was gained.
    EXPECT_EQ(heroInfoUpdates, 4);
}

TEST_F(MagicClockTest, WhilePausedNothingRegeneratesOrCountsDown) {
    hero->mana = 0;
    dungeon->activeMagic.push_back(effect("Hero", "strength", 3));
    auto scene = open();
    auto pause = session().takePause();
    runSeconds(5);
    EXPECT_EQ(hero->mana, 0);
    // Still new: the tick that would enable the effect and give it a slot has not run.
    EXPECT_TRUE(dungeon->activeMagic.front().isNew);
    EXPECT_TRUE(filled().empty());
    pause.release();
    nextSecond();
    // The five paused seconds are not made up for: one second gives 2 mana, whereas catching up
    // would have reached the cap of 10.
    EXPECT_EQ(hero->mana, 2);
}

TEST_F(MagicClockTest, AThreeSecondPotionShowsThreeTwoOneAndLeavesAtTheFourthTick) {
    dungeon->activeMagic.push_back(effect("Hero", "strength", 3));
    const double stampBefore = dungeon->activeMagicLastUpdated;
    auto scene = open();
    nextSecond();
    EXPECT_TRUE(log.contains("Magic Effect Enabled:"));
    EXPECT_GT(dungeon->activeMagicLastUpdated, stampBefore);
    EXPECT_EQ(filled(), (std::vector<std::pair<int, double>>{{1, 3}}));
    // The enabling tick does not count down, which is why three seconds take four ticks: 3, 2, 1,
    // then removal.
    EXPECT_EQ(counter(1), "3");
    EXPECT_TRUE(hud->magicPanelShown());
    EXPECT_EQ(heroRefreshes, 1);
    // Cleared here so that the later checks tell two countdown ticks without a refresh from the
    // single refresh at the removal.
    clearRecords();
    nextSecond();
    EXPECT_EQ(counter(1), "2");
    nextSecond();
    EXPECT_EQ(counter(1), "1");
    // Only the counter changed: the slot keeps the effect it was given.
    EXPECT_EQ(filled(), (std::vector<std::pair<int, double>>{{1, 3}}));
    EXPECT_EQ(heroRefreshes, 0);
    nextSecond();
    EXPECT_TRUE(dungeon->activeMagic.empty());
    EXPECT_TRUE(log.contains("Magic Effect Disabled:"));
    EXPECT_TRUE(filled().empty());
    EXPECT_EQ(heroRefreshes, 1);
}

TEST_F(MagicClockTest, AnEffectWithoutDurationIsEnabledAndRemovedAtItsFirstTick) {
    dungeon->activeMagic.push_back(effect("Hero", "heal", 0));
    ASSERT_EQ(dungeon->activeMagic.front().ttl, -1);
    auto scene = open();
    nextSecond();
    EXPECT_TRUE(dungeon->activeMagic.empty());
    EXPECT_TRUE(log.contains("Magic Effect Enabled:"));
    EXPECT_TRUE(log.contains("Magic Effect Disabled:"));
}

TEST_F(MagicClockTest, SlotsGoToTheShortestEffectsAndOnlyShownEffectsSetTheHerosFlags) {
    dungeon->activeMagic.push_back(effect("Hero", "invisibility", 9));
    dungeon->activeMagic.push_back(effect("Hero", "strength", 3));
    dungeon->activeMagic.push_back(effect("Hero", "invincibility", 5));
    auto scene = open();
    // Set before the first tick, which deals the slots. With two slots for ttls 9, 3 and 5, the
    // effects with 3 and 5 are shown and the one with 9 waits.
    scene->state().maxNumMagicSlots = 2;
    nextSecond();
    EXPECT_EQ(filled(), (std::vector<std::pair<int, double>>{{1, 3}, {2, 5}}));
    EXPECT_TRUE(dungeon->hero_magic_status.invincibility);
    EXPECT_FALSE(dungeon->hero_magic_status.invisibility);  // waits for a slot
    // The strength leaves after three more ticks: the slots are dealt anew.
    runSeconds(3);
    EXPECT_EQ(dungeon->activeMagic.size(), 2u);
    EXPECT_TRUE(dungeon->hero_magic_status.invisibility);
    // The list keeps the order of insertion, so an index in it is not a slot number. The waiting
    // effect counted down too, from 9 to 6, and now takes the slot after the one with 5 - 3 = 2
    // left.
    EXPECT_EQ(scene->magicClock().slotOf(dungeon->activeMagic[0]), 2);  // invisibility, ttl 6
    EXPECT_EQ(scene->magicClock().slotOf(dungeon->activeMagic[1]), 1);  // invincibility, ttl 2
}

TEST_F(MagicClockTest, TheHerosPictureShowsInvisibilityInvincibilityAndImmunity) {
    struct Case {
        std::vector<const char*> effects;
        double alpha, r, g, b;
        host::BlendMode blend;
    };
    // The last case has two effects at once: the colour of the immunity replaces that of the
    // invincibility and is not mixed with it.
    const Case cases[] = {
        {{"invisibility"}, 0.5, 0.5, 0.5, 0.5, host::BlendMode::Add},
        {{"invincibility"}, 1, 0, 1, 1, host::BlendMode::Normal},
        {{"invincibility", "immunity_magic"}, 1, 1, 0, 1, host::BlendMode::Normal},
    };
    for (const Case& c : cases) {
        dungeon->activeMagic.clear();
        for (const char* name : c.effects)
            dungeon->activeMagic.push_back(effect("Hero", name, 2));
        auto scene = open();
        nextSecond();
        auto icon = scene->boardView().icon(*hero);
        ASSERT_TRUE(icon);
        const auto& colour = icon->getProp()->getColor();
        // An icon without an alpha of its own counts as opaque, hence the default of 1.
        EXPECT_DOUBLE_EQ(icon->getAlpha().value_or(1), c.alpha) << c.effects.size();
        EXPECT_DOUBLE_EQ(colour.r, c.r) << c.effects.back();
        EXPECT_DOUBLE_EQ(colour.g, c.g) << c.effects.back();
        EXPECT_DOUBLE_EQ(colour.b, c.b) << c.effects.back();
        EXPECT_EQ(icon->getProp()->getBlendMode(), c.blend);
        // When the effects end the picture is plain again at that tick.
        runSeconds(2);
        EXPECT_TRUE(dungeon->activeMagic.empty());
        EXPECT_DOUBLE_EQ(icon->getProp()->getColor().g, 1);
        EXPECT_DOUBLE_EQ(icon->getAlpha().value_or(1), 1);
        EXPECT_EQ(icon->getProp()->getBlendMode(), host::BlendMode::Normal);
        EXPECT_FALSE(dungeon->hero_magic_status.invisibility);
        scene->clearScene();
        runSeconds(0.3);
    }
}

TEST_F(MagicClockTest, AMonstersEffectOnMonstersEndsAtTheFirstTickOutsideAFight) {
    // A duration of 20 outlasts the four ticks of this test, so an effect that disappears was
    // removed by the rule and did not run out.
    dungeon->activeMagic.push_back(effect("Monster", "strength", 20, "Monster"));
    dungeon->activeMagic.push_back(effect("Monster", "weakness", 20, "Hero"));
    auto scene = open();
    hero->fighting = true;
    scene->state().realtimeFight = true;
    runSeconds(3);
    EXPECT_EQ(dungeon->activeMagic.size(), 2u);
    hero->fighting = false;
    nextSecond();
    ASSERT_EQ(dungeon->activeMagic.size(), 1u);
    // The hero's spell on monsters stays: the caster decides, not the subject alone.
    EXPECT_EQ(dungeon->activeMagic.front().effect, "weakness");
}

TEST_F(MagicClockTest, FightsChangeRegenerationAndCountdown) {
    struct Case {
        const char* name;
        bool inside, realtime;
        // Mana added and ttl taken in a second with a turn change, then in
        // one without.
        int manaTurn, manaNoTurn;
        double ttlTurn, ttlNoTurn;
    };
    // A turn counts as two seconds: ttl falls by 2 and, inside the screen, mana rises by 2 * 2 =
    // 4. A turn-based second without a new turn changes nothing. Real time ignores turns, and a
    // fight of its own gives no mana in either mode.
    const Case cases[] = {
        {"a fight of its own, turn-based", false, false, 0, 0, 2, 0},
        {"a fight of its own, real time", false, true, 0, 0, 1, 1},
        {"inside the screen, turn-based", true, false, 4, 0, 2, 0},
        {"inside the screen, real time", true, true, 2, 2, 1, 1},
    };
    for (const Case& c : cases) {
        dungeon->activeMagic.clear();
        dungeon->activeMagic.push_back(effect("Hero", "strength", 50));
        hero->mana = 0;
        hero->mana_max = 100;
        auto scene = open();
        // This tick must pass before the fight begins: it enables the effect with its ttl still at
        // 50 and adds 2 mana, so the starting values are read after it.
        nextSecond();  // enabled
        DungeonState& state = scene->state();
        hero->fighting = true;
        state.realtimeFight = c.realtime;
        if (c.inside) state.heroFight = EmbeddedFight{};
        state.currentFightTurn = 1;  // a change from -1000
        const int manaBefore = hero->mana;
        const double ttlBefore = dungeon->activeMagic.front().ttl;
        nextSecond();
        EXPECT_EQ(hero->mana - manaBefore, c.manaTurn) << c.name;
        EXPECT_EQ(ttlBefore - dungeon->activeMagic.front().ttl, c.ttlTurn) << c.name;
        // The turn is still 1, so this second has no turn change. The checks below subtract the
        // first second's share because they measure from the same starting values.
        nextSecond();
        EXPECT_EQ(hero->mana - manaBefore - c.manaTurn, c.manaNoTurn) << c.name;
        EXPECT_EQ(ttlBefore - c.ttlTurn - dungeon->activeMagic.front().ttl, c.ttlNoTurn) << c.name;
        // The hero is shared by the cases, so a flag left set would put the next case in a fight
        // before its enabling tick.
        hero->fighting = false;
        state.heroFight.reset();
        scene->clearScene();
        runSeconds(0.3);
    }
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

TEST_F(MagicClockTest, TheEffectsShowInTheHudsMagicSlots) {
    dungeon->activeMagic.push_back(effect("Hero", "strength", 2));
    // open() is not used, so the scene keeps its own hooks and hud stays null; the slots are read
    // through the scene instead.
    auto scene = openAndSettle();  // the HUD's own slots
    auto& slots = scene->hud().magicSlots();
    ASSERT_FALSE(slots.empty());
    nextSecond();
    ASSERT_TRUE(slots[0].magic());
    EXPECT_EQ(slots[0].magic()->effect, "strength");
    EXPECT_TRUE(scene->hud().magicPanelShown());
    // The first tick filled the slot with 2 left, so two more bring it to zero and empty it. The
    // slots are held by reference, so the last check sees their present content.
    runSeconds(2);
    EXPECT_TRUE(dungeon->activeMagic.empty());
    EXPECT_FALSE(slots[0].magic());
}

}  // namespace
}  // namespace cragholm
