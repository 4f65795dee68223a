#pragma once
// Fitting a text to its box: a translation or a modder's name longer than
// the box it was laid out for gets a smaller size rather than running out.
#include "tiralon/tl_text.hpp"

namespace cragholm {

// Lowers the text's size a point at a time, down to `minSize`, while its
// lines run taller than its box (a word too wide for the box breaks into a
// second line, so that counts too). True when it fits at the end.
bool shrinkTextToFit(TLText& text, double minSize);

// The width its widest line takes (0 for a text without a box or style).
double inkWidth(TLText& text);

}  // namespace cragholm
