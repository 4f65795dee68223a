// The machine's file system: writes that must never leave a broken file.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/base/file_system.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

// A player file that is a link to a file elsewhere (a settings file kept in
// a synchronised folder) stays a link: the write goes to its target.
TEST(DiskFileSystem, AWriteThroughALinkKeepsTheLink) {
    test::TempDir home, elsewhere;
    elsewhere.write("settings.json", "old");
    fs::create_symlink(elsewhere / "settings.json", home / "settings.json");
    host::DiskFileSystem disk;
    ASSERT_TRUE(disk.writeAtomic(home / "settings.json", "new"));
    EXPECT_TRUE(fs::is_symlink(home / "settings.json"));
    EXPECT_EQ(elsewhere.read("settings.json"), "new");
    EXPECT_EQ(disk.readFile(home / "settings.json"), "new");
    // No temporary file is left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);
    // A link to a file not there yet makes that file.
    fs::create_symlink(elsewhere / "later.json", home / "later.json");
    ASSERT_TRUE(disk.writeAtomic(home / "later.json", "made"));
    EXPECT_TRUE(fs::is_symlink(home / "later.json"));
    EXPECT_EQ(elsewhere.read("later.json"), "made");
}

TEST(DiskFileSystem, ALinkLoopIsToldApartFromAMissingTarget) {
    test::TempDir dir;
    fs::create_symlink(dir / "pong", dir / "ping");
    fs::create_symlink(dir / "ping", dir / "pong");
    fs::create_symlink(dir / "nothing", dir / "dangling");
    host::DiskFileSystem disk;
    EXPECT_FALSE(disk.realPath(dir / "ping"));
    EXPECT_TRUE(disk.isLinkLoop(dir / "ping"));
    EXPECT_FALSE(disk.isLinkLoop(dir / "dangling"));
    EXPECT_FALSE(disk.isLinkLoop(dir.path()));
}

}  // namespace
}  // namespace cragholm
