// The drawables of the other display object kinds: engine images, copied
// rectangles, blank images, particle emitters, animated strips, lines,
// circles and custom shapes, and the animation sequences.
#include <algorithm>
#include <cmath>

#include "core/log.hpp"
#include "host/sdl/particle_draw.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

// 0-255 channels as the shapes store them (255 gives 0.9996).
constexpr double kChannel = 0.00392;

// Gives null once the object is gone, so draw and frame callbacks can simply return. The cast is
// unchecked: the node behind the pointer has to be a TLObject.
std::shared_ptr<TLObject> selfOf(const std::weak_ptr<TLNode>& weak) {
    return std::static_pointer_cast<TLObject>(weak.lock());
}

}  // namespace

// A null image still resets visible, alpha and name, but attaches no drawable. The unpadded size
// is recorded before the enlargement, so it is there even if that step gives nothing.
void TLObject::initWithKestruneImage(const std::shared_ptr<host::Image>& engineImage) {
    visible = true;
    alpha = 1;
    name = "";
    if (!engineImage) return;
    const double w = engineImage->width(), h = engineImage->height();
    originalWidth = w;
    originalHeight = h;
    image = engineImage->enlargedToPowerOfTwo();
    if (!image) return;
    pow2Width = image->width();
    pow2Height = image->height();
    // The quad keeps the picture's own size and maps only the matching part of the enlarged
    // texture. A 100 by 60 picture in a 128 by 64 texture uses 0.78125 of its width and 0.9375 of
    // its height.
    auto deckMade = std::make_shared<host::QuadDeck>(
        host::Texture::fromImage(*image), host::Rect{-w / 2, -h / 2, w / 2, h / 2},
        host::Rect{0, 0, w / pow2Width, h / pow2Height});
    gfxQuad = deckMade;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deckMade);
    attachProp(std::move(p));
}

// Loads the file and hands over to the overload below; a failed load returns before any field is
// touched.
bool TLObject::initCopyRect(const std::string& path, const CopyRectOptions& o) {
    auto source = host::Image::load(path);
    if (!source) return false;
    return initCopyRect(source, o);
}

bool TLObject::initCopyRect(const std::shared_ptr<host::Image>& source, const CopyRectOptions& o) {
    visible = true;
    alpha = 1;
    name = "";
    if (!source) return false;
    // The new image is as large as the source rectangle: source x from 10 to 74 makes it 64 wide.
    // The destination rectangle is a place inside this image, not a size for it.
    auto blank = host::Image::blank(o.srcXMax - o.srcXMin, o.srcYMax - o.srcYMin);
    if (!blank) return false;
    blank->copyRect(*source, o.srcXMin, o.srcYMin, o.srcXMax, o.srcYMax, o.destXMin, o.destYMin,
                    o.destXMax, o.destYMax, o.filter);
    initWithKestruneImage(blank);
    name = "";
    return true;
}

bool TLObject::initBlank(int width, int height) {
    auto blank = host::Image::blank(width, height);
    if (!blank) return false;
    initWithKestruneImage(blank);
    return true;
}

// A plugin passed in is used as it is and the file is not read; pexPath then serves only as the
// object's name.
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
    // Too large an effect is refused, not cut down, and this happens before a texture or prop is
    // made. A negative count passes here and is raised to 0 below.
    if (plugin->maxParticles > host::kMaxParticlesPerSystem) return false;
    std::shared_ptr<host::Texture> texture;
    // A picture that cannot be loaded does not fail the set-up; the emitter is then made with a
    // null texture.
    if (auto surface = host::loadParticleImage(*plugin)) {
        if (auto img = host::Image::adopt(surface.release()))
            texture = host::Texture::fromImage(*img);
    }
    auto system = std::make_shared<host::ParticleProp>(plugin, std::max(0, plugin->maxParticles),
                                                       std::move(texture));
    name = pexPath;
    isParticles = true;
    // The pointer is copied here, not moved, because start is still called through it.
    attachProp(system);
    system->start();
    assignScaleX(1);
    assignScaleY(1);
    return true;
}

