/*
 * Measures a text through its laid-out lines, either to shrink it until it fits its box or to
 * report its widest line.
 */
#include "village/text_fit.hpp"

#include <algorithm>

namespace cragholm {

bool shrinkTextToFit(TLText& text, double minSize) {
    auto box = text.getTextBox();
    if (!box || !text.style) return false;
    // Half a unit of tolerance keeps rounding in the layout from costing a size step.
    auto tooTall = [&] { return box->layout().height > box->height() + 0.5; };
    for (double size = text.style->size; tooTall() && size - 1 >= minSize;) {
        size -= 1;
        text.setTextSize(size);
        text.size = size;
    }
    return !tooTall();
}

double inkWidth(TLText& text) {
    auto box = text.getTextBox();
    if (!box || !text.style) return 0;
    double widest = 0;
    for (const auto& line : box->layout().lines)
        widest = std::max(widest, line.width);
    return widest;
}

}  // namespace cragholm
