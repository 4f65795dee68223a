#include "host/sdl/text_shade.hpp"

namespace cragholm::host {

TextShade::TextShade(std::weak_ptr<const TextBox> text, std::vector<Point> offsets, Color color,
                     double alphaShare)
    : text_(std::move(text)),
      offsets_(std::move(offsets)),
      color_(color),
      alphaShare_(alphaShare) {}

void TextShade::draw(DrawList& out, const Affine& worldToWindow) const {
    const auto text = text_.lock();
    // A text put on another layer (or off every layer) leaves its outline
    // here with nothing to draw: the outline is drawn only with its text.
    if (!text || !layer() || text->layer() != layer() || !text->getVisible()) return;
    Color color = color_;
    color.a = alphaShare_ * text->getColor().a;
    const Affine model = text->modelToWorld();
    for (const Point& offset : offsets_) {
        Affine moved = model;
        moved.tx += offset.x;
        moved.ty += offset.y;
        text->drawGlyphsIn(out, moved.then(worldToWindow), color);
    }
}

bool TextShade::modelBounds(Rect&) const {
    return false;
}

}  // namespace cragholm::host
