/*
 * Simulates one particle effect in steps of elapsed time. The constructor copies the emission
 * settings from the plugin into the emitter, and start() arms both. Each update() first ages,
 * moves and removes the live particles, then spends the elapsed time on new ones through
 * emitOne(). That method draws every start and end value at once and stores the difference as a
 * rate per second, which advance() applies.
 */
#include "host/base/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/base/random_source.hpp"

namespace cragholm::host {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// A value spread evenly over [base - variance, base + variance].
double vary(double base, double variance) {
    // No variance means no draw, so it takes nothing from the random sequence. With base 10 and
    // variance 4, a draw of 0.75 gives 12.
    if (variance == 0) return base;
    return base + variance * (randomSource().real() * 2.0 - 1.0);
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Braces evaluate left to right, so the channels draw in the order r, g, b, a; a seeded effect
// depends on that order.
Rgba varyColor(const Rgba& base, const Rgba& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

}  // namespace

// The plugin must not be null. The body reads plugin_ because the parameter has already been moved
// from.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticlePlugin> plugin, int capacity)
    : plugin_(std::move(plugin)), capacity_(std::clamp(capacity, 0, kMaxParticlesPerSystem)) {
    emitter_.count = plugin_->emissionCount();
    emitter_.frequency = plugin_->emissionFrequency();
    emitter_.xMin = plugin_->emissionXMin();
    emitter_.yMin = plugin_->emissionYMin();
    emitter_.xMax = plugin_->emissionXMax();
    emitter_.yMax = plugin_->emissionYMax();
    particles_.reserve(static_cast<std::size_t>(std::min(capacity_, 1024)));
}

// Particles still alive are kept; only the emission clock goes back to zero.
void ParticleSystem::start() {
    running_ = true;
    emitter_.running = true;
    emitter_.elapsed = 0;
    emitter_.pending = 0;
}

void ParticleSystem::stop() {
    running_ = false;
    emitter_.running = false;
    particles_.clear();
}

// Does not look at whether the system runs. A full system refuses before any random draw.
bool ParticleSystem::emitOne() {
    if (static_cast<int>(particles_.size()) >= capacity_) return false;
    const ParticlePlugin& pl = *plugin_;
    Particle p;
    p.originX = emitter_.x;
    p.originY = emitter_.y;
    const double rx = randomSource().real();
    const double ry = randomSource().real();
    p.x = emitter_.xMin + (emitter_.xMax - emitter_.xMin) * rx;
    p.y = emitter_.yMin + (emitter_.yMax - emitter_.yMin) * ry;
    p.life = std::max(0.0, vary(pl.particleLifespan, pl.particleLifespanVariance));
    // A zero life would divide by zero in the rates below; such a particle goes at the next update
    // anyway.
    const double life = p.life > 0 ? p.life : 1.0;

    const double angle = vary(pl.angle, pl.angleVariance);
    if (pl.emitterType == EmitterType::Gravity) {
        const double speed = vary(pl.speed, pl.speedVariance);
        // The designer's y axis points up; ours points down.
        p.vx = std::cos(angle * kDegToRad) * speed;
        p.vy = -std::sin(angle * kDegToRad) * speed;
        p.radialAccel = vary(pl.radialAcceleration, pl.radialAccelVariance);
        p.tangentialAccel = vary(pl.tangentialAcceleration, pl.tangentialAccelVariance);
    } else {
        p.angle = angle;
        p.radius = vary(pl.maxRadius, pl.maxRadiusVariance);
        const double endRadius = vary(pl.minRadius, pl.minRadiusVariance);
        // From radius 100 to 20 over 4 seconds gives -20 per second.
        p.radiusDelta = (endRadius - p.radius) / life;
        p.degreesPerSecond = vary(pl.rotatePerSecond, pl.rotatePerSecondVariance);
        // The point drawn in the rectangle is the centre of the orbit, and the particle starts one
        // radius away from it.
        p.x += std::cos(p.angle * kDegToRad) * p.radius;
        p.y -= std::sin(p.angle * kDegToRad) * p.radius;
    }

    p.size = std::max(0.0, vary(pl.startParticleSize, pl.startParticleSizeVariance));
    const double endSize =
        std::max(0.0, vary(pl.finishParticleSize, pl.finishParticleSizeVariance));
    p.sizeDelta = (endSize - p.size) / life;
    p.rotation = vary(pl.rotationStart, pl.rotationStartVariance);
    p.rotationDelta = (vary(pl.rotationEnd, pl.rotationEndVariance) - p.rotation) / life;

    p.color = varyColor(pl.startColor, pl.startColorVariance);
    const Rgba end = varyColor(pl.finishColor, pl.finishColorVariance);
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    particles_.push_back(p);
    return true;
}

void ParticleSystem::advance(Particle& p, double dt) const {
    const ParticlePlugin& pl = *plugin_;
    if (pl.emitterType == EmitterType::Gravity) {
        double rx = 0, ry = 0;
        const double len = std::hypot(p.x, p.y);
        // Exactly at its origin a particle has no outward direction, so gravity alone accelerates
        // it.
        if (len > 0) {
            rx = p.x / len;
            ry = p.y / len;
        }
        // Tangential acceleration turns counter-clockwise on the screen.
        const double tx = ry;
        // A particle to the right (rx 1, ry 0) gets the tangent (0, -1), which is up on the
        // screen.
        const double ty = -rx;
        const double ax = rx * p.radialAccel + tx * p.tangentialAccel + pl.gravity.x;
        const double ay = ry * p.radialAccel + ty * p.tangentialAccel - pl.gravity.y;
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    } else {
        // The orbit's centre is not stored but recovered from the position, so this must come
        // before angle and radius change.
        const double cx = p.x - std::cos(p.angle * kDegToRad) * p.radius;
        const double cy = p.y + std::sin(p.angle * kDegToRad) * p.radius;
        p.angle += p.degreesPerSecond * dt;
        p.radius = std::max(0.0, p.radius + p.radiusDelta * dt);
        p.x = cx + std::cos(p.angle * kDegToRad) * p.radius;
        p.y = cy - std::sin(p.angle * kDegToRad) * p.radius;
    }
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color.r = clamp01(p.color.r + p.colorDelta.r * dt);
    p.color.g = clamp01(p.color.g + p.colorDelta.g * dt);
    p.color.b = clamp01(p.color.b + p.colorDelta.b * dt);
    p.color.a = clamp01(p.color.a + p.colorDelta.a * dt);
}

void ParticleSystem::update(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!running_ || !(seconds > 0) || !std::isfinite(seconds)) return;

    // Age and move; the dead leave, keeping the others in emission order.
    for (auto& p : particles_) {
        p.age += seconds;
        if (p.age < p.life) advance(p, seconds);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!emitter_.running || emitter_.frequency <= 0) return;
    double span = seconds;
    const double duration = plugin_->duration;
    if (duration >= 0) {
        // Only the part of the step inside the duration emits: with duration 2 and 1.9 elapsed, a
        // step of 0.25 counts as 0.1. So elapsed must be raised after this.
        span = std::min(span, std::max(0.0, duration - emitter_.elapsed));
    }
    emitter_.elapsed += seconds;
    emitter_.pending += span;
    // A long pause (a frame that came very late) cannot emit more than the
    // system holds.
    int budget = capacity_;
    // Frame times are sums of floating-point steps: an emission due within a
    // nanosecond is due now.
    constexpr double kSlack = 1e-9;
    // With frequency 0.1, a pending time of 0.25 emits twice and carries 0.05 over. The budget
    // also counts tries that emitOne() refuses.
    while (emitter_.pending + kSlack >= emitter_.frequency && budget > 0) {
        emitter_.pending -= emitter_.frequency;
        for (int i = 0; i < emitter_.count && budget > 0; ++i, --budget)
            emitOne();
    }
    // The backlog is dropped, or it would burst out over the following updates.
    if (budget == 0) emitter_.pending = 0;
    // The system itself keeps running, so the remaining particles live out their time.
    if (duration >= 0 && emitter_.elapsed + kSlack >= duration) emitter_.running = false;
}

}  // namespace cragholm::host
