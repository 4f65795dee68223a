#pragma once
// Our particle system: runs the effect a particle-designer file describes.
// Pure simulation in screen space (design units, y down); drawing is the
// display layer's. Every random draw comes from the host random source, so
// a seeded source repeats an effect exactly.
#include <memory>
#include <vector>

#include "host/base/particle_designer.hpp"

namespace cragholm::host {

struct Particle {
    // Where the emitter stood when the particle was emitted; `x`, `y` are
    // relative to it, so moving the emitter does not drag live particles.
    double originX = 0;
    double originY = 0;
    double x = 0;
    double y = 0;
    double vx = 0;  // gravity emitters
    double vy = 0;
    double radialAccel = 0;
    double tangentialAccel = 0;
    double angle = 0;  // radial emitters: degrees, counter-clockwise
    double degreesPerSecond = 0;
    double radius = 0;
    double radiusDelta = 0;  // per second
    double size = 0;
    double sizeDelta = 0;
    double rotation = 0;
    double rotationDelta = 0;
    Rgba color;
    Rgba colorDelta;
    double age = 0;
    double life = 0;

    double worldX() const { return originX + x; }
    double worldY() const { return originY + y; }
};

// The largest number of particles a system may be made for.
inline constexpr int kMaxParticlesPerSystem = 10000;

// Emits `count` particles every `frequency` seconds at a random point of
// its rectangle around its location, while it runs.
struct TimedEmitter {
    double x = 0;
    double y = 0;
    int count = 1;
    double frequency = 0;  // 0: never emits
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool running = false;
    double elapsed = 0;  // seconds since started
    double pending = 0;  // time not yet spent on emissions

    void setLocation(double nx, double ny) {
        x = nx;
        y = ny;
    }
};

class ParticleSystem {
  public:
    // A system with room for `capacity` particles (at most
    // kMaxParticlesPerSystem), run by the plugin, with its emitter set up
    // from the plugin's count, frequency and rectangle. Not started.
    ParticleSystem(std::shared_ptr<const ParticlePlugin> plugin, int capacity);

    // Starts the system and its emitter.
    void start();
    // Stops emitting and drops every live particle.
    void stop();
    bool running() const { return running_; }

    // Advances the effect by `seconds`: live particles age and move, dead
    // ones go, then the emitter emits what came due (never beyond capacity).
    void update(double seconds);

    TimedEmitter& emitter() { return emitter_; }
    const TimedEmitter& emitter() const { return emitter_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int capacity() const { return capacity_; }
    const ParticlePlugin& plugin() const { return *plugin_; }

    // Emits one particle at once at the emitter (when there is room).
    bool emitOne();

  private:
    void advance(Particle& p, double dt) const;

    std::shared_ptr<const ParticlePlugin> plugin_;
    int capacity_;
    TimedEmitter emitter_;
    std::vector<Particle> particles_;
    bool running_ = false;
};

}  // namespace cragholm::host
