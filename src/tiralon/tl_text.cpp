/*
 * Builds a display text from a font, a style and a host text box, and passes later changes on to
 * them. initWithText2 makes these parts; before it has run, and after releaseKindParts, the
 * setters find null pointers and just record the value or do nothing. Colour and size are changed
 * in place in the style object, and the box is then marked dirty. Transparency goes through the
 * box's tint instead, so the two don't disturb each other.
 */
#include "tiralon/tl_text.hpp"

namespace cragholm {

std::shared_ptr<TLText> TLText::create() {
    return std::shared_ptr<TLText>(new TLText());
}

std::shared_ptr<host::Font> TLText::resolveFont(const FontArg& f) {
    // A font already loaded is returned as it is and bypasses the cache; a path is looked up there
    // first and allocated only when it is new.
    if (const auto* loaded = std::get_if<std::shared_ptr<host::Font>>(&f)) return *loaded;
    const std::string& path = std::get<std::string>(f);
    auto& cache = graphicsManager();
    if (cache.getAlreadyAllocated(path)) return cache.getFontByPath(path);
    return cache.allocateFont(path);
}

std::shared_ptr<host::Font> TLText::initWithText2(const std::string& string, const FontArg& fontArg,
                                                  double textSize, double width, double height,
                                                  TLJustify horizontal,
                                                  std::optional<TLJustify> vertical) {
    fontName = fontArg;
    font = resolveFont(fontArg);
    const TLJustify v = vertical.value_or(horizontal);
    text = string;
    name = string;
    visible = true;
    textbox = std::make_shared<host::TextBox>();
    // Passing the resolved font, not the path, spares a second cache lookup inside setStyle. The
    // four channels of 255 become 1.0 there.
    style = setStyle(font, textSize, 1, {255, 255, 255, 255});
    r = g = b = 255;
    textbox->setStyle(style);
    textbox->setString(string);
    textbox->setRect(width, height);
    textbox->setAlignment(horizontal, v);
    attachProp(textbox);
    size = textSize;
    textbox->setGlyphScale(kGlyphScale);
    // Styles added earlier were set on the former box, which a repeated call has just replaced, so
    // the list starts again.
    stylesList.clear();
    return font;
}

void TLText::assignX(double v) {
    recordX = v;
    // The record above is kept even while the prop is locked or absent. The other axis is read
    // back from the prop, so it stays where it is on the screen.
    if (!lockPropUpdate && prop) prop->setLoc(v, prop->getLoc().y);
}

void TLText::assignY(double v) {
    recordY = v;
    if (!lockPropUpdate && prop) prop->setLoc(prop->getLoc().x, v);
}

void TLText::assignText(const std::string& v) {
    text = v;
    if (textbox) setText(v);
}

void TLText::setText(const std::string& string) {
    if (textbox) textbox->setString(string);
    if (string != text) text = string;
}

void TLText::setTextColor(double red, double green, double blue) {
    r = red;
    g = green;
    b = blue;
    if (style) {
        // Alpha stays 1 here because fading belongs to setAlpha; a colour change during a fade
        // leaves the fade alone. For example, 255, 51, 0 becomes 1, 0.2, 0.
        style->color = {red / 255.0, green / 255.0, blue / 255.0, 1};
        if (textbox) textbox->markDirty();
    }
}

void TLText::setAlpha(double a) {
    alpha = a;
    if (textbox) textbox->setColor(1, 1, 1, a);
}

void TLText::setVisible(bool v) {
    setAlpha(v ? 1 : 0);
}

void TLText::setTextSize(double s) {
    if (!style) return;
    style->size = s;
    if (textbox) textbox->markDirty();
}

void TLText::setSize(double width, double height) {
    if (textbox) textbox->setRect(width, height);
}

std::shared_ptr<host::TextStyle> TLText::setStyle(const FontArg& f, double styleSize,
                                                  std::optional<double> scale,
                                                  std::array<double, 4> color) const {
    auto s = std::make_shared<host::TextStyle>();
    s->font = resolveFont(f);
    s->size = styleSize;
    s->scale = scale.value_or(1);
    s->color = {color[0] / 255.0, color[1] / 255.0, color[2] / 255.0, color[3] / 255.0};
    return s;
}

std::shared_ptr<host::TextStyle> TLText::addStyle(const std::string& styleName, const FontArg& f,
                                                  double styleSize, std::array<double, 4> color) {
    auto s = setStyle(f, styleSize, 1, color);
    if (textbox) textbox->setStyle(styleName, s);
    stylesList.push_back(s);
    return s;
}

std::shared_ptr<host::Action> TLText::spool() {
    return textbox ? textbox->spool() : nullptr;
}

void TLText::highlight(int index, int count, double red, double green, double blue, double a) {
    // The colour channels are divided by 255 but `a` is passed on undivided, unlike the fourth
    // channel of setStyle.
    if (textbox) textbox->setHighlight(index, count, {red / 255.0, green / 255.0, blue / 255.0, a});
}

void TLText::releaseKindParts() {
    font.reset();
    textbox.reset();
    style.reset();
    stylesList.clear();
}

}  // namespace cragholm
