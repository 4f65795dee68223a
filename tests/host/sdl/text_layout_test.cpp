/*
 * Exercises text layout without a font or renderer: UTF-8 decoding, line breaking, alignment and
 * styled runs. Fixed glyph metrics stand in for a font, so each expected position can be worked
 * out by hand. Text is decoded or parsed into runs, laid out against a list of metrics, then read
 * back through the lines' glyph ranges.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/sdl/text_layout.hpp"

namespace cragholm::host {
namespace {

// Every character 10 wide (spaces 5), lines 20 high.
struct FixedMetrics : GlyphMetrics {
    // Plain fields, so a test can make a second, larger style from the same type.
    double w = 10, lh = 20, asc = 15;
    double advance(char32_t c) override { return c == U' ' ? w / 2 : w; }
    double kerning(char32_t, char32_t) override { return 0; }
    double lineHeight() override { return lh; }
    double ascent() override { return asc; }
};

std::string lineText(const TextLayout& l, std::size_t i) {
    std::u32string s;
    const TextLine& line = l.lines[i];
    for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        s.push_back(l.glyphs[g].ch);
    }
    return encodeUtf8(s);
}

TEST(TextLayoutTest, Utf8RoundTripsAndMalformedBytesAreReplaced) {
    const std::string s = "Őrült kő, Łódź, Привет";
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
    EXPECT_EQ(decodeUtf8("a\xC3\xA9").size(), 2u);
    const auto bad = decodeUtf8(
        "a\xC3"
        "b\xFF\xE2\x82");
    // The byte after a broken lead byte is decoded afresh, so "b" survives; the cut-off E2 82
    // gives one replacement for each byte.
    EXPECT_EQ(bad, (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(decodeUtf8("\xC0\x80").front(), U'\uFFFD');  // overlong
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    FixedMetrics m;
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 200, {"aaa bbb ccc"}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"aa\nbb", 200, {"aa", "bb"}},
        {"aa\n\nbb", 200, {"aa", "", "bb"}},
        {"aaa    bbb", 40, {"aaa", "bbb"}},  // spaces at the break are dropped
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        // At width 75, "aaa bbb" takes 30 + 5 + 30 = 65 and fits; " ccc" would make it 100, so it
        // wraps.
        auto l =
            layoutText({{decodeUtf8(c.text), 0}}, {&m}, c.width, 100, Justify::Left, Justify::Left);
        // Stops here on a mismatch, as the loop below indexes both lists.
        ASSERT_EQ(l.lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lineText(l, i), c.lines[i]) << c.text;
    }
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    FixedMetrics m;
    auto at = [&](Justify h, Justify v) {
        auto l = layoutText({{U"ab", 0}}, {&m}, 100, 60, h, v);
        return std::pair{l.glyphs[0].x, l.lines[0].top};
    };
    EXPECT_EQ(at(Justify::Left, Justify::Left), (std::pair{0.0, 0.0}));
    // The text is 20 by 20, leaving 80 across and 40 down: centring takes half of each, Right all
    // of it.
    EXPECT_EQ(at(Justify::Center, Justify::Center), (std::pair{40.0, 20.0}));
    EXPECT_EQ(at(Justify::Right, Justify::Right), (std::pair{80.0, 40.0}));
    auto l = layoutText({{U"ab", 0}}, {&m}, 100, 60, Justify::Left, Justify::Left);
    EXPECT_DOUBLE_EQ(l.glyphs[0].baseline, 15);
}

TEST(TextLayoutTest, StyledRunsKeepCharacterIndicesAndTheirOwnMetrics) {
    FixedMetrics m, big;
    big.w = 20;
    big.lh = 40;
    big.asc = 30;
    auto runs = parseStyledText("ab<big>cd</>e<nope>f", {"big"});
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, U"cd");
    // Style 0 is plain and 1 the first listed name; the same number picks the entry in the metrics
    // list.
    EXPECT_EQ(runs[1].style, 1);
    EXPECT_EQ(runs[2].text, U"e<nope>f");  // unknown tags are text
    auto l = layoutText(runs, {&m, &big}, 500, 100, Justify::Left, Justify::Left);
    // The recognised tags add no characters, while "e<nope>f" counts all 8.
    EXPECT_EQ(l.characters, 2u + 2u + 8u);
    EXPECT_DOUBLE_EQ(l.glyphs[3].x, 40);  // "d" after a, b and the wide c
    EXPECT_DOUBLE_EQ(l.glyphs[4].x, 60);  // "e" back in the plain style
    EXPECT_EQ(l.glyphs[4].index, 4u);
    EXPECT_DOUBLE_EQ(l.lines[0].height, 40);
    // Glyph 0 has an ascent of 15 but sits at 30, the larger style's ascent.
    EXPECT_DOUBLE_EQ(l.glyphs[0].baseline, 30);  // one baseline for the line
}

}  // namespace
}  // namespace cragholm::host
