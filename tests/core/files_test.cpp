/*
 * Checks reading and writing of JSON and text files in the fixture's temporary home folder. Loads
 * come back as shared pointers, null on failure, and a cached load hands the same object to later
 * callers. The nesting limit is tested through the file loader and through parseJSON, which have
 * to agree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

class LoadJSONFile : public ::testing::Test {
  protected:
    test::HostFixture host;
};

TEST_F(LoadJSONFile, CachedLoadsShareOneObject) {
    host.home.write("package.json", R"({"name": "dungeonpack", "quests": []})");
    const auto name = host.home / "package.json";
    auto first = loadJSONFile(name, true);
    ASSERT_TRUE(first);
    (*first)["patched"] = 1;
    // The cache hands out the object itself, not a copy, so a change made by one holder is seen by
    // all others.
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
    // The file changes between the two loads. Had the uncached load filled the cache, the next one
    // would still give 1.
    host.home.write("a.json", R"({"v": 2})");
    auto b = loadJSONFile(name, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*b)["v"], 2);
}

TEST_F(LoadJSONFile, MissingFileIsAbsentAndNotCached) {
    const auto name = host.home / "later.json";
    // A failed load is not remembered, so a file that appears later is found.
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
    // deep.json is well-formed, with 200 lists closed properly, so its reason has to be the depth
    // and not the syntax.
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
        // Cleared for each row, so the line found belongs to this file.
        host.log.lines.clear();
        EXPECT_EQ(loadJSONFile(host.home / c.name, true), nullptr) << c.name;
        EXPECT_TRUE(host.log.contains(std::string("loadJSONFile> Error decoding ") +
                                      (host.home / c.name) + ": " + c.why))
            << c.name << ": " << (host.log.lines.empty() ? "" : host.log.lines[0]);
    }
}

// Records and lists nested n deep, holding a value at the bottom.
std::string nested(int n, const std::string& inside = "1") {
    // Even levels are lists and odd ones records: nested(3) gives [{"k": [1]}].
    std::string open, close;
    for (int i = 0; i < n; ++i) {
        open += i % 2 ? "{\"k\": " : "[";
        // The closing sign goes to the front, since the level opened last has to close first.
        close.insert(0, i % 2 ? "}" : "]");
    }
    return open + inside + close;
}

TEST_F(LoadJSONFile, NestingIsCappedAt64Levels) {
    struct Case {
        const char* what;
        std::string content;
        bool loads;
    };
    // Depth counts what is open at one time. Two values of 63 levels side by side in a list make
    // 64, while an empty record at the bottom of 64 makes 65. Brackets inside a text do not count,
    // even after an escaped quote: the twelve there would otherwise raise 60 to 72. A closed list
    // gives its level back, so the last row reaches 65 and no more.
    const Case cases[] = {
        {"64 levels", nested(64), true},
        {"64 empty lists", std::string(64, '[') + std::string(64, ']'), true},
        {"64 levels, twice side by side", "[" + nested(63) + ", " + nested(63) + "]", true},
        {"brackets inside texts", nested(60, R"("[[[[{{{{\"[[[[\\")"), true},
        {"65 levels", nested(65), false},
        {"65 empty lists", std::string(65, '[') + std::string(65, ']'), false},
        {"64 levels holding an empty record", nested(64, "{}"), false},
        {"a deep list after a closed one", "[[], " + nested(64) + "]", false},
    };
    for (const auto& c : cases) {
        host.home.write("nested.json", c.content);
        host.log.lines.clear();
        // Every row uses the same file name, so this load must not come from the cache: the rows
        // that should be refused would get an earlier value.
        const auto loaded = loadJSONFile(host.home / "nested.json");
        EXPECT_EQ(loaded != nullptr, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_TRUE(host.log.contains("nested deeper than 64 levels")) << c.what;
        }
        std::string why;
        // The text is parsed directly as well, so both ways in keep the same limit.
        EXPECT_EQ(parseJSON(c.content, &why).has_value(), c.loads) << c.what << ": " << why;
    }
    // What loads is the whole value.
    const auto deep = parseJSON(nested(64, R"("bottom")"));
    ASSERT_TRUE(deep);
    const Json* v = &*deep;
    // Follows nested() down, by index at even levels and by key at odd ones. After 64 steps it
    // stands on the innermost value.
    for (int i = 0; i < 64; ++i)
        v = i % 2 ? &(*v)["k"] : &(*v)[0];
    EXPECT_EQ(*v, "bottom");
}

TEST_F(LoadJSONFile, WriteJSONFileWritesTheValueWholeOrFails) {
    const std::string file = host.home / "queue.json";
    // Latin-1 "é" is no UTF-8: it is written as U+FFFD, never refused.
    EXPECT_TRUE(writeJSONFile(file, Json{{"name", "Gr\xE9mlin"}, {"n", 2}}));
    // The one bad byte becomes the three bytes of U+FFFD. The keys come out sorted, so n stands
    // before name.
    EXPECT_EQ(host.home.read("queue.json"), "{\"n\":2,\"name\":\"Gr\xEF\xBF\xBDmlin\"}");
    // The last argument is the indent, one space here. The shorter text replaces the whole earlier
    // content.
    EXPECT_TRUE(writeJSONFile(file, Json::array({1}), 1));
    EXPECT_EQ(host.home.read("queue.json"), "[\n 1\n]");
    EXPECT_FALSE(writeJSONFile("", Json::object()));
    // A missing parent folder makes the write fail, and it is not created on the way.
    EXPECT_FALSE(writeJSONFile(host.home / "none/queue.json", Json::object()));
    EXPECT_FALSE(std::filesystem::exists(host.home / "none"));
}

TEST_F(LoadJSONFile, TextFilesAndExistence) {
    host.home.write("t.txt", "1.2.3\n");
    // The closing newline is kept: the text is returned as it stands in the file.
    EXPECT_EQ(loadTextFile(host.home / "t.txt"), "1.2.3\n");
    EXPECT_EQ(loadTextFile(host.home / "none.txt"), std::nullopt);
    EXPECT_EQ(loadFile(host.home.path()), std::nullopt);  // a folder is not a file
}

}  // namespace
}  // namespace cragholm