// Null when the object has no prop or one of another kind, so callers can use it as a test for
// emitters. The emitter is borrowed and must not be deleted.
host::TimedEmitter* TLObject::emitterOf() const {
    auto* p = dynamic_cast<host::ParticleProp*>(prop.get());
    return p ? &p->emitter() : nullptr;
}

namespace {

// Steps 3 to 5 of a strip: the drawable showing frame 1 of the deck, the
// recorded size and scale, and a "default" sequence over every frame of a
// w by h texture.
void setUpStrip(TLObject& o, const std::shared_ptr<host::Deck>& strip, int sx, int sy,
                double scaleX, double scaleY, double w, double h) {
    auto p = std::make_shared<host::Prop>();
    p->setDeck(strip);
    p->setIndex(1);
    o.attachProp(std::move(p));
    o.deck = strip;
    o.originalWidth = sx * scaleX;
    o.originalHeight = sy * scaleY;
    // Goes through o.prop because the local pointer was moved from, so attachProp has to come
    // first.
    o.prop->setScl(scaleX, scaleY);
    o.originalScaleX = scaleX;
    o.originalScaleY = scaleY;
    o.sizex = sx;
    o.sizey = sy;
    o.isAnim = true;
    // Each axis is rounded down on its own, so a cut-off cell at an edge does not count: a 100 by
    // 64 texture with 32 by 32 frames gives 3 * 2 = 6. An unknown texture size of 0 gives no
    // frames.
    o.frameNumberTotal = static_cast<int>(std::floor(w / sx) * std::floor(h / sy));
    o.makeAnimation();
    std::vector<int> frames;
    for (int i = 1; i <= o.frameNumberTotal; ++i)
        frames.push_back(i);
    o.animation->newSequence("default", frames, 12.0, 1);
    // The animation was made anew just above, so the first sequence in its list is "default".
    o.animation->currentSequence = o.animation->sequenceList.front();
    o.assignFrame(1);
}

}  // namespace

// Replaces the animation together with its sequences. The object owns the animation, so the
// callback holds it weakly; a shared pointer would keep the object alive for good.
void TLObject::makeAnimation() {
    std::weak_ptr<TLNode> weak = weak_from_this();
    animation = std::make_unique<TLAnimation>([weak](int f) {
        if (auto self = selfOf(weak)) self->assignFrame(f);
    });
}

// Sizes of 0 or less are refused first because setUpStrip divides by them. A deck already cached
// for the path is reused; sx and sy reach the deck itself only when it is allocated here.
bool TLObject::initWithAnim2(const std::string& path, int sx, int sy, double scaleX,
                             double scaleY) {
    if (sx <= 0 || sy <= 0) return false;
    auto& cache = graphicsManager();
    std::shared_ptr<host::Deck> strip;
    if (auto found = cache.getDeckByPath(path, false)) strip = found->deck;
    if (!strip) strip = cache.allocateTileDeck2DGfx(path, sx, sy);
    if (!strip) return false;
    // Read after the allocation, so that a record made by it can be found. Without a record the
    // texture counts as 0 by 0.
    auto entry = cache.getGfxByPath(path, false);
    setUpStrip(*this, strip, sx, sy, scaleX, scaleY, entry ? entry->width.value_or(0) : 0,
               entry ? entry->height.value_or(0) : 0);
    name = path;
    return true;
}

// Takes a ready deck and finds the texture size through the cache's record of it; with no path to
// go by, the name stays empty.
bool TLObject::initWithAnim2(const std::shared_ptr<host::Deck>& strip, int sx, int sy,
                             double scaleX, double scaleY) {
    if (!strip || sx <= 0 || sy <= 0) return false;
    auto entry = graphicsManager().getGfxByDeck(strip, true);
    setUpStrip(*this, strip, sx, sy, scaleX, scaleY, entry ? entry->width.value_or(0) : 0,
               entry ? entry->height.value_or(0) : 0);
    name = "";
    return true;
}

