// What the prompt for leaving a quest says once the quest is won: its result
// is kept and the quest is over, so it must not invite the player to come
// back and go on with it later.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "content/content_check.hpp"
#include "core/json.hpp"

namespace cragholm::test {
namespace {

Json readTable(const std::string& code) {
    std::ifstream in("lang/" + code + ".json");
    return Json::parse(in, nullptr, false);
}

TEST(LeavingTexts, LeavingAWonQuestPromisesNoLaterVisit) {
    const std::map<std::string, std::string> later{
        {"de", "später"}, {"en", "later"},     {"es", "más tarde"}, {"fr", "plus tard"},
        {"hu", "később"}, {"it", "più tardi"}, {"pl", "później"},   {"ru", "позже"}};
    for (const auto& code : gameLanguages()) {
        const Json table = readTable(code);
        ASSERT_TRUE(table.is_object()) << code;
        const Json& text = table["ConfirmExitDungeon"]["message_save"];
        ASSERT_TRUE(text.is_string()) << code;
        const std::string message = text.get<std::string>();
        ASSERT_TRUE(later.count(code)) << code;
        EXPECT_EQ(message.find(later.at(code)), std::string::npos) << code << ": " << message;
    }
}

}  // namespace
}  // namespace cragholm::test
