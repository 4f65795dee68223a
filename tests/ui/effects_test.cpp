// Deferred clearing and the magic particle effects, frame by frame on the
// test clock.
#include <gtest/gtest.h>

#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "host/sdl/particle_draw.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/effects/magic_particles.hpp"

namespace cragholm {
namespace {

class Plain : public EntityOf<Plain> {};

// Each test starts on a plain scene whose "Fight" layer takes both the rectangles to clear and the
// particle systems, so the helpers can read progress from that one layer.
class EffectsTest : public ::testing::Test, public test::SceneFixture {
  protected:
    EffectsTest() { showPlainScene("Fight"); }
    std::shared_ptr<UIUtils::UIElements> table(int n) {
        auto t = std::make_shared<UIUtils::UIElements>();
        for (int i = 0; i < n; ++i)
            t->push_back(rect(10, 10 + 20 * i, 10, 10, "Fight"));
        return t;
    }
    // Counts elements that still have a prop. A null slot or a removed element counts as nothing,
    // so the table's own size does not matter.
    static int onScreen(const UIUtils::UIElements& t) {
        int n = 0;
        for (const auto& e : t)
            n += e && e->getProp() ? 1 : 0;
        return n;
    }
    // Counts whatever is on the layer, so it means particles only in tests that place no
    // rectangles there.
    std::size_t particlesOnLayer() { return screen->layers.at("Fight")->size(); }
    // Index 0 is the prop drawn first. The reference is good only while that prop exists; after a
    // removal the same index means another prop.
    host::Prop& particleProp(std::size_t i = 0) {
        return *screen->layers.at("Fight")->drawOrder()[i];
    }

    // The entity class decides the first letter of the direction: "Hero" gives h, and "Monster"
    // gives m.
    static Plain caster(const std::string& cls) {
        Plain p;
        p.ent.entityClass = cls;
        return p;
    }
    // Directions are keyed "from>to", such as "h>m", each with its end scales; with none given,
    // the effect falls back on its defaults.
    static ParticleRecord spell(Json directions = Json::object()) {
        ParticleRecord r;
        r.json = std::move(directions);
        r.pexName = "tests/fixtures/particles/spark.pex";
        return r;
    }
    int active() const { return UIUtils::effects().activeMagicParticles; }

    // Plays an effect; the callback records the clock time since the start.
    void cast(const ParticleRecord* record, const Plain& sender, std::vector<double>& doneAt) {
        // The start time is copied into the callback, but doneAt is held by reference and must
        // outlive the effect. Senders here are temporaries that end with the cast() call, so the
        // effect has to read them during it.
        const double start = clock.seconds;
        UIUtils::doMagicParticles(
            getSceneParams(), "Fight", 5, record, &sender, hero, monster,
            [this, start, &doneAt] { doneAt.push_back(clock.seconds - start); });
    }
    // The two spots differ in both coordinates, so a flying emitter can be recognised by its x
    // alone.
    const TopLeft hero{900, 300}, monster{300, 1400};
};

TEST_F(EffectsTest, SyncClearingRemovesEverythingAtOnce) {
    // A missing table and an empty one are both accepted and do nothing.
    UIUtils::clearUIElements(nullptr, true);
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(), true);
    auto t = table(3);
    t->push_back(nullptr);  // nothing to remove: skipped
    UIUtils::clearUIElements(t, true);
    EXPECT_EQ(onScreen(*t), 0);
    // The immediate way bypasses the queue, so no routine is left to run.
    EXPECT_TRUE(UIUtils::effects().clear_routines.empty());
}

TEST_F(EffectsTest, AQueuedTableGoesOneElementAFrameAfterAQuarterSecond) {
    auto t = table(10);
    const double handedOver = clock.seconds;
    UIUtils::clearUIElements(t);
    ASSERT_TRUE(runUntil([&] { return onScreen(*t) < 10; }));
    EXPECT_GE(clock.seconds - handedOver, 0.25 - 1e-9);
    // The first removal falls on a frame, so it may come up to one and a half frames after the
    // quarter second.
    EXPECT_LE(clock.seconds - handedOver, 0.25 + 1.5 / 60);
    // The first element is already gone here; nine more frames take the other nine, one each.
    for (int left = 9; left > 0; --left) {
        EXPECT_EQ(onScreen(*t), left);
        frame();
    }
    EXPECT_EQ(onScreen(*t), 0);
}

TEST_F(EffectsTest, TablesHandedOverTogetherAreClearedInTurn) {
    auto first = table(3), second = table(2);
    UIUtils::clearUIElements(first);
    UIUtils::clearUIElements(second);
    // An element added after the hand-over goes too; an empty slot costs a frame.
    first->push_back(nullptr);
    // The table is shared and not copied at the hand-over, which is why late additions are cleared
    // too. It now has five slots, of which four show.
    first->push_back(rect(500, 500, 10, 10, "Fight"));
    ASSERT_TRUE(runUntil([&] { return onScreen(*first) < 4; }));
    std::vector<std::pair<int, int>> seen;
    while (onScreen(*first) + onScreen(*second) > 0) {
        seen.emplace_back(onScreen(*first), onScreen(*second));
        frame();
    }
    // Recording starts after the first removal. The repeated {1, 2} is the frame spent on the null
    // slot, and the second table starts only when the first is empty, with no new wait. The final
    // 0 and 0 ends the loop unrecorded.
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, int>>{{3, 2}, {2, 2}, {1, 2}, {1, 2}, {0, 2}, {0, 1}}));
}

