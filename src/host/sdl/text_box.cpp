/*
 * Turns a marked-up string into glyph quads in a draw list. Setters that affect placement store
 * their value and mark the layout stale; layout() rebuilds it on the next use, and drawing and
 * spooling take their character counts from it. draw() and drawGlyphsIn() share emitGlyphs(), so
 * both show the same glyphs and differ only in transform, blend and colour. Style numbers tie the
 * steps together: 0 is the box's own style and i is the named style at i - 1.
 */
#include "host/sdl/text_box.hpp"

#include <cmath>

#include "host/base/clock.hpp"

namespace cragholm::host {

void TextBox::setStyle(std::shared_ptr<TextStyle> style) {
    style_ = std::move(style);
    dirty_ = true;
}

void TextBox::setStyle(const std::string& name, std::shared_ptr<TextStyle> style) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // A known name keeps its position and so its style number; names_ and named_ must grow
        // together because that number indexes both.
        if (names_[i] == name) {
            named_[i] = std::move(style);
            dirty_ = true;
            return;
        }
    }
    names_.push_back(name);
    named_.push_back(std::move(style));
    dirty_ = true;
}

void TextBox::setString(const std::string& text) {
    text_ = text;
    revealed_.reset();
    dirty_ = true;
}

void TextBox::setRect(double width, double height) {
    width_ = width;
    height_ = height;
    dirty_ = true;
    touch();  // the box the layer finds the text by has changed
}

void TextBox::setAlignment(Justify horizontal, Justify vertical) {
    h_ = horizontal;
    v_ = vertical;
    dirty_ = true;
}

void TextBox::setGlyphScale(double s) {
    glyphScale_ = s;
    dirty_ = true;
}

// Stored from 0: index 3 with count 2 covers characters 2 and 3. The layout stays valid, since
// colours are looked up while drawing.
void TextBox::setHighlight(int index, int count, const Color& color) {
    if (count <= 0 || index < 1) return;
    highlights_.push_back(
        {static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count), color});
}

std::shared_ptr<TextStyle> TextBox::styleAt(int i) const {
    if (i == 0) return style_;
    if (i >= 1 && i <= static_cast<int>(named_.size())) return named_[i - 1];
    return nullptr;
}

FontFace* TextBox::faceOf(int i) const {
    auto s = styleAt(i);
    if (!s || !s->font) return nullptr;
    // Faces come in whole pixels, halves rounded away from zero: size 15 at scale 1 and glyph
    // scale 1.5 gives 22.5, so 23.
    const int px = static_cast<int>(std::lround(s->size * s->scale * glyphScale_));
    return s->font->face(px);
}

const TextLayout& TextBox::layout() {
    // Sizes of styles may be changed in place: fold them into the key.
    std::size_t key = 0;
    for (int i = 0; i <= static_cast<int>(named_.size()); ++i) {
        // Face sizes 20 and 15 give 21 * 131 + 16 = 2767. Colours are left out because they move
        // no glyph.
        if (FontFace* f = faceOf(i)) key = key * 131 + static_cast<std::size_t>(f->size()) + 1;
    }
    if (!dirty_ && key == layoutKey_) return layout_;
    std::vector<GlyphMetrics*> metrics;
    // A style without a face goes in as null, not skipped, so that positions still match the style
    // numbers in the runs.
    for (int i = 0; i <= static_cast<int>(named_.size()); ++i)
        metrics.push_back(faceOf(i));
    layout_ = layoutText(parseStyledText(text_, names_), metrics, width_, height_, h_, v_);
    layoutKey_ = key;
    dirty_ = false;
    return layout_;
}

std::size_t TextBox::shownCharacters() {
    const std::size_t all = layout().characters;
    return revealed_ ? std::min(*revealed_, all) : all;
}

