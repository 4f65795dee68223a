#pragma once
// A particle system on a layer: the prop that runs one of our particle
// systems every frame and draws its live particles, each a textured square
// of its size, rotation and colour, in the effect's blend mode.
#include <SDL.h>

#include <memory>

#include "host/base/particle_system.hpp"
#include "host/sdl/prop.hpp"
#include "host/sdl/texture.hpp"

namespace cragholm::host {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The effect's texture image: the embedded one, else the named file in the
// particle file's folder (a plain file name only). Null when neither loads.
SurfacePtr loadParticleImage(const ParticlePlugin& plugin);

// Our blend mode for the file's OpenGL factors: (source alpha, one) and
// (one, one) add, (one, one minus source alpha) is premultiplied, every
// other pair straight alpha blending.
BlendMode particleBlendMode(int source, int destination);

class ParticleProp final : public Prop {
  public:
    // A system with room for `capacity` particles, drawing `texture` (a
    // white square when the effect has none).
    ParticleProp(std::shared_ptr<const ParticlePlugin> plugin, int capacity,
                 std::shared_ptr<Texture> texture);

    // Starts the system and its emitter; from then on the frame loop's
    // timed actions advance it each frame by the clock's time.
    void start();
    // Stops it and drops its particles.
    void stop();

    ParticleSystem& system() { return system_; }
    const ParticleSystem& system() const { return system_; }
    TimedEmitter& emitter() { return system_.emitter(); }
    // A timed move of the emitter (in the system's own units) to (x, y).
    std::shared_ptr<Action> seekEmitterLoc(double x, double y, double span,
                                           Ease ease = Ease::Linear);

    void draw(DrawList& out, const Affine& worldToWindow) const override;
    bool modelBounds(Rect&) const override { return false; }
    bool drawsInsideBox() const override { return false; }

  private:
    ParticleSystem system_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Action> run_;
};

}  // namespace cragholm::host
