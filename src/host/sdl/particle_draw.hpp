#pragma once
// Drawing our particle systems with SDL: the effect's texture (embedded in
// its particle-designer file or beside it), each live particle a textured
// square of its size, rotation and colour, in the effect's blend mode.
#include <SDL.h>

#include <memory>

#include "host/base/particle_system.hpp"

namespace cragholm::host {

// Where world points land in the target, in pixels: p' = offset + scale * p.
struct Affine2D {
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The effect's texture image: the embedded one, else the named file in the
// particle file's folder (a plain file name only). Null when neither loads.
SurfacePtr loadParticleImage(const ParticlePlugin& plugin);

// SDL's blend mode for the file's OpenGL blend factors; additive and plain
// alpha blending are exact, other pairs are composed when the renderer
// accepts them and fall back to alpha blending otherwise.
SDL_BlendMode particleBlendMode(int source, int destination);

// Draws every live particle of `system` with `texture` (a 1 by 1 white
// square is drawn when it is null), the system placed by `toTarget`.
// Returns the number of particles drawn.
int drawParticles(SDL_Renderer* renderer, SDL_Texture* texture, const ParticleSystem& system,
                  const Affine2D& toTarget);

}  // namespace cragholm::host
