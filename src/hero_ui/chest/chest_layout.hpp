#pragma once
// Where the chest panel puts things, in design units from its top-left
// corner (640 by 425). The top strip holds the chest's gold at the left (clear
// of the iron band ends of the background at x 151 to 169) and
// leaves the right end to the chest screen's close button; the tabs come
// under it, then the three by three grid at the left and the detail at the
// right with the page buttons and the move button at its foot. The lowest
// 30 units stay empty: the chest screen's inventory panel covers them.
namespace cragholm::chest_layout {

inline constexpr int kRows = 3, kCols = 3, kSlotsPerPage = kRows * kCols;
// The gold line: the icon (0.8), the amount and the take-gold button.
inline constexpr double kGoldTop = 16, kGoldLeft = 20, kGoldScale = 0.8, kGoldTextLeft = 62,
                        kGoldTextWidth = 84, kGoldButtonLeft = 178;
// Tabs (120 by 56).
inline constexpr double kTabTop = 56, kTabLeft = 14, kTabPitch = 123;
// The grid of 80 square slots.
inline constexpr double kGridTop = 118, kGridLeft = 20, kSlotSide = 80, kSlotPitch = 86;
inline constexpr double kIconInset = (kSlotSide - 48) / 2;  // a 48 icon centred in its slot
inline constexpr double kSlotBadgeInset = 40;               // the small badge over the corner
// The detail at the right.
inline constexpr double kDetailLeft = 296, kDetailRight = 622, kDetailTop = 118;
inline constexpr double kDetailPictureScale = 0.9, kDetailPictureSide = 128 * kDetailPictureScale;
inline constexpr double kDetailTextLeft = 420, kLargeBadgeInset = 44;
inline constexpr double kPointsTop = 240, kPointsTextWidth = 50;
inline constexpr double kReasonTop = 282, kReasonHeight = 24;
inline constexpr double kPictosTop = 308, kPictoPitch = 37;
inline constexpr int kPictosPerRow = 7;
// The foot of the detail: the page buttons, then the move button.
inline constexpr double kFootTop = 344, kPreviousLeft = 296, kNextLeft = 390, kMoveLeft = 622 - 102;

}  // namespace cragholm::chest_layout
