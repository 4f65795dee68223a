/*
 * Runs a particle effect as a prop and turns its live particles into textured quads. start() adds
 * a ParticleRun to the shared actions, and each time that action is applied it moves the system on
 * by the clock time since the last one. draw() changes nothing: it reads the particles as the
 * latest update left them. The run holds its prop weakly, so a started effect does not keep the
 * prop alive.
 */
#include "host/sdl/particle_draw.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/base/clock.hpp"
#include "host/base/file_system.hpp"

namespace cragholm::host {

namespace {

SurfacePtr imageFromBytes(const void* data, std::size_t size) {
    // SDL takes the size as an int, so a larger count would be cut short by the cast below.
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 has SDL_image close rw whether or not the picture decodes, so no path here has to free
    // it.
    return SurfacePtr(IMG_Load_RW(rw, 1));
}

// A white square for effects without a picture.
std::shared_ptr<Texture> whiteSquare() {
    // Made on the first call and shared by every later one, a null result included.
    static std::shared_ptr<Texture> tex = [] {
        auto img = Image::blank(8, 8);
        if (!img) return std::shared_ptr<Texture>();
        SDL_FillRect(img->surface(), nullptr, 0xFFFFFFFFu);
        return Texture::fromImage(*img);
    }();
    return tex;
}

// Advances a particle system by the clock's time, every frame, while the
// system runs and its prop lives.
class ParticleRun final : public Action {
  public:
    // The span of 1e12 seconds is over thirty thousand years, so in practice the run ends through
    // targetAlive() or stop(), not by its time running out.
    ParticleRun(std::weak_ptr<ParticleProp> prop, double now)
        : Action(now, 1e12, Ease::Linear), prop_(std::move(prop)), last_(now) {}

  protected:
    // The progress passed in is ignored; the step is the clock's own difference, so a late frame
    // gives a longer step.
    void apply(double) override {
        auto p = prop_.lock();
        if (!p) return;
        const double now = clock().now();
        p->system().update(now - last_);
        last_ = now;
    }
    bool targetAlive() const override {
        auto p = prop_.lock();
        return p && p->system().running();
    }

  private:
    std::weak_ptr<ParticleProp> prop_;
    double last_;
};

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
    // The slash stays on the folder: "fx/a.p" gives "fx/", and a path without a slash gives an
    // empty folder.
    const std::string folder = slash == std::string::npos ? "" : plugin.path.substr(0, slash + 1);
    auto bytes = fileSystem().readFile(folder + name);
    if (!bytes) return nullptr;
    return imageFromBytes(bytes->data(), bytes->size());
}

BlendMode particleBlendMode(int source, int destination) {
    if (destination == 1 && (source == 0x0302 || source == 1)) return BlendMode::Add;
    if (source == 1 && destination == 0x0303) return BlendMode::Normal;
    return BlendMode::Alpha;
}

ParticleProp::ParticleProp(std::shared_ptr<const ParticlePlugin> plugin, int capacity,
                           std::shared_ptr<Texture> texture)
    : system_(std::move(plugin), capacity),
      texture_(texture ? std::move(texture) : whiteSquare()) {}

// The prop must already be held by a shared_ptr, as shared_from_this() throws otherwise; this
// cannot be called from a constructor.
void ParticleProp::start() {
    system_.start();
    run_ = std::make_shared<ParticleRun>(std::static_pointer_cast<ParticleProp>(shared_from_this()),
                                         clock().now());
    actions().add(run_);
}

void ParticleProp::stop() {
    system_.stop();
    if (run_) run_->stop();
    run_.reset();
}

// The starting point is read once, at the call. From x 10 to x 30, progress 0.25 puts the emitter
// at 15.
std::shared_ptr<Action> ParticleProp::seekEmitterLoc(double x, double y, double span, Ease ease) {
    std::weak_ptr<ParticleProp> weak = std::static_pointer_cast<ParticleProp>(shared_from_this());
    const double x0 = emitter().x, y0 = emitter().y;
    return startEasing(span, ease, [weak, x0, y0, x, y](double t) {
        if (auto p = weak.lock()) p->emitter().setLocation(x0 + (x - x0) * t, y0 + (y - y0) * t);
    });
}

void ParticleProp::draw(DrawList& out, const Affine& worldToWindow) const {
    const auto& particles = system_.particles();
    if (particles.empty()) return;
    const Affine toWindow = modelToWorld().then(worldToWindow);
    const Color& tint = getColor();
    const ParticlePlugin& plugin = system_.plugin();
    const BlendMode blend = particleBlendMode(plugin.blendFuncSource, plugin.blendFuncDestination);
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    // The picture's corners, in the same order as cx and cy below; changing one order without the
    // other would turn or mirror the picture.
    const std::array<Point, 4> uv{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
    for (const Particle& p : particles) {
        if (p.size <= 0) continue;
        // The designer turns particles counter-clockwise; y points down here.
        const double a = -p.rotation * kDegToRad;
        const double ca = std::cos(a), sa = std::sin(a), h = p.size / 2;
        std::array<Point, 4> corners;
        const double cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
        // Turns each corner about the particle's centre. With size 10 and rotation 90, ca is 0 and
        // sa is -1, so the corner (-5, -5) lands at (-5, 5): top left goes to bottom left.
        for (int i = 0; i < 4; ++i)
            corners[static_cast<std::size_t>(i)] = {p.worldX() + cx[i] * ca - cy[i] * sa,
                                                    p.worldY() + cx[i] * sa + cy[i] * ca};
        // The prop's colour scales the whole effect: a particle alpha of 0.5 under a tint alpha of
        // 0.5 gives 0.25.
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        // Added light fades with the particle's alpha.
        if (blend != BlendMode::Alpha) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        out.quad(texture_, corners, uv, toWindow, c, blend);
    }
}

}  // namespace cragholm::host
