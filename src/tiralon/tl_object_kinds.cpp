// The drawables of the display object kinds.
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {
// 0-255 channels as the shapes store them (255 gives 0.9996).
constexpr double kChannel = 0.00392;
}  // namespace

// Looks the picture up in the graphics cache and allocates it only on a miss; a failed allocation
// returns false before any field of the object has changed.
bool TLObject::initWithImage2(const std::string& path) {
    auto& cache = graphicsManager();
    TLGraphicsManager::Entry entry = cache.getGfxByPath(path, true);
    if (!entry) {
        auto made = cache.allocateDeck2DGfx(path);
        if (!made) return false;
        entry = made->entry;
    }
    std::shared_ptr<host::Deck> deck = entry->deck;
    std::optional<int> atlasFrame;
    if (entry->isInAtlas) {
        if (auto found = cache.getDeckByPath(path, false)) {
            deck = found->deck;
            atlasFrame = found->frame;
        }
    }
    // Atlas frames count from 1 while sizes counts from 0, so frame 3 reads sizes[2]. A frame
    // outside the list falls back to the entry's own size, with 0 for a missing side.
    if (atlasFrame && *atlasFrame >= 1 && *atlasFrame <= static_cast<int>(entry->sizes.size())) {
        originalWidth = entry->sizes[*atlasFrame - 1].w;
        originalHeight = entry->sizes[*atlasFrame - 1].h;
    } else {
        originalWidth = entry->width.value_or(0);
        originalHeight = entry->height.value_or(0);
    }
    name = path;
    gfx = entry;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deck);
    attachProp(std::move(p));
    if (atlasFrame) {
        prop->setIndex(*atlasFrame);
        isAnim = true;
        makeAnimation();
        animation->newSequence("default", std::vector<int>{1}, 12.0, 1);
        animation->currentSequence = animation->sequenceList.front();
    }
    assignScaleX(1);
    assignScaleY(1);
    return true;
}

void TLObject::initWithRect(double w, double h, const std::array<int, 3>& rgb) {
    alpha = 1;
    name = "shape";
    rectX = w / 2;
    rectY = h / 2;
    shapeR = rgb[0] * kChannel;
    shapeG = rgb[1] * kChannel;
    shapeB = rgb[2] * kChannel;
    // The object keeps the deck in gfxQuad and the deck keeps the callback, so a shared pointer
    // here would form a cycle and neither would be freed. The object must already be owned by a
    // shared_ptr, or the weak pointer is empty and nothing is drawn.
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto deck = std::make_shared<host::ScriptDeck>(
        host::Rect{-w / 2, -h / 2, w / 2, h / 2}, [weak](host::DrawContext& dc, const host::Rect&) {
            auto self = std::static_pointer_cast<TLObject>(weak.lock());
            if (!self) return;
            dc.setPenColor(self->shapeR, self->shapeG, self->shapeB, self->alpha.value_or(1));
            dc.fillRect(-self->rectX, -self->rectY, self->rectX, self->rectY);
        });
    gfxQuad = deck;
    originalWidth = w;
    originalHeight = h;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deck);
    attachProp(std::move(p));
}

// Changes both boxes of a rectangle: the half sizes the draw callback reads and the deck's own
// bounds. For 40 by 20 these are 20 and 10, and -20, -10, 20, 10.
void TLObject::resizeRect(double w, double h) {
    rectX = w / 2;
    rectY = h / 2;
    if (auto* d = dynamic_cast<host::ScriptDeck*>(gfxQuad.get()))
        d->setRect({-w / 2, -h / 2, w / 2, h / 2});
    originalWidth = w;
    originalHeight = h;
    if (prop) prop->touch();
}

// Channels come in as 0 to 255 but alpha is stored unscaled; without one the current alpha stays.
void TLObject::setPenColor(double r, double g, double b, std::optional<double> a) {
    shapeR = r * kChannel;
    shapeG = g * kChannel;
    shapeB = b * kChannel;
    if (a) alpha = *a;
}

}  // namespace cragholm
