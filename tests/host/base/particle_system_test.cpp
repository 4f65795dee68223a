/*
 * Runs a ParticleSystem on effect files from the fixtures and checks what it emits, moves and
 * drops. Tests that emit set up a HostFixture first, because the random draws come from the host;
 * they seed or script those draws where the outcome depends on them. Time passes only through the
 * steps given to update, so the expected counts follow from the step lengths and the period of
 * 0.05 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/base/particle_system.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

// A failed load is recorded and a null pointer still returned, since EXPECT_TRUE does not end the
// test.
std::shared_ptr<const ParticlePlugin> load(const std::string& name) {
    auto r = loadParticleDesignerFile("tests/fixtures/particles/" + name);
    EXPECT_TRUE(r.plugin) << r.error;
    return r.plugin;
}

TEST(ParticleSystem, EmitsAtItsFrequencyFromTheEmitterAndMovesUpwards) {
    test::HostFixture host;
    host.random.fallback.seed(7);
    ParticleSystem sys(load("spark.pex"), 20);
    sys.emitter().setLocation(100, 200);
    // This second must not be saved up: the count of two below holds only if time before start is
    // dropped.
    sys.update(1.0);
    EXPECT_TRUE(sys.particles().empty()) << "not started";
    sys.start();
    // One particle every 1/20 s.
    sys.update(0.125);
    // 0.125 s holds two whole periods of 0.05 s; the half period left over emits nothing yet.
    ASSERT_EQ(sys.particles().size(), 2u);
    for (const auto& p : sys.particles()) {
        EXPECT_DOUBLE_EQ(p.originX, 100);
        EXPECT_DOUBLE_EQ(p.originY, 200);
        EXPECT_GE(p.x, -10);
        EXPECT_LE(p.x, 10);
        EXPECT_GE(p.y, -4);
        EXPECT_LE(p.y, 4);
        EXPECT_GE(p.life, 0.75);
        EXPECT_LE(p.life, 1.25);
        EXPECT_DOUBLE_EQ(p.size, 32);
        EXPECT_DOUBLE_EQ(p.color.g, 0.5);
    }
    const double y0 = sys.particles()[0].y;
    sys.update(0.1);
    // Angle 90 is up the screen: y falls at 100 units a second.
    EXPECT_NEAR(sys.particles()[0].y, y0 - 10, 1e-9);
    // The size shrinks by 24 over the whole life, so a particle with life 1.0 is at 32 - 2.4 =
    // 29.6 after 0.1 s.
    EXPECT_NEAR(sys.particles()[0].size, 32 - 24 * 0.1 / sys.particles()[0].life, 1e-9);
    EXPECT_LT(sys.particles()[0].color.a, 1.0);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsRoomAndParticlesDie) {
    test::HostFixture host;
    ParticleSystem sys(load("spark.pex"), 5);
    sys.start();
    // One second at 20 particles a second asks for 20, four times the room.
    for (int i = 0; i < 20; ++i)
        sys.update(0.05);
    EXPECT_EQ(sys.particles().size(), 5u);
    // A very late frame emits no more than the room either.
    sys.update(1000);
    EXPECT_LE(sys.particles().size(), 5u);
    sys.stop();
    EXPECT_TRUE(sys.particles().empty());
    EXPECT_FALSE(sys.emitter().running);
}

TEST(ParticleSystem, RoomIsCappedAtTenThousand) {
    auto plugin = load("max10001.pex");
    ParticleSystem sys(plugin, plugin->maxParticles);
    EXPECT_EQ(sys.capacity(), kMaxParticlesPerSystem);
}

TEST(ParticleSystem, SameSeedSameEffect) {
    auto run = [](std::uint64_t seed) {
        test::HostFixture host;
        host.random.fallback.seed(seed);
        ParticleSystem sys(load("spark.pex"), 20);
        sys.start();
        for (int i = 0; i < 10; ++i)
            sys.update(1.0 / 60);
        // Each particle is folded into one number from its x and its life, so comparing the
        // vectors compares both.
        std::vector<double> xs;
        for (const auto& p : sys.particles())
            xs.push_back(p.worldX() * 1000 + p.life);
        return xs;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(ParticleSystem, ScriptedDrawsPlaceAParticleExactly) {
    test::HostFixture host;
    ParticleSystem sys(load("spark.pex"), 20);
    sys.emitter().setLocation(50, 60);
    // x and y in the rectangle, then the lifespan draw.
    host.random.reals = {0.0, 1.0, 0.5};
    ASSERT_TRUE(sys.emitOne());
    const Particle& p = sys.particles().back();
    // Draw 0.0 gives the low end of x, 50 - 10 = 40; draw 1.0 the high end of y, 60 + 4 = 64; draw
    // 0.5 the middle of 0.75 to 1.25.
    EXPECT_DOUBLE_EQ(p.worldX(), 40);
    EXPECT_DOUBLE_EQ(p.worldY(), 64);
    EXPECT_DOUBLE_EQ(p.life, 1.0);
}

TEST(ParticleSystem, MovingTheEmitterLeavesLiveParticlesBehind) {
    test::HostFixture host;
    ParticleSystem sys(load("spark.pex"), 20);
    sys.start();
    sys.update(0.06);
    ASSERT_EQ(sys.particles().size(), 1u);
    sys.emitter().setLocation(500, 500);
    // The time left from the first step counts: 0.06 + 0.05 = 0.11 s holds two periods, so the
    // second particle starts at the new place.
    sys.update(0.05);
    ASSERT_EQ(sys.particles().size(), 2u);
    EXPECT_DOUBLE_EQ(sys.particles()[0].originX, 0);
    EXPECT_DOUBLE_EQ(sys.particles()[1].originX, 500);
}

TEST(ParticleSystem, RadialParticlesCircleTheirOrigin) {
    test::HostFixture host;
    ParticleSystem sys(load("radial.pex"), 10);
    host.random.reals = {0.5, 0.5, 0.5};  // centre of the rectangle, mean life 2
    ASSERT_TRUE(sys.emitOne());
    sys.start();
    const Particle& p = sys.particles()[0];
    // Angle 90, radius 100: straight above the origin.
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, -100, 1e-9);
    host.random.reals = {0.5, 0.5, 0.5};
    sys.update(1.0);  // a quarter turn at 90 degrees a second, radius 100 -> 50
    const Particle& q = sys.particles()[0];
    // The angle goes from 90 to 180 degrees, so x = 50 * cos 180 = -50 and y is back at 0.
    EXPECT_NEAR(q.x, -50, 1e-9);
    EXPECT_NEAR(q.y, 0, 1e-9);
}

TEST(ParticleSystem, AFiniteDurationEndsTheEmission) {
    test::HostFixture host;
    auto base = load("spark.pex");
    // The loaded plugin is const, so the duration is changed on a copy.
    auto plugin = std::make_shared<ParticlePlugin>(*base);
    plugin->duration = 0.2;
    ParticleSystem sys(plugin, 20);
    sys.start();
    // The steps add up to 0.5 s, past the duration but short of the least life of 0.75 s, so no
    // particle has died when they are counted.
    for (int i = 0; i < 10; ++i)
        sys.update(0.05);
    EXPECT_FALSE(sys.emitter().running);
    EXPECT_EQ(sys.particles().size(), 4u);  // 0.2 s at one every 0.05 s
}

}  // namespace
}  // namespace cragholm::host
