#include "hero_ui/panel_text.hpp"

#include "core/fonts.hpp"
#include "host/sdl/text_box.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm::panel_text {

bool fits(TLText& text, int maxLines) {
    auto box = text.getTextBox();
    if (!box) return true;
    const host::TextLayout& layout = box->layout();
    if (static_cast<int>(layout.lines.size()) > maxLines) return false;
    if (layout.height > box->height() + 0.5) return false;
    for (const auto& line : layout.lines)
        if (line.width > box->width() + 0.5) return false;
    // A break inside a word leaves no character out between two lines.
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        const auto& prev = layout.lines[i - 1];
        const auto& line = layout.lines[i];
        if (prev.glyphCount == 0 || line.glyphCount == 0) continue;
        const auto& last = layout.glyphs[prev.firstGlyph + prev.glyphCount - 1];
        const auto& first = layout.glyphs[line.firstGlyph];
        if (first.index == last.index + 1) return false;
    }
    return true;
}

void setFitted(TLText& text, const std::string& value, double size, double minSize, int maxLines) {
    if (text.getText() != value) text.setText(value);
    for (double s = size;; s -= 1) {
        text.setTextSize(s);
        if (s <= minSize || fits(text, maxLines)) return;
    }
}

std::shared_ptr<TLText> make(const std::string& layerId, const std::string& value,
                             const SceneParams& box, const std::string& fontRole, double size,
                             double minSize, int maxLines, TLJustify alignment, int level,
                             TLJustify vertical) {
    TLTextOptions o;
    o.layer = layerId;
    o.top = box.top;
    o.left = box.left;
    o.width = box.width;
    o.height = box.height;
    o.font = UIUtils::fontFile(fontRole);
    o.size = size;
    o.alignment = alignment;
    o.valignment = vertical;
    auto t = TLFactory::createText(value, o);
    t->setLevel(level);
    setFitted(*t, value, size, minSize, maxLines);
    return t;
}

}  // namespace cragholm::panel_text
