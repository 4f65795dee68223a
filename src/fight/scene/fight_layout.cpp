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

// The desktop stand-alone screen, when the picture at its own size and the
// panel fit side by side: the picture scaled to the height under the status
// bar (or to the width left by the panel), the panel at its right with its
// bottom at the picture's bottom and the weapon plate on its top-left
// corner; the status bar centred over the picture; everything else placed
// on the picture as in the dungeon's column.
bool sideBySide(const FightLayoutInput& in) {
    return !in.combined && in.desktop &&
           in.rect.width >= in.backgroundWidth + in.panelWidth + 3 * kGap;
}

FightLayout layOutSideBySide(const FightLayoutInput& in) {
    FightLayout out;
    const SceneParams& r = in.rect;
    const double bgTop = in.statusBarTop + in.statusBarHeight - 10;
    const double roomHeight = r.top + r.height - kGap / 2 - bgTop;
    const double roomWidth = r.width - in.panelWidth - 3 * kGap;
    const double scale = std::min(roomHeight / in.backgroundHeight, roomWidth / in.backgroundWidth);
    const double bgWidth = in.backgroundWidth * scale, bgHeight = in.backgroundHeight * scale;
    const double groupLeft = r.left + (r.width - (bgWidth + kGap + in.panelWidth)) / 2;
    out.background = {bgTop, groupLeft, bgWidth, bgHeight};
    out.backgroundScale = scale;
    const double centre = groupLeft + bgWidth / 2;
    const double bgRight = groupLeft + bgWidth;
    const double bgBottom = bgTop + bgHeight;

    out.statusBar = {in.statusBarTop, centre - in.statusBarWidth / 2, in.statusBarWidth,
                     in.statusBarHeight};
    out.panel = {bgBottom - in.panelHeight, bgRight + kGap, in.panelWidth, in.panelHeight};
    out.plate = {out.panel.top - kPlateHeight - 6, out.panel.left, kPlateWidth, kPlateHeight};

    const double buttonTop = bgBottom - 25 - kButtonHeight;
    out.attackButton = {buttonTop, centre - kButtonWidth / 2, kButtonWidth, kButtonHeight};
    out.timerTop = buttonTop;
    out.timerLeft = out.attackButton.left;

    double monsterTop = bgTop + (162 + 55) * scale;
    monsterTop = std::min(monsterTop, buttonTop - 8 - kPicture);
    out.monster = {monsterTop, centre - kPicture / 2, kPicture, kPicture};
    out.nameAndBar = {monsterTop - 76, centre - 180, 360, 70};
    out.labels = {monsterTop, out.monster.left + kPicture + 5, kLabelsWidth, 190};
    out.monsterColumn = {monsterTop, groupLeft + 8, 110, 232};

    if (in.gangSize > 0) {
        out.gangStep = gangMedallionStep(in.gangSize);
        const double right = out.attackButton.left - 6;
        const double width = std::min(kGangWidth, right - groupLeft - 4);
        out.gang = {bgBottom - 4 - kGangHeight, right - width, width, kGangHeight};
    }

    out.menuButton = {8, r.left + r.width - kMenuWidth - 8, kMenuWidth, kMenuHeight};
    // The slots down the picture's right edge, their numbers right of them.
    out.magicSlots = {std::max(out.statusBar.top + out.statusBar.height + 4, monsterTop - 126),
                      bgRight - kSlotSide - kSlotLabelWidth - 8, kSlotSide,
                      kSlotPitch * in.magicSlots};
    widenLabels(out.labels, std::min(bgRight, out.magicSlots.left));
    return out;
}

}  // namespace

