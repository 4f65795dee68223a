// The training arena's card against what a training fight keeps: it wins
// and loses nothing, but a hero under permanent death still dies there, so
// the card must not promise a safe fight and names that style instead.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/content_check.hpp"
#include "core/json.hpp"

namespace cragholm::test {
namespace {

Json readTable(const std::string& code) {
    std::ifstream in("lang/" + code + ".json");
    return Json::parse(in, nullptr, false);
}

TEST(ArenaTexts, TheCardWarnsOfPermanentDeathInEveryLanguage) {
    for (const auto& code : gameLanguages()) {
        const Json table = readTable(code);
        ASSERT_TRUE(table.is_object()) << code;
        const Json& card = table["SelectDungeonsPackage"]["training_arena"];
        const Json& style = table["GameStyle"]["permadeath"];
        ASSERT_TRUE(card["description"].is_string() && style.is_string()) << code;
        const std::string description = card["description"].get<std::string>();
        EXPECT_NE(description.find(style.get<std::string>()), std::string::npos)
            << code << ": the arena card does not name the style \"" << style.get<std::string>()
            << "\": " << description;
    }
}

}  // namespace
}  // namespace cragholm::test
