#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/fonts.hpp"
#include "core/lang.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;
const std::string kFontsFolder = "resources/common/Common/fonts/";

const std::set<std::string> kRoles = {"loading",
                                      "heading",
                                      "content",
                                      "item_name",
                                      "toast",
                                      "button",
                                      "points",
                                      "points_lbl",
                                      "points_bar",
                                      "village_heading",
                                      "hero_select",
                                      "credits",
                                      "settings",
                                      "lastupdates",
                                      "fight_monster_name",
                                      "fight_result",
                                      "select_package_update"};

TEST(Fonts, EveryRoleHasADefaultAndRussianAndPolishTheirOwnFiles) {
    std::set<std::string> roles;
    for (const auto& [role, file] : UIUtils::sourceFonts())
        roles.insert(role);
    EXPECT_EQ(roles, kRoles);

    // Russian and Polish replace every role but the two number fonts.
    std::set<std::string> replaced = kRoles;
    replaced.erase("points");
    replaced.erase("points_bar");
    for (const char* code : {"ru", "pl"}) {
        SCOPED_TRACE(code);
        auto it = UIUtils::fontsOverrideByLanguage().find(code);
        ASSERT_NE(it, UIUtils::fontsOverrideByLanguage().end());
        std::set<std::string> overridden;
        for (const auto& [role, file] : it->second) {
            overridden.insert(role);
            EXPECT_EQ(file.rfind(std::string(code) + "/", 0), 0u) << role << ": " << file;
        }
        EXPECT_EQ(overridden, replaced);
    }
    EXPECT_EQ(UIUtils::fontsOverrideByLanguage().size(), 2u);
}

TEST(Fonts, OverrideResetsToTheDefaultsFirst) {
    UIUtils::overrideFontsWithLanguage("ru");
    EXPECT_EQ(UIUtils::font("points"), UIUtils::sourceFonts().at("points"));
    EXPECT_EQ(UIUtils::font("points_bar"), UIUtils::sourceFonts().at("points_bar"));
    EXPECT_EQ(UIUtils::font("heading"), "ru/PTN77F.ttf");
    EXPECT_EQ(UIUtils::font("content"), "ru/PTN57F.ttf");
    UIUtils::overrideFontsWithLanguage("pl");
    EXPECT_EQ(UIUtils::font("heading"), "pl/DejaVuSansCondensed-Bold.ttf");
    EXPECT_EQ(UIUtils::font("button"), "pl/DejaVuSans.ttf");
    for (const char* code : {"en", "hu", "de", "xx"}) {
        UIUtils::overrideFontsWithLanguage(code);
        EXPECT_EQ(UIUtils::fonts(), UIUtils::sourceFonts()) << code;
    }
    EXPECT_EQ(UIUtils::font("no_such_role"), "");
    EXPECT_EQ(UIUtils::fontFile("no_such_role"), "");
    EXPECT_EQ(UIUtils::fontFile("heading"), kFontsFolder + UIUtils::font("heading"));
}

TEST(Fonts, EveryNamedFileShipsWithItsLicence) {
    std::set<std::string> files = {std::string(UIUtils::kDefaultTextFont)};
    for (const auto& [role, file] : UIUtils::sourceFonts())
        files.insert(file);
    for (const auto& [code, table] : UIUtils::fontsOverrideByLanguage())
        for (const auto& [role, file] : table)
            files.insert(file);
    for (const auto& file : files) {
        const fs::path path = kFontsFolder + file;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_GT(fs::file_size(path), 10000u) << path;
        bool licensed = false;
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            licensed = licensed || entry.path().filename().string().rfind("LICENSE", 0) == 0;
        EXPECT_TRUE(licensed) << "no licence beside " << path;
    }
}

}  // namespace
}  // namespace cragholm
