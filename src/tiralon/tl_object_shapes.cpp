// The drawables of shape objects: rectangles, lines, circles and custom
// shapes, and their pen colour.
#include <cmath>

#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

// 0-255 channels as the shapes store them (255 gives 0.9996).
constexpr double kChannel = 0.00392;

// The result is a shared pointer, so the object stays alive for the rest of the callback that
// asked for it.
std::shared_ptr<TLObject> selfOf(const std::weak_ptr<TLNode>& weak) {
    return std::static_pointer_cast<TLObject>(weak.lock());
}

// Shows a shape's drawing: the deck becomes the object's quad and the deck
// of a new prop.
void showShape(TLObject& o, const std::shared_ptr<host::Deck>& deck) {
    // gfxQuad is also where resizeRect looks for the deck later, so it has to hold the same deck
    // as the prop.
    o.gfxQuad = deck;
    auto p = std::make_shared<host::Prop>();
    p->setDeck(deck);
    o.attachProp(std::move(p));
}

}  // namespace

void TLObject::initWithRect(double w, double h, const std::array<int, 3>& rgb) {
    alpha = 1;
    name = "shape";
    rectX = w / 2;
    rectY = h / 2;
    shapeR = rgb[0] * kChannel;
    shapeG = rgb[1] * kChannel;
    shapeB = rgb[2] * kChannel;
    // A weak pointer, because the object holds the deck and the deck holds this callback; a shared
    // one would keep both alive for good. It is empty if the object is not yet owned by a
    // shared_ptr, so this cannot be called from a constructor.
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto deck = std::make_shared<host::ScriptDeck>(
        host::Rect{-w / 2, -h / 2, w / 2, h / 2},
        [weak](host::DrawContext& dc, const host::Rect&) {
            auto self = std::static_pointer_cast<TLObject>(weak.lock());
            if (!self) return;
            // Colour, alpha and half sizes are read afresh at each draw, which is how setPenColor
            // and resizeRect take effect without a new deck.
            dc.setPenColor(self->shapeR, self->shapeG, self->shapeB, self->alpha.value_or(1));
            dc.fillRect(-self->rectX, -self->rectY, self->rectX, self->rectY);
        },
        true);  // the box filled is the deck's rectangle (resizeRect keeps them one)
    originalWidth = w;
    originalHeight = h;
    showShape(*this, deck);
}

void TLObject::resizeRect(double w, double h) {
    rectX = w / 2;
    rectY = h / 2;
    // An object with no quad, or with another kind of deck, skips this step but still gets its new
    // recorded size.
    if (auto* d = dynamic_cast<host::ScriptDeck*>(gfxQuad.get()))
        d->setRect({-w / 2, -h / 2, w / 2, h / 2});
    originalWidth = w;
    originalHeight = h;
    if (prop) prop->touch();
}

// Scales the channels for the draw callbacks, so 128 is stored as 0.50176. Alpha is taken as it
// is, and left alone when not given.
void TLObject::setPenColor(double r, double g, double b, std::optional<double> a) {
    shapeR = r * kChannel;
    shapeG = g * kChannel;
    shapeB = b * kChannel;
    if (a) alpha = *a;
}

// Width and height describe the box whose diagonal is drawn, so a height of 0 gives a level line.
// The alpha is set before setPenColor, which is called without one and keeps it.
void TLObject::initWithLine(double w, double h, double pen, const std::array<int, 3>& rgb,
                            std::optional<double> lineAlpha) {
    visible = true;
    alpha = lineAlpha.value_or(1);
    name = "shape";
    penWidth = pen;
    setPenColor(rgb[0], rgb[1], rgb[2]);
    // The line runs corner to corner of the box given at creation.
    const double hw = w / 2, hh = h / 2;
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto d = std::make_shared<host::ScriptDeck>(
        host::Rect{-hw, -hh, hw, hh}, [weak, hw, hh](host::DrawContext& dc, const host::Rect&) {
            auto self = selfOf(weak);
            if (!self) return;
            const double a = self->alpha.value_or(1);
            // A fully transparent line skips the drawing calls; an unset alpha counts as 1.
            if (a == 0) return;
            dc.setPenColor(self->shapeR, self->shapeG, self->shapeB, a);
            dc.setPenWidth(self->penWidth);
            dc.drawLine(-hw, -hh, hw, hh);
        });
    originalWidth = w;
    originalHeight = h;
    showShape(*this, d);
}

// The two unnamed arguments have no effect; the circle is drawn around the object's origin. The
// radius is copied into the callback, so changing the recorded size later does not change the
// drawing.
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
    originalWidth = originalHeight = pow2Width = pow2Height = 2 * r;
    showShape(*this, d);
}

void TLObject::initWithCustomShape(double w, double h, DrawRoutine routine) {
    alpha = 1;
    name = "shape";
    // The callback looks this up at each draw, so replacing it changes the picture without a new
    // deck.
    onDraw = std::move(routine);
    std::weak_ptr<TLNode> weak = weak_from_this();
    auto d =
        std::make_shared<host::ScriptDeck>(host::Rect{-w / 2, -h / 2, w / 2, h / 2},
                                           [weak](host::DrawContext& dc, const host::Rect& rect) {
                                               auto self = selfOf(weak);
                                               if (self && self->onDraw) self->onDraw(dc, rect);
                                           });
    originalWidth = w;
    originalHeight = h;
    showShape(*this, d);
}

}  // namespace cragholm
