/*
 * Turns decks and pen shapes into one growing array of vertices and one of indices, cut into
 * batches that SDL can draw with a single call each. A deck's draw() picks the corners and texture
 * coordinates, then DrawList maps them to the window, drops what lies outside the visible area,
 * turns the tint into one or two coloured passes and appends the result. Clip, visible area and
 * the last texture and tint are state carried from one call to the next, so they affect what is
 * drawn after them. A frame runs clear(), then the draws, then submit(), which leaves the list
 * intact so that sameAs() can still compare it.
 */
#include "host/sdl/deck.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "host/sdl/box.hpp"

namespace cragholm::host {

bool Rect::contains(double x, double y) const {
    return x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) &&
           y <= std::max(y0, y1);
}

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotateDegrees(double deg) {
    // Returns the exact identity and skips the trigonometry.
    if (deg == 0) return {};
    const double r = deg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Uint8 toByte(double v) {
    // The negated test is what catches NaN, since any comparison with it is false; v < 0 would let
    // it through to lround.
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128.
    return static_cast<Uint8>(std::lround(v * 255.0));
}

// Resets the counts but leaves the vertex and index storage at its size, so the next frame can
// fill it without allocating.
void DrawList::clear() {
    vertexCount_ = 0;
    indexCount_ = 0;
    batches_.clear();
    keep_.clear();
    // Must go together with keep_: once the textures are released, a new one could be created at
    // the same address and be mistaken for the last one. The remembered tint may stay, since its
    // passes depend on nothing but its values.
    lastTexture_ = nullptr;
    lastSdl_ = nullptr;
    clipped_ = false;
    culling_ = false;
}

void DrawList::setClip(const Rect* r) {
    clipped_ = r != nullptr;
    if (!r) return;
    const double x0 = std::min(r->x0, r->x1), y0 = std::min(r->y0, r->y1);
    const double x1 = std::max(r->x0, r->x1), y1 = std::max(r->y0, r->y1);
    // The two edges are rounded and the size is their difference, so areas that share an edge also
    // share it in pixels. From 0.4 to 1.6 gives 0 to 2, a width of 2, where rounding the width of
    // 1.2 would give 1.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    clip_ = {ix, iy, static_cast<int>(std::lround(x1)) - ix,
             static_cast<int>(std::lround(y1)) - iy};
}

void DrawList::setVisibleArea(const Rect* r) {
    culling_ = r != nullptr;
    if (!r) return;
    // A pixel more on each side: what only touches the edge is kept.
    visible_ = {std::min(r->x0, r->x1) - 1, std::min(r->y0, r->y1) - 1, std::max(r->x0, r->x1) + 1,
                std::max(r->y0, r->y1) + 1};
}

// Makes the last batch one that the coming triangles can join. Looking no further back than the
// last batch is what keeps the drawing order. Callers append vertices and indices right after this
// and must add to the batch's counts themselves.
inline void DrawList::begin(SDL_Texture* t, BlendMode blend, bool covers) {
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        // While clipping is off, clip_ may hold an old rectangle, so it is compared only when both
        // are clipped.
        const bool sameClip = last.clipped == clipped_ &&
                              (!clipped_ || (last.clip.x == clip_.x && last.clip.y == clip_.y &&
                                             last.clip.w == clip_.w && last.clip.h == clip_.h));
        if (last.texture == t && last.blend == blend && last.covers == covers && sameClip) return;
    }
    batches_.push_back({t, blend, static_cast<int>(indexCount_), 0, static_cast<int>(vertexCount_),
                        0, clipped_, clip_, covers});
}

// Room for `count` more entries at the end of a list kept in `storage`
// with `used` entries taken; the storage grows in steps.
template <class T>
T* DrawList::append(std::vector<T>& storage, std::size_t& used, std::size_t count) {
    // From empty, 4 vertices make room for 260; the next growth, at 260 used, makes it 520.
    // Growing moves the storage, so a returned pointer holds only until the next append to the
    // same list.
    if (used + count > storage.size()) [[unlikely]]
        storage.resize(std::max(2 * storage.size(), used + count + 256));
    T* room = storage.data() + used;
    used += count;
    return room;
}

