// The hero panels reach the blacksmith and the achievements scene through
// their services once the village installs them.
#include "village/hero_panel_screens.hpp"

#include <gtest/gtest.h>

#include "hero_ui/hero_panel_services.hpp"
#include "support/village/village_fixture.hpp"

namespace cragholm {
namespace {

// Registers an initially empty set of panel services that installHeroPanelScreens() fills, so the
// test can call them as a hero panel would and watch which scene opens.
class HeroPanelScreensTest : public ::testing::Test, public test::VillageFixture {
  protected:
    HeroPanelServices services;
    // Declared after services, so it is destroyed first and the port does not outlast the object
    // it refers to.
    host::ScopedPort<HeroPanelServices> port{services};
};

TEST_F(HeroPanelScreensTest, ThePanelsOpenTheBlacksmithAndTheUpgradeTab) {
    auto hero = newHero("warrior");
    installHeroPanelScreens();
    ASSERT_TRUE(services.showBlacksmith);
    ASSERT_TRUE(services.loadHeroAchievementsScene);

    std::vector<bool> answers;
    services.showBlacksmith(item("Weapon", "crossbow", Json{{"num_attack", 0}}),
                            [&](bool repaired) { answers.push_back(repaired); });
    EXPECT_EQ(topScene(), "PopupBlacksmith");
    key(SDLK_ESCAPE);

    services.loadHeroAchievementsScene(hero, "upgrade",
                                       [&](bool changed) { answers.push_back(changed); });
    EXPECT_EQ(topScene(), "Achievements");
    EXPECT_TRUE(named<TLButton>("tabUpgrade")->selected);
    tapNamed("btnClose");
    // Both callbacks append to this one list, so a missing or extra answer fails here just as a
    // true one would: leaving either screen without acting must report false.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(topScene(), kVillage);
}

}  // namespace
}  // namespace cragholm
