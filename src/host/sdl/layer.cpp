#include "host/sdl/layer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "host/sdl/box.hpp"

namespace cragholm::host {

Affine Viewport::worldToWindow() const {
    // World to normalised (-1..1, y up), then to the window rectangle (y down).
    const double nx = sx_ != 0 ? 2.0 / sx_ : 0, ny = sy_ != 0 ? 2.0 / sy_ : 0;
    const double w = rect_.x1 - rect_.x0, h = rect_.y1 - rect_.y0;
    const Affine toNormal{nx, 0, 0, ny, ox_, oy_};
    const Affine toWindow{w / 2, 0, 0, -h / 2, rect_.x0 + w / 2, rect_.y0 + h / 2};
    return toNormal.then(toWindow);
}

Affine Camera::view() const {
    return Affine::scale(sx_, sy_)
        .then(Affine::rotateDegrees(rot_))
        .then(Affine::translate(x_, y_))
        .inverse();
}

Layer::~Layer() {
    for (auto& p : props_)
        p->layer_ = nullptr;
}

void Layer::insertProp(const std::shared_ptr<Prop>& prop) {
    if (!prop) return;
    if (prop->layer_ == this) return;
    if (prop->layer_) prop->layer_->removeProp(prop.get());
    prop->layer_ = this;
    prop->order_ = ++nextOrder_;
    props_.push_back(prop);
    sorted_ = false;
    boxesValid_ = false;
}

void Layer::removeProp(Prop* prop) {
    if (!prop || prop->layer_ != this) return;
    auto keep = prop->shared_from_this();  // in case the layer held the last reference
    prop->layer_ = nullptr;
    std::erase_if(props_, [prop](const std::shared_ptr<Prop>& p) { return p.get() == prop; });
    boxesValid_ = false;
}

void Layer::clear() {
    auto props = std::move(props_);
    props_.clear();
    boxesValid_ = false;
    for (auto& p : props)
        p->layer_ = nullptr;
}

const std::vector<std::shared_ptr<Prop>>& Layer::drawOrder() {
    if (!sorted_) {
        std::stable_sort(props_.begin(), props_.end(),
                         [](const std::shared_ptr<Prop>& a, const std::shared_ptr<Prop>& b) {
                             if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
                             return a->order_ < b->order_;
                         });
        sorted_ = true;
        boxesValid_ = false;
    }
    return props_;
}

namespace {

// The indices of the boxes that may hold the point (every one when the
// point is not a number), written to `out`; how many. A function of its own
// so that the loop keeps the point in registers; with SSE2, x and y are
// compared together (a box is x0, y0, x1, y1).
[[gnu::noinline]] std::size_t boxesHolding(const Rect* boxes, std::size_t count, double wx,
                                           double wy, std::uint32_t* out) {
    static_assert(offsetof(Rect, y0) == offsetof(Rect, x0) + sizeof(double) &&
                  offsetof(Rect, x1) == offsetof(Rect, x0) + 2 * sizeof(double) &&
                  offsetof(Rect, y1) == offsetof(Rect, x0) + 3 * sizeof(double));
    std::size_t found = 0;
#ifdef __SSE2__
    const __m128d point = _mm_set_pd(wy, wx);
    const auto outside = [&](std::size_t i) {
        const double* b = &boxes[i].x0;
        return _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(point, _mm_loadu_pd(b)),
                                         _mm_cmpgt_pd(point, _mm_loadu_pd(b + 2))));
    };
    std::size_t i = 0;
    // Two boxes at a time: both are left out nearly always.
    for (; i + 1 < count; i += 2) {
        const int first = outside(i);
        const int second = outside(i + 1);
        if ((first != 0) & (second != 0)) continue;
        if (first == 0) out[found++] = static_cast<std::uint32_t>(i);
        if (second == 0) out[found++] = static_cast<std::uint32_t>(i + 1);
    }
    if (i < count && outside(i) == 0) out[found++] = static_cast<std::uint32_t>(i);
#else
    for (std::size_t i = 0; i < count; ++i) {
        const Rect& b = boxes[i];
        if (wx < b.x0 || wx > b.x1 || wy < b.y0 || wy > b.y1) continue;
        out[found++] = static_cast<std::uint32_t>(i);
    }
#endif
    return found;
}

}  // namespace

namespace {

// A box over more cells than this is met by every query instead.
constexpr long kMostCellsPerProp = 16;
// Past this many props moved since the last rebuild, the next query rebuilds.
constexpr std::size_t kFewestMovedBeforeRebuild = 64;

// The prop's world box; one that holds no point when it has none. A quad
// deck's box is taken straight from its rectangle.
void worldBoxOf(const Prop& prop, Rect& out) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (const QuadDeck* quad = prop.plainQuad()) {
        out = boxThrough(prop.modelToWorld(), quad->rect());
    } else if (!prop.worldBox(out)) {
        out = {inf, inf, -inf, -inf};
    }
}

