#include <gtest/gtest.h>

#include <limits>

#include "core/text_format.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

TEST(FormatText, FillsTextsAndWholeNumbersInOrder) {
    test::HostFixture host;
    EXPECT_EQ(formatText("Added %s %s", {"Weapon", "sword_1"}), "Added Weapon sword_1");
    EXPECT_EQ(formatText("Page %d of %d", {2, 7}), "Page 2 of 7");
    EXPECT_EQ(formatText("You found %d gold coins", {-3}), "You found -3 gold coins");
    EXPECT_EQ(formatText("%s gives you %d gold", {"Ulla", 25.0}), "Ulla gives you 25 gold");
    // A number for "%s" is written as the log writes numbers.
    EXPECT_EQ(formatText("Version %s", {1.5}), "Version 1.5");
    EXPECT_EQ(formatText("100%% sure, %d%%", {50}), "100% sure, 50%");
    EXPECT_EQ(formatText("no arguments", {}), "no arguments");
    // Texts holding "%" are inserted as they are, never read as formats.
    EXPECT_EQ(formatText("%s", {"%d %s %"}), "%d %s %");
    // Multi-byte letters pass through untouched.
    EXPECT_EQ(formatText("Ты нашёл %d монет: «%s»", {5, "ő"}), "Ты нашёл 5 монет: «ő»");
    // Arguments past the last conversion are ignored.
    EXPECT_EQ(formatText("%s dropped nothing.", {"Orc", "x"}), "Orc dropped nothing.");
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(FormatText, ArgumentsThatDoNotFitGiveTheFormatUnchangedAndALogLine) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
    };
    const std::vector<Case> cases = {
        {"Added %s %s", {"Weapon"}},      // too few
        {"You found %d gold", {"many"}},  // a text for %d
        {"You found %d gold", {2.5}},     // a fraction for %d
        {"%d", {std::numeric_limits<double>::infinity()}},
        {"%d", {1e300}},             // beyond the exact range
        {"50%", {}},                 // a lone % at the end
        {"%x marks the spot", {1}},  // an unknown conversion
        {"%5d", {3}},                // no widths or flags
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        EXPECT_EQ(formatText(c.format, c.args), c.format) << c.format;
        EXPECT_TRUE(host.log.contains("TextFormat> Error")) << c.format;
    }
}

TEST(FormatConversions, ListsTheConversionsAndRefusesUnknownOnes) {
    std::string conversions;
    EXPECT_TRUE(formatConversions("%s gives %d, 100%%", &conversions));
    EXPECT_EQ(conversions, "sd");
    EXPECT_TRUE(formatConversions("plain", &conversions));
    EXPECT_EQ(conversions, "");
    EXPECT_FALSE(formatConversions("50%", &conversions));
    EXPECT_FALSE(formatConversions("%i", &conversions));
    EXPECT_FALSE(formatConversions("% d", &conversions));
}

}  // namespace
}  // namespace cragholm
