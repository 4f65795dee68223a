// Every fixed screen picture listed in art/screens.tsv exists under
// resources/common/Common/, decodes, and has the listed size. The table is
// the one the art generator draws from, so a picture that is added to the
// table but not drawn, or drawn at another size, fails here.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kTable = "art/screens.tsv";
const std::string kRoot = "resources/common/Common/";

struct Listed {
    std::string path;
    int width = 0;
    int height = 0;
    int line = 0;
};

// "a{,_h}{1,2}.png" -> a1.png a2.png a_h1.png a_h2.png (left brace first).
std::vector<std::string> expandBraces(const std::string& pattern) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const auto close = pattern.find('}', open);
    if (close == std::string::npos) return {pattern};
    std::vector<std::string> out;
    const std::string head = pattern.substr(0, open);
    const std::string tail = pattern.substr(close + 1);
    std::stringstream choices(pattern.substr(open + 1, close - open - 1));
    std::string choice;
    std::vector<std::string> all;
    while (std::getline(choices, choice, ','))
        all.push_back(choice);
    if (pattern[close - 1] == ',') all.push_back("");  // a trailing empty choice
    for (const auto& c : all)
        for (auto& e : expandBraces(head + c + tail))
            out.push_back(std::move(e));
    return out;
}

std::vector<Listed> readTable() {
    std::vector<Listed> rows;
    std::ifstream in(kTable);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::stringstream cols(line);
        std::string path, w, h;
        std::getline(cols, path, '\t');
        std::getline(cols, w, '\t');
        std::getline(cols, h, '\t');
        for (auto& p : expandBraces(path))
            rows.push_back({p, std::stoi(w), std::stoi(h), n});
    }
    return rows;
}

TEST(PictureManifest, BracesExpandLeftToRight) {
    const std::vector<std::string> want = {"a1.png", "a2.png", "a_h1.png", "a_h2.png"};
    EXPECT_EQ(expandBraces("a{,_h}{1,2}.png"), want);
    EXPECT_EQ(expandBraces("b{_s,}.png"), (std::vector<std::string>{"b_s.png", "b.png"}));
    EXPECT_EQ(expandBraces("plain.jpg"), std::vector<std::string>{"plain.jpg"});
}

TEST(PictureManifest, TableListsEveryPictureOnce) {
    const auto rows = readTable();
    ASSERT_FALSE(rows.empty()) << "cannot read " << kTable;
    std::set<std::string> seen;
    for (const auto& r : rows) {
        EXPECT_TRUE(seen.insert(r.path).second)
            << r.path << " is listed twice (line " << r.line << ")";
        EXPECT_GT(r.width, 0) << r.path;
        EXPECT_GT(r.height, 0) << r.path;
        const bool png = r.path.ends_with(".png");
        EXPECT_TRUE(png || r.path.ends_with(".jpg")) << r.path;
    }
    // The screens read 740 fixed pictures under the common resources.
    EXPECT_EQ(rows.size(), 740u);
}

TEST(PictureManifest, EveryPictureDecodesAtItsSize) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG),
              IMG_INIT_PNG | IMG_INIT_JPG)
        << IMG_GetError();
    const auto rows = readTable();
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        SDL_Surface* s = IMG_Load((kRoot + r.path).c_str());
        if (s == nullptr) {
            ADD_FAILURE() << r.path << " does not load: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(s->w, r.width) << r.path;
        EXPECT_EQ(s->h, r.height) << r.path;
        SDL_FreeSurface(s);
    }
    IMG_Quit();
}

}  // namespace
