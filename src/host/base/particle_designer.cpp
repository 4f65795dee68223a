/*
 * Turns the XML of a particle designer into a shared ParticlePlugin. Loading fetches the text
 * through the file system port and hands it to the parser, which finds the root element, fills the
 * plugin setting by setting and last unpacks an embedded texture, first from base64 and then from
 * gzip or zlib. The read helpers write into the plugin's fields in place, so a missing setting
 * keeps the value the field already had and is no error. A real failure gives a null plugin
 * together with its reason.
 */
#include "host/base/particle_designer.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>

#include "host/base/base64.hpp"
#include "host/base/file_system.hpp"
#include "host/base/inflate.hpp"

namespace cragholm::host {

namespace {

// Values our particle systems keep per particle: position, velocity or
// polar coordinates, accelerations, size, rotation and colour with their
// per-second changes, age and life.
constexpr int kParticleStateSize = 22;

// The sizes must be compared first, because std::equal reads as many characters from `b` as `a`
// has. The casts matter too: tolower is undefined for a negative char.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The designer's own files are not consistent about case
// ("FinishParticleSizeVariance", "particleLifespanVariance"), so element
// names are matched without it.
pugi::xml_node child(const pugi::xml_node& root, std::string_view name) {
    // With duplicate elements the first one wins. The empty node returned when none matches tests
    // as false, which the callers rely on.
    for (auto c : root.children())
        if (equalsNoCase(c.name(), name)) return c;
    return {};
}

// Number text such as "nan" or "inf" can parse to a value that is not finite; it must not get
// through, since readInt could not clamp a NaN before its conversion.
double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// `out` is both the default and the result: it changes only when the element exists, has a "value"
// attribute and that value is finite.
void readValue(const pugi::xml_node& root, std::string_view name, double& out) {
    if (auto n = child(root, name)) {
        if (auto a = n.attribute("value")) out = finiteOr(a.as_double(out), out);
    }
}

// Goes through a double that starts as the current value, so a missing element leaves `out` as it
// was. Fractions round down: 99.9 gives 99 and -0.5 gives -1.
void readInt(const pugi::xml_node& root, std::string_view name, int& out) {
    double v = out;
    readValue(root, name, v);
    // Out-of-range numbers are clamped before the conversion.
    out = static_cast<int>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
}

// Each axis falls back on its own: an element with only an "x" changes x and keeps y.
void readVec(const pugi::xml_node& root, std::string_view name, Vec2f& out) {
    if (auto n = child(root, name)) {
        out.x = finiteOr(n.attribute("x").as_double(out.x), out.x);
        out.y = finiteOr(n.attribute("y").as_double(out.y), out.y);
    }
}

// Channels fall back one by one as in readVec, and are stored as read, with no clamping to a
// range.
void readColor(const pugi::xml_node& root, std::string_view name, Rgba& out) {
    if (auto n = child(root, name)) {
        out.r = finiteOr(n.attribute("red").as_double(out.r), out.r);
        out.g = finiteOr(n.attribute("green").as_double(out.g), out.g);
        out.b = finiteOr(n.attribute("blue").as_double(out.b), out.b);
        out.a = finiteOr(n.attribute("alpha").as_double(out.a), out.a);
    }
}

}  // namespace

// The time between two births that spreads maxParticles evenly over one lifespan: a lifespan of 2
// with 100 particles gives 0.02. The check keeps a zero count out of the division, so 0 here means
// that no rate can be derived.
double ParticlePlugin::emissionFrequency() const {
    if (maxParticles <= 0 || particleLifespan <= 0) return 0;
    return particleLifespan / maxParticles;
}

// The number of values kept per particle, the same for every plugin; it does not depend on
// maxParticles.
int ParticlePlugin::size() const {
    return kParticleStateSize;
}

ParticleLoadResult parseParticleDesigner(const std::string& text, const std::string& path) {
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return {nullptr, std::string("not XML: ") + parsed.description()};
    // Unlike the settings below it, the root element is matched with its exact case.
    auto root = doc.child("particleEmitterConfig");
    if (!root) return {nullptr, "no particleEmitterConfig element"};

    auto p = std::make_shared<ParticlePlugin>();
    p->path = path;
    int emitterType = 0;
    readInt(root, "emitterType", emitterType);
    // Only 1 selects the radial emitter; a missing element or any other number gives gravity.
    p->emitterType = emitterType == 1 ? EmitterType::Radial : EmitterType::Gravity;
    readInt(root, "maxParticles", p->maxParticles);
    readValue(root, "duration", p->duration);
    readVec(root, "sourcePosition", p->sourcePosition);
    readVec(root, "sourcePositionVariance", p->sourcePositionVariance);
    readValue(root, "particleLifeSpan", p->particleLifespan);
    readValue(root, "particleLifespanVariance", p->particleLifespanVariance);
    readValue(root, "angle", p->angle);
    readValue(root, "angleVariance", p->angleVariance);
    readValue(root, "speed", p->speed);
    readValue(root, "speedVariance", p->speedVariance);
    readVec(root, "gravity", p->gravity);
    readValue(root, "radialAcceleration", p->radialAcceleration);
    readValue(root, "radialAccelVariance", p->radialAccelVariance);
    readValue(root, "tangentialAcceleration", p->tangentialAcceleration);
    readValue(root, "tangentialAccelVariance", p->tangentialAccelVariance);
    readValue(root, "maxRadius", p->maxRadius);
    readValue(root, "maxRadiusVariance", p->maxRadiusVariance);
    readValue(root, "minRadius", p->minRadius);
    readValue(root, "minRadiusVariance", p->minRadiusVariance);
    readValue(root, "rotatePerSecond", p->rotatePerSecond);
    readValue(root, "rotatePerSecondVariance", p->rotatePerSecondVariance);
    readValue(root, "startParticleSize", p->startParticleSize);
    readValue(root, "startParticleSizeVariance", p->startParticleSizeVariance);
    readValue(root, "finishParticleSize", p->finishParticleSize);
    readValue(root, "finishParticleSizeVariance", p->finishParticleSizeVariance);
    readValue(root, "rotationStart", p->rotationStart);
    readValue(root, "rotationStartVariance", p->rotationStartVariance);
    readValue(root, "rotationEnd", p->rotationEnd);
    readValue(root, "rotationEndVariance", p->rotationEndVariance);
    readColor(root, "startColor", p->startColor);
    readColor(root, "startColorVariance", p->startColorVariance);
    readColor(root, "finishColor", p->finishColor);
    readColor(root, "finishColorVariance", p->finishColorVariance);
    readInt(root, "blendFuncSource", p->blendFuncSource);
    readInt(root, "blendFuncDestination", p->blendFuncDestination);

    if (auto tex = child(root, "texture")) {
        p->textureName = tex.attribute("name").as_string();
        const std::string data = tex.attribute("data").as_string();
        // A texture without embedded data is no error: the plugin then carries just the name.
        if (!data.empty()) {
            auto raw = decodeBase64(data);
            if (!raw) return {nullptr, "embedded texture is not base64"};
            // Data that is not compressed passes through unchanged: a plain PNG starts with 0x89,
            // which fits neither header. The default size limit applies here.
            auto image = inflateIfCompressed(*raw);
            if (!image) return {nullptr, "embedded texture cannot be decompressed"};
            p->textureData = std::move(*image);
        }
    }
    return {p, ""};
}

// An empty path and a file that cannot be read give the same reason, "missing"; other reasons come
// from the parser.
ParticleLoadResult loadParticleDesignerFile(const std::string& path) {
    if (path.empty()) return {nullptr, "missing"};
    auto text = fileSystem().readFile(path);
    if (!text) return {nullptr, "missing"};
    return parseParticleDesigner(*text, path);
}

}  // namespace cragholm::host
