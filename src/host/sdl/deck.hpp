#pragma once
// What a prop draws: decks (a textured quad, a grid of tiles, a list of
// textured quads, or a routine that draws shapes), and the draw list that
// collects their triangles for SDL_RenderGeometry, batched by texture and
// blend mode.
#include <SDL.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "host/sdl/texture.hpp"

namespace cragholm::host {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

// Normal: pictures behave as premultiplied by their alpha, so a tint
// (a, a, a, a) fades the whole picture. Alpha: straight alpha blending (text
// glyphs). Add: the picture's colour, tinted, is added to what lies below.
enum class BlendMode { Normal, Alpha, Add };

struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(double x, double y) const;  // edges included, in any corner order
};

struct Point {
    double x = 0, y = 0;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // Outer after this.
    Affine then(const Affine& o) const {
        return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
    }
    Affine inverse() const;
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotateDegrees(double deg);
};

// 0..1 (clamped) to 0..255.
Uint8 toByte(double v);

class QuadDeck;

// Triangles in window pixels, in drawing order, with the texture and blend
// mode of each run.
class DrawList {
  public:
    struct Batch {
        SDL_Texture* texture;
        BlendMode blend;
        int firstIndex, indexCount;
        // The batch's own vertices; its indices count from firstVertex.
        int firstVertex, vertexCount;
        bool clipped;
        SDL_Rect clip;
        // Opaque pictures at full alpha: they replace what lies below, so
        // the batch is drawn without blending (the same pixels, cheaper).
        bool covers = false;
    };
    // What is drawn from now on is kept inside this window rectangle (the
    // viewport of the layer being drawn); none: the whole target.
    void setClip(const Rect* windowRect);
    // Quads and triangle lists lying wholly outside this window rectangle
    // (what the target shows of the layer being drawn) are left out; none:
    // nothing is left out.
    void setVisibleArea(const Rect* windowRect);
    // A textured quad: corners in model space (given in order around the
    // quad), their texture coordinates, the model-to-window map and the tint.
    void quad(const std::shared_ptr<Texture>& texture, const std::array<Point, 4>& corners,
              const std::array<Point, 4>& uv, const Affine& toWindow, const Color& tint,
              BlendMode blend);
    // A quad deck's quad, the same as drawing the deck.
    void quad(const QuadDeck& deck, const Affine& toWindow, const Color& tint, BlendMode blend);
    // An untextured triangle list: straight alpha, or the colour (times its
    // alpha) added to what lies below.
    void triangles(const std::vector<Point>& windowPoints, const std::vector<int>& indices,
                   const Color& color, BlendMode blend = BlendMode::Alpha);

    void clear();
    // Hands every batch to SDL_RenderGeometry. Returns the number of batches.
    int submit(SDL_Renderer* renderer);
    std::size_t batchCount() const { return batches_.size(); }
    // Whether the two lists draw the very same triangles, textures, blend
    // modes and clips.
    bool sameAs(const DrawList& other) const;
    // The vertices the last submit handed to the renderer, over all batches.
    std::size_t submittedVertices() const { return submittedVertices_; }
    // What submit hands to SDL: the batches, their vertices and indices, and
    // the textures drawn (each batch's texture is one of theirs).
    const std::vector<Batch>& batches() const { return batches_; }
    const SDL_Vertex* vertices() const { return vertices_.data(); }
    const int* indices() const { return indices_.data(); }
    const std::vector<std::shared_ptr<Texture>>& texturesDrawn() const { return keep_; }
    // The SDL blend mode a batch is drawn in.
    static SDL_BlendMode blendOf(const Batch& b);

  private:
    // The one or two passes of a quad's tint (see quad).
    struct TintPasses {
        SDL_Color normalColor{0, 0, 0, 0};
        SDL_Color addColor{0, 0, 0, 0};
        bool normal = false;  // a pass in the quad's own blend mode
        bool add = false;     // an additive pass
    };
    static TintPasses tintPasses(const Color& tint, BlendMode blend);
    // Appends the quad's vertices (given their positions and texture
    // coordinates) in `color`.
    void emitQuad(SDL_Texture* t, BlendMode blend, SDL_Vertex (&quadVertices)[4], SDL_Color color,
                  bool covers = false);
    // quad() with the texture coordinates ready for the renderer.
    void quadOf(const std::shared_ptr<Texture>& texture, const std::array<Point, 4>& corners,
                const SDL_FPoint* uv, const Affine& toWindow, const Color& tint, BlendMode blend);
    void begin(SDL_Texture* t, BlendMode blend, bool covers = false);
    template <class T>
    static T* append(std::vector<T>& storage, std::size_t& used, std::size_t count);
    // The first vertexCount_ vertices and indexCount_ indices are the
    // list's; the rest is room kept from earlier frames.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
    std::size_t submittedVertices_ = 0;
    std::vector<Batch> batches_;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    bool culling_ = false;
    Rect visible_;  // ordered corners, widened by a pixel
    // Everything drawn stays alive until the list is cleared.
    std::vector<std::shared_ptr<Texture>> keep_;
    // The last texture drawn (kept above) and its renderer's texture, and
    // the last tint and blend mode with their passes: most quads repeat
    // them.
    const Texture* lastTexture_ = nullptr;
    SDL_Texture* lastSdl_ = nullptr;
    static constexpr double kNoTint = std::numeric_limits<double>::quiet_NaN();
    Color lastTint_{kNoTint, kNoTint, kNoTint, kNoTint};  // matches no tint
    BlendMode lastBlend_ = BlendMode::Normal;
    TintPasses lastPasses_;
};

