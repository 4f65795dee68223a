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
    print("t", Json{{"k", 1}}, Json::array({1, 2}));
    ASSERT_EQ(host.log.lines.size(), 2u);
    EXPECT_EQ(host.log.lines[0], "t\t{\"k\":1}\t[1,2]\t\n");
    EXPECT_NE(host.log.lines[1].find("\"k\": 1"), std::string::npos);
}

TEST(Print, AppendsToTheLogFileOnlyWhenEnabled) {
    test::HostFixture host;
    const auto cwd = std::filesystem::current_path();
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
    EXPECT_EQ(host.log.lines.at(0), "a\t    3\n");
}

}  // namespace
}  // namespace cragholm
