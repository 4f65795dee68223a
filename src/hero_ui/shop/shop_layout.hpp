#pragma once
// Where the shop panel puts things, in design units from its top-left
// corner (640 by 800): the tab strip at the top, the four slot rows between
// the big page arrows, the page label, then the detail with the buy button
// at its lower right.
namespace cragholm::shop_layout {

inline constexpr int kRows = 4, kCols = 1, kSlotsPerPage = kRows * kCols;
inline constexpr int kTabsShown = 6;
inline constexpr double kTabGap = 15;
// The tab strip (tabs 74 high) with the category arrows at both ends.
inline constexpr double kTabTop = 14, kStripLeft = 74, kCatArrowLeft = 26,
                        kCatArrowRight = 640 - 26 - 39;
// The slots (520 by 92) between the page arrows (48 by 385).
inline constexpr double kSlotsTop = 100, kSlotLeft = 60, kSlotWidth = 520, kSlotHeight = 92,
                        kSlotPitch = 97;
inline constexpr double kPageArrowLeft = 8, kPageArrowRight = 640 - 8 - 48;
// Inside a slot: the 80 square picture, the name over the price and the
// points.
inline constexpr double kPictureInset = 6, kPictureSide = 80;
inline constexpr double kSlotTextLeft = 100, kSlotNameWidth = 350, kSlotNameHeight = 40;
inline constexpr double kSlotPointsTop = 48, kSlotPointScale = 0.8, kSlotPointPitch = 135;
inline constexpr double kSlotPointTextWidth = 80;
inline constexpr double kSlotBadgeInset = 40;
inline constexpr double kSuggestionInset = 48;
// The page label under the slots.
inline constexpr double kPageLabelTop = 490, kPageLabelHeight = 32;
// The detail area.
inline constexpr double kDetailTop = 530, kDetailLeft = 24, kDetailPictureSide = 128;
inline constexpr double kDetailTextLeft = 168, kDetailRight = 616;
inline constexpr double kLargeBadgeInset = 44;
inline constexpr double kReasonTop = 652, kReasonHeight = 36;
inline constexpr double kDetailPointsTop = 690, kDetailPriceTop = 740, kDetailPointsLeft = 220;
inline constexpr double kDetailPointTextWidth = 70;
inline constexpr double kBuyTop = 800 - 20 - 48, kBuyLeft = 616 - 102;
inline constexpr double kPictosTop = kDetailTop + kDetailPictureSide + 8, kPictoPitch = 37;
inline constexpr double kHeroBadgeTop = kDetailTop + kDetailPictureSide - 44,
                        kHeroBadgeLeft = kDetailLeft - 4;
inline constexpr int kPictosPerRow = 5;

}  // namespace cragholm::shop_layout
