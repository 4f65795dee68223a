#include <gtest/gtest.h>

#include "core/files.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

class LoadJSONFile : public ::testing::Test {
  protected:
    void TearDown() override { clearJSONCache(); }
    test::HostFixture host;
};

TEST_F(LoadJSONFile, CachedLoadsShareOneObject) {
    host.home.write("package.json", R"({"name": "dungeonpack", "quests": []})");
    const auto name = host.home / "package.json";
    auto first = loadJSONFile(name, true);
    ASSERT_TRUE(first);
    (*first)["patched"] = 1;
    auto second = loadJSONFile(name, true);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ((*second)["patched"], 1);
    // An uncached load reads the file afresh.
    auto fresh = loadJSONFile(name, false);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_FALSE(fresh->contains("patched"));
}

TEST_F(LoadJSONFile, UncachedLoadDoesNotFillTheCache) {
    host.home.write("a.json", R"({"v": 1})");
    const auto name = host.home / "a.json";
    auto a = loadJSONFile(name, false);
    host.home.write("a.json", R"({"v": 2})");
    auto b = loadJSONFile(name, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*b)["v"], 2);
}

TEST_F(LoadJSONFile, MissingFileIsAbsentAndNotCached) {
    const auto name = host.home / "later.json";
    EXPECT_EQ(loadJSONFile(name, true), nullptr);
    host.home.write("later.json", "[1]");
    auto later = loadJSONFile(name, true);
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, Json::array({1}));
}

TEST_F(LoadJSONFile, BadFilesAreAbsentWithALogLine) {
    struct Case {
        const char* name;
        std::string content;
        const char* why;
    };
    const Case cases[] = {
        {"empty.json", "", "the file is empty"},
        {"broken.json", "{\"a\": ", "not valid JSON"},
        {"truncated.json", "{\"a\": [1, 2, {\"b\": 3}", "not valid JSON"},
        {"text.json", "hello", "not valid JSON"},
        {"deep.json", std::string(200, '[') + std::string(200, ']'),
         "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        host.home.write(c.name, c.content);
        host.log.lines.clear();
        EXPECT_EQ(loadJSONFile(host.home / c.name, true), nullptr) << c.name;
        EXPECT_TRUE(host.log.contains(std::string("loadJSONFile> Error decoding ") +
                                      (host.home / c.name) + ": " + c.why))
            << c.name << ": " << (host.log.lines.empty() ? "" : host.log.lines[0]);
    }
}

TEST_F(LoadJSONFile, NestingUpToTheCapLoads) {
    host.home.write("ok.json", std::string(64, '[') + std::string(64, ']'));
    EXPECT_NE(loadJSONFile(host.home / "ok.json"), nullptr);
}

TEST_F(LoadJSONFile, TextFilesAndExistence) {
    host.home.write("t.txt", "1.2.3\n");
    EXPECT_EQ(loadTextFile(host.home / "t.txt"), "1.2.3\n");
    EXPECT_EQ(loadTextFile(host.home / "none.txt"), std::nullopt);
    EXPECT_EQ(loadFile(host.home.path()), std::nullopt);  // a folder is not a file
}

}  // namespace
}  // namespace cragholm
