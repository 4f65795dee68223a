/*
 * Fits texts to their boxes, leaving the shrinking itself to UIUtils: make creates a text and
 * passes it through setFitted, while setFittedLabel works on one line with a side margin.
 */
#include "hero_ui/panel_text.hpp"

#include "ui/ui_utils.hpp"

namespace cragholm::panel_text {

bool fits(TLText& text, int maxLines) {
    return UIUtils::textFitsBox(text, 0, maxLines);
}

void setFitted(TLText& text, const std::string& value, double size, double minSize, int maxLines) {
    if (text.getText() != value) text.setText(value);
    // Starts again from the full size, so a text shrunk earlier can grow back when its new value
    // is shorter.
    text.setTextSize(size);
    UIUtils::fitTextInBox(text, minSize, 0, maxLines);
}

void setFittedLabel(TLText& label, const std::string& value, double size, double minSize) {
    if (label.getText() != value) label.setText(value);
    label.setTextSize(size);
    auto box = label.getTextBox();
    // The margin follows from the width of the label's box; a label without one uses width 0.
    const double margin = UIUtils::buttonLabelMargin(box ? box->width() : 0);
    UIUtils::fitTextInBox(label, minSize, margin, 1);
}

std::shared_ptr<TLText> make(const std::string& layerId, const std::string& value,
                             const SceneParams& box, const std::string& fontRole, double size,
                             double minSize, int maxLines, TLJustify alignment, int level,
                             TLJustify vertical) {
    auto t =
        UIUtils::createRoleText(layerId, value, box, fontRole, size, alignment, level, vertical);
    setFitted(*t, value, size, minSize, maxLines);
    return t;
}

}  // namespace cragholm::panel_text
