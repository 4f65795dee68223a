/*
 * Turns marked-up UTF-8 into glyphs placed in a box. parseStyledText() strips the tags and yields
 * decoded runs; layoutText() joins them into one character array, cuts it into line ranges, places
 * each line from x = 0 and aligns last, since that needs the finished line widths and total
 * height. Nothing is kept between calls. Characters are numbered before line breaking, so an index
 * means the same character however the lines fall.
 */
#include "host/sdl/text_layout.hpp"

#include <algorithm>

#include "host/base/utf8.hpp"

namespace cragholm::host {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = utf8CharAt(s, i);
        out.push_back(c.codePoint);
        i += c.length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // The lead byte tells the length and each later byte carries six bits: U+00E9 becomes C3
        // A9, and U+20AC becomes E2 82 AC.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<TextRun> parseStyledText(std::string_view text, const std::vector<std::string>& names) {
    std::vector<TextRun> runs;
    // The bottom entry is the box's own style and is never popped, so stack.back() is valid
    // throughout.
    std::vector<int> stack{0};
    std::string pending;
    // Must run before the stack changes, because the pending text belongs to the style that was
    // open while it was gathered. With "red" as the only name, "a<red>b</>c" gives a in 0, b in 1,
    // c in 0.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({decodeUtf8(pending), stack.back()});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag == "/" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                auto it = std::find(names.begin(), names.end(), tag);
                if (!tag.empty() && it != names.end()) {
                    flush();
                    stack.push_back(static_cast<int>(it - names.begin()) + 1);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one byte is taken as text, so a real tag after a stray '<' is still found: in
        // "1 < 2 <red>x</>" the second '<' opens the style.
        pending.push_back(text[i]);
        ++i;
    }
    // A style left open runs to the end of the text.
    flush();
    return runs;
}

namespace {

struct Char {
    char32_t ch;
    int style;
    std::size_t index;
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

TextLayout layoutText(const std::vector<TextRun>& runs, const std::vector<GlyphMetrics*>& styles,
                      double width, double height, Justify horizontal, Justify vertical) {
    TextLayout out;
    std::vector<Char> chars;
    for (const TextRun& r : runs) {
        for (char32_t c : r.text) {
            // Dropped before numbering, so a CR LF pair counts as one character. Spaces and line
            // ends do get numbers, though they may never be placed.
            if (c == U'\r') continue;
            chars.push_back({c, r.style, out.characters++});
        }
    }
    auto metrics = [&](int style) -> GlyphMetrics* {
        return style >= 0 && style < static_cast<int>(styles.size()) ? styles[style] : nullptr;
    };
    auto adv = [&](const Char& c) {
        GlyphMetrics* m = metrics(c.style);
        return m ? m->advance(c.ch) : 0.0;
    };

    // Break into lines of character ranges [begin, end).
    struct Range {
        std::size_t begin, end;
    };
    std::vector<Range> ranges;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    double lineWidth = 0;
    std::size_t lastBreak = std::string::npos;  // index of the last space on this line
    // With advances of 10 and width 50, "ab cde" reaches 50 at d, which still fits; e would make
    // 60, so the line ends at the space and measuring restarts at c.
    while (i < chars.size()) {
        const Char& c = chars[i];
        if (c.ch == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = i + 1;
            i = lineStart;
            lineWidth = 0;
            lastBreak = std::string::npos;
            continue;
        }
        double w = adv(c);
        if (i > lineStart) {
            // Kerning applies only within one style and never at a line start. The placing loop
            // below follows the same rule; if they differed, lines would not have the width
            // measured here.
            if (GlyphMetrics* m = metrics(c.style); m && chars[i - 1].style == c.style) {
                w += m->kerning(chars[i - 1].ch, c.ch);
            }
        }
        // Spaces may run past the edge, as they are trimmed later. Requiring i > lineStart leaves
        // at least one character on each wrapped line, so the loop advances even in a box of width
        // 0.
        if (!isSpace(c.ch) && lineWidth + w > width && i > lineStart) {
            // A space that opens the line is no place to break: it would leave an empty line and
            // gain no room.
            if (lastBreak != std::string::npos && lastBreak > lineStart) {
                ranges.push_back({lineStart, lastBreak});
                lineStart = lastBreak + 1;
            } else {
                ranges.push_back({lineStart, i});  // a word wider than the box
                lineStart = i;
            }
            // This stops at the latest at the character that did not fit, which is no space.
            // Leading spaces after an explicit line end are kept.
            while (lineStart < chars.size() && isSpace(chars[lineStart].ch))
                ++lineStart;
            i = lineStart;
            lineWidth = 0;
            lastBreak = std::string::npos;
            continue;
        }
        if (isSpace(c.ch)) lastBreak = i;
        lineWidth += w;
        ++i;
    }
    // Pushed even when empty: an empty text has one line, and a text ending in a line end has an
    // empty last one.
    ranges.push_back({lineStart, chars.size()});

    // Place the glyphs of each line.
    double y = 0;
    for (const Range& r : ranges) {
        std::size_t end = r.end;
        while (end > r.begin && isSpace(chars[end - 1].ch))
            --end;  // trailing spaces
        TextLine line;
        line.firstGlyph = out.glyphs.size();
        line.top = y;
        double pen = 0;
        double lh = 0, asc = 0;
        for (std::size_t k = r.begin; k < end; ++k) {
            const Char& c = chars[k];
            GlyphMetrics* m = metrics(c.style);
            if (!m) continue;
            if (k > r.begin && chars[k - 1].style == c.style)
                pen += m->kerning(chars[k - 1].ch, c.ch);
            // The baseline waits for the alignment pass, because a taller style later in the line
            // can still raise its ascent.
            out.glyphs.push_back({c.ch, c.style, c.index, pen, 0});
            pen += m->advance(c.ch);
            lh = std::max(lh, m->lineHeight());
            asc = std::max(asc, m->ascent());
        }
        if (lh == 0) {
            // An empty line takes the height of the style it would have had.
            const int style = r.begin < chars.size() ? chars[r.begin].style
                              : chars.empty()        ? 0
                                                     : chars.back().style;
            if (GlyphMetrics* m = metrics(style)) {
                lh = m->lineHeight();
                asc = m->ascent();
            }
        }
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        line.width = pen;
        line.height = lh;
        line.ascent = asc;
        out.lines.push_back(line);
        y += lh;
    }
    out.height = y;

    // Alignment.
    double dy = 0;
    // Negative when the text is taller than the box: 40 high in a box of 30 starts at -5 and
    // overhangs both edges equally. Vertically, Right means the bottom.
    if (vertical == Justify::Center) dy = (height - out.height) / 2;
    if (vertical == Justify::Right) dy = height - out.height;
    for (TextLine& line : out.lines) {
        double dx = 0;
        if (horizontal == Justify::Center) dx = (width - line.width) / 2;
        if (horizontal == Justify::Right) dx = width - line.width;
        line.top += dy;
        for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            out.glyphs[g].x += dx;
            out.glyphs[g].baseline = line.top + line.ascent;
        }
    }
    return out;
}

}  // namespace cragholm::host
