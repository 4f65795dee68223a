// Path, URL and split helpers: small pure functions, checked case by case.
#include <gtest/gtest.h>

#include "core/paths.hpp"
#include "core/strings.hpp"
#include "core/url.hpp"

namespace cragholm {
namespace {

// The first entry of a list names this type so that the loop can deduce it; the others can then be
// bare braces.
struct TextCase {
    const char* input;
    const char* expected;
};

// Trailing slashes do not count as an empty last part: "a//b//" gives "b". Empty text gives "/",
// the same as the root.
TEST(Paths, Basename) {
    for (auto [in, out] : {TextCase{"common", "common"},
                           {"a/b/", "b"},
                           {"", "/"},
                           {"/", "/"},
                           {"../../etc", "etc"},
                           {"a//b//", "b"}}) {
        EXPECT_EQ(basename(in), out) << "basename(\"" << in << "\")";
    }
}

// The results end in a slash, so a file name can be appended directly. A last ".." is taken as a
// folder and stays unresolved: "a/.." gives "a/../", while "file" gives "./".
TEST(Paths, Dirname) {
    for (auto [in, out] : {TextCase{"a/b/c.json", "a/b/"},
                           {"file", "./"},
                           {"", "./"},
                           {"a/..", "a/../"},
                           {"..", "../"},
                           {"/x", "/"}}) {
        EXPECT_EQ(dirname(in), out) << "dirname(\"" << in << "\")";
    }
}

// The folder of a file: no slash is the working folder, a file at the root
// is in the root, and a trailing slash names the folder before it.
TEST(Paths, FolderOf) {
    // Unlike dirname, the result has no slash at its end unless it is the root itself.
    for (auto [in, out] : {TextCase{"a/b/c.tmx", "a/b"},
                           {"c.tmx", "."},
                           {"", "."},
                           {"/c.tmx", "/"},
                           {"/", "/"},
                           {"a/b/", "a/b"},
                           {"./c.tmx", "."},
                           {"../c.tmx", ".."}}) {
        EXPECT_EQ(folderOf(in), out) << "folderOf(\"" << in << "\")";
    }
}

TEST(Paths, SlashesAndExtensions) {
    EXPECT_EQ(add_trailing_slash("a"), "a/");
    EXPECT_EQ(add_trailing_slash("a/"), "a/");
    EXPECT_EQ(remove_leading_slash("/a/"), "a/");
    EXPECT_EQ(remove_leading_slash(""), "");
    // Only one slash is taken off, so "a//" keeps the other.
    EXPECT_EQ(remove_trailing_slash("a//"), "a/");
    // The last dot of the whole text counts, even one in a folder name, so a path is cut at its
    // folder here.
    EXPECT_EQ(remove_file_extension("a.b/c"), "a");
    EXPECT_EQ(remove_file_extension("file.tar.gz"), "file.tar");
    EXPECT_EQ(remove_file_extension("noext"), "noext");
}

TEST(Paths, FileInfo) {
    const auto info = get_file_info("resources/common/Common/sounds/menu_click.ogg");
    EXPECT_EQ(info.folder, "resources/common/Common/sounds/");
    EXPECT_EQ(info.name, "menu_click.ogg");
    EXPECT_EQ(info.extension, "ogg");
    // A backslash also separates folders, and it stays at the end of the folder just as a slash
    // does.
    EXPECT_EQ(get_file_info("dir\\x.json").folder, "dir\\");
    // A name without a dot must match no extension a caller looks for.
    EXPECT_EQ(get_file_info("folder.d/README").extension, "");
}

TEST(Paths, SafeComponents) {
    for (const char* ok : {"common", "Weapon", "sword_1", "a.json"})
        EXPECT_TRUE(isSafePathComponent(ok)) << ok;
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "../x"}) {
        EXPECT_FALSE(isSafePathComponent(bad)) << bad;
    }
    // The length is given because a plain literal would end at the null byte and only "a" would be
    // tested.
    EXPECT_FALSE(isSafePathComponent(std::string("a\0b", 3)));
}

TEST(Url, Escape) {
    // Of these characters only letters and digits pass unchanged. A newline becomes a carriage
    // return and a line feed, and UTF-8 is escaped byte by byte.
    for (auto [in, out] : {TextCase{"a b-c", "a+b%2Dc"},
                           {"\n", "%0D%0A"},
                           {"_.~", "%5F%2E%7E"},
                           {"\xC3\xA9", "%C3%A9"},
                           {"", ""},
                           {"Az09", "Az09"}}) {
        EXPECT_EQ(urlEscape(std::string(in)), out) << in;
    }
    // A missing value stays missing and does not turn into an empty text.
    EXPECT_EQ(urlEscape(std::optional<std::string>{}), std::nullopt);
    EXPECT_EQ(urlEscape(2.5), "2%2E5");
    EXPECT_EQ(urlEscape(3.0), "3");
}

TEST(Url, EncodeJoinsEscapedPairs) {
    EXPECT_EQ(urlEncode(Json::object()), "");
    // The pairs come out in key order: "b" is given first, yet a=1 leads.
    EXPECT_EQ(urlEncode(Json{{"b", "x y"}, {"a", 1}}), "a=1&b=x+y");
}

TEST(SplitString, KeepsInnerEmptyPiecesDropsLeadingAndTrailing) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitString("10-20", "-"), (V{"10", "20"}));
    // Split at each hyphen this is "", 1, 2, "", 3, ""; the outer two empty pieces go and the
    // inner one stays.
    EXPECT_EQ(splitString("-1-2--3-", "-"), (V{"1", "2", "", "3"}));
    EXPECT_EQ(splitString("", "-"), V{});
    EXPECT_EQ(splitString("abc", "-"), V{"abc"});
    EXPECT_EQ(splitString("a::b", "::"), (V{"a", "b"}));
}

}  // namespace
}  // namespace cragholm