FightLayout layOutFight(const FightLayoutInput& in) {
    if (sideBySide(in)) return layOutSideBySide(in);
    FightLayout out;
    const SceneParams& r = in.rect;
    const double centre = r.left + r.width / 2;
    const double bottom = r.top + r.height;

    // The background, and below it (stand-alone) the status bar and panel.
    double bgTop = r.top;
    double bgLeft = r.left;
    if (!in.combined) {
        out.statusBar = {in.statusBarTop, centre - in.statusBarWidth / 2, in.statusBarWidth,
                         in.statusBarHeight};
        if (in.desktop) {
            bgTop = in.statusBarTop + in.statusBarHeight - 10;
            bgLeft = centre - in.contentWidth / 2 + (in.contentWidth - in.backgroundWidth) / 2;
        }
    }
    out.background = {bgTop, bgLeft, in.backgroundWidth, in.backgroundHeight};
    const double bgBottom = bgTop + in.backgroundHeight;

    // The attack button 25 above the background's bottom; stand-alone the
    // item panel's top 60 above it (at it on the desktop), both kept on the
    // screen and clear of each other.
    double buttonTop = bgBottom - 25 - kButtonHeight;
    if (!in.combined) {
        double panelTop = in.desktop ? bgBottom : bgBottom - 60;
        panelTop = std::min(panelTop, bottom - in.panelHeight);
        out.panel = {panelTop, centre - in.panelWidth / 2, in.panelWidth, in.panelHeight};
        if (in.desktop) buttonTop += 70;
        buttonTop = std::min(buttonTop, panelTop - kButtonHeight - 6);
    }
    out.attackButton = {buttonTop, centre - kButtonWidth / 2, kButtonWidth, kButtonHeight};
    out.timerTop = buttonTop;
    out.timerLeft = out.attackButton.left;

    // The monster: 162 below the rectangle's top (55 more on the desktop
    // stand-alone), raised when the button would cover it.
    double monsterTop = r.top + 162 + (in.desktop && !in.combined ? 55 : 0);
    monsterTop = std::min(monsterTop, buttonTop - 8 - kPicture);
    out.monster = {monsterTop, centre - kPicture / 2, kPicture, kPicture};
    out.nameAndBar = {monsterTop - 76, centre - 180, 360, 70};
    out.labels = {monsterTop, out.monster.left + kPicture + 5, kLabelsWidth, 190};

    // The monster's column at the status bar's left end (combined: the
    // rectangle's left).
    const double columnLeft = in.combined ? r.left + 8 : out.statusBar.left;
    out.monsterColumn = {monsterTop, columnLeft, 110, 232};

    // The weapon plate: combined at the right of the button, scaled to the
    // room left there; stand-alone left of the panel on the desktop, else
    // over the panel's left end.
    if (in.combined) {
        const double room = r.left + r.width - (out.attackButton.left + kButtonWidth) - 8;
        out.plateScale = std::min(1.0, room / kPlateWidth);
        const double w = kPlateWidth * out.plateScale, h = kPlateHeight * out.plateScale;
        out.plate = {bgBottom - 4 - h, r.left + r.width - 4 - w, w, h};
    } else if (in.desktop) {
        out.plate = {out.panel.top, out.panel.left - 12 - kPlateWidth, kPlateWidth, kPlateHeight};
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

    if (!in.combined) {
        const double statusRight = out.statusBar.left + out.statusBar.width;
        if (in.desktop) {
            out.menuButton = {8, r.left + r.width - kMenuWidth - 8, kMenuWidth, kMenuHeight};
            out.magicSlots = {
                std::max(out.statusBar.top + out.statusBar.height + 4, monsterTop - 126),
                std::max(statusRight, out.panel.left + out.panel.width) + 12, kSlotSide,
                kSlotPitch * in.magicSlots};
        } else {
            out.menuButton = {out.statusBar.top + out.statusBar.height + 4,
                              statusRight - kMenuWidth, kMenuWidth, kMenuHeight};
            out.magicSlots = {monsterTop, statusRight - kSlotSide - 40, kSlotSide,
                              kSlotPitch * in.magicSlots};
        }
    }
    double right = in.combined ? r.left + r.width : bgLeft + in.backgroundWidth;
    if (!in.combined && in.magicSlots > 0 && out.magicSlots.left > out.labels.left)
        right = std::min(right, out.magicSlots.left);
    widenLabels(out.labels, right);
    return out;
}

}  // namespace cragholm::fight
