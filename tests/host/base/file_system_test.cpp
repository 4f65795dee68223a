// The machine's file system: writes that must never leave a broken file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a watcher of the atomic writes saw at each step: the target's text
// and the text of the temporary files beside it.
struct SeenStep {
    host::AtomicWriteStep step;
    std::string path, target;
    std::vector<std::string> temporaries;
};
std::vector<SeenStep> seenSteps;

void recordStep(host::AtomicWriteStep step, const std::string& path) {
    SeenStep seen{step, path, readWhole(path), {}};
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        if (host::temporaryFileOwner(e.path().filename().string()))
            seen.temporaries.push_back(readWhole(e.path().string()));
    seenSteps.push_back(std::move(seen));
}

// A watcher is told of the half-written temporary file, the whole one not
// renamed yet, the renamed target and the flushed folder, in that order, with
// the old file whole until the rename; unwatched again, a write tells nobody.
TEST(DiskFileSystem, AWatcherSeesEachStepOfAnAtomicWrite) {
    using Step = host::AtomicWriteStep;
    test::TempDir home;
    home.write("hero.json", "old text");
    host::DiskFileSystem disk;
    seenSteps.clear();
    host::setAtomicWriteWatcher(recordStep);
    const bool written = disk.writeAtomic(home / "hero.json", "0123456789");
    host::setAtomicWriteWatcher(nullptr);
    ASSERT_TRUE(written);
    ASSERT_EQ(seenSteps.size(), 4u);
    EXPECT_EQ(seenSteps[0].step, Step::partWritten);
    EXPECT_EQ(seenSteps[1].step, Step::fileWritten);
    EXPECT_EQ(seenSteps[2].step, Step::renamed);
    EXPECT_EQ(seenSteps[3].step, Step::folderSynced);
    for (const auto& seen : seenSteps)
        EXPECT_EQ(seen.path, home / "hero.json");
    EXPECT_EQ(seenSteps[0].target, "old text");
    EXPECT_EQ(seenSteps[0].temporaries, std::vector<std::string>{"01234"});
    EXPECT_EQ(seenSteps[1].target, "old text");
    EXPECT_EQ(seenSteps[1].temporaries, std::vector<std::string>{"0123456789"});
    EXPECT_EQ(seenSteps[2].target, "0123456789");
    EXPECT_TRUE(seenSteps[2].temporaries.empty());
    EXPECT_EQ(seenSteps[3].target, "0123456789");

    ASSERT_TRUE(disk.writeAtomic(home / "hero.json", "new"));
    EXPECT_EQ(seenSteps.size(), 4u);
    EXPECT_EQ(home.read("hero.json"), "new");
}

TEST(DiskFileSystem, AWriteWithoutANameIsRefusedAndLeavesNothing) {
    test::TempDir dir;
    const auto here = fs::current_path();
    fs::current_path(dir.path());
    host::DiskFileSystem disk;
    const bool written = disk.writeAtomic("", "text");
    const bool empty = fs::is_empty(dir.path());
    fs::current_path(here);
    EXPECT_FALSE(written);
    EXPECT_TRUE(empty);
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
