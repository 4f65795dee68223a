/*
 * Drops files named like the leftovers of interrupted saves into a test document folder, runs
 * removeStaleTemporaryFiles once, then checks which are gone and what was logged. A leftover's
 * name is a file name, .tmp, a process id, a hyphen and a counter. It is stale once that process
 * has ended, so the test needs a dead id beside its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/config.hpp"
#include "core/temporary_files.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and does not flush the buffers copied from the test process.
    if (child == 0) ::_exit(0);
    // The child has to be reaped: until waitpid returns, its id still belongs to a zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(StaleTemporaryFiles, OnlyOurOwnOfEndedProcessesAreRemoved) {
    test::HostFixture host;
    setDocumentDirectory(config(), host.home.path());
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string never = "2147483647";  // above every process id
    const auto exists = [&](const std::string& name) {
        return std::filesystem::exists(host.home / name);
    };
    const char* removed[] = {"settings.json.tmp%s-0", "player_stats.json.tmp%s-12",
                             "heroes/20260101120000.json.tmp%s-3", "heroes_chest.json.tmp%s-1"};
    const char* kept[] = {
        "settings.json.tmpALIVE-0",  // a save still running
        "heroes/20260101120000.json.tmpALIVE-4",
        "notes.tmp%s",             // not our pattern
        "settings.json.tmp%s-",    // no counter
        "settings.json.tmp%s-1x",  // not a counter
        ".tmp%s-0",                // no file name
        "mods/a.json.tmp%s-0",     // not a folder we write
        "settings.json.tmp-%s-0",
    };
    const auto named = [&](std::string pattern, const std::string& pid) {
        if (auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, pid);
        if (auto at = pattern.find("ALIVE"); at != std::string::npos) pattern.replace(at, 5, alive);
        return pattern;
    };
    for (const char* pattern : removed) {
        host.home.write(named(pattern, dead), "x");
        // The 0 lands after the counter, not in the id: tmp2147483647-0 becomes tmp2147483647-00.
        host.home.write(named(pattern, never) + "0", "x");
    }
    // Names with %s get the dead id, so only their shape or folder can keep them.
    for (const char* pattern : kept)
        host.home.write(named(pattern, dead), "x");
    // A folder of that name is no file of ours.
    std::filesystem::create_directories(host.home / ("heroes/a.json.tmp" + dead + "-9"));
    host.home.write("settings.json", "{}");

    removeStaleTemporaryFiles();

    for (const char* pattern : removed) {
        EXPECT_FALSE(exists(named(pattern, dead))) << pattern;
        EXPECT_FALSE(exists(named(pattern, never) + "0")) << pattern;
    }
    for (const char* pattern : kept)
        EXPECT_TRUE(exists(named(pattern, dead))) << pattern;
    EXPECT_TRUE(exists("heroes/a.json.tmp" + dead + "-9"));
    EXPECT_TRUE(exists("settings.json"));
    // Three patterns lie directly in the home folder, each written for two ids, which makes 6; the
    // one under heroes makes 2. The tab marks the end of the path.
    EXPECT_TRUE(host.log.contains("Files> Removed 6 stale temporary files from " +
                                  host.home.path() + "\t"));
    EXPECT_TRUE(host.log.contains("Files> Removed 2 stale temporary files from " +
                                  config().savedHeroesFolder + "\t"));
}

}  // namespace
}  // namespace cragholm
