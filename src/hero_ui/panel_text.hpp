#pragma once
// Texts of the panels that must fit their boxes in every language: a text
// is made at its size and shrunk, a point at a time down to a floor, until
// it fits its box in the lines allowed without breaking a word.
#include <memory>
#include <string>

#include "tiralon/tl_factory_layout.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm::panel_text {

// True when the text's layout fits its box in at most `maxLines` lines,
// every break falling between words.
bool fits(TLText& text, int maxLines);

// Sets the text and shrinks its size from `size` down to `minSize` until it
// fits (the floor is kept when nothing fits).
void setFitted(TLText& text, const std::string& value, double size, double minSize,
               int maxLines = 1);

// The same for a button's label, on one line, which keeps the margin of
// every button label from each side (UIUtils::buttonLabelMargin).
void setFittedLabel(TLText& label, const std::string& value, double size, double minSize);

// A text of a font role on the layer, vertically centred unless `top` says
// otherwise, fitted as setFitted does.
std::shared_ptr<TLText> make(const std::string& layerId, const std::string& value,
                             const SceneParams& box, const std::string& fontRole, double size,
                             double minSize, int maxLines, TLJustify alignment, int level,
                             TLJustify vertical = TLJustify::Center);

}  // namespace cragholm::panel_text
