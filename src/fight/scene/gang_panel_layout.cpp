#include "fight/scene/gang_panel_layout.hpp"

#include <algorithm>

namespace cragholm::fight {

namespace {

using L = GangPanelLayout;

int rowsFor(int gangSize) {
    return gangSize <= 3 ? 1 : gangSize <= 6 ? 2 : 3;
}

SceneParams iconAt(double top, double left, int place) {
    const int index = place - 1;
    const int row = std::min(index / 3, 2);
    const int column = index < 6 ? index % 3 : index - 6;
    return {top + row * L::kRowPitch, left + column * L::kColumnPitch, L::kIconSize, L::kIconSize};
}

SceneParams unite(const SceneParams& a, const SceneParams& b) {
    const double top = std::min(a.top, b.top), left = std::min(a.left, b.left);
    const double bottom = std::max(a.top + a.height, b.top + b.height);
    const double right = std::max(a.left + a.width, b.left + b.width);
    return {top, left, right - left, bottom - top};
}

}  // namespace

SceneParams GangPanelLayout::activeIcon(std::size_t place) const {
    if (place == 0 || place > icons.size()) return {};
    const SceneParams& at = icons[place - 1];
    const double side = kIconSize * kActiveScale;
    const double grow = (side - kIconSize) / 2;
    return {at.top - grow, at.left - grow, side, side};
}

namespace {

constexpr double kGap = 12;
constexpr double kSlotLabelWidth = 48;  // the slots' numbers, right of them

// The panel with its first icon's top-left corner at (top, left).
GangPanelLayout placed(int gangSize, double top, double left) {
    GangPanelLayout out;
    out.shown = true;
    const int rows = rowsFor(gangSize);
    out.frame = {top - 5, left - 5, 3 * (L::kColumnPitch + 5), rows * (L::kColumnPitch + 10) + 10};
    out.bounds = out.frame;
    for (int place = 1; place <= gangSize; ++place) {
        const SceneParams icon = iconAt(top, left, place);
        out.icons.push_back(icon);
        out.bars.push_back(
            {icon.top + L::kColumnPitch, icon.left + 5, L::kIconSize, L::kBarHeight});
        out.bounds = unite(out.bounds, unite(out.bars.back(), out.activeIcon(out.icons.size())));
    }
    return out;
}

bool overlaps(const SceneParams& a, const SceneParams& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool within(const SceneParams& inner, const SceneParams& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// Whether a panel of these bounds lies on the fight's picture and covers
// none of the fight's parts.
bool clearOfTheFight(const SceneParams& bounds, const FightLayout& fight) {
    if (!within(bounds, fight.background)) return false;
    const SceneParams slots{fight.magicSlots.top, fight.magicSlots.left,
                            fight.magicSlots.width + kSlotLabelWidth, fight.magicSlots.height};
    for (const SceneParams& part :
         {fight.monster, fight.attackButton, fight.statusBar, fight.panel, fight.plate,
          fight.labels, fight.monsterColumn, fight.nameAndBar, fight.menuButton, slots})
        if (overlaps(bounds, part)) return false;
    return true;
}

}  // namespace

GangPanelLayout layOutGangPanel(int gangSize, const FightLayout& fight, const SceneParams& screen) {
    if (gangSize <= 1) return {};
    // The panel's own extent, measured from its first icon.
    const SceneParams extent = placed(gangSize, 0, 0).bounds;
    auto at = [&](double boundsTop, double boundsLeft) {
        return placed(gangSize, boundsTop - extent.top, boundsLeft - extent.left);
    };
    const SceneParams& column = fight.monsterColumn;
    // Under the monster's column of values, left of its picture and of the
    // attack button, where the picture leaves room for it (the screens wide
    // enough for the picture beside the item panel).
    GangPanelLayout under = at(column.top + column.height + kGap, column.left);
    if (clearOfTheFight(under.bounds, fight) && within(under.bounds, screen)) return under;
    // Else in the item panel's column, right of the magic slots.
    const SceneParams& slots = fight.magicSlots;
    GangPanelLayout beside = at(
        slots.top, std::max(slots.left + slots.width + kSlotLabelWidth + kGap, fight.panel.left));
    if (clearOfTheFight(beside.bounds, fight) && within(beside.bounds, screen)) return beside;
    // Otherwise (the item panel under the picture) level with the column, at
    // its left: in the screen's margin beside the picture when the margin
    // holds it, else beside the column, kept on the screen.
    const double besideColumn = column.left - kGap;
    const double besidePicture = std::min(besideColumn, fight.background.left - kGap);
    const double right = besidePicture - extent.width >= screen.left ? besidePicture : besideColumn;
    const double left = std::max(screen.left, right - extent.width);
    const double top = std::clamp(column.top, screen.top,
                                  std::max(screen.top, screen.top + screen.height - extent.height));
    return at(top, left);
}

double gangBarWidth(int body, int bodyMax) {
    if (bodyMax <= 0) return 0;
    return std::clamp(static_cast<double>(body) / bodyMax, 0.0, 1.0) * L::kIconSize;
}

}  // namespace cragholm::fight
