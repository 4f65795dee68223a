#pragma once
// Layers, each drawn through a viewport with a camera of its own, holding
// its props in a partition that answers point queries.
#include <memory>
#include <vector>

#include "host/sdl/prop.hpp"

namespace cragholm::host {

// The window rectangle drawn into, and how world units map onto it: `scale`
// world units across and down (a negative height puts y downwards), `offset`
// where the world origin sits in the rectangle's normalised coordinates
// (-1 to 1, y up).
class Viewport {
  public:
    void setSize(double x0, double y0, double x1, double y1) { rect_ = {x0, y0, x1, y1}; }
    void setSize(double w, double h) { rect_ = {0, 0, w, h}; }
    void setScale(double sx, double sy) {
        sx_ = sx;
        sy_ = sy;
    }
    void setOffset(double ox, double oy) {
        ox_ = ox;
        oy_ = oy;
    }
    const Rect& rect() const { return rect_; }
    Point scale() const { return {sx_, sy_}; }
    Point offset() const { return {ox_, oy_}; }
    // World (after the camera) to window pixels.
    Affine worldToWindow() const;

  private:
    Rect rect_{0, 0, 1, 1};
    double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;
};

class Camera {
  public:
    void setLoc(double x, double y) {
        x_ = x;
        y_ = y;
    }
    Point getLoc() const { return {x_, y_}; }
    void setRot(double d) { rot_ = d; }
    void setScl(double sx, double sy) {
        sx_ = sx;
        sy_ = sy;
    }
    // World to the camera's view.
    Affine view() const;

  private:
    double x_ = 0, y_ = 0, rot_ = 0, sx_ = 1, sy_ = 1;
};

class Layer {
  public:
    Layer() = default;
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void setViewport(std::shared_ptr<Viewport> v) { viewport_ = std::move(v); }
    const std::shared_ptr<Viewport>& viewport() const { return viewport_; }
    void setCamera(std::shared_ptr<Camera> c) { camera_ = std::move(c); }
    const std::shared_ptr<Camera>& camera() const { return camera_; }

    // Puts the prop on this layer (taking it off any other first).
    void insertProp(const std::shared_ptr<Prop>& prop);
    void removeProp(Prop* prop);
    void clear();
    std::size_t size() const { return props_.size(); }

    // The props whose box holds the world point, highest priority first
    // (equal priorities: the one drawn on top first).
    std::vector<std::shared_ptr<Prop>> propsAt(double wx, double wy) const;
    // The props in drawing order: priority, then insertion.
    const std::vector<std::shared_ptr<Prop>>& drawOrder();
    // The props' world boxes in drawing order (after drawOrder()); a prop
    // without a box has one that holds no point.
    const std::vector<Rect>& worldBoxes() const;
    // The positions in drawing order (after drawOrder()), ascending, of the
    // props that may show inside the world box `area`: those whose box may
    // meet it, and every prop without a box or that may draw outside it. A
    // frame of a large layer visits only what its screen shows.
    const std::vector<std::uint32_t>& propsShowingIn(const Rect& area) const;

    Affine worldToWindow() const;
    Point wndToWorld(double px, double py) const;
    Point worldToWnd(double wx, double wy) const;

    bool catchAllClicks = false;

  private:
    friend class Prop;
    void markUnsorted() {
        sorted_ = false;
        boxesValid_ = false;
    }
    // A prop of the layer changed its box.
    void propTouched(Prop& prop);
    // The boxes and the grid up to date (see boxes_).
    void refreshBoxes() const;
    void rebuildBoxes() const;
    // The grid (see grid_) over the boxes as they are, built when a query
    // first needs it after a rebuild of the boxes.
    void buildGrid() const;
    std::shared_ptr<Viewport> viewport_;
    std::shared_ptr<Camera> camera_;
    std::vector<std::shared_ptr<Prop>> props_;
    bool sorted_ = true;
    // The props' world boxes, in the order of props_, for point queries;
    // rebuilt after any prop of the layer changed. A prop without a box has
    // one that holds no point.
    mutable std::vector<Rect> boxes_;
    mutable bool boxesValid_ = false;
    // The props' positions by the cells of a grid over the boxes (a prop in
    // every cell its box meets: cell c holds gridItems_[gridStart_[c] ..
    // gridStart_[c + 1]]), built with the boxes; the props in no cell (no
    // box, drawing outside it, or a box over many cells) in unplaced_. A
    // prop whose box changes afterwards has its box renewed and is kept in
    // moved_ (and met by every query) until the next rebuild.
    struct Grid {
        double x0 = 0, y0 = 0, cellW = 1, cellH = 1;
        int cols = 0, rows = 0;
    };
    mutable Grid grid_;
    mutable bool gridValid_ = false;
    mutable Rect extent_;  // around every finite box, at their last rebuild
    mutable std::vector<std::uint32_t> gridStart_, gridItems_, unplaced_, moved_;
    mutable std::vector<std::uint32_t> seen_;  // per position: the query that took it
    mutable std::uint32_t query_ = 0;
    mutable bool movedStale_ = false;  // a prop of moved_ changed since its box was renewed
    mutable std::vector<std::uint32_t> showing_;     // the answer of propsShowingIn
    mutable std::vector<std::uint32_t> candidates_;  // scratch of propsAt
    std::uint64_t nextOrder_ = 0;
};

}  // namespace cragholm::host