[[gnu::always_inline]] inline void DrawList::emitQuad(SDL_Texture* t, BlendMode blend,
                                                      SDL_Vertex (&quadVertices)[4],
                                                      SDL_Color color, bool covers) {
    begin(t, blend, covers);
    Batch& batch = batches_.back();
    // Indices count from the batch's first vertex, not the list's: the second quad of a batch has
    // base 4 and indices 4, 5, 6, 4, 6, 7.
    const int base = batch.vertexCount;
    batch.vertexCount += 4;
    SDL_Vertex* v = append(vertices_, vertexCount_, 4);
    for (int i = 0; i < 4; ++i) {
        v[i] = quadVertices[i];
        v[i].color = color;
    }
    int* index = append(indices_, indexCount_, 6);
    index[0] = base;
    index[1] = base + 1;
    index[2] = base + 2;
    index[3] = base;
    index[4] = base + 2;
    index[5] = base + 3;
    batch.indexCount += 6;
}

DrawList::TintPasses DrawList::tintPasses(const Color& tint, BlendMode blend) {
    const double r = std::clamp(tint.r, 0.0, 1.0), g = std::clamp(tint.g, 0.0, 1.0),
                 b = std::clamp(tint.b, 0.0, 1.0), a = std::clamp(tint.a, 0.0, 1.0);
    TintPasses passes;
    switch (blend) {
        case BlendMode::Alpha:
            passes.normal = a > 0;
            passes.normalColor = {toByte(r), toByte(g), toByte(b), toByte(a)};
            break;
        case BlendMode::Add:
            // The tint's alpha plays no part here. The pass alpha is 255 because SDL's additive
            // mode multiplies the colour by it.
            passes.normal = r > 0 || g > 0 || b > 0;
            passes.normalColor = {toByte(r), toByte(g), toByte(b), 255};
            break;
        case BlendMode::Normal: {
            // The picture counts as premultiplied: the result is
            // picture * alpha * tint.rgb + below * (1 - picture alpha * tint.a).
            // With straight-alpha blending that is the tint's colour divided
            // by its alpha, at that alpha; whatever exceeds the alpha is added
            // in a second, additive pass.
            if (a > 0) {
                // Example: tint (1, 0.5, 0.5, 0.5) gives a normal pass of (255, 255, 255, 128),
                // and the red left over, 1 - 0.5, becomes an additive pass of (128, 0, 0, 255). A
                // plain fade (0.5, 0.5, 0.5, 0.5) leaves nothing over and needs one pass.
                const double cr = std::min(r, a) / a, cg = std::min(g, a) / a,
                             cb = std::min(b, a) / a;
                passes.normal = true;
                passes.normalColor = {toByte(cr), toByte(cg), toByte(cb), toByte(a)};
            }
            // With alpha 0 the whole colour is left over, so such a tint draws the additive pass
            // alone.
            const double er = r - std::min(r, a), eg = g - std::min(g, a), eb = b - std::min(b, a);
            passes.add = er > 0 || eg > 0 || eb > 0;
            passes.addColor = {toByte(er), toByte(eg), toByte(eb), 255};
            break;
        }
    }
    return passes;
}

