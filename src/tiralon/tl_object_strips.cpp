// The drawables of animated strips, and their animation sequences.
#include <cmath>

#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

// Null when the object has been destroyed; callers test for it before use.
std::shared_ptr<TLObject> selfOf(const std::weak_ptr<TLNode>& weak) {
    return std::static_pointer_cast<TLObject>(weak.lock());
}

}  // namespace

namespace {

// Steps 3 to 5 of a strip: the drawable showing frame 1 of the deck, the
// recorded size and scale, and a "default" sequence over every frame of a
// w by h texture.
void setUpStrip(TLObject& o, const std::shared_ptr<host::Deck>& strip, int sx, int sy,
                double scaleX, double scaleY, double w, double h) {
    auto p = std::make_shared<host::Prop>();
    p->setDeck(strip);
    p->setIndex(1);
    // Sets o.prop, which the scale below is written to, so it cannot move further down.
    o.attachProp(std::move(p));
    o.deck = strip;
    // The recorded size includes the scale: a 32 wide frame at scale 2 records 64, while sizex
    // keeps the 32.
    o.originalWidth = sx * scaleX;
    o.originalHeight = sy * scaleY;
    o.prop->setScl(scaleX, scaleY);
    // The record's scale is the drawable's (the recorded size has it already).
    o.scaleX = scaleX;
    o.scaleY = scaleY;
    o.originalScaleX = scaleX;
    o.originalScaleY = scaleY;
    o.sizex = sx;
    o.sizey = sy;
    o.isAnim = true;
    // Whole cells only, rounded down per axis: 130 by 70 with 32 by 32 frames gives 4 * 2 = 8. A
    // texture size of 0 gives 0, and "default" then has an empty frame list.
    o.frameNumberTotal = static_cast<int>(std::floor(w / sx) * std::floor(h / sy));
    // Has to run before newSequence, since it creates the animation that the sequence is added to.
    o.makeAnimation();
    std::vector<int> frames;
    // Frames are numbered from 1, as the prop's index is.
    for (int i = 1; i <= o.frameNumberTotal; ++i)
        frames.push_back(i);
    o.animation->newSequence("default", frames, 12.0, 1);
    o.animation->currentSequence = o.animation->sequenceList.front();
    o.assignFrame(1);
}

}  // namespace

// Frame changes reach the object through assignFrame. The weak pointer avoids a cycle, as the
// object owns the animation that holds this callback. Calling it again discards the earlier
// sequences.
void TLObject::makeAnimation() {
    std::weak_ptr<TLNode> weak = weak_from_this();
    animation = std::make_unique<TLAnimation>([weak](int f) {
        if (auto self = selfOf(weak)) self->assignFrame(f);
    });
}

// Returns false for a size of 0 or less, or when no deck can be had, in each case before the
// object is changed. The size check also protects the divisions in setUpStrip.
bool TLObject::initWithAnim2(const std::string& path, int sx, int sy, double scaleX,
                             double scaleY) {
    if (sx <= 0 || sy <= 0) return false;
    auto& cache = graphicsManager();
    std::shared_ptr<host::Deck> strip;
    // A cached deck wins over a new one, and its frame layout is then taken as it is; sx and sy
    // only set the recorded sizes and the frame count.
    if (auto found = cache.getDeckByPath(path, false)) strip = found->deck;
    if (!strip) strip = cache.allocateTileDeck2DGfx(path, sx, sy);
    if (!strip) return false;
    auto entry = cache.getGfxByPath(path, false);
    setUpStrip(*this, strip, sx, sy, scaleX, scaleY, entry ? entry->width.value_or(0) : 0,
               entry ? entry->height.value_or(0) : 0);
    name = path;
    return true;
}

// For a deck the caller already has. The cache is asked for the texture size only; if it has no
// record, the strip is still set up, with a frame count of 0.
bool TLObject::initWithAnim2(const std::shared_ptr<host::Deck>& strip, int sx, int sy,
                             double scaleX, double scaleY) {
    if (!strip || sx <= 0 || sy <= 0) return false;
    auto entry = graphicsManager().getGfxByDeck(strip, true);
    setUpStrip(*this, strip, sx, sy, scaleX, scaleY, entry ? entry->width.value_or(0) : 0,
               entry ? entry->height.value_or(0) : 0);
    name = "";
    return true;
}

// Does nothing until makeAnimation has run, and the same holds for the sequence calls below.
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

// With no animation the call ends here and onStop is never run.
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