std::shared_ptr<Action> TextBox::spool(double speed) {
    const std::size_t all = layout().characters;
    // Written as a negation so that a NaN speed is turned away too.
    if (all == 0 || !(speed > 0)) {
        revealed_.reset();
        return nullptr;
    }
    revealed_ = 0;
    std::weak_ptr<Prop> weak = weak_from_this();
    const std::string spooled = text_;
    // 48 characters at speed 24 take 2 s, and at t = 0.5 the first 24 show. The weak pointer keeps
    // the action from holding the box alive.
    return startEasing(
        static_cast<double>(all) / speed, Ease::Linear, [weak, all, spooled](double t) {
            auto self = std::static_pointer_cast<TextBox>(weak.lock());
            // The action may outlast the box or its string; a count meant for another string must
            // not cut the new one short.
            if (!self || self->text_ != spooled) return;
            if (t >= 1) {
                self->revealed_.reset();
            } else {
                self->revealed_ =
                    static_cast<std::size_t>(std::floor(t * static_cast<double>(all)));
            }
        });
}

Color TextBox::characterColor(std::size_t index, int style) const {
    // Searched from the newest, so a later highlight wins where two overlap.
    for (auto it = highlights_.rbegin(); it != highlights_.rend(); ++it) {
        if (index >= it->first && index < it->first + it->count) return it->color;
    }
    auto s = styleAt(style);
    return s ? s->color : Color{};
}

bool TextBox::modelBounds(Rect& out) const {
    out = {0, 0, width_, height_};
    return true;
}

template <class ColorOf>
void TextBox::emitGlyphs(DrawList& out, const Affine& xf, BlendMode blend, ColorOf colorOf) const {
    auto* self = const_cast<TextBox*>(this);  // the layout and atlases fill in lazily
    const TextLayout& lay = self->layout();
    const std::size_t shown = self->shownCharacters();
    // Every glyph into its atlas first, so that the atlas pages are complete.
    for (const PlacedGlyph& pg : lay.glyphs) {
        if (FontFace* face = faceOf(pg.style); face && pg.index < shown) face->glyph(pg.ch);
    }
    for (const PlacedGlyph& pg : lay.glyphs) {
        if (pg.index >= shown) continue;
        FontFace* face = faceOf(pg.style);
        if (!face) continue;
        const FontFace::Glyph& g = face->glyph(pg.ch);
        if (g.page < 0) continue;
        // Glyph pictures hang from their own face's ascent: on a baseline at 20, ascents 18 and 12
        // start at 2 and 8, so mixed sizes stand on one line.
        const double top = pg.baseline - face->ascent();
        const Rect r{pg.x + g.x0, top, pg.x + g.x0 + g.w, top + g.h};
        out.quad(face->pageTexture(g.page),
                 {Point{r.x0, r.y0}, Point{r.x1, r.y0}, Point{r.x1, r.y1}, Point{r.x0, r.y1}},
                 {Point{g.uv.x0, g.uv.y0}, Point{g.uv.x1, g.uv.y0}, Point{g.uv.x1, g.uv.y1},
                  Point{g.uv.x0, g.uv.y1}},
                 xf, colorOf(pg), blend);
    }
}

void TextBox::draw(DrawList& out, const Affine& worldToWindow) const {
    const Affine xf = modelToWorld().then(worldToWindow);
    const Color tint = getColor();
    const bool add = getBlendMode() == BlendMode::Add;
    emitGlyphs(out, xf, add ? BlendMode::Add : BlendMode::Alpha, [&](const PlacedGlyph& pg) {
        const Color c = characterColor(pg.index, pg.style);
        const Color col{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Alpha is folded into the colour for adding: red 0.8 at alpha 0.5 adds 0.4.
        if (add) return Color{col.r * col.a, col.g * col.a, col.b * col.a, 1};
        return col;
    });
}

void TextBox::drawGlyphsIn(DrawList& out, const Affine& xf, const Color& color) const {
    emitGlyphs(out, xf, BlendMode::Alpha, [&](const PlacedGlyph&) { return color; });
}

}  // namespace cragholm::host
