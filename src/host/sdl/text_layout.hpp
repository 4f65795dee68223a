#pragma once
// Our own text layout: UTF-8 decoding, styled runs, line breaking at spaces
// (a word wider than the box is broken between characters), explicit line
// ends, horizontal and vertical alignment. It depends only on the glyph
// metrics of each style, never on the window, so line breaks are the same
// at every window size.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cragholm::host {

// The metrics of one style's face, in design units.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;
    virtual double advance(char32_t ch) = 0;
    virtual double kerning(char32_t left, char32_t right) = 0;
    virtual double lineHeight() = 0;
    virtual double ascent() = 0;
};

enum class Justify { Left, Center, Right };

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// A stretch of characters in one style (index into the style list).
struct TextRun {
    std::u32string text;
    int style = 0;
};

// Splits "<name>...</>" markup into runs: a tag whose name is in `styleNames`
// opens that style (from index 1; 0 is the box's own style) until "</>";
// anything else, other tags included, is text.
std::vector<TextRun> parseStyledText(std::string_view text,
                                     const std::vector<std::string>& styleNames);

struct PlacedGlyph {
    char32_t ch = 0;
    int style = 0;
    std::size_t index = 0;  // among the shown characters, from 0
    double x = 0;           // pen position, box coordinates
    double baseline = 0;    // box coordinates, y down
};

struct TextLine {
    std::size_t firstGlyph = 0, glyphCount = 0;
    double width = 0, top = 0, height = 0, ascent = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces at line breaks and line ends are not placed
    std::vector<TextLine> lines;
    std::size_t characters = 0;  // shown characters (markup removed)
    double height = 0;
};

// Lays the runs out in a box `width` by `height`; `styles[i]` gives the
// metrics of style i (null: nothing of that style is shown).
TextLayout layoutText(const std::vector<TextRun>& runs, const std::vector<GlyphMetrics*>& styles,
                      double width, double height, Justify horizontal, Justify vertical);

}  // namespace cragholm::host
