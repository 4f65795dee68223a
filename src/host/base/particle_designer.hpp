#pragma once
// Particle-designer files (".pex"): an XML record of one particle effect,
// optionally with its texture embedded (base64 text of a PNG, usually
// gzip-compressed). Reading them is pure data work: no window is needed.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cragholm::host {

struct Vec2f {
    double x = 0;
    double y = 0;
};

struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

// The two kinds of emitter a particle-designer file describes.
enum class EmitterType { Gravity = 0, Radial = 1 };

// Everything read from one particle-designer file. Angles are in degrees,
// counter-clockwise from the x axis with y pointing up, as the designer
// shows them; the particle system turns them into screen space (y down).
struct ParticlePlugin {
    std::string path;  // the file it was read from

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    double duration = -1;  // seconds of emission; -1 (or below 0) endless

    Vec2f sourcePosition;
    Vec2f sourcePositionVariance;
    double particleLifespan = 0;
    double particleLifespanVariance = 0;
    double angle = 0;
    double angleVariance = 0;
    double speed = 0;
    double speedVariance = 0;
    Vec2f gravity;
    double radialAcceleration = 0;
    double radialAccelVariance = 0;
    double tangentialAcceleration = 0;
    double tangentialAccelVariance = 0;
    double maxRadius = 0;
    double maxRadiusVariance = 0;
    double minRadius = 0;
    double minRadiusVariance = 0;
    double rotatePerSecond = 0;
    double rotatePerSecondVariance = 0;
    double startParticleSize = 0;
    double startParticleSizeVariance = 0;
    double finishParticleSize = 0;
    double finishParticleSizeVariance = 0;
    double rotationStart = 0;
    double rotationStartVariance = 0;
    double rotationEnd = 0;
    double rotationEndVariance = 0;
    Rgba startColor;
    Rgba startColorVariance;
    Rgba finishColor;
    Rgba finishColorVariance;

    // OpenGL blend factors (770 source alpha, 771 one minus source alpha,
    // 1 one, 0 zero...).
    int blendFuncSource = 770;
    int blendFuncDestination = 771;

    // The texture: the file name given, and the decoded image bytes when the
    // file embeds it (empty otherwise; then the name is read beside the file).
    std::string textureName;
    std::vector<std::uint8_t> textureData;

    // What a particle system asks of its plugin.
    // Emission rectangle, relative to the emitter: the source position's
    // variance either side. The source position itself is where the effect
    // sat on the designer's canvas; in the game the emitter's location is
    // the effect's origin instead.
    double emissionXMin() const { return -std::abs(sourcePositionVariance.x); }
    double emissionXMax() const { return std::abs(sourcePositionVariance.x); }
    double emissionYMin() const { return -std::abs(sourcePositionVariance.y); }
    double emissionYMax() const { return std::abs(sourcePositionVariance.y); }
    // One particle per emission, as often as keeps the system full: the
    // designer's emission rate is maxParticles / particleLifespan.
    int emissionCount() const { return 1; }
    // Seconds between two emissions; 0 when the file gives no rate.
    double emissionFrequency() const;
    // Values kept per particle (the state size of the system).
    int size() const;
};

struct ParticleLoadResult {
    std::shared_ptr<const ParticlePlugin> plugin;  // null on failure
    std::string error;                             // why it failed
};

// Reads a particle-designer document from its text. `path` names it in
// errors and locates a texture that is not embedded.
ParticleLoadResult parseParticleDesigner(const std::string& text, const std::string& path);

// Reads the file through the file-system port. A missing file gives the
// error "missing".
ParticleLoadResult loadParticleDesignerFile(const std::string& path);

}  // namespace cragholm::host