bool finiteBox(const Rect& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) &&
           std::isfinite(b.y1) && b.x0 <= b.x1 && b.y0 <= b.y1;
}

// The cells [c0, c1] of one axis of the grid that the span [v0, v1] meets,
// clamped to the grid; false when a quotient is not a number (nothing to
// cast), a span running off to either side of the grid clamps to its edge.
bool cellSpan(double v0, double v1, double origin, double cell, int count, int& c0, int& c1) {
    const double q0 = std::floor((v0 - origin) / cell), q1 = std::floor((v1 - origin) / cell);
    if (std::isnan(q0) || std::isnan(q1)) return false;
    const double last = count - 1;
    c0 = static_cast<int>(std::clamp(q0, 0.0, last));
    c1 = static_cast<int>(std::clamp(q1, 0.0, last));
    return true;
}

}  // namespace

void Layer::propTouched(Prop& prop) {
    if (!boxesValid_) return;
    if (prop.slot_ >= props_.size() || props_[prop.slot_].get() != &prop) {
        boxesValid_ = false;
        return;
    }
    if (!prop.moved_) {
        prop.moved_ = true;
        moved_.push_back(prop.slot_);
    }
    movedStale_ = true;
}

void Layer::refreshBoxes() const {
    if (!boxesValid_ || boxes_.size() != props_.size() ||
        moved_.size() > std::max(kFewestMovedBeforeRebuild, props_.size() / 8)) {
        rebuildBoxes();
        return;
    }
    if (!movedStale_) return;
    for (std::uint32_t i : moved_)
        worldBoxOf(*props_[i], boxes_[i]);
    movedStale_ = false;
}

void Layer::rebuildBoxes() const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::size_t n = props_.size();
    boxes_.resize(n);
    moved_.clear();
    movedStale_ = false;
    Rect all{inf, inf, -inf, -inf};
    for (std::size_t i = 0; i < n; ++i) {
        Prop& p = *props_[i];
        p.slot_ = static_cast<std::uint32_t>(i);
        p.moved_ = false;
        worldBoxOf(p, boxes_[i]);
        const Rect& b = boxes_[i];
        if (!finiteBox(b)) continue;
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
               std::max(all.y1, b.y1)};
    }
    extent_ = all;
    gridValid_ = false;
    boxesValid_ = true;
}

void Layer::buildGrid() const {
    // The grid is built from the boxes as they are now: the props moved
    // since their rebuild are placed by their new boxes.
    for (std::uint32_t i : moved_)
        props_[i]->moved_ = false;
    moved_.clear();
    unplaced_.clear();
    const std::size_t n = props_.size();
    constexpr double inf = std::numeric_limits<double>::infinity();
    Rect all{inf, inf, -inf, -inf};
    for (const Rect& b : boxes_) {
        if (!finiteBox(b)) continue;
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
               std::max(all.y1, b.y1)};
    }
    // About one cell per prop, over the boxes' extent.
    // Boxes further apart than the largest double have no width to share
    // out, nor has an extent of a few denormals: no grid then, and every
    // prop is met by every query.
    grid_ = {};
    if (finiteBox(all)) {
        const int side =
            static_cast<int>(std::clamp(std::ceil(std::sqrt(static_cast<double>(n))), 1.0, 512.0));
        const double cellW = all.x1 > all.x0 ? (all.x1 - all.x0) / side : 1;
        const double cellH = all.y1 > all.y0 ? (all.y1 - all.y0) / side : 1;
        if (std::isfinite(cellW) && std::isfinite(cellH) && cellW > 0 && cellH > 0) {
            grid_.x0 = all.x0;
            grid_.y0 = all.y0;
            grid_.cols = grid_.rows = side;
            grid_.cellW = cellW;
            grid_.cellH = cellH;
        }
    }
    const auto cellsOf = [&](std::size_t i, int& cx0, int& cy0, int& cx1, int& cy1) {
        const Rect& b = boxes_[i];
        if (grid_.cols == 0 || !finiteBox(b)) return false;
        const Prop& p = *props_[i];
        if (!p.plainQuad() && !p.drawsInsideBox()) return false;
        if (!cellSpan(b.x0, b.x1, grid_.x0, grid_.cellW, grid_.cols, cx0, cx1) ||
            !cellSpan(b.y0, b.y1, grid_.y0, grid_.cellH, grid_.rows, cy0, cy1))
            return false;
        return static_cast<long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) <= kMostCellsPerProp;
    };
    const std::size_t cells = static_cast<std::size_t>(grid_.cols) * grid_.rows;
    gridStart_.assign(cells + 1, 0);
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!cellsOf(i, cx0, cy0, cx1, cy1)) {
            unplaced_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
                ++gridStart_[static_cast<std::size_t>(y) * grid_.cols + x + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        gridStart_[c + 1] += gridStart_[c];
    gridItems_.resize(gridStart_[cells]);
    std::vector<std::uint32_t> fill(gridStart_.begin(), gridStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!cellsOf(i, cx0, cy0, cx1, cy1)) continue;
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
                gridItems_[fill[static_cast<std::size_t>(y) * grid_.cols + x]++] =
                    static_cast<std::uint32_t>(i);
    }
    seen_.assign(n, 0);
    query_ = 0;
    gridValid_ = true;
}

