// Where the game finds its data: $CRAGHOLM_DATA, the install's data folder
// beside the executable, then the working folder; the first that holds
// resources/ and lang/ wins, and a search that finds none names them all.
#include "app/data_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace cragholm {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest() {
        // The test's name keeps the tests apart. The seed can repeat from one run to the next, so
        // anything an earlier run left under the same name is removed first.
        root_ =
            fs::temp_directory_path() /
            ("cragholm-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~DataFolderTest() override { fs::remove_all(root_); }

    // A folder under the test's root, with the game's data when asked.
    std::string folder(const std::string& name, bool withData) {
        const fs::path p = root_ / name;
        fs::create_directories(p);
        if (withData) {
            fs::create_directories(p / "resources");
            fs::create_directories(p / "lang");
        }
        // canonical() needs an existing folder, so it comes after the creation. It also resolves
        // links in the temporary path, which lets tests compare the result with the resolved path
        // that findDataFolder() returns.
        return fs::canonical(p).string();
    }

    fs::path root_;
};

TEST_F(DataFolderTest, LooksInTheVariableThenBesideTheExecutableThenTheWorkingFolder) {
    DataFolderClues clues;
    // Plain path arithmetic: none of these folders has to exist. The executable's file name is
    // dropped and fromExecutable is appended to its folder as it stands, so the ".." is still in
    // the candidate.
    clues.variable = "/opt/data";
    clues.executable = "/usr/games/cragholm";
    clues.fromExecutable = "../share/games/cragholm";
    clues.workingFolder = "/home/player";
    EXPECT_EQ(dataFolderCandidates(clues),
              (std::vector<std::string>{"/opt/data", "/usr/games/../share/games/cragholm",
                                        "/home/player"}));
    // An empty variable, or no executable known, is no candidate.
    clues.variable = "";
    clues.executable.reset();
    EXPECT_EQ(dataFolderCandidates(clues), (std::vector<std::string>{"/home/player"}));
}

TEST_F(DataFolderTest, TheFirstFolderThatHoldsTheDataWins) {
    const std::string installed = folder("usr/share/cragholm", true);
    // The install is reached through "usr/bin/../share", and the system can only walk that path if
    // usr/bin exists. The executable itself is never created.
    folder("usr/bin", false);
    const std::string here = folder("here", true);
    struct Case {
        const char* what;
        std::optional<std::string> variable;
        std::string expected;
    };
    const Case cases[] = {
        {"no variable: the install", std::nullopt, installed},
        {"the variable first", here, here},
        {"a variable without data is passed over", folder("empty", false), installed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolderClues clues;
        clues.variable = c.variable;
        clues.executable = (root_ / "usr/bin/cragholm").string();
        clues.fromExecutable = "../share/cragholm";
        clues.workingFolder = here;
        const DataFolderSearch search = findDataFolder(clues);
        ASSERT_TRUE(search.found);
        EXPECT_EQ(*search.found, c.expected);  // resolved, no "bin/.." left
    }
}

TEST_F(DataFolderTest, ANoDataSearchNamesEveryFolderItLookedIn) {
    DataFolderClues clues;
    clues.variable = folder("env", false);
    // The folder bin is not created, so this candidate cannot be resolved; it must still be
    // counted among the three looked in.
    clues.executable = (root_ / "bin/cragholm").string();
    clues.fromExecutable = "../share/cragholm";
    clues.workingFolder = folder("work", false);
    // resources/ alone is not the game's data.
    fs::create_directories(root_ / "work/resources");
    const DataFolderSearch search = findDataFolder(clues);
    EXPECT_FALSE(search.found);
    ASSERT_EQ(search.looked.size(), 3u);
    const std::string line = noDataFolderLine(search.looked);
    for (const auto& f : search.looked)
        EXPECT_NE(line.find(f), std::string::npos) << line;
}

TEST_F(DataFolderTest, AVariableWithoutTheDataIsNamedInAWarning) {
    const std::string data = folder("data", true);
    const std::string noLang = folder("no-lang", false);
    // Half of the data, resources/ without lang/, is treated like none.
    fs::create_directories(root_ / "no-lang/resources");
    const std::string missing = (root_ / "missing").string();
    struct Case {
        std::optional<std::string> variable;
        bool warned;
    };
    // No warning when the variable is unset, empty or names a folder with the data. A folder
    // without lang/ and one that does not exist both give a line that contains the variable's
    // value.
    const Case cases[] = {
        {std::nullopt, false}, {"", false}, {data, false}, {noLang, true}, {missing, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        DataFolderClues clues;
        clues.variable = c.variable;
        const auto line = passedOverVariableLine(clues);
        ASSERT_EQ(line.has_value(), c.warned);
        if (line) {
            EXPECT_NE(line->find(*c.variable), std::string::npos) << *line;
        }
    }
}

}  // namespace
}  // namespace cragholm
