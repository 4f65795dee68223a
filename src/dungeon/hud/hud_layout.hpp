#pragma once
// Where the dungeon HUD puts its controls, in design units, for the three
// layouts: phones (header and footer strips, zoom buttons, one footer panel
// at a time), the desktop (no strips, the menu button in the top right
// corner, both footer panels at once) and the combined desktop screen (the
// hero's equipment and inventory panels in a 640-unit column at the right,
// no inventory button, medallion or weapon).
#include <optional>

#include "tiralon/tl_factory_layout.hpp"
#include "world/board/tiles.hpp"

namespace cragholm {

enum class HudPlatform { phone, desktop, combined };

// The platform of the running build: combined where config() says the
// combined screen holds, desktop on the store build, phones elsewhere.
HudPlatform currentHudPlatform();

struct HudLayout {
    static constexpr double kColumnWidth = 640;
    static constexpr double kMargin = 10;
    static constexpr double kGap = 8;
    static constexpr double kMedallionSide = 103;
    static constexpr double kInventoryButtonSide = 96;
    static constexpr double kSmallButtonSide = 64, kLargeButtonSide = 96;
    static constexpr double kZoomButtonWidth = 74, kZoomButtonHeight = 48;
    static constexpr double kSlotGap = 4, kMagicSlotGap = 8;

    HudPlatform platform = HudPlatform::desktop;
    SceneParams scene;
    // The right-hand column of the combined screen (its whole height).
    SceneParams column;
    // The area the board shows through: the scene less the column.
    SceneParams board;

    TopLeft statusBar;
    TopLeft menuButton;
    // Not combined.
    TopLeft inventoryButton, weaponBackground, medallion;
    // Phones.
    TopLeft zoomOut, zoomIn;
    double footerTop = 0;
    // Combined.
    TopLeft equipmentPanel, inventoryPanel;
    // The top-left corners of the small magic and keys buttons; the large
    // ones of the phones share the corner nearest the screen's edge.
    TopLeft magicPlace, keysPlace, magicLargePlace, keysLargePlace;

    // Slot n, counting from 1.
    TopLeft keySlot(int n) const;
    TopLeft magicSlot(int n) const;

    static HudLayout make(const SceneParams& scene, HudPlatform platform);

    // The popups that pause the quest (its menu, the prompts) stand this
    // high in the middle of the scene.
    static constexpr double kPausingPopupHeight = 512, kPauseTextGap = 16;
    // The top of the pause text, `height` high: in the middle of the scene,
    // or just below a pausing popup while one covers the middle; never past
    // the scene's bottom (nor its top).
    double pauseTextTop(double height, bool popupOver) const;
};

}  // namespace cragholm
