/*
 * Computes the place of the HUD controls from the scene rectangle and the platform, without
 * drawing anything. make() works in order of dependence: the board area first, then the status bar
 * centred on it, the medallion row below the bar, and last the corner buttons and panels.
 * keySlot() and magicSlot() later derive slot places from the stored button places, so they need a
 * layout that make() has filled. pauseTextTop() depends on the scene alone.
 */
#include "dungeon/hud/hud_layout.hpp"

#include <algorithm>

#include "core/config.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {
double buttonWidth(const char* id) {
    return UIUtils::action_btn_info().at(id).width;
}
double buttonHeight(const char* id) {
    return UIUtils::action_btn_info().at(id).height;
}
}  // namespace

HudPlatform currentHudPlatform() {
    const Config& c = config();
    // Tested first, so the combined screen wins whatever isSteam says.
    if (c.combinedDungeonScreen) return HudPlatform::combined;
    return c.isSteam ? HudPlatform::desktop : HudPlatform::phone;
}

HudLayout HudLayout::make(const SceneParams& scene, HudPlatform platform) {
    HudLayout l;
    l.platform = platform;
    l.scene = scene;
    // The board starts as the whole scene and only the combined screen narrows it, so what is
    // centred on the board is centred on the scene elsewhere.
    l.board = scene;
    const double bottom = scene.top + scene.height;
    const double right = scene.left + scene.width;
    if (platform == HudPlatform::combined) {
        // With a scene 1920 wide at left 0, the column starts at 1280 and the board keeps the 1280
        // units before it, its centre at 640.
        l.column = {scene.top, right - kColumnWidth, kColumnWidth, scene.height};
        l.board.width = scene.width - kColumnWidth;
    }
    // The status bar along the top, centred over the board.
    l.statusBar = {scene.top + UIHeroInfo::top,
                   l.board.left + (l.board.width - UIHeroInfo::width) / 2};
    const double underBar = l.statusBar.top + UIHeroInfo::height + kGap / 2;
    const double centre = l.board.left + l.board.width / 2;

    // The medallion, inventory button and weapon get coordinates on every platform, so a filled-in
    // place is no sign that the control is shown. With the centre at 640 the medallion's left is
    // 588.5 and the inventory button's 699.5.
    l.medallion = {underBar, centre - kMedallionSide / 2};
    const double rowMiddle = underBar + kMedallionSide / 2;
    l.inventoryButton = {rowMiddle - kInventoryButtonSide / 2,
                         l.medallion.left + kMedallionSide + kGap};
    if (platform == HudPlatform::phone) {
        // Menu at the bar's right end, zoom at its left end, the weapon on
        // the row below the zoom buttons.
        l.menuButton = {underBar, l.statusBar.left + UIHeroInfo::width - buttonWidth("small")};
        l.zoomOut = {underBar, l.statusBar.left};
        l.zoomIn = {underBar, l.statusBar.left + kZoomButtonWidth};
        l.weaponBackground = {underBar + kZoomButtonHeight + kSlotGap,
                              l.medallion.left - kGap - buttonWidth("large")};
    } else {
        // Measured from the scene's right edge, not the board's, so on the combined screen the
        // button lies over the column.
        l.menuButton = {scene.top + kMargin, right - kMargin - buttonWidth("small")};
        l.weaponBackground = {rowMiddle - buttonHeight("large") / 2,
                              l.medallion.left - kGap - buttonWidth("large")};
    }
    // The equipment panel's top is derived from menuButton, which must therefore be set before
    // this block.
    if (platform == HudPlatform::combined) {
        // The equipment panel under the menu button, the inventory panel at
        // the bottom of the column.
        l.equipmentPanel = {l.menuButton.top + buttonHeight("small") + kMargin, l.column.left};
        l.inventoryPanel = {bottom - UIHeroInventory::height, l.column.left};
    }

    // Both button sizes sit flush in the bottom corners: with the bottom at 1080 the large ones
    // start at 984 and the small ones at 1016, and the footer strip begins with the large ones.
    if (platform == HudPlatform::phone) {
        l.magicLargePlace = {bottom - kLargeButtonSide, scene.left};
        l.keysLargePlace = {bottom - kLargeButtonSide, right - kLargeButtonSide};
        l.magicPlace = {bottom - kSmallButtonSide, scene.left};
        l.keysPlace = {bottom - kSmallButtonSide, right - kSmallButtonSide};
        l.footerTop = bottom - kLargeButtonSide;
    } else {
        l.magicPlace = {bottom - kMargin - kSmallButtonSide, scene.left + kMargin};
        // The column fills the right side of the combined screen, so the keys button is stacked
        // above the magic button instead. With the bottom at 1080, magic is at 1006 and keys at
        // 1006 - 4 - 64 = 938, which also becomes footerTop.
        l.keysPlace =
            platform == HudPlatform::combined
                ? TopLeft{l.magicPlace.top - kSlotGap - kSmallButtonSide, l.magicPlace.left}
                : TopLeft{bottom - kMargin - kSmallButtonSide, right - kMargin - kSmallButtonSide};
        l.magicLargePlace = l.magicPlace;
        l.keysLargePlace = l.keysPlace;
        l.footerTop = l.keysPlace.top;
    }
    return l;
}

TopLeft HudLayout::keySlot(int n) const {
    // The literal 64 here must stay equal to KeySlot::kSize, as 52 in magicSlot() must to
    // MagicSlot::kSize. On the combined screen the slots climb from the keys button: with it at
    // 938, slot 1 is at 870 and slot 2 at 802.
    const double step = 64 + kSlotGap;
    if (platform == HudPlatform::combined) return {keysPlace.top - n * step, keysPlace.left};
    // A row running leftwards from the keys place (the large button on phones).
    const TopLeft from = platform == HudPlatform::phone ? keysLargePlace : keysPlace;
    const double side = platform == HudPlatform::phone ? kLargeButtonSide : kSmallButtonSide;
    // Slots align with the button's bottom edge. On a phone slot 1 starts 68 left of the button,
    // which leaves the 4-unit gap between them.
    return {from.top + side - 64, from.left - n * step};
}

// Slots run rightwards from the button's right edge, hence n - 1. On the desktop with the scene's
// left at 0, slot 1 is at 10 + 64 + 8 = 82 and slot 2 at 142.
TopLeft HudLayout::magicSlot(int n) const {
    const double step = 52 + kMagicSlotGap;
    const TopLeft from = platform == HudPlatform::phone ? magicLargePlace : magicPlace;
    const double side = platform == HudPlatform::phone ? kLargeButtonSide : kSmallButtonSide;
    // Level with the bottom of the button, the counter above each slot.
    return {from.top + side - 52, from.left + side + kGap + (n - 1) * step};
}

double HudLayout::pauseTextTop(double height, bool popupOver) const {
    const double centred = scene.top + (scene.height - height) / 2;
    if (!popupOver) return centred;
    const double below = scene.top + (scene.height + kPausingPopupHeight) / 2 + kPauseTextGap;
    // In a scene 1080 high from top 0, a text 40 high goes to 812. If the scene is only 560 high,
    // 552 would overrun the bottom and 520 is used. The outer max lets the top edge win when the
    // text is taller than the scene.
    return std::max(scene.top, std::min(below, scene.top + scene.height - height));
}

}  // namespace cragholm
