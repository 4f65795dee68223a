#include "host/sdl/particle_draw.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "host/base/file_system.hpp"

namespace cragholm::host {

namespace {

SDL_BlendFactor factorOf(int gl) {
    switch (gl) {
        case 0:
            return SDL_BLENDFACTOR_ZERO;
        case 1:
            return SDL_BLENDFACTOR_ONE;
        case 0x0300:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case 0x0301:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case 0x0302:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case 0x0303:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case 0x0304:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case 0x0305:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case 0x0306:
            return SDL_BLENDFACTOR_DST_COLOR;
        case 0x0307:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            return SDL_BLENDFACTOR_ONE;
    }
}

SurfacePtr imageFromBytes(const void* data, std::size_t size) {
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    return SurfacePtr(IMG_Load_RW(rw, 1));
}

Uint8 channel(double v) {
    // Colours are clamped before they become 8 bits.
    const double c = std::clamp(v, 0.0, 1.0);
    return static_cast<Uint8>(std::lround(c * 255.0));
}

}  // namespace

SurfacePtr loadParticleImage(const ParticlePlugin& plugin) {
    if (!plugin.textureData.empty())
        return imageFromBytes(plugin.textureData.data(), plugin.textureData.size());
    const std::string& name = plugin.textureName;
    // A name from the file: one plain component, read from the file's folder.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.front() == '.')
        return nullptr;
    const auto slash = plugin.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : plugin.path.substr(0, slash + 1);
    auto bytes = fileSystem().readFile(folder + name);
    if (!bytes) return nullptr;
    return imageFromBytes(bytes->data(), bytes->size());
}

SDL_BlendMode particleBlendMode(int source, int destination) {
    if (destination == 1 && (source == 0x0302 || source == 1)) return SDL_BLENDMODE_ADD;
    if (source == 0x0302 && destination == 0x0303) return SDL_BLENDMODE_BLEND;
    if (source == 1 && destination == 0) return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(factorOf(source), factorOf(destination),
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int drawParticles(SDL_Renderer* renderer, SDL_Texture* texture, const ParticleSystem& system,
                  const Affine2D& t) {
    const auto& particles = system.particles();
    if (!renderer || particles.empty()) return 0;
    const ParticlePlugin& plugin = system.plugin();
    const SDL_BlendMode mode =
        particleBlendMode(plugin.blendFuncSource, plugin.blendFuncDestination);
    if (texture && SDL_SetTextureBlendMode(texture, mode) != 0)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const double cornerX[4] = {-0.5, 0.5, 0.5, -0.5};
    const double cornerY[4] = {-0.5, -0.5, 0.5, 0.5};
    int drawn = 0;
    for (const Particle& p : particles) {
        if (p.size <= 0) continue;
        const SDL_Color c{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                          channel(p.color.a)};
        // The designer turns particles counter-clockwise; y points down here.
        const double a = -p.rotation * kDegToRad;
        const double ca = std::cos(a), sa = std::sin(a);
        const int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i) {
            const double lx = cornerX[i] * p.size, ly = cornerY[i] * p.size;
            const double wx = p.worldX() + lx * ca - ly * sa;
            const double wy = p.worldY() + lx * sa + ly * ca;
            verts.push_back({{static_cast<float>(t.offsetX + t.scaleX * wx),
                              static_cast<float>(t.offsetY + t.scaleY * wy)},
                             c,
                             uv[i]});
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
        ++drawn;
    }
    if (drawn == 0) return 0;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    if (SDL_RenderGeometry(renderer, texture, verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0)
        return 0;
    return drawn;
}

}  // namespace cragholm::host