[[gnu::always_inline]] inline void DrawList::quadOf(const std::shared_ptr<Texture>& texture,
                                                    const std::array<Point, 4>& corners,
                                                    const SDL_FPoint* uv, const Affine& toWindow,
                                                    const Color& tint, BlendMode blend) {
    SDL_Texture* t = nullptr;
    // Comparing raw pointers is sound because keep_ holds the last texture alive. The null check
    // comes first, as lastTexture_ is null after clear() and would match a null texture.
    if (texture && texture.get() == lastTexture_) {
        t = lastSdl_;
    } else {
        t = texture ? texture->sdl() : nullptr;
        if (!t) return;
        keep_.push_back(texture);
        lastTexture_ = texture.get();
        lastSdl_ = t;
    }
    // Written as a negated equality so that the NaN starting tint never matches and the first quad
    // computes its passes.
    if (!(tint.r == lastTint_.r && tint.g == lastTint_.g && tint.b == lastTint_.b &&
          tint.a == lastTint_.a && blend == lastBlend_)) {
        lastPasses_ = tintPasses(tint, blend);
        lastTint_ = tint;
        lastBlend_ = blend;
    }
    if (!lastPasses_.normal && !lastPasses_.add) return;
    // The corners in window pixels.
    SDL_Vertex quadVertices[4];
    Point w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = toWindow.apply(corners[i].x, corners[i].y);
    // Culling comes before any batch is begun, so a dropped quad neither splits a run nor leaves
    // an empty batch.
    if (culling_ && !overlaps(boxAround(w, 4), visible_)) return;
    for (int i = 0; i < 4; ++i) {
        quadVertices[i].position = {static_cast<float>(w[i].x), static_cast<float>(w[i].y)};
        quadVertices[i].tex_coord = uv[i];
    }
    if (lastPasses_.normal) {
        // Tests the rounded byte, not the tint: an alpha of 0.999 becomes 255 and blends as fully
        // opaque, so replacing the pixels gives the same result.
        const bool covers =
            texture->opaque() && blend != BlendMode::Add && lastPasses_.normalColor.a == 255;
        emitQuad(t, blend, quadVertices, lastPasses_.normalColor, covers);
    }
    // Goes after the normal pass, which would otherwise dim the added light. The change of blend
    // mode starts a new batch, so a run of quads with both passes costs two batches each.
    if (lastPasses_.add) emitQuad(t, BlendMode::Add, quadVertices, lastPasses_.addColor);
}

void DrawList::quad(const std::shared_ptr<Texture>& texture, const std::array<Point, 4>& corners,
                    const std::array<Point, 4>& uv, const Affine& toWindow, const Color& tint,
                    BlendMode blend) {
    SDL_FPoint uvf[4];
    for (int i = 0; i < 4; ++i)
        uvf[i] = {static_cast<float>(uv[i].x), static_cast<float>(uv[i].y)};
    quadOf(texture, corners, uvf, toWindow, tint, blend);
}

[[gnu::flatten]] void DrawList::quad(const QuadDeck& deck, const Affine& toWindow,
                                     const Color& tint, BlendMode blend) {
    quadOf(deck.texture(), deck.corners(), deck.uvCorners().data(), toWindow, tint, blend);
}

void DrawList::triangles(const std::vector<Point>& pts, const std::vector<int>& idx,
                         const Color& color, BlendMode blend) {
    // Also guards boxAround, which reads the first point unconditionally.
    if (pts.empty() || idx.empty()) return;
    const double a = std::clamp(color.a, 0.0, 1.0);
    if (a <= 0) return;
    if (culling_ && !overlaps(boxAround(pts.data(), pts.size()), visible_)) return;
    // Normal is drawn as Alpha, since an untextured colour is not premultiplied.
    begin(nullptr, blend == BlendMode::Add ? BlendMode::Add : BlendMode::Alpha);
    Batch& batch = batches_.back();
    const SDL_Color c{toByte(color.r), toByte(color.g), toByte(color.b), toByte(a)};
    const int base = batch.vertexCount;
    batch.vertexCount += static_cast<int>(pts.size());
    SDL_Vertex* v = append(vertices_, vertexCount_, pts.size());
    for (const Point& p : pts) {
        *v++ = {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}};
    }
    int* index = append(indices_, indexCount_, idx.size());
    // The caller's indices count from its own first point and must stay below pts.size(); base
    // shifts them past what the batch already holds.
    for (int i : idx)
        *index++ = base + i;
    batch.indexCount += static_cast<int>(idx.size());
}

