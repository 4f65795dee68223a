// The content check over the game's own resources, in every language, and
// over small fixtures that hold one fault of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_check.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {
namespace {

// Puts every fault on its own indented line. The leading newline starts the list beneath gtest's
// own failure text, and an empty list gives an empty string.
std::string lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults)
        out += "\n  " + f;
    return out;
}

// True when at least one fault contains the text. A substring is enough, so expectations can leave
// out the path or language tag that stands before it.
bool mentions(const std::vector<std::string>& faults, const std::string& text) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

class ContentCheck : public ::testing::Test {
  protected:
    HostFixture host;
    // A shorthand for the fixture's log. It is bound to host.log, so host has to stay declared
    // above it.
    RecordingLogSink& log = host.log;
};

TEST_F(ContentCheck, GameFilesHaveNoFault) {
    // The path is relative: the test has to run from the folder that holds resources/.
    auto faults = checkContentFiles("resources/");
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST_F(ContentCheck, GameDefinitionsLoadInEveryLanguage) {
    for (const auto& lang : gameLanguages()) {
        // std::nullopt stands for no mods folder, so only the game's own definitions are loaded
        // here.
        auto faults = checkContentLoaders("resources/", lang, std::nullopt, log);
        EXPECT_TRUE(faults.empty()) << lines(faults);
    }
}

TEST_F(ContentCheck, ModsAreLoadedWithTheGameAndABrokenOneIsReported) {
    auto faults =
        checkContentLoaders("resources/", "en", std::string("tests/fixtures/content/mods/"), log);
    // The exact count matters as much as the texts below: a fault in the game's own definitions,
    // loaded in the same call, would raise it above two.
    ASSERT_EQ(faults.size(), 2u) << lines(faults);
    EXPECT_TRUE(mentions(faults, "Weapon broken_axe does not load")) << lines(faults);
    EXPECT_TRUE(mentions(faults, "Invalid 'attack' value")) << lines(faults);
}

TEST_F(ContentCheck, EveryKindOfFaultInAFixtureIsReported) {
    auto faults = checkContentFiles("tests/fixtures/content/broken/resources/");
    // Each expected text is looked up by itself and the faults are not counted, so the fixture may
    // report more than is listed. A new kind of fault needs a broken file in the fixture and a
    // line here.
    for (const char* expected : {
             "misc_values.json: missing 'tavern_meal_price'",
             "'name' has no text for \"de\"",  // a map without every language
             "common/Hero/knight.json: missing picture common/Hero/knight_full.png",
             "upgrade 'attack_speed' needs 'add' above 0",
             "class id 'sword' is also defined in package alpha",  // one id in two packages
             "'param' must name a Monster",                        // an achievement of nothing
             "the seven unlock codes need seven locked hero classes",
             "missing picture alpha/DungeonBoard/fight/cave.jpg",
             "stands where the board has no wall",
             "a second door on the same wall",
             "its key gold cannot be collected in the quest",
             "no Monster definition 'rat'",
             "mission kill ghost: its target is not in the quest",
             "mission kill ghost: missing 'label'",  // it would show the tag "ghost"
             // The training fight's quest: missing, and its package offered
             // as a campaign.
             "forbiddendungeons/Dungeon/1_forbidden.json: missing",
             "packages names forbiddendungeons, the training fight's package",
         })
        EXPECT_TRUE(mentions(faults, expected)) << expected << lines(faults);
}

TEST_F(ContentCheck, ADefinitionMissingALanguageFailsOnlyInThatLanguage) {
    const std::string root = "tests/fixtures/content/broken/resources/";
    // Both languages load the same broken fixture, so a difference between the two lists comes
    // from the language alone.
    auto english = checkContentLoaders(root, "en", std::nullopt, log);
    // The bare name is searched, without a language tag or "(header)", so that no fault of this
    // hero in any wording passes in English.
    EXPECT_FALSE(mentions(english, "Hero knight")) << lines(english);
    // Faults of every language: an achievement of no kind, a missing logo.
    for (const char* expected :
         {"[en] 1 of 2 achievements do not load",
          "Cannot Load HeroAchievement class - invalid Action:\tdragon_slayer",
          "[en] campaign package alpha has no logo",
          "[en] the training fight's quest forbiddendungeons/1_forbidden is missing"})
        EXPECT_TRUE(mentions(english, expected)) << expected << lines(english);
    auto german = checkContentLoaders(root, "de", std::nullopt, log);
    EXPECT_TRUE(mentions(german, "[de] Hero knight (header) does not load")) << lines(german);
    EXPECT_TRUE(mentions(german, "Invalid 'name' value")) << lines(german);
    // The same package is complained about in English only for its logo. In German it does not
    // load at all.
    EXPECT_TRUE(mentions(german, "[de] campaign package alpha does not load")) << lines(german);
}

}  // namespace
}  // namespace cragholm::test
