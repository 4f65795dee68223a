// The drawables of image objects: picture files, engine images, copied
// rectangles of a picture and blank images.
#include "tiralon/tl_object.hpp"

namespace cragholm {

bool TLObject::initWithImage2(const std::string& path) {
    auto& cache = graphicsManager();
    TLGraphicsManager::Entry entry = cache.getGfxByPath(path, true);
    if (!entry) {
        auto made = cache.allocateDeck2DGfx(path);
        // Nothing has been written to the object yet, so a failed load leaves it as it was.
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
    // Frames count from 1 and sizes from 0: frame 3 reads sizes[2]. A frame outside the list falls
    // back to the size of the whole entry.
    if (atlasFrame && *atlasFrame >= 1 && *atlasFrame <= static_cast<int>(entry->sizes.size())) {
        originalWidth = entry->sizes[*atlasFrame - 1].w;
        originalHeight = entry->sizes[*atlasFrame - 1].h;
    } else {
        originalWidth = entry->width.value_or(0);
        originalHeight = entry->height.value_or(0);
    }
    name = path;
    // Keeps the texture use that remove() later gives back through alloc_count.
    gfx = entry;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deck);
    // Must precede the atlas branch, which works on the prop member; p is empty after the move.
    attachProp(std::move(p));
    if (atlasFrame) {
        prop->setIndex(*atlasFrame);
        // Without this flag assignFrame() ignores its argument.
        isAnim = true;
        makeAnimation();
        animation->newSequence("default", std::vector<int>{1}, 12.0, 1);
        animation->currentSequence = animation->sequenceList.front();
    }
    // Gives both scale fields a value; the factor 1 leaves the sizes set above unchanged.
    assignScaleX(1);
    assignScaleY(1);
    return true;
}

void TLObject::initWithKestruneImage(const std::shared_ptr<host::Image>& engineImage) {
    visible = true;
    alpha = 1;
    name = "";
    if (!engineImage) return;
    const double w = engineImage->width(), h = engineImage->height();
    // The size is that of the picture before enlargement, so the padding does not count in hit
    // tests.
    originalWidth = w;
    originalHeight = h;
    image = engineImage->enlargedToPowerOfTwo();
    if (!image) return;
    pow2Width = image->width();
    pow2Height = image->height();
    // The texture rectangle cuts off the padding. A 100 by 60 picture enlarged to 128 by 64 is
    // drawn from (-50, -30) to (50, 30) with texture coordinates up to 0.78125 and 0.9375.
    auto deckMade = std::make_shared<host::QuadDeck>(
        host::Texture::fromImage(*image), host::Rect{-w / 2, -h / 2, w / 2, h / 2},
        host::Rect{0, 0, w / pow2Width, h / pow2Height});
    gfxQuad = deckMade;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deckMade);
    attachProp(std::move(p));
}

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
    // The blank takes the source rectangle's size: x from 10 to 74 gives a width of 64, and with
    // destXMin 0 the default far edge is 64 too.
    auto blank = host::Image::blank(o.srcXMax - o.srcXMin, o.srcYMax - o.srcYMin);
    if (!blank) return false;
    const int destXMax = o.destXMax.value_or(o.destXMin + (o.srcXMax - o.srcXMin));
    const int destYMax = o.destYMax.value_or(o.destYMin + (o.srcYMax - o.srcYMin));
    blank->copyRect(*source, o.srcXMin, o.srcYMin, o.srcXMax, o.srcYMax, o.destXMin, o.destYMin,
                    destXMax, destYMax, o.filter);
    initWithKestruneImage(blank);
    name = "";
    return true;
}

bool TLObject::initBlank(int width, int height) {
    auto blank = host::Image::blank(width, height);
    // Returns before any field changes when the size is refused.
    if (!blank) return false;
    initWithKestruneImage(blank);
    return true;
}

}  // namespace cragholm
