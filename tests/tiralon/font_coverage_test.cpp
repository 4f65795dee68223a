// Every text of every language table can be drawn with the fonts that the
// language's text roles use: no glyph of a shipped text is missing.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/fonts.hpp"
#include "core/lang.hpp"

namespace cragholm {
namespace {

const std::string kFontsFolder = "resources/common/Common/fonts/";

// The code points of a UTF-8 text (invalid bytes are reported as U+FFFD).
std::set<char32_t> codePoints(const std::string& text) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            out.insert(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.insert(cp);
        i += length;
    }
    return out;
}

std::set<char32_t> charactersOf(const LangTable& table) {
    std::set<char32_t> chars;
    std::function<void(const LangNode&)> walk = [&](const LangNode& node) {
        if (node.isText()) {
            auto cps = codePoints(node.text());
            chars.insert(cps.begin(), cps.end());
        }
        for (const auto& [key, child] : node.members())
            walk(child);
        for (const auto& child : node.items())
            walk(child);
    };
    walk(table.groups());
    chars.erase(U'\n');
    return chars;
}

class FontCoverage : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }

    // The characters of `chars` that the font file lacks, as text.
    static std::string missingGlyphs(const std::string& file, const std::set<char32_t>& chars) {
        TTF_Font* font = TTF_OpenFont((kFontsFolder + file).c_str(), 24);
        if (!font) return std::string("cannot open: ") + TTF_GetError();
        std::string missing;
        for (char32_t c : chars) {
            if (!TTF_GlyphIsProvided32(font, c)) missing += "U+" + std::to_string(c) + " ";
        }
        TTF_CloseFont(font);
        return missing;
    }
};

TEST_F(FontCoverage, EveryRoleOfEveryLanguageDrawsAllItsTexts) {
    std::set<char32_t> all;
    for (std::string_view code : Lang::kCodes) {
        SCOPED_TRACE(std::string(code));
        auto table = Lang::readTable(code);
        ASSERT_TRUE(table.has_value());
        const auto chars = charactersOf(*table);
        all.insert(chars.begin(), chars.end());
        UIUtils::overrideFontsWithLanguage(code);
        std::set<std::string> files;
        for (const auto& [role, file] : UIUtils::fonts())
            files.insert(file);
        for (const auto& file : files)
            EXPECT_EQ(missingGlyphs(file, chars), "") << file;
    }
    UIUtils::overrideFontsWithLanguage("en");
    // The default faces (and the framework's default text font) cover every
    // language, Hungarian ő and ű, Polish and Cyrillic included.
    all.insert({U'ő', U'ű', U'Ő', U'Ű', U'ł', U'ż', U'ё', U'Ж'});
    std::set<std::string> defaults = {std::string(UIUtils::kDefaultTextFont)};
    for (const auto& [role, file] : UIUtils::sourceFonts())
        defaults.insert(file);
    for (const auto& file : defaults)
        EXPECT_EQ(missingGlyphs(file, all), "") << file;
}

}  // namespace
}  // namespace cragholm