bool DrawList::sameAs(const DrawList& o) const {
    if (vertexCount_ != o.vertexCount_ || indexCount_ != o.indexCount_ ||
        batches_.size() != o.batches_.size())
        return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch &a = batches_[i], &b = o.batches_[i];
        if (a.texture != b.texture || a.blend != b.blend || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount || a.firstVertex != b.firstVertex ||
            a.vertexCount != b.vertexCount || a.clipped != b.clipped || a.covers != b.covers)
            return false;
        if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w ||
                          a.clip.h != b.clip.h))
            return false;
    }
    // SDL_Vertex is floats and bytes without padding: equal bits, equal vertices.
    static_assert(sizeof(SDL_Vertex) == 5 * sizeof(float));
    // Compares the used entries alone, as the room beyond them may hold leftovers of earlier
    // frames.
    if (vertexCount_ > 0 &&
        std::memcmp(vertices_.data(), o.vertices_.data(), vertexCount_ * sizeof(SDL_Vertex)) != 0)
        return false;
    return indexCount_ == 0 ||
           std::memcmp(indices_.data(), o.indices_.data(), indexCount_ * sizeof(int)) == 0;
}

SDL_BlendMode DrawList::blendOf(const Batch& b) {
    return b.covers                    ? SDL_BLENDMODE_NONE
           : b.blend == BlendMode::Add ? SDL_BLENDMODE_ADD
                                       : SDL_BLENDMODE_BLEND;
}

// Expects a renderer with no clip set, and leaves none set by this list. Clip changes are sent as
// needed: clipSet remembers whether one has to be lifted before an unclipped batch.
int DrawList::submit(SDL_Renderer* renderer) {
    submittedVertices_ = 0;
    if (!renderer) return 0;
    int n = 0;
    bool clipSet = false;
    // A clip holding the whole target clips nothing.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const auto clipsNothing = [&](const SDL_Rect& clip) {
        // On an 800 by 600 target, a clip at (-5, 0) sized 810 by 600 reaches x = 805 and is
        // skipped.
        return clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= width && clip.y + clip.h >= height;
    };
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        if (b.clipped && !clipsNothing(b.clip)) {
            SDL_RenderSetClipRect(renderer, &b.clip);
            clipSet = true;
        } else if (clipSet) {
            SDL_RenderSetClipRect(renderer, nullptr);
            clipSet = false;
        }
        const SDL_BlendMode mode = blendOf(b);
        if (b.texture) {
            SDL_SetTextureBlendMode(b.texture, mode);
        } else {
            // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw
            // state.
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        // Only the batch's own vertices: SDL checks every vertex it is given.
        SDL_RenderGeometry(renderer, b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                           indices_.data() + b.firstIndex, b.indexCount);
        submittedVertices_ += static_cast<std::size_t>(b.vertexCount);
        ++n;
    }
    if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
    return n;
}

void DrawContext::quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
    if (blend_ != BlendMode::Add) {
        out_.triangles({p0, p1, p2, p3}, {0, 1, 2, 0, 2, 3}, pen_, blend_);
        return;
    }
    // SDL's software renderer fills a two-triangle upright rectangle as a
    // rectangle and loses the additive mode on the way; four triangles about
    // the centre keep it.
    const Point c{(p0.x + p1.x + p2.x + p3.x) / 4, (p0.y + p1.y + p2.y + p3.y) / 4};
    out_.triangles({c, p0, p1, p2, p3}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}, pen_, blend_);
}

// The ends are mapped before the width is applied, so the map's scale never thickens the line.
// From (0, 0) to (10, 0) in window pixels with width 4, h is 2 and the corners are (0, 2), (10,
// 2), (10, -2), (0, -2).
void DrawContext::drawLine(double x0, double y0, double x1, double y1) {
    const Point p0 = xf_.apply(x0, y0), p1 = xf_.apply(x1, y1);
    double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double len = std::hypot(dx, dy);
    // A line without length has no direction to take a normal from, and would divide by zero.
    if (len == 0) return;
    const double h = std::max(width_, 1.0) / 2.0;
    const double nx = -dy / len * h, ny = dx / len * h;
    quad({p0.x + nx, p0.y + ny}, {p1.x + nx, p1.y + ny}, {p1.x - nx, p1.y - ny},
         {p0.x - nx, p0.y - ny});
}

