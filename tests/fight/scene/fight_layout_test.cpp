// The fight screen's parts keep clear of each other and of the screen's
// edges, stand-alone at every desktop width and in the dungeon's column.
#include "fight/scene/fight_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cragholm::fight {
namespace {

// Calls layOutFight with hand-built inputs and checks the returned rectangles as plain numbers, so
// no scene is opened and no clock runs. One shared check takes any input and holds its boxes
// against the input's rectangle and against one another; the tests after it pin exact relations
// for the full-size picture, a smaller one, the magic slots, the dungeon's column and the gang's
// spacing. Boxes are compared with strict inequalities, so two that merely share an edge count as
// apart: spans 0 to 10 and 10 to 20 do not overlap.
bool overlap(const SceneParams& a, const SceneParams& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The text in what goes into each failure message, since one test runs this for several widths and
// the box alone would not tell which layout broke.
void expectClear(const FightLayoutInput& in, const std::string& what) {
    const FightLayout at = layOutFight(in);
    std::vector<std::pair<std::string, SceneParams>> parts = {
        {"monster", at.monster}, {"attackButton", at.attackButton}, {"plate", at.plate},
        {"labels", at.labels},   {"column", at.monsterColumn},      {"nameAndBar", at.nameAndBar},
        {"gang", at.gang}};
    // These four boxes are checked only for a stand-alone fight; a combined one is held to the
    // seven above.
    if (!in.combined) {
        parts.push_back({"statusBar", at.statusBar});
        parts.push_back({"panel", at.panel});
        parts.push_back({"menu", at.menuButton});
        // The slots are checked 48 units wider than their reported width, the same allowance the
        // slot test gives each single slot.
        parts.push_back({"slots",
                         {at.magicSlots.top, at.magicSlots.left, at.magicSlots.width + 48,
                          at.magicSlots.height}});
    }
    const SceneParams& r = in.rect;
    // A box may touch the edges of the rectangle but not cross them. The inner loop starts at i +
    // 1, so each pair is compared once and no box meets itself, which would count as an overlap.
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

// The desktop's picture (1820 x 963) on the screens of 16:9 (1820 units
// wide), 16:10, 4:3 and 5:4 (1280 units wide).
const std::vector<double> kDesktopWidths = {1280.0, 1365.0, 1638.0, 1820.0};

// SceneParams is filled in the order top, left, width, height, so the tested width goes third. The
// eight slots here must match the count the slot test loops over.
FightLayoutInput desktopFight(double width, int gangSize = 0) {
    FightLayoutInput in;
    in.rect = {0, 0, width, 1024};
    in.desktop = true;
    in.backgroundWidth = 1820;
    in.backgroundHeight = 963;
    in.gangSize = gangSize;
    in.magicSlots = 8;
    return in;
}

TEST(FightLayout, StandAloneOnEveryDesktopWidthKeepsItsPartsApart) {
    // A gang of five gets the narrowed medallion spacing, so the gang's box is checked in its
    // crowded form.
    for (double width : kDesktopWidths)
        expectClear(desktopFight(width, 5),
                    "stand-alone " + std::to_string(static_cast<int>(width)));
}

TEST(FightLayout, OnEveryDesktopWidthThePictureIsTheBackdropAtItsOwnSizeUnderThePanel) {
    for (double width : kDesktopWidths) {
        const std::string what = "stand-alone " + std::to_string(static_cast<int>(width));
        const FightLayout at = layOutFight(desktopFight(width));
        // Drawn at 1:1, from under the status bar to the screen's bottom and
        // across the whole width: no black band anywhere.
        EXPECT_DOUBLE_EQ(at.backgroundScale, 1) << what;
        EXPECT_DOUBLE_EQ(at.background.top, at.statusBar.top + at.statusBar.height - 10) << what;
        EXPECT_GE(at.background.top + at.background.height, 1024) << what;
        // At 1:1 the picture stays 1820 wide, so a 1280 screen leaves 540 units to spill over its
        // sides, while at 1820 this and the next check together force left to be 0.
        EXPECT_LE(at.background.left, 0) << what;
        EXPECT_GE(at.background.left + at.background.width, width) << what;
        // The panel on the picture at the right, the plate on its top-left
        // corner, both on the screen.
        EXPECT_LE(at.panel.left + at.panel.width, width) << what;
        // The panel may begin at most 40 units left of the middle: from 600 on a 1280 screen, from
        // 870 on an 1820 one.
        EXPECT_GE(at.panel.left, width / 2 - 40) << what;
        EXPECT_LE(at.panel.top + at.panel.height, 1024) << what;
        EXPECT_NEAR(at.plate.top + at.plate.height, at.panel.top, 8) << what;
        EXPECT_GE(at.plate.left, at.panel.left) << what;
        // The monster, its button and its result labels left of the panel.
        for (const SceneParams& part : {at.monster, at.attackButton, at.labels, at.nameAndBar})
            EXPECT_LE(part.left + part.width, at.panel.left) << what;
        // The status bar centred over the monster.
        EXPECT_DOUBLE_EQ(at.statusBar.left + at.statusBar.width / 2,
                         at.monster.left + at.monster.width / 2)
            << what;
    }
}

TEST(FightLayout, TheMagicSlotsFillColumnsAboveTheWeaponPlate) {
    for (double width : kDesktopWidths) {
        const std::string what = "stand-alone " + std::to_string(static_cast<int>(width));
        const FightLayout at = layOutFight(desktopFight(width));
        std::vector<SceneParams> slots;
        for (int i = 0; i < 8; ++i)
            slots.push_back(magicSlotAt(at, i));
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const SceneParams& slot = slots[i];
            EXPECT_GE(slot.left, at.panel.left) << what << " slot " << i;
            EXPECT_LE(slot.left + slot.width + 48, width) << what << " slot " << i;
            EXPECT_GE(slot.top, at.menuButton.top + at.menuButton.height) << what << " slot " << i;
            EXPECT_LE(slot.top + slot.height, at.plate.top) << what << " slot " << i;
            // Comparing with the earlier slots only still covers every pair, as each slot has its
            // turn as i.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(
                    overlap({slot.top, slot.left, slot.width + 48, slot.height},
                            {slots[j].top, slots[j].left, slots[j].width + 48, slots[j].height}))
                    << what << " slots " << j << " / " << i;
        }
        // Down the first column before the next.
        EXPECT_DOUBLE_EQ(slots[1].left, slots[0].left) << what;
        // Comparing slots 0 and 1 is enough to tell filling by column from filling by row, where
        // the second slot would move right instead of down.
        EXPECT_GT(slots[1].top, slots[0].top) << what;
    }
}

// The ratio check catches stretching: a picture of 768 x 636 scaled to a height of 963 has to come
// out about 1163 wide.
TEST(FightLayout, ASmallerPictureIsScaledUpToTheRoomAndCentredOnTheFight) {
    FightLayoutInput in = desktopFight(1820);
    in.backgroundWidth = 768;
    in.backgroundHeight = 636;
    const FightLayout at = layOutFight(in);
    EXPECT_NEAR(at.background.top + at.background.height, 1024, 1e-9);
    EXPECT_NEAR(at.background.width / at.background.height, 768.0 / 636, 1e-9);
    EXPECT_NEAR(at.background.left + at.background.width / 2,
                at.monster.left + at.monster.width / 2, 1e-9);
    // Unlike the full-size picture, this one must not run off the left edge of the 1820 screen.
    EXPECT_GE(at.background.left, 0);
}

TEST(FightLayout, CombinedColumnKeepsItsPartsApart) {
    FightLayoutInput in;
    // The column starts at 1180 and ends at 1820. With a left edge other than 0, a layout that
    // forgot to add the offset would fail the containment checks.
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
    // Three steps of 57.6 make 172.8, the width shared out below; a single medallion gets the same
    // step rather than a wider one.
    EXPECT_DOUBLE_EQ(gangMedallionStep(1), 57.6);
    EXPECT_DOUBLE_EQ(gangMedallionStep(3), 57.6);
    // 172.8 / 5 is 34.56, floored to 34, less 4 gives 30, so five steps take 150 and stay within
    // the width of three.
    EXPECT_DOUBLE_EQ(gangMedallionStep(5), 30);  // floor(172.8 / 5) - 4
}

}  // namespace
}  // namespace cragholm::fight