void TLObject::initWithLine(double w, double h, double pen, const std::array<int, 3>& rgb,
                            std::optional<double> lineAlpha) {
    visible = true;
    alpha = lineAlpha.value_or(1);
    name = "shape";
    penWidth = pen;
    // No alpha is passed, so the value set from lineAlpha above stands.
    setPenColor(rgb[0], rgb[1], rgb[2]);
    // The line runs corner to corner of the box given at creation.
    const double hw = w / 2, hh = h / 2;
    // The end points are copied into the callback and stay as created, while colour, alpha and pen
    // width are read from the object at each draw. A 100 by 40 box gives a line from -50, -20 to
    // 50, 20.
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto d = std::make_shared<host::ScriptDeck>(
        host::Rect{-hw, -hh, hw, hh}, [weak, hw, hh](host::DrawContext& dc, const host::Rect&) {
            auto self = selfOf(weak);
            if (!self) return;
            const double a = self->alpha.value_or(1);
            if (a == 0) return;
            dc.setPenColor(self->shapeR, self->shapeG, self->shapeB, a);
            dc.setPenWidth(self->penWidth);
            dc.drawLine(-hw, -hh, hw, hh);
        });
    gfxQuad = d;
    originalWidth = w;
    originalHeight = h;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(d);
    attachProp(std::move(p));
}

// The first two arguments are ignored: the circle is centred on the object's own origin, and
// placing it is left to the caller.
void TLObject::initWithCircle(double, double, double r, const std::array<int, 3>& rgb) {
    alpha = 1;
    name = "shape";
    setPenColor(rgb[0], rgb[1], rgb[2]);
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto d = std::make_shared<host::ScriptDeck>(
        host::Rect{-r, -r, r, r}, [weak, r](host::DrawContext& dc, const host::Rect&) {
            auto self = selfOf(weak);
            if (!self) return;
            // Circles are drawn at half opacity whatever `alpha` says.
            dc.setPenColor(self->shapeR, self->shapeG, self->shapeB, 0.5);
            dc.fillCircle(0, 0, r, 32);
        });
    gfxQuad = d;
    // All four sizes are the diameter, so a radius of 25 records 50.
    originalWidth = originalHeight = pow2Width = pow2Height = 2 * r;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(d);
    attachProp(std::move(p));
}

void TLObject::initWithCustomShape(double w, double h, DrawRoutine routine) {
    alpha = 1;
    name = "shape";
    // Kept on the object instead of in the callback, so a routine assigned later is used at the
    // next draw. An empty one draws nothing, and pen colour and alpha are left to the routine.
    onDraw = std::move(routine);
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto d =
        std::make_shared<host::ScriptDeck>(host::Rect{-w / 2, -h / 2, w / 2, h / 2},
                                           [weak](host::DrawContext& dc, const host::Rect& rect) {
                                               auto self = selfOf(weak);
                                               if (self && self->onDraw) self->onDraw(dc, rect);
                                           });
    gfxQuad = d;
    originalWidth = w;
    originalHeight = h;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(d);
    attachProp(std::move(p));
}

// Objects without an animation, such as shapes, ignore this and the other sequence calls. Unset
// options are passed on unset.
void TLObject::newSequence(const std::string& seqName, std::optional<std::vector<int>> frameOrder,
                           std::optional<double> speed, std::optional<int> repeatTimes,
                           std::function<void()> onStop) {
    if (animation)
        animation->newSequence(seqName, std::move(frameOrder), speed, repeatTimes,
                               std::move(onStop));
}

void TLObject::removeSequence(const std::string& seqName) {
    if (animation) animation->removeSequence(seqName);
}

// Without an animation onStop is dropped uncalled, so a caller must not rely on it to go on.
void TLObject::play(const std::string& seqName, std::optional<double> speed,
                    std::optional<int> repeatTimes, std::function<void()> onStop) {
    if (animation) animation->play(seqName, speed, repeatTimes, std::move(onStop));
}

void TLObject::stop() {
    if (animation) animation->stop();
}

void TLObject::togglePause() {
    if (animation) animation->togglePause();
}

}  // namespace cragholm