const std::vector<Rect>& Layer::worldBoxes() const {
    refreshBoxes();
    return boxes_;
}

const std::vector<std::uint32_t>& Layer::propsShowingIn(const Rect& area) const {
    refreshBoxes();
    showing_.clear();
    const std::size_t n = props_.size();
    if (!(area.x0 <= area.x1 && area.y0 <= area.y1)) {
        // No area to speak of (not a number): every prop.
        for (std::size_t i = 0; i < n; ++i)
            showing_.push_back(static_cast<std::uint32_t>(i));
        return showing_;
    }
    const bool coversAll = !finiteBox(extent_) || (area.x0 <= extent_.x0 && area.y0 <= extent_.y0 &&
                                                   area.x1 >= extent_.x1 && area.y1 >= extent_.y1);
    if (coversAll) {
        // The area holds every box of the last rebuild (the props moved
        // since are taken anyway): every prop, without the grid.
        showing_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            showing_[i] = static_cast<std::uint32_t>(i);
        return showing_;
    }
    if (!gridValid_) buildGrid();
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    const auto take = [&](std::uint32_t i) {
        if (seen_[i] == query_) return;
        seen_[i] = query_;
        showing_.push_back(i);
    };
    for (std::uint32_t i : unplaced_)
        take(i);
    for (std::uint32_t i : moved_)
        take(i);
    const double gx1 = grid_.x0 + grid_.cellW * grid_.cols;
    const double gy1 = grid_.y0 + grid_.cellH * grid_.rows;
    if (grid_.cols > 0 && area.x1 >= grid_.x0 && area.x0 <= gx1 && area.y1 >= grid_.y0 &&
        area.y0 <= gy1) {
        // An area whose place in the grid is not a number meets every cell.
        int cx0 = 0, cy0 = 0, cx1 = grid_.cols - 1, cy1 = grid_.rows - 1;
        if (!cellSpan(area.x0, area.x1, grid_.x0, grid_.cellW, grid_.cols, cx0, cx1) ||
            !cellSpan(area.y0, area.y1, grid_.y0, grid_.cellH, grid_.rows, cy0, cy1)) {
            cx0 = cy0 = 0;
            cx1 = grid_.cols - 1;
            cy1 = grid_.rows - 1;
        }
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) {
                const std::size_t c = static_cast<std::size_t>(y) * grid_.cols + x;
                for (std::uint32_t k = gridStart_[c]; k < gridStart_[c + 1]; ++k)
                    take(gridItems_[k]);
            }
    }
    std::sort(showing_.begin(), showing_.end());
    return showing_;
}

std::vector<std::shared_ptr<Prop>> Layer::propsAt(double wx, double wy) const {
    refreshBoxes();
    std::vector<std::shared_ptr<Prop>> hits;
    // The boxes are tested first, in a pass of their own (see
    // boxesHolding); the props found then meet their own test, which holds
    // for no prop without a box.
    const std::size_t count = props_.size();
    candidates_.resize(count);
    const std::size_t found = boxesHolding(boxes_.data(), count, wx, wy, candidates_.data());
    for (std::size_t k = 0; k < found; ++k) {
        const std::shared_ptr<Prop>& prop = props_[candidates_[k]];
        if (prop->containsWorldPoint(wx, wy)) hits.push_back(prop);
    }
    std::sort(hits.begin(), hits.end(),
              [](const std::shared_ptr<Prop>& a, const std::shared_ptr<Prop>& b) {
                  if (a->priority_ != b->priority_) return a->priority_ > b->priority_;
                  return a->order_ > b->order_;
              });
    return hits;
}

Affine Layer::worldToWindow() const {
    const Affine v = viewport_ ? viewport_->worldToWindow() : Affine{};
    const Affine c = camera_ ? camera_->view() : Affine{};
    return c.then(v);
}

Point Layer::wndToWorld(double px, double py) const {
    return worldToWindow().inverse().apply(px, py);
}

Point Layer::worldToWnd(double wx, double wy) const {
    return worldToWindow().apply(wx, wy);
}

}  // namespace cragholm::host
