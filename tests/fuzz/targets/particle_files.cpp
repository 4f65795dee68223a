// Particle-designer files: any text is read as an effect or refused with a
// reason, its embedded texture included.
#include "fuzz/fuzz_target.hpp"
#include "host/base/particle_designer.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(particle_files) {
    const auto result = host::parseParticleDesigner(fuzz::text(data, size), "fuzz.pex");
    fuzz::check(result.plugin || !result.error.empty(), "a refused effect gives no reason");
}

}  // namespace cragholm
