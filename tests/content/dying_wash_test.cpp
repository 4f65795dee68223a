// The shipped configuration against the game's heroes: the status bar's red
// "dying" wash must not cover the screen of a hero at full health.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/config.hpp"
#include "core/config_overrides.hpp"
#include "core/json.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {
namespace {

Json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

TEST(DyingWash, NoHeroClassStartsUnderTheShippedThreshold) {
    HostFixture host;
    Config c;
    const Json overrides = readJson("config-overrides");
    ASSERT_TRUE(overrides.is_object());
    applyConfigOverrides(c, overrides);
    // The built-in value is the shipped one: a run without the overrides
    // file (a mod's, a test's) shows the same wash.
    EXPECT_EQ(c.hero_dying_layer_min_body_value, Config().hero_dying_layer_min_body_value);
    int classes = 0;
    for (const auto& entry : std::filesystem::directory_iterator("resources/common/Hero")) {
        if (entry.path().extension() != ".json") continue;
        const Json hero = readJson(entry.path());
        ASSERT_TRUE(hero.is_object() && hero.contains("body_max")) << entry.path();
        ++classes;
        // Below the threshold the wash shows: a fresh hero must be well above it.
        EXPECT_GE(hero["body_max"].get<double>(), 2 * c.hero_dying_layer_min_body_value)
            << entry.path().filename() << " is shown as dying at full health";
    }
    EXPECT_GT(classes, 0);
}

}  // namespace
}  // namespace cragholm::test
