// The gang fight's panel of icons stays on the screen and clear of the
// fight's own parts, the monster's picture and the attack button above all,
// at every desktop width and gang size.
#include "fight/scene/gang_panel_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cragholm::fight {
namespace {

// Strict comparisons let boxes share an edge: one from 0 to 10 and one starting at 10 do not
// overlap, since 10 < 10 is false.
bool overlap(const SceneParams& a, const SceneParams& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Edges may coincide here, so a box counts as inside itself.
bool inside(const SceneParams& inner, const SceneParams& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The stand-alone desktop fight as the gang fight lays it out: one monster
// shown at a time, no gang row.
FightLayoutInput desktopFight(double width) {
    FightLayoutInput in;
    // Only the width varies between calls; the box starts at the screen's corner and is always
    // 1024 high.
    in.rect = {0, 0, width, 1024};
    in.desktop = true;
    in.backgroundWidth = 768;
    in.backgroundHeight = 636;
    in.magicSlots = 8;
    return in;
}

TEST(GangFightLayout, PanelCoversNoPartOfTheFightOnAnyDesktopWidth) {
    for (double width : {1280.0, 1365.0, 1638.0, 1820.0}) {
        const FightLayoutInput in = desktopFight(width);
        const FightLayout fight = layOutFight(in);
        // Each part carries its name so that a failure says what was covered. The slots' box is
        // put together by hand in the order top, left, width, height, 48 wider than the layout's
        // own figure.
        const std::vector<std::pair<const char*, SceneParams>> parts = {
            {"monster", fight.monster},
            {"attackButton", fight.attackButton},
            {"statusBar", fight.statusBar},
            {"panel", fight.panel},
            {"plate", fight.plate},
            {"labels", fight.labels},
            {"column", fight.monsterColumn},
            {"nameAndBar", fight.nameAndBar},
            {"menu", fight.menuButton},
            {"slots",
             {fight.magicSlots.top, fight.magicSlots.left, fight.magicSlots.width + 48,
              fight.magicSlots.height}}};
        // The sizes sit on both sides of each row break: 3 and 4, then 6 and 7. A gang of one must
        // get no panel at all.
        for (int gang : {1, 3, 4, 6, 7, 8}) {
            const std::string what =
                std::to_string(static_cast<int>(width)) + " x" + std::to_string(gang);
            const GangPanelLayout at = layOutGangPanel(gang, fight, in.rect);
            if (gang == 1) {
                EXPECT_FALSE(at.shown) << what;
                EXPECT_TRUE(at.icons.empty()) << what;
                continue;
            }
            // ASSERT ends the test here, because the loops below index the icons by place and
            // would mean nothing for a hidden panel or a wrong count.
            ASSERT_TRUE(at.shown) << what;
            ASSERT_EQ(at.icons.size(), static_cast<std::size_t>(gang)) << what;
            // Every box the panel draws, the enlarged active icon at each
            // place included, lies within its bounds.
            std::vector<SceneParams> boxes{at.frame};
            // Places count from 1, as activeIcon takes them, while the vectors count from 0.
            for (std::size_t place = 1; place <= at.icons.size(); ++place) {
                boxes.push_back(at.icons[place - 1]);
                boxes.push_back(at.bars[place - 1]);
                boxes.push_back(at.activeIcon(place));
            }
            for (const SceneParams& box : boxes)
                EXPECT_TRUE(inside(box, at.bounds)) << what;
            // With every box shown to lie within the bounds, testing the bounds alone against the
            // screen and the fight's parts covers them all.
            EXPECT_TRUE(inside(at.bounds, in.rect)) << what << " leaves the screen";
            for (const auto& [name, part] : parts)
                EXPECT_FALSE(overlap(at.bounds, part)) << what << " covers " << name;
        }
    }
}

TEST(GangFightLayout, IconsStandThreeARowWithTheFrameOneToThreeRowsHigh) {
    const FightLayoutInput in = desktopFight(1820);
    const FightLayout fight = layOutFight(in);
    struct Case {
        int gang;
        int frameRows;
    };
    // A row begins at places 1, 4 and 7, so 7 and 8 both need the third row.
    for (const Case c : {Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{8, 3}}) {
        const GangPanelLayout at = layOutGangPanel(c.gang, fight, in.rect);
        const SceneParams& first = at.icons.front();
        EXPECT_DOUBLE_EQ(at.frame.top, first.top - 5) << c.gang;
        EXPECT_DOUBLE_EQ(at.frame.left, first.left - 5) << c.gang;
        // The frame keeps the width of three columns, 202.8, even for a gang of two.
        EXPECT_DOUBLE_EQ(at.frame.width, 3 * (57.6 + 5 + 5)) << c.gang;
        // Each row takes 72.6 (icon 57.6, gap 5, bar 10) and the frame adds 10 once: 82.6 for one
        // row, 155.2 for two, 227.8 for three.
        EXPECT_DOUBLE_EQ(at.frame.height, c.frameRows * (57.6 + 5 + 10) + 10) << c.gang;
        for (int place = 1; place <= c.gang; ++place) {
            const SceneParams& icon = at.icons[static_cast<std::size_t>(place - 1)];
            const int row = place <= 3 ? 0 : place <= 6 ? 1 : 2;
            // Place 5 gives row 1, column (5 - 1) % 3 = 1; place 8 gives row 2, column 8 - 7 = 1.
            const int column = place <= 6 ? (place - 1) % 3 : place - 7;
            // The row step of 72.6 is just the icon, the gap and the bar, so the next row's icons
            // start where the bars above them end.
            EXPECT_DOUBLE_EQ(icon.top, first.top + row * (57.6 + 15)) << c.gang << "/" << place;
            EXPECT_DOUBLE_EQ(icon.left, first.left + column * (57.6 + 5)) << c.gang << "/" << place;
            EXPECT_DOUBLE_EQ(icon.width, 57.6);
            const SceneParams& bar = at.bars[static_cast<std::size_t>(place - 1)];
            EXPECT_DOUBLE_EQ(bar.top, icon.top + 57.6 + 5);
            EXPECT_DOUBLE_EQ(bar.left, icon.left + 5);
            EXPECT_DOUBLE_EQ(bar.height, 10);
        }
    }
    // The active icon is half as large again, on the centre of its place.
    const GangPanelLayout at = layOutGangPanel(4, fight, in.rect);
    // At 86.4 wide the active icon reaches 14.4 past its place on each side, more than the frame's
    // margin of 5, so the panel's bounds have to be larger than the frame.
    const SceneParams active = at.activeIcon(2);
    EXPECT_DOUBLE_EQ(active.width, 57.6 * 1.5);
    EXPECT_DOUBLE_EQ(active.left + active.width / 2, at.icons[1].left + 57.6 / 2);
    EXPECT_DOUBLE_EQ(active.top + active.height / 2, at.icons[1].top + 57.6 / 2);
}

TEST(GangFightLayout, HealthBarShowsTheShareOfBodyLeft) {
    // The share is held between nothing and a full 57.6: 5 of 10 gives 28.8, a negative body gives
    // 0 and 12 of 10 stays at 57.6. A maximum of zero must give 0, not the result of a division by
    // it.
    const std::pair<std::pair<int, int>, double> cases[] = {
        {{10, 10}, 57.6}, {{5, 10}, 28.8},  {{0, 10}, 0},
        {{-3, 10}, 0},    {{12, 10}, 57.6}, {{4, 0}, 0},  // a monster of no body at all
    };
    for (const auto& [body, width] : cases)
        EXPECT_DOUBLE_EQ(gangBarWidth(body.first, body.second), width)
            << body.first << "/" << body.second;
}

}  // namespace
}  // namespace cragholm::fight
