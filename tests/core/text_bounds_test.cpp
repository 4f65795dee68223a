// Texts of files are cut by characters, never inside one, and a malformed
// byte counts as the one character it is drawn as.
#include "core/text_bounds.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

namespace cragholm {
namespace {

TEST(TextBounds, CutsByCharacters) {
    const struct {
        std::string text;
        std::size_t most;
        std::string kept;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"abc", 0, ""},
        {"ééé", 2, "éé"},       // two bytes each
        {"日本語", 2, "日本"},  // three
        {"🐉🐉🐉", 1, "🐉"},        // four
        {"a\xff\xfe"
         "b",
         3, "a\xff\xfe"},     // a broken byte is one character
        {"\xc3", 1, "\xc3"},  // a character cut off at the end
        {"\xe6\x97"
         "abc",
         2, "\xe6\x97"},                      // a truncated sequence: one byte each
        {"\x80\x80\x80\x80", 2, "\x80\x80"},  // stray continuation bytes count too
        {"\xc0\xaf"
         "x",
         1, "\xc0"},  // an overlong form is no character
        {"\xed\xa0\x80"
         "x",
         1, "\xed"},  // nor is a surrogate
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(cutUtf8(text, c.most), c.kept != c.text) << jsonText(Json(c.text));
        EXPECT_EQ(text, c.kept) << jsonText(Json(c.text));
    }
}

TEST(TextBounds, BoundsPlainTextsAndTextsPerLanguage) {
    const std::string longText(kDataTextMaxCharacters + 1, 'x');
    const std::string bounded(kDataTextMaxCharacters, 'x');
    Json plain = longText;
    EXPECT_TRUE(boundDataText(plain));
    EXPECT_EQ(plain, bounded);
    Json perLanguage = {{"en", longText}, {"fr", "court"}, {"de", 12}};
    EXPECT_TRUE(boundDataText(perLanguage));
    EXPECT_EQ(perLanguage, (Json{{"en", bounded}, {"fr", "court"}, {"de", 12}}));
    EXPECT_FALSE(boundDataText(perLanguage));
    Json list = Json::array({longText});  // not a text: left as it is
    EXPECT_FALSE(boundDataText(list));
    EXPECT_EQ(list[0], longText);

    test::HostFixture host;
    std::string label = longText;
    boundShownText(label, "the label");
    EXPECT_EQ(label, bounded);
    EXPECT_TRUE(host.log.contains("Texts> Cut a text of more than 2000 characters\tthe label"));
}

}  // namespace
}  // namespace cragholm
