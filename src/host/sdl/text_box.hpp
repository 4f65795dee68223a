#pragma once
// A text box prop: a string in styled runs, laid out in a rectangle from
// (0, 0) to (width, height) about the prop's location, aligned both ways,
// drawn glyph by glyph from the faces' atlases. Glyphs take their style's
// colour multiplied by the prop's tint (straight alpha).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/font.hpp"
#include "host/sdl/prop.hpp"
#include "host/sdl/text_layout.hpp"

namespace cragholm::host {

struct TextStyle {
    std::shared_ptr<Font> font;
    double size = 15;
    double scale = 1;
    Color color;
};

class TextBox final : public Prop {
  public:
    // The box's own style; named styles for "<name>...</>" runs.
    void setStyle(std::shared_ptr<TextStyle> style);
    const std::shared_ptr<TextStyle>& style() const { return style_; }
    void setStyle(const std::string& name, std::shared_ptr<TextStyle> style);
    void setString(const std::string& text);
    void setRect(double width, double height);
    double width() const { return width_; }
    double height() const { return height_; }
    void setAlignment(Justify horizontal, Justify vertical);
    Justify horizontal() const { return h_; }
    Justify vertical() const { return v_; }
    // Every glyph, its advance and line spacing drawn at this share of the
    // style's size.
    void setGlyphScale(double s);

    // Characters `count` from `index` (from 1) drawn in that colour.
    void setHighlight(int index, int count, const Color& color);
    // Reveals the string character by character, `speed` characters a
    // second from now; the action ends when all are shown (null for an empty
    // string). Changing the string shows it whole again.
    std::shared_ptr<Action> spool(double speed = kSpoolSpeed);
    // How many characters are shown (all, unless spooling).
    std::size_t shownCharacters();
    static constexpr double kSpoolSpeed = 24;

    // The layout for the current string, styles and box (rebuilt on change).
    const TextLayout& layout();
    // The colour a shown character is drawn in, before the tint.
    Color characterColor(std::size_t index, int style) const;

    void draw(DrawList& out, const Affine& worldToWindow) const override;
    // Every shown glyph in that one colour (straight alpha), through `xf`
    // (model to window): what a shade of the text (an outline) draws.
    void drawGlyphsIn(DrawList& out, const Affine& xf, const Color& color) const;
    bool modelBounds(Rect& out) const override;
    // Lines may run past the box.
    bool drawsInsideBox() const override { return false; }

    // Style changes made to a style record in place (colour, size) call this:
    // the layout is made again on the next use. (The box stays as it was.)
    void markDirty() { dirty_ = true; }

  private:
    FontFace* faceOf(int style) const;
    // Emits the shown glyphs through `xf`, each in the colour colorOf(glyph).
    template <class ColorOf>
    void emitGlyphs(DrawList& out, const Affine& xf, BlendMode blend, ColorOf colorOf) const;
    std::shared_ptr<TextStyle> styleAt(int i) const;

    std::string text_;
    std::shared_ptr<TextStyle> style_;
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<TextStyle>> named_;
    double width_ = 0, height_ = 0;
    Justify h_ = Justify::Left, v_ = Justify::Left;
    double glyphScale_ = 1;
    struct Highlight {
        std::size_t first, count;
        Color color;
    };
    std::vector<Highlight> highlights_;
    std::optional<std::size_t> revealed_;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable std::size_t layoutKey_ = 0;
};

}  // namespace cragholm::host
