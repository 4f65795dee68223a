// The drawable of particle emitter objects.
#include <algorithm>

#include "core/log.hpp"
#include "host/sdl/particle_draw.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

// Reads the file only when no plugin is given; every failure returns false before the name, the
// flag or the prop is set.
bool TLObject::initParticleEngine(const std::string& pexPath,
                                  std::shared_ptr<const host::ParticlePlugin> plugin) {
    if (!plugin) {
        auto loaded = host::loadParticleDesignerFile(pexPath);
        if (!loaded.plugin) {
            print("[WARN] Particle effect could not be read:", pexPath, loaded.error);
            return false;
        }
        plugin = loaded.plugin;
    }
    if (plugin->maxParticles > host::kMaxParticlesPerSystem) return false;
    std::shared_ptr<host::Texture> texture;
    // The picture is optional: without it the texture stays null and the emitter is still made.
    if (auto surface = host::loadParticleImage(*plugin)) {
        if (auto img = host::Image::adopt(surface.release()))
            texture = host::Texture::fromImage(*img);
    }
    // A negative particle count becomes 0; one above the limit was turned away earlier.
    auto system = std::make_shared<host::ParticleProp>(plugin, std::max(0, plugin->maxParticles),
                                                       std::move(texture));
    name = "";
    isParticles = true;
    attachProp(system);
    system->start();
    assignScaleX(1);
    assignScaleY(1);
    return true;
}

// The cast gives null for an empty prop as well as for another kind of prop, so both cases return
// null.
host::TimedEmitter* TLObject::emitterOf() const {
    auto* p = dynamic_cast<host::ParticleProp*>(prop.get());
    return p ? &p->emitter() : nullptr;
}

}  // namespace cragholm
