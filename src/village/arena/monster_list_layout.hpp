#pragma once
// Where the training arena's monster list puts its entries and their
// pictures, and how far it scrolls: far enough that the last entry comes
// fully into view above the bottom margin, whatever the number of monsters,
// and no further.
#include <algorithm>
#include <cstddef>

namespace cragholm::MonsterListLayout {

inline constexpr double kEntryWidth = 600, kEntryHeight = 308;
inline constexpr double kFirstTop = 80;  // below the top of the visible scene
inline constexpr double kStep = 320;     // from one entry's top to the next
inline constexpr double kPhoneLeft = 20;
inline constexpr double kBottomMargin = 20;

// The picture's column, from the entry's top left: inside the frame's
// border and clear of the texts, which start 232 units from the left.
inline constexpr double kPictureBoxTop = 16, kPictureBoxLeft = 16;
inline constexpr double kPictureBoxWidth = 200, kPictureBoxHeight = kEntryHeight - 32;

struct PicturePlace {
    double scale, top, left;  // top and left from the entry's top left
};

// A picture of that size made as large as its column allows, never larger
// than drawn, keeping its aspect, centred in the column.
inline PicturePlace pictureFit(double width, double height) {
    if (width <= 0 || height <= 0) return {1, kPictureBoxTop, kPictureBoxLeft};
    const double scale = std::min({1.0, kPictureBoxWidth / width, kPictureBoxHeight / height});
    return {scale, kPictureBoxTop + (kPictureBoxHeight - height * scale) / 2,
            kPictureBoxLeft + (kPictureBoxWidth - width * scale) / 2};
}

// The top of entry `index` (from 0), from the top of the visible scene.
inline double entryTop(std::size_t index) {
    return kFirstTop + static_cast<double>(index) * kStep;
}

// The list layer's largest camera offset for `entries` entries in a visible
// scene `visibleHeight` units tall (0 when they all fit).
inline double scrollBound(std::size_t entries, double visibleHeight) {
    if (entries == 0) return 0;
    const double contentBottom = entryTop(entries - 1) + kEntryHeight + kBottomMargin;
    return std::max(0.0, contentBottom - visibleHeight);
}

}  // namespace cragholm::MonsterListLayout
