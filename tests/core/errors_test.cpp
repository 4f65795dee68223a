/*
 * Checks that an error is written to the log before it is raised, and that a stack dump starts
 * with its message, if it has one.
 */
#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

TEST(Errors, ErrorLogsThenRaises) {
    test::HostFixture host;
    try {
        error("client started without its keys", 2);
        // Reached only when error() comes back without throwing.
        FAIL() << "error() returned";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "client started without its keys");
    }
    ASSERT_GE(host.log.lines.size(), 2u);
    EXPECT_EQ(host.log.lines[0], "error: client started without its keys\t\n");
    EXPECT_EQ(host.log.lines[1], "stack traceback:\t\n");
}

TEST(Errors, DumpStacktraceWithAndWithoutMessage) {
    test::HostFixture host;
    dumpStacktrace("here");
    EXPECT_EQ(host.log.lines.at(0), "=================\there\t\n");
    // Cleared so that at(0) below is the second dump's first line.
    host.log.lines.clear();
    dumpStacktrace();
    EXPECT_EQ(host.log.lines.at(0), "stack traceback:\t\n");
}

}  // namespace
}  // namespace cragholm
