// The fight screen's parts keep clear of each other and of the screen's
// edges, stand-alone at every desktop width and in the dungeon's column.
#include "fight/scene/fight_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cragholm::fight {
namespace {

bool overlap(const SceneParams& a, const SceneParams& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

void expectClear(const FightLayoutInput& in, const std::string& what) {
    const FightLayout at = layOutFight(in);
    std::vector<std::pair<std::string, SceneParams>> parts = {
        {"monster", at.monster}, {"attackButton", at.attackButton}, {"plate", at.plate},
        {"labels", at.labels},   {"column", at.monsterColumn},      {"nameAndBar", at.nameAndBar},
        {"gang", at.gang}};
    if (!in.combined) {
        parts.push_back({"statusBar", at.statusBar});
        parts.push_back({"panel", at.panel});
        parts.push_back({"menu", at.menuButton});
        parts.push_back({"slots",
                         {at.magicSlots.top, at.magicSlots.left, at.magicSlots.width + 48,
                          at.magicSlots.height}});
    }
    const SceneParams& r = in.rect;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, box] = parts[i];
        EXPECT_GE(box.top, r.top) << what << " " << name;
        EXPECT_GE(box.left, r.left) << what << " " << name;
        EXPECT_LE(box.top + box.height, r.top + r.height) << what << " " << name;
        EXPECT_LE(box.left + box.width, r.left + r.width) << what << " " << name;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(box, parts[j].second))
                << what << " " << name << " / " << parts[j].first;
    }
    // The monster and its button lie on the background.
    for (const SceneParams& on : {at.monster, at.attackButton}) {
        EXPECT_GE(on.top, at.background.top) << what;
        EXPECT_LE(on.top + on.height, at.background.top + at.background.height) << what;
    }
}

TEST(FightLayout, StandAloneOnEveryDesktopWidthKeepsItsPartsApart) {
    for (double width : {1280.0, 1365.0, 1638.0, 1820.0}) {
        FightLayoutInput in;
        in.rect = {0, 0, width, 1024};
        in.desktop = true;
        in.backgroundWidth = 768;
        in.backgroundHeight = 636;
        in.gangSize = 5;
        in.magicSlots = 8;
        expectClear(in, "stand-alone " + std::to_string(static_cast<int>(width)));
    }
}

TEST(FightLayout, WideDesktopsShowThePictureAndThePanelSideBySideAcrossTheScreen) {
    for (double width : {1638.0, 1820.0}) {
        const std::string what = "stand-alone " + std::to_string(static_cast<int>(width));
        FightLayoutInput in;
        in.rect = {0, 0, width, 1024};
        in.desktop = true;
        in.backgroundWidth = 768;
        in.backgroundHeight = 636;
        in.magicSlots = 8;
        const FightLayout at = layOutFight(in);
        // The panel covers none of the picture; the weapon plate sits on it.
        EXPECT_FALSE(overlap(at.background, at.panel)) << what;
        EXPECT_NEAR(at.plate.top + at.plate.height, at.panel.top, 8) << what;
        EXPECT_GE(at.plate.left, at.panel.left) << what;
        EXPECT_LE(at.plate.left + at.plate.width, at.panel.left + at.panel.width) << what;
        // The picture keeps its shape and fills the screen: no wide black bands.
        EXPECT_NEAR(at.background.width / at.background.height, 768.0 / 636, 1e-9) << what;
        EXPECT_GT(at.backgroundScale, 1) << what;
        const bool fillsTheWidth =
            at.background.left <= 40 && at.panel.left + at.panel.width >= width - 40;
        const bool fillsTheHeight = at.background.top + at.background.height >= 1024 - 40;
        EXPECT_TRUE(fillsTheWidth || fillsTheHeight) << what;
        EXPECT_GE(at.background.left, 0) << what;
        EXPECT_LE(at.panel.left + at.panel.width, width) << what;
        EXPECT_LE(at.background.top + at.background.height, 1024) << what;
        // The status bar over the picture, under it by 10 units.
        EXPECT_DOUBLE_EQ(at.statusBar.left + at.statusBar.width / 2,
                         at.background.left + at.background.width / 2)
            << what;
        EXPECT_DOUBLE_EQ(at.background.top, at.statusBar.top + at.statusBar.height - 10) << what;
        // The slots stay on the picture.
        EXPECT_LE(at.magicSlots.left + at.magicSlots.width + 48,
                  at.background.left + at.background.width)
            << what;
    }
}

TEST(FightLayout, CombinedColumnKeepsItsPartsApart) {
    FightLayoutInput in;
    in.rect = {0, 1180, 640, 1024};
    in.combined = true;
    in.desktop = true;
    in.gangSize = 3;
    expectClear(in, "combined");
    const FightLayout at = layOutFight(in);
    EXPECT_LT(at.plateScale, 1.0);  // the plate takes the room right of the button
    EXPECT_DOUBLE_EQ(at.monster.top, 162);
}

TEST(FightLayout, GangMedallionsKeepTheWidthOfThree) {
    EXPECT_DOUBLE_EQ(gangMedallionStep(1), 57.6);
    EXPECT_DOUBLE_EQ(gangMedallionStep(3), 57.6);
    EXPECT_DOUBLE_EQ(gangMedallionStep(5), 30);  // floor(172.8 / 5) - 4
}

}  // namespace
}  // namespace cragholm::fight
