/*
 * Drives print through a fresh HostFixture per test and reads back the lines its log collected.
 * Behaviour is switched through the shared config(), so a flag has to be set before the print call
 * it should affect. Most expected strings are spelled out to the last tab, because desktop and
 * phone lines differ in exactly that.
 */
#include <gtest/gtest.h>

#include "core/config.hpp"
#include "core/log.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

TEST(Print, DesktopLineEndsEveryValueWithATabAndNamesAbsentValues) {
    test::HostFixture host;
    print("a", std::nullopt, 3);
    print();
    print(0.3, true, std::string("x"));
    ASSERT_EQ(host.log.lines.size(), 3u);
    EXPECT_EQ(host.log.lines[0], "a\tnot defined\t3\t\n");
    EXPECT_EQ(host.log.lines[1], "\n");
    EXPECT_EQ(host.log.lines[2], "0.3\ttrue\tx\t\n");
}

TEST(Print, TablesAreDumpedOnceAfterTheLine) {
    test::HostFixture host;
    // Both tables stand in compact form in the first line; the second entry is the dump,
    // recognised by the blank in "k": 1 that the compact form lacks.
    print("t", Json{{"k", 1}}, Json::array({1, 2}));
    ASSERT_EQ(host.log.lines.size(), 2u);
    EXPECT_EQ(host.log.lines[0], "t\t{\"k\":1}\t[1,2]\t\n");
    EXPECT_NE(host.log.lines[1].find("\"k\": 1"), std::string::npos);
}

TEST(Print, AppendsToTheLogFileOnlyWhenEnabled) {
    test::HostFixture host;
    const auto cwd = std::filesystem::current_path();
    // The log file is looked for under a bare name, so the working directory decides where it
    // lands. That directory belongs to the whole process, hence it is put back before the check.
    std::filesystem::current_path(host.home.path());
    config().logToFile = false;
    print("before");
    config().logToFile = true;
    print("one");
    print("two");
    config().logToFile = false;
    std::filesystem::current_path(cwd);
    EXPECT_EQ(host.home.read("log.txt"), "one\t\ntwo\t\n");
}

TEST(Print, PhoneLineJoinsWithTabAndBlanks) {
    test::HostFixture host;
    config().isDevice = true;
    print("a", 3);
    config().isDevice = false;
    // Unlike the desktop line, no tab follows the last value.
    EXPECT_EQ(host.log.lines.at(0), "a\t    3\n");
}

// A huge value shows only its beginning (cut between whole characters) and
// how much was left out, in the line and in the dump of a record.
TEST(Print, AValueShowsAtMostItsFirstCharacters) {
    test::HostFixture host;
    std::string huge;
    // 400000 characters of two bytes make 800000 bytes, far above the 20000 the checks allow for a
    // line.
    for (int i = 0; i < 400000; ++i)
        huge += "\xC5\x91";  // "o" with a double acute, two bytes
    print("big", huge, "after");
    ASSERT_EQ(host.log.lines.size(), 1u);
    const std::string& line = host.log.lines[0];
    EXPECT_LT(line.size(), 20000u);
    EXPECT_EQ(line.rfind("big\t\xC5\x91", 0), 0u);
    EXPECT_NE(line.find("\xC5\x91 ... (cut: "), std::string::npos);  // never half a character
    EXPECT_NE(line.find(" more bytes)\tafter\t\n"), std::string::npos);
    print("record", Json{{"text", huge}});
    // One line from the first print plus the record's line and its dump give 3, so the next print
    // lands at index 3.
    ASSERT_EQ(host.log.lines.size(), 3u);
    EXPECT_LT(host.log.lines[1].size(), 20000u);
    EXPECT_LT(host.log.lines[2].size(), 20000u);
    EXPECT_NE(host.log.lines[2].find("more bytes)"), std::string::npos);
    print("small", std::string(100, 'x'));
    EXPECT_EQ(host.log.lines[3], "small\t" + std::string(100, 'x') + "\t\n");
}

}  // namespace
}  // namespace cragholm
