// Runs every fuzz target over its seed corpus and over every input that
// once crashed it or broke a round trip, in the normal (sanitized) build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_target.hpp"

namespace cragholm::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = CRAGHOLM_FUZZ_DIR;

std::vector<fs::path> inputsOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code keeps a missing folder from throwing: it simply yields no files, so a target
    // without a regressions folder passes.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : targets())
        names.push_back(name);
    return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {
  protected:
    // With throwing on, a failed check reaches replay as a Failure instead of aborting the whole
    // test program.
    void SetUp() override { setThrowOnFailure(true); }
    void TearDown() override { setThrowOnFailure(false); }
    void replay(const fs::path& folder) {
        const Entry entry = targets().at(GetParam());
        for (const auto& file : inputsOf(folder)) {
            // Names the input in any failure reported while it runs.
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            // Catching inside the loop lets the remaining files run after one fails. Only Failure
            // is caught, so another exception ends the replay and fails the test.
            try {
                entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            } catch (const Failure& f) {
                ADD_FAILURE() << f.what();
            }
        }
    }
};

TEST_P(FuzzReplay, SeedCorpus) {
    const fs::path folder = kFuzzDir / "corpus" / GetParam();
    // Without this an empty or misplaced corpus would pass unnoticed, as replay over no files
    // checks nothing.
    EXPECT_FALSE(inputsOf(folder).empty()) << "no seed inputs in " << folder;
    replay(folder);
}

TEST_P(FuzzReplay, Regressions) {
    replay(kFuzzDir / "regressions" / GetParam());
}

// The target's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(targetNames()),
                         [](const auto& target) { return target.param; });

}  // namespace
}  // namespace cragholm::fuzz
