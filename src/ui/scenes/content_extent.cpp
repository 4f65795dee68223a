/*
 * Measures how far down a layer's visible content reaches and turns such an edge into a scroll
 * limit. contentBottom walks the objects and keeps the lowest edge found, measuring texts by their
 * lines and pictures by their scaled height; scrollBoundFor then compares an edge with the visible
 * area.
 */
#include "ui/scenes/content_extent.hpp"

#include <algorithm>

#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

namespace {

bool onLayer(const TLObject& o, const std::string& layerId) {
    return o.layerId && *o.layerId == layerId && o.isVisible();
}

double textBottom(TLText& t) {
    const double top = t.getLocation().second;
    auto box = t.getTextBox();
    if (!box || t.getText().empty()) return top;
    const auto& laid = box->layout();
    if (laid.lines.empty()) return top;
    const auto& last = laid.lines.back();
    return top + last.top + last.height;
}

double objectBottom(TLObject& o) {
    const double scale = o.scaleY.value_or(1);
    // The location is the object's centre, so half the scaled height is added: centre 200, height
    // 100 and scale 0.5 end at 225.
    return o.getLocation().second + o.getOriginalHeight() * scale / 2;
}

}  // namespace

double contentBottom(const std::vector<std::shared_ptr<TLNode>>& objects,
                     const std::string& layerId, double top) {
    double bottom = top;
    for (const auto& node : objects) {
        // Tested before TLObject, because a text is one too and would otherwise be measured from
        // its centre.
        if (auto t = std::dynamic_pointer_cast<TLText>(node)) {
            if (onLayer(*t, layerId)) bottom = std::max(bottom, textBottom(*t));
        } else if (auto b = std::dynamic_pointer_cast<TLButton>(node)) {
            if (const auto& image = b->getDefaultImage(); image && onLayer(*image, layerId))
                bottom = std::max(bottom, objectBottom(*image));
            if (const auto& label = b->getLabel(); label && onLayer(*label, layerId))
                bottom = std::max(bottom, textBottom(*label));
        } else if (auto o = std::dynamic_pointer_cast<TLObject>(node)) {
            if (onLayer(*o, layerId)) bottom = std::max(bottom, objectBottom(*o));
        }
    }
    return bottom;
}

double scrollBoundFor(double contentBottom, double visibleBottom, double margin) {
    // Content ending at 900 with a margin of 20 in an area ending at 768 gives 152.
    return std::max(0.0, contentBottom + margin - visibleBottom);
}

}  // namespace cragholm
