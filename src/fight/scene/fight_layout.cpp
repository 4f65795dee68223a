#include "fight/scene/fight_layout.hpp"

#include <algorithm>
#include <cmath>

namespace cragholm::fight {

namespace {
constexpr double kPicture = 256;  // the monster's full picture
constexpr double kButtonWidth = 265, kButtonHeight = 66;
constexpr double kPlateWidth = 240, kPlateHeight = 110;
constexpr double kLabelsWidth = 180;
constexpr double kGangWidth = 195, kGangHeight = 95;
constexpr double kMenuWidth = 102, kMenuHeight = 48;
constexpr double kSlotSide = 52, kSlotPitch = 60, kSlotLabelWidth = 48;
constexpr double kGap = 12;
// The height of the tablet-size picture, on which the monster's place is
// measured.
constexpr double kTabletBackgroundHeight = 636;
}  // namespace

double gangMedallionStep(int gangSize) {
    const double side = 64 * 0.9;
    if (gangSize <= 3) return side;
    return std::floor(3 * side / gangSize) - 4;
}

namespace {

// The result labels take the room up to `right` (up to 320 wide), so that
// their texts keep their sizes; never narrower than 180.
void widenLabels(SceneParams& labels, double right) {
    labels.width = std::clamp(right - labels.left - 8, kLabelsWidth, 320.0);
}

// The desktop stand-alone screen, at every width: the picture is the
// backdrop under the status bar, drawn at its own size (scaled up only when
// it is smaller than the room down to the screen's bottom), centred on the
// screen; the item panel stands on it at the right, its weapon plate on the
// panel's top-left corner and the magic slots in columns above the plate.
// The fight's own parts take the room left of the panel, the status bar
// centred over them.
FightLayout layOutDesktop(const FightLayoutInput& in) {
    FightLayout out;
    const SceneParams& r = in.rect;
    const double bottom = r.top + r.height;
    const double right = r.left + r.width;
    const double bgTop = in.statusBarTop + in.statusBarHeight - 10;
    const double roomHeight = bottom - bgTop;

    out.panel = {bottom - kGap / 2 - in.panelHeight, right - kGap - in.panelWidth, in.panelWidth,
                 in.panelHeight};
    out.plate = {out.panel.top - kPlateHeight - 6, out.panel.left, kPlateWidth, kPlateHeight};
    const double areaLeft = r.left + kGap;
    const double areaRight = out.panel.left - kGap;
    const double centre = (areaLeft + areaRight) / 2;

    const double scale = std::max(1.0, roomHeight / in.backgroundHeight);
    const double bgWidth = in.backgroundWidth * scale, bgHeight = in.backgroundHeight * scale;
    // As wide as the screen or wider: centred on it. Narrower: centred on
    // the fight's parts, kept on the screen.
    const double bgLeft = bgWidth >= r.width
                              ? r.left + (r.width - bgWidth) / 2
                              : std::clamp(centre - bgWidth / 2, r.left, right - bgWidth);
    out.background = {bgTop, bgLeft, bgWidth, bgHeight};
    out.backgroundScale = scale;

    out.statusBar = {in.statusBarTop, centre - in.statusBarWidth / 2, in.statusBarWidth,
                     in.statusBarHeight};

    const double buttonTop = bottom - kGap / 2 - 25 - kButtonHeight;
    out.attackButton = {buttonTop, centre - kButtonWidth / 2, kButtonWidth, kButtonHeight};
    out.timerTop = buttonTop;
    out.timerLeft = out.attackButton.left;

    // The monster as far down the room as it stands on the tablet's picture.
    double monsterTop = bgTop + (162 + 55) * roomHeight / kTabletBackgroundHeight;
    monsterTop = std::min(monsterTop, buttonTop - 8 - kPicture);
    out.monster = {monsterTop, centre - kPicture / 2, kPicture, kPicture};
    out.nameAndBar = {monsterTop - 76, centre - 180, 360, 70};
    out.labels = {monsterTop, out.monster.left + kPicture + 5, kLabelsWidth, 190};
    out.monsterColumn = {monsterTop, areaLeft, 110, 232};
    widenLabels(out.labels, areaRight);

    if (in.gangSize > 0) {
        out.gangStep = gangMedallionStep(in.gangSize);
        const double gangRight = out.attackButton.left - 6;
        const double width = std::min(kGangWidth, gangRight - areaLeft);
        out.gang = {bottom - kGap / 2 - 4 - kGangHeight, gangRight - width, width, kGangHeight};
    }

    out.menuButton = {8, right - kMenuWidth - 8, kMenuWidth, kMenuHeight};
    // Down from under the menu button to the plate, a new column to the
    // right when one is full.
    const double slotsTop = out.menuButton.top + out.menuButton.height + kGap;
    const double room = out.plate.top - kGap - slotsTop;
    const int perColumn =
        std::max(1, static_cast<int>((room + kSlotPitch - kSlotSide) / kSlotPitch));
    const int slots = std::max(0, in.magicSlots);
    const int columns = slots > 0 ? (slots + perColumn - 1) / perColumn : 1;
    out.slotsPerColumn = std::min(perColumn, std::max(1, slots));
    out.slotColumnPitch = kSlotSide + kSlotLabelWidth + kGap;
    out.magicSlots = {slotsTop, out.panel.left, kSlotSide + (columns - 1) * out.slotColumnPitch,
                      slots > 0 ? kSlotSide + (out.slotsPerColumn - 1) * kSlotPitch : 0};
    return out;
}

}  // namespace

FightLayout layOutFight(const FightLayoutInput& in) {
    if (in.desktop && !in.combined) return layOutDesktop(in);
    FightLayout out;
    const SceneParams& r = in.rect;
    const double centre = r.left + r.width / 2;
    const double bottom = r.top + r.height;

    // The background, and below it (stand-alone) the status bar and panel.
    const double bgTop = r.top;
    const double bgLeft = r.left;
    if (!in.combined)
        out.statusBar = {in.statusBarTop, centre - in.statusBarWidth / 2, in.statusBarWidth,
                         in.statusBarHeight};
    out.background = {bgTop, bgLeft, in.backgroundWidth, in.backgroundHeight};
    const double bgBottom = bgTop + in.backgroundHeight;

    // The attack button 25 above the background's bottom; stand-alone the
    // item panel's top 60 above it, both kept on the screen and clear of
    // each other.
    double buttonTop = bgBottom - 25 - kButtonHeight;
    if (!in.combined) {
        const double panelTop = std::min(bgBottom - 60, bottom - in.panelHeight);
        out.panel = {panelTop, centre - in.panelWidth / 2, in.panelWidth, in.panelHeight};
        buttonTop = std::min(buttonTop, panelTop - kButtonHeight - 6);
    }
    out.attackButton = {buttonTop, centre - kButtonWidth / 2, kButtonWidth, kButtonHeight};
    out.timerTop = buttonTop;
    out.timerLeft = out.attackButton.left;

    // The monster: 162 below the rectangle's top, raised when the button
    // would cover it.
    double monsterTop = r.top + 162;
    monsterTop = std::min(monsterTop, buttonTop - 8 - kPicture);
    out.monster = {monsterTop, centre - kPicture / 2, kPicture, kPicture};
    out.nameAndBar = {monsterTop - 76, centre - 180, 360, 70};
    out.labels = {monsterTop, out.monster.left + kPicture + 5, kLabelsWidth, 190};

    // The monster's column at the status bar's left end (combined: the
    // rectangle's left).
    const double columnLeft = in.combined ? r.left + 8 : out.statusBar.left;
    out.monsterColumn = {monsterTop, columnLeft, 110, 232};

    // The weapon plate: combined at the right of the button, scaled to the
    // room left there; stand-alone over the panel's left end.
    if (in.combined) {
        const double room = r.left + r.width - (out.attackButton.left + kButtonWidth) - 8;
        out.plateScale = std::min(1.0, room / kPlateWidth);
        const double w = kPlateWidth * out.plateScale, h = kPlateHeight * out.plateScale;
        out.plate = {bgBottom - 4 - h, r.left + r.width - 4 - w, w, h};
    } else {
        out.plate = {out.panel.top - kPlateHeight, out.panel.left, kPlateWidth, kPlateHeight};
    }

    // The gang row: left of the attack button.
    if (in.gangSize > 0) {
        out.gangStep = gangMedallionStep(in.gangSize);
        const double right = out.attackButton.left - 6;
        const double width = std::min(kGangWidth, right - r.left - 4);
        const double top = in.combined ? bgBottom - 4 - kGangHeight
                                       : std::min(buttonTop, out.panel.top - kGangHeight - 4);
        out.gang = {top, right - width, width, kGangHeight};
    }

    out.slotsPerColumn = std::max(1, in.magicSlots);
    if (!in.combined) {
        const double statusRight = out.statusBar.left + out.statusBar.width;
        out.menuButton = {out.statusBar.top + out.statusBar.height + 4, statusRight - kMenuWidth,
                          kMenuWidth, kMenuHeight};
        out.magicSlots = {monsterTop, statusRight - kSlotSide - 40, kSlotSide,
                          kSlotPitch * in.magicSlots};
    }
    double right = in.combined ? r.left + r.width : bgLeft + in.backgroundWidth;
    if (!in.combined && in.magicSlots > 0 && out.magicSlots.left > out.labels.left)
        right = std::min(right, out.magicSlots.left);
    widenLabels(out.labels, right);
    return out;
}

SceneParams magicSlotAt(const FightLayout& at, int i) {
    const int perColumn = std::max(1, at.slotsPerColumn);
    return {at.magicSlots.top + (i % perColumn) * kSlotPitch,
            at.magicSlots.left + (i / perColumn) * at.slotColumnPitch, kSlotSide, kSlotSide};
}

}  // namespace cragholm::fight
