#pragma once
// Where the inventory panel puts things, in design units from its top-left
// corner (640 by 490, inside a frame of 12).
namespace cragholm::inventory_layout {

inline constexpr int kSlotsPerPage = 9;
// Tabs (120 by 56) along the top.
inline constexpr double kTabTop = 14, kTabLeft = 14, kTabPitch = 123;
// The grid of three by three slots (80 square).
inline constexpr double kGridTop = 78, kGridLeft = 20, kSlotSide = 80, kSlotPitch = 86;
inline constexpr double kGridWidth = 2 * kSlotPitch + kSlotSide;
inline constexpr double kIconInset = (kSlotSide - 48) / 2;  // a 48 icon centred in its slot
inline constexpr double kSlotBadgeInset = 40;               // the small badge over the corner
// Under the grid: the page buttons, then the actions.
inline constexpr double kPagesTop = 336, kActionsTop = 390, kActionPitch = 108;
// The detail area at the right.
inline constexpr double kDetailLeft = 296, kDetailRight = 622, kDetailTop = 78;
inline constexpr double kDetailPictureScale = 0.9, kDetailPictureSide = 128 * kDetailPictureScale;
inline constexpr double kDetailTextLeft = 420;
inline constexpr double kLargeBadgeInset = 44;
inline constexpr double kPointsTop = 202, kPointsTextWidth = 50;
inline constexpr double kPriceTop = 248, kReasonTop = 292;
// The reason an item cannot be used now: large enough to read at a glance.
inline constexpr double kReasonSize = 24, kReasonMinSize = 14;
inline constexpr double kPictoPitch = 36;
inline constexpr int kPictosPerRow = 7;
// The chest modes' hero medallion, gold and gold button.
inline constexpr double kMedallionTop = 372;
inline constexpr double kChestGoldTop = 382, kChestGoldLeft = 410, kChestGoldTextLeft = 448;
inline constexpr double kChestButtonTop = 424;

}  // namespace cragholm::inventory_layout