void DrawContext::fillRect(double x0, double y0, double x1, double y1) {
    if (x0 == x1 || y0 == y1) return;
    quad(xf_.apply(x0, y0), xf_.apply(x1, y0), xf_.apply(x1, y1), xf_.apply(x0, y1));
}

// A fan of `steps` triangles about the centre. Each rim point is mapped on its own, so an uneven
// scale gives an ellipse.
void DrawContext::fillCircle(double cx, double cy, double radius, int steps) {
    if (radius <= 0 || steps < 3) return;
    std::vector<Point> pts{xf_.apply(cx, cy)};
    std::vector<int> idx;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        pts.push_back(xf_.apply(cx + radius * std::cos(t), cy + radius * std::sin(t)));
    }
    for (int i = 0; i < steps; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        // The remainder closes the ring: with 32 steps the last triangle is 0, 32, 1.
        idx.push_back(1 + (i + 1) % steps);
    }
    out_.triangles(pts, idx, pen_, blend_);
}

namespace {
std::array<Point, 4> corners(const Rect& r) {
    return {Point{r.x0, r.y0}, Point{r.x1, r.y0}, Point{r.x1, r.y1}, Point{r.x0, r.y1}};
}
}  // namespace

QuadDeck::QuadDeck(std::shared_ptr<Texture> texture, Rect rect, Rect uv)
    : texture_(std::move(texture)) {
    setRect(rect);
    setUVRect(uv);
}

// Keeps rect_ and the corners derived from it in step, so drawing need not rebuild them. The
// helper is called as host::corners because the member corners() hides it here.
void QuadDeck::setRect(Rect r) {
    rect_ = r;
    corners_ = host::corners(r);
}

void QuadDeck::setUVRect(Rect uv) {
    uv_ = uv;
    for (int i = 0; const Point& p : host::corners(uv))
        uvCorners_[i++] = {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void QuadDeck::draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
                    int) const {
    out.quad(*this, toWindow, tint, blend);
}

void TileDeck::draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
                    int index) const {
    // Rejecting empty grids here also keeps the divisions below from dividing by zero.
    if (columns_ <= 0 || rows_ <= 0 || index < 1 || index > size()) return;
    const int i = index - 1;
    const double cw = 1.0 / columns_, ch = 1.0 / rows_;
    // Example: in a grid of 4 columns and 2 rows, index 6 gives i = 5, so column 1, row 1, and u0
    // = 0.25, v0 = 0.5.
    const double u0 = (i % columns_) * cw, v0 = (i / columns_) * ch;
    // (x0, y0) takes the cell's bottom-left texture corner.
    const std::array<Point, 4> uv{Point{u0, v0 + ch}, Point{u0 + cw, v0 + ch}, Point{u0 + cw, v0},
                                  Point{u0, v0}};
    out.quad(texture_, corners(rect_), uv, toWindow, tint, blend);
}

void QuadListDeck::draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
                        int index) const {
    if (index < 1 || index > static_cast<int>(entries_.size())) return;
    const Entry& e = entries_[index - 1];
    out.quad(texture_, corners(e.rect), e.uv, toWindow, tint, blend);
}

// An index out of range gives the zero rectangle, a single point at the origin, which still
// contains (0, 0).
Rect QuadListDeck::bounds(int index) const {
    if (index < 1 || index > static_cast<int>(entries_.size())) return {};
    return entries_[index - 1].rect;
}

void ScriptDeck::draw(DrawList& out, const Affine& toWindow, const Color&, BlendMode blend,
                      int) const {
    // Calling an empty std::function would throw, so a deck without a routine draws nothing.
    if (!routine_) return;
    // A fresh context for each draw: the pen starts opaque white and one pixel wide, whatever the
    // previous run set.
    DrawContext ctx(out, toWindow, blend);
    routine_(ctx, rect_);
}

}  // namespace cragholm::host
