/*
 * Exercises memory cleaning and the memory report against two fakes that are installed as host
 * ports, so the code under test reaches them without being handed them. cleanMemory drops unused
 * textures and collects garbage; generateMemoryReport does the same first and then prints what is
 * left. The fakes count calls and keep editable data, which lets a test check both that cleaning
 * ran and what it removed. The last tests read the real process figures and check when a web link
 * is opened.
 */
#include "core/memory.hpp"

#include <gtest/gtest.h>

#include "core/web_links.hpp"
#include "host/base/memory_diagnostics.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// Stands in for the texture cache and really drops entries, so a test can see from the list
// whether cleaning came before reporting. An entry counts as an orphan when its alloc_count is
// zero or below.
class FakeTextureCache final : public TextureCacheHousekeeping {
  public:
    void cleanOrphans() override {
        ++cleans;
        std::erase_if(list, [](const Entry& e) { return e.alloc_count <= 0; });
    }
    std::vector<Entry> entries() const override { return list; }
    std::vector<Entry> list;
    int cleans = 0;
};

class FakeDiagnostics final : public host::MemoryDiagnostics {
  public:
    // The figure is held as a double, which is why the dump expected further down shows 4096.0 and
    // not 4096.
    std::vector<std::pair<std::string, double>> usage() override { return {{"heap_in_use", 4096}}; }
    std::optional<long long> liveObjectCount() override { return objects; }
    std::optional<std::vector<std::string>> leakReport() override { return leaks; }
    std::optional<std::vector<std::string>> histogramReport() override { return histogram; }
    void collectGarbage() override { ++collections; }
    std::optional<long long> objects = 17;
    std::optional<std::vector<std::string>> leaks = std::vector<std::string>{"TLObject 2"};
    // Left without a value on purpose of the report test: an absent histogram is printed as "(not
    // tracked on this platform)", whereas leaks has a value and is printed line by line.
    std::optional<std::vector<std::string>> histogram;
    int collections = 0;
};

// The ports are declared after the fakes they refer to. Members are destroyed in reverse order, so
// each port is gone before its fake; moving the fakes below the ports would break that.
struct Memory : ::testing::Test {
    test::HostFixture host;
    FakeTextureCache cache;
    FakeDiagnostics diagnostics;
    host::ScopedPort<TextureCacheHousekeeping> cachePort{cache};
    host::ScopedPort<host::MemoryDiagnostics> diagnosticsPort{diagnostics};
    // Counts 1, 0, 3 and -1 cover both kinds of orphan: cleaning leaves a.png and c.png.
    Memory() { cache.list = {{"a.png", 1}, {"b.png", 0}, {"c.png", 3}, {"d.png", -1}}; }
    // The log without line ends and the tabs that end each value.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        // The loop variable is a copy, so stripping tabs leaves the log itself alone. Tabs inside
        // a line stay, as in "Count=\t1\ta.png".
        for (auto line : host.log.trimmed()) {
            while (!line.empty() && line.back() == '\t')
                line.pop_back();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(Memory, CleaningRunsWhenForcedOrInLowMemoryModeOnly) {
    cleanMemory(false);
    EXPECT_EQ(cache.cleans, 0);
    EXPECT_EQ(diagnostics.collections, 0);
    EXPECT_EQ(cache.list.size(), 4u);

    cleanMemory(true);
    EXPECT_EQ(cache.cleans, 1);
    EXPECT_EQ(diagnostics.collections, 1);
    ASSERT_EQ(cache.list.size(), 2u);
    EXPECT_EQ(cache.list[1].path, "c.png");

    // With the mode on, the same unforced call that did nothing above now cleans.
    config().low_memory = true;
    cleanMemory(false);
    EXPECT_EQ(cache.cleans, 2);
    EXPECT_EQ(diagnostics.collections, 2);
}

TEST_F(Memory, WithoutTrackingTheReportPrintsNothingAndCleansNothing) {
    // No options at all switches the report off. This differs from default options, which still
    // give the banners and the usage section.
    config().trackMemoryUsage.reset();
    generateMemoryReport();
    EXPECT_TRUE(host.log.lines.empty());
    EXPECT_EQ(cache.cleans, 0);
    EXPECT_EQ(diagnostics.collections, 0);
}

TEST_F(Memory, TheReportCleansFirstThenPrintsItsSectionsBetweenTheBanners) {
    const std::string start = "=========== Memory Report =============";
    const std::string end = "========================";
    const std::string usage = "Memory usage:";
    const std::string dump = "{\n  \"heap_in_use\": 4096.0\n}";
    struct Case {
        TrackMemoryUsage options;
        std::vector<std::string> expected;
    };
    // The first case gets the usage section alone; the first flag adds live objects and the
    // texture counts, the other two add leaks and the histogram. b.png has count 0 and is missing
    // from the second case because it is cleaned away before the textures are listed.
    const std::vector<Case> cases = {
        {{}, {start, usage, dump, end}},
        {{true, false, false},
         {start, usage, dump, "Live objects:\t17", "Count=\t1\ta.png", "Count=\t3\tc.png", end}},
        {{false, true, true},
         {start, usage, dump, "Leaks:", "TLObject 2",
          "Histogram:", "(not tracked on this platform)", end}},
    };
    for (const auto& c : cases) {
        // The previous round's cleaning erased b.png from the fake, so the list is filled again
        // for each case.
        cache.list = {{"a.png", 1}, {"b.png", 0}, {"c.png", 3}};
        host.log.lines.clear();
        config().trackMemoryUsage = c.options;
        generateMemoryReport();
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(cache.list.size(), 2u) << "the orphan is dropped before the report";
    }
    EXPECT_EQ(diagnostics.collections, 3);
}

TEST_F(Memory, TheProcessReportsItsHeapAndResidentSize) {
    host::ProcessMemoryDiagnostics process;
    std::map<std::string, double> figures;
    for (const auto& [name, bytes] : process.usage())
        figures[name] = bytes;
    // (The sanitizers' allocator leaves the heap figures at 0.)
    EXPECT_TRUE(figures.contains("heap_in_use"));
    // Indexing the map gives 0 for a name that was not reported, so a missing "resident" or
    // "virtual" figure fails these checks too.
    EXPECT_GT(figures["resident"], 0);
    EXPECT_GE(figures["virtual"], figures["resident"]);
    process.collectGarbage();
}

TEST(WebLinks, OnlyAPhoneOpensALink) {
    test::HostFixture host;
    config().isDevice = false;
    openWebView("https://www.cragholm.example/tutorial/?lang=en");
    EXPECT_TRUE(host.env.openedLinks.empty());
    EXPECT_TRUE(host.log.lines.empty());
    config().isDevice = true;
    openWebView("https://www.cragholm.example/tutorial/?lang=fr");
    EXPECT_EQ(host.env.openedLinks,
              std::vector<std::string>{"https://www.cragholm.example/tutorial/?lang=fr"});
}

}  // namespace
}  // namespace cragholm