// The pen of a script deck: shapes in model units, straight alpha, or
// additive when the prop drawing the deck blends additively.
class DrawContext {
  public:
    DrawContext(DrawList& out, const Affine& toWindow, BlendMode blend = BlendMode::Alpha)
        : out_(out), xf_(toWindow), blend_(blend == BlendMode::Add ? blend : BlendMode::Alpha) {}
    void setPenColor(double r, double g, double b, double a) { pen_ = {r, g, b, a}; }
    // In window pixels.
    void setPenWidth(double w) { width_ = w; }
    void drawLine(double x0, double y0, double x1, double y1);
    void fillRect(double x0, double y0, double x1, double y1);
    void fillCircle(double cx, double cy, double radius, int steps = 32);
    const Color& pen() const { return pen_; }

  private:
    void quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3);
    DrawList& out_;
    Affine xf_;
    BlendMode blend_;
    Color pen_;
    double width_ = 1;
};

class Deck {
  public:
    virtual ~Deck() = default;
    // Draws entry `index` (from 1) with the model-to-window map.
    virtual void draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
                      int index) const = 0;
    // The model-space box of entry `index`, for point queries.
    virtual Rect bounds(int index) const = 0;
    // Whether everything drawn for an entry lies inside its box.
    virtual bool drawsInsideBounds() const { return true; }
};

// One textured quad.
class QuadDeck final : public Deck {
  public:
    QuadDeck(std::shared_ptr<Texture> texture, Rect rect, Rect uv = {0, 0, 1, 1});
    void draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
              int index) const override;
    Rect bounds(int) const override { return rect_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // A prop drawing this deck must be touched after a change of its rectangle.
    void setRect(Rect r);
    void setUVRect(Rect uv);
    const Rect& rect() const { return rect_; }
    const Rect& uvRect() const { return uv_; }
    // The rectangle's corners in order around it, and their texture
    // coordinates as the renderer takes them.
    const std::array<Point, 4>& corners() const { return corners_; }
    const std::array<SDL_FPoint, 4>& uvCorners() const { return uvCorners_; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_, uv_;
    std::array<Point, 4> corners_;
    std::array<SDL_FPoint, 4> uvCorners_;
};

// A grid of cells of one texture, numbered from 1 left to right, then top
// to bottom; each is drawn over the deck's rectangle, whose (x0, y0) corner
// takes the cell's bottom-left (so a rectangle given with y0 > y1 shows the
// cell upright when y grows downwards).
class TileDeck final : public Deck {
  public:
    TileDeck(std::shared_ptr<Texture> texture, int columns, int rows, Rect rect)
        : texture_(std::move(texture)), columns_(columns), rows_(rows), rect_(rect) {}
    void draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
              int index) const override;
    Rect bounds(int) const override { return rect_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int size() const { return columns_ * rows_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    std::shared_ptr<Texture> texture_;
    int columns_, rows_;
    Rect rect_;
};

// Several textured quads of one texture (an atlas), numbered from 1: each
// with its four texture corners and its rectangle.
class QuadListDeck final : public Deck {
  public:
    struct Entry {
        std::array<Point, 4> uv;  // corners 0 to 3
        Rect rect;
    };
    explicit QuadListDeck(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}
    void add(Entry e) { entries_.push_back(e); }
    void draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
              int index) const override;
    Rect bounds(int index) const override;
    const std::vector<Entry>& entries() const { return entries_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    std::shared_ptr<Texture> texture_;
    std::vector<Entry> entries_;
};

// Drawn by a routine with a pen; the prop's tint does not apply, its
// additive blending does.
class ScriptDeck final : public Deck {
  public:
    using Routine = std::function<void(DrawContext&, const Rect&)>;
    // `inside`: the routine draws only inside the rectangle (a filled box),
    // so that a prop of the deck whose box is off screen need not run it;
    // else it may draw anywhere.
    ScriptDeck(Rect rect, Routine routine, bool inside = false)
        : rect_(rect), routine_(std::move(routine)), inside_(inside) {}
    void draw(DrawList& out, const Affine& toWindow, const Color& tint, BlendMode blend,
              int index) const override;
    Rect bounds(int) const override { return rect_; }
    bool drawsInsideBounds() const override { return inside_; }
    // A prop drawing this deck must be touched after a change of its rectangle.
    void setRect(Rect r) { rect_ = r; }

  private:
    Rect rect_;
    Routine routine_;
    bool inside_;
};

}  // namespace cragholm::host
