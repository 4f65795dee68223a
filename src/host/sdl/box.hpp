#pragma once
// Axis-aligned boxes for culling and point queries: the box around points,
// the box around a rectangle carried through an affine map, and whether two
// boxes meet.
#include <algorithm>
#include <cstddef>

#include "host/sdl/deck.hpp"

namespace cragholm::host {

// The box around `count` points (one at least), corners ordered.
inline Rect boxAround(const Point* points, std::size_t count) {
    Rect out{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 1; i < count; ++i) {
        out.x0 = std::min(out.x0, points[i].x);
        out.y0 = std::min(out.y0, points[i].y);
        out.x1 = std::max(out.x1, points[i].x);
        out.y1 = std::max(out.y1, points[i].y);
    }
    return out;
}

// The box around the rectangle's four corners carried through `m`.
inline Rect boxThrough(const Affine& m, const Rect& r) {
    const Point c[4] = {m.apply(r.x0, r.y0), m.apply(r.x1, r.y0), m.apply(r.x1, r.y1),
                        m.apply(r.x0, r.y1)};
    return boxAround(c, 4);
}

// Whether two boxes with ordered corners share a point, edges included. A
// box with a coordinate that is not a number meets every box.
inline bool overlaps(const Rect& a, const Rect& b) {
    return !(a.x1 < b.x0 || a.x0 > b.x1 || a.y1 < b.y0 || a.y0 > b.y1);
}

}  // namespace cragholm::host
