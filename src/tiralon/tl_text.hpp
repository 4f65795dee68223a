#pragma once
// The text object: a display object whose drawable is a text box. Its
// location is the box's top-left corner, it is shown and hidden through its
// alpha, and its glyphs take the text colour times the box's tint.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/sdl/text_box.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

using TLJustify = host::Justify;

class TLText : public TLObject {
  public:
    // A font given by file path (shared through the texture and font cache)
    // or as a font already loaded.
    using FontArg = std::variant<std::string, std::shared_ptr<host::Font>>;

    static std::shared_ptr<TLText> create();
    std::string getType() const override { return "TLText"; }

    // Sets the text up; returns the font in use (null when the font file
    // could not be read: the text then shows nothing).
    std::shared_ptr<host::Font> initWithText2(const std::string& string, const FontArg& font,
                                              double size, double width, double height,
                                              TLJustify horizontal,
                                              std::optional<TLJustify> vertical = std::nullopt);

    // --- field rules of a text ---
    void assignX(double v) override;
    void assignY(double v) override;
    void assignVisible(bool v) override { visible = v; }
    void assignRotation(double v) override { recordRotation = v; }
    // A text's rotation is a stored field: the box is never turned by it.
    double rotation() override { return recordRotation; }
    void assignScaleX(double v) override { scaleX = v; }
    void assignScaleY(double v) override { scaleY = v; }
    // The field write `text = v`.
    void assignText(const std::string& v);

    void setText(const std::string& string);
    const std::string& getText() const { return text; }
    // The text colour; further channels the screens pass are ignored.
    void setTextColor(double red, double green, double blue);
    void setTextColor(double red, double green, double blue, double /*ignored*/) {
        setTextColor(red, green, blue);
    }
    void setAlpha(double a) override;
    // Alpha 1 or 0; `visible` is left as it is.
    void setVisible(bool v) override;
    void setTextSize(double size);
    void setSize(double width, double height);
    // A new style (the box is not changed). Colour channels 0-255.
    std::shared_ptr<host::TextStyle> setStyle(const FontArg& font, double size,
                                              std::optional<double> scale,
                                              std::array<double, 4> color) const;
    // A style for "<name>...</>" runs of the string.
    std::shared_ptr<host::TextStyle> addStyle(const std::string& styleName, const FontArg& font,
                                              double size,
                                              std::array<double, 4> color = {255, 255, 255, 255});
    // Reveals the string character by character; the action ends when it is
    // all shown.
    std::shared_ptr<host::Action> spool();
    // `count` characters from `index` (from 1) in that colour.
    void highlight(int index, int count, double red, double green, double blue, double alpha);

    std::shared_ptr<host::TextBox> getTextBox() const { return textbox; }

    std::string text;
    FontArg fontName;
    std::shared_ptr<host::Font> font;
    double size = 0;
    std::shared_ptr<host::TextStyle> style;
    std::vector<std::shared_ptr<host::TextStyle>> stylesList;
    std::shared_ptr<host::TextBox> textbox;
    double r = 255, g = 255, b = 255;

    // Every box draws its glyphs at this share of the style's size.
    static constexpr double kGlyphScale = 0.75;

  protected:
    TLText() = default;
    void releaseKindParts() override;

  private:
    static std::shared_ptr<host::Font> resolveFont(const FontArg& font);
};

}  // namespace cragholm