TEST_F(EffectsTest, ATableHandedOverWhileAJobRunsWaitsItsOwnQuarterSecond) {
    auto first = table(20);
    UIUtils::clearUIElements(first);
    ASSERT_TRUE(runUntil([&] { return onScreen(*first) < 20; }));
    auto second = table(2);
    UIUtils::clearUIElements(second);  // the queue was empty again: a new routine
    // Five frames are about 0.08 s, well short of the second table's own wait, although the first
    // table is already being cleared.
    runFrames(5);
    EXPECT_EQ(onScreen(*second), 2);
    runSeconds(0.25);
    EXPECT_LT(onScreen(*second), 2);
    runSeconds(1);
    EXPECT_EQ(onScreen(*first), 0);
    EXPECT_EQ(onScreen(*second), 0);
    EXPECT_TRUE(UIUtils::effects().clear_routines.empty());
}

TEST_F(EffectsTest, WithoutParticlesTheCallbackRunsAtOnce) {
    std::vector<double> doneAt;
    cast(nullptr, caster("Hero"), doneAt);
    // A time of exactly 0 means the callback ran inside the cast, before any frame.
    EXPECT_EQ(doneAt, (std::vector<double>{0}));
    EXPECT_EQ(active(), 0);
}

TEST_F(EffectsTest, ABoltFliesBurstsAndIsDoneWhenTheBurstComes) {
    const ParticleRecord record = spell({{"h>m", {{"endScaleX", 3}, {"endScaleY", 2}}}});
    std::vector<double> doneAt;
    cast(&record, caster("Hero"), doneAt);
    // The count goes up at the cast itself, while the particle system is on the layer only after a
    // frame.
    EXPECT_EQ(active(), 1);
    frame();
    ASSERT_EQ(particlesOnLayer(), 1u);
    // The bolt stays on the layer until 1.2 s, so this reference still holds when it is read after
    // one second.
    const auto& bolt = particleProp();
    runSeconds(1.0);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_NE(dynamic_cast<const host::ParticleProp&>(bolt).system().emitter().x, hero.left);
    runSeconds(0.08);
    // The callback comes with the burst at about 1.05 s, before the bolt has ended its move and
    // before the burst is gone.
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 1.05, 2.0 / 60);
    EXPECT_EQ(active(), 0);
    ASSERT_EQ(particlesOnLayer(), 2u);  // the bolt and the burst
    runSeconds(0.15);                   // the bolt ends its move at 1.2 s
    ASSERT_EQ(particlesOnLayer(), 1u);
    // The burst, scaled at its spot: the emitter stays on the monster.
    auto& burst = dynamic_cast<host::ParticleProp&>(particleProp());
    EXPECT_DOUBLE_EQ(burst.getScl().x, 3);
    EXPECT_DOUBLE_EQ(burst.getScl().y, 2);
    // Scaling the prop multiplies the emitter's position as well, so that position has to be
    // divided by the scale: a spot at 300 with scale 3 needs an emitter at 100.
    EXPECT_DOUBLE_EQ(burst.emitter().x * 3, monster.left);
    EXPECT_DOUBLE_EQ(burst.emitter().y * 2, monster.top);
    runSeconds(0.25);  // gone 0.35 s after it came
    EXPECT_EQ(particlesOnLayer(), 0u);
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(EffectsTest, EachCasterAndEntryPicksItsDirection) {
    struct Case {
        const char* caster;
        Json directions;
        // 0 marks a system that is still growing, for which only a range can be checked.
        double scaleAfterAMoment;  // the system's scale 0.1 s in
        bool moves;                // a bolt: the emitter leaves its start
    };
    // In the third case the bolt flies at scale 1 although endScaleX is 9: for a bolt, the end
    // scale belongs to the burst.
    const std::vector<Case> cases = {
        {"Monster", Json::object(), 6, false},                                // "m>m" at 6
        {"Monster", {{"m>m", {{"endScaleX", 2}}}}, 2, false},                 // its own scale
        {"Monster", {{"m>h", {{"endScaleX", 9}}}}, 1, true},                  // a bolt at the hero
        {"Hero", {{"h>h", {{"endScaleX", 3}, {"endScaleY", 3}}}}, 0, false},  // grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caster) + " " + c.directions.dump());
        const ParticleRecord record = spell(c.directions);
        std::vector<double> doneAt;
        cast(&record, caster(c.caster), doneAt);
        runSeconds(0.1);
        ASSERT_EQ(particlesOnLayer(), 1u);
        auto& system = dynamic_cast<host::ParticleProp&>(particleProp());
        if (c.scaleAfterAMoment > 0) {
            EXPECT_DOUBLE_EQ(system.getScl().x, c.scaleAfterAMoment);
        } else {
            EXPECT_GT(system.getScl().x, 1);
            EXPECT_LT(system.getScl().x, 3);
        }
        const TopLeft from = std::string(c.caster) == "Monster" ? monster : hero;
        // Checked for bolts only: a growing system also shifts its emitter to make up for the
        // scale.
        if (c.moves) {
            EXPECT_NE(system.emitter().x, from.left);
        }
        // Longer than any of the effects: a bolt with its burst takes about 1.4 s, and growth
        // about 1.5 s.
        runSeconds(2);
        EXPECT_EQ(doneAt.size(), 1u);
        EXPECT_EQ(particlesOnLayer(), 0u);
        EXPECT_EQ(active(), 0);
    }
}

