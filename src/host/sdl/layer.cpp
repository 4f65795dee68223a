#include "host/sdl/layer.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

void Layer::rebuildBoxes() const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    boxes_.resize(props_.size());
    for (std::size_t i = 0; i < props_.size(); ++i) {
        if (!props_[i]->worldBox(boxes_[i])) boxes_[i] = {inf, inf, -inf, -inf};
    }
    boxesValid_ = true;
}

const std::vector<Rect>& Layer::worldBoxes() const {
    if (!boxesValid_ || boxes_.size() != props_.size()) rebuildBoxes();
    return boxes_;
}

std::vector<std::shared_ptr<Prop>> Layer::propsAt(double wx, double wy) const {
    if (!boxesValid_ || boxes_.size() != props_.size()) rebuildBoxes();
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