TEST_F(EffectsTest, AHerosOwnSpellGrowsFromTheBottomCentreAndEndsWithItsRemoval) {
    const ParticleRecord record = spell({{"h>h", {{"endScaleX", 4}, {"endScaleY", 4}}}});
    std::vector<double> doneAt;
    cast(&record, caster("Hero"), doneAt);
    frame();
    auto& system = dynamic_cast<host::ParticleProp&>(particleProp());
    const SceneParams scene = getSceneParams();
    // The spell is placed by the scene and not by the hero's position. On the first frame the
    // scale is still below 2, so the emitter's position equals the spot on the screen.
    EXPECT_DOUBLE_EQ(system.emitter().x, scene.left + scene.width / 2);
    EXPECT_DOUBLE_EQ(system.emitter().y, scene.top + scene.height);
    // Each time the scale passes a whole number the emitter is put back on
    // its spot on the screen.
    runSeconds(1.2);
    // The emitter was last put back at this whole scale, so multiplying by it, and not by the
    // exact scale, gives the spot again. The tolerance allows for drift since then.
    const double whole = std::floor(system.getScl().x);
    EXPECT_GE(whole, 2);
    EXPECT_NEAR(system.emitter().x * whole, scene.left + scene.width / 2, 30);
    EXPECT_NEAR(system.emitter().y * whole, scene.top + scene.height, 30);
    ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }, 60));
    EXPECT_NEAR(doneAt[0], 1.5, 3.0 / 60);
    // Unlike a bolt, this effect reports only once its system has left the layer.
    EXPECT_EQ(particlesOnLayer(), 0u);
}

TEST_F(EffectsTest, ThreeBoltsCountThreeAndAFailedOneGivesItsCountBack) {
    const ParticleRecord record = spell({{"h>m", {{"endScaleX", 2}}}});
    std::vector<double> doneAt;
    for (int bolt = 0; bolt < 3; ++bolt)
        cast(&record, caster("Hero"), doneAt);
    EXPECT_EQ(active(), 3);
    // Just past the 1.05 s at which each bolt reports and gives its count back.
    runSeconds(1.1);
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(doneAt.size(), 3u);

    ParticleRecord missing = spell();
    missing.pexName = "tests/fixtures/particles/no_such_file.pex";
    cast(&missing, caster("Hero"), doneAt);
    EXPECT_EQ(active(), 1);
    // The file is found missing only on this frame. The count still returns to 0 and the callback
    // still runs, so a caller waiting for either is not left hanging.
    frame();
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(doneAt.size(), 4u);
}

}  // namespace
}  // namespace cragholm
