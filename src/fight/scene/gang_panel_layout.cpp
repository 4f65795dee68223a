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

GangPanelLayout layOutGangPanel(int gangSize, const FightLayout& fight, const SceneParams& screen,
                                bool desktop) {
    GangPanelLayout out;
    if (gangSize <= 1) return out;
    out.shown = true;
    const int rows = rowsFor(gangSize);
    const double left = screen.left + screen.width / 2 - 315 - (desktop ? 64 : 0);
    double top = fight.attackButton.top;
    if (gangSize > 6)
        top = fight.monsterColumn.top + 250;
    else if (gangSize > 3)
        top = fight.attackButton.top - L::kIconSize - 30;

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

double gangBarWidth(int body, int bodyMax) {
    if (bodyMax <= 0) return 0;
    return std::clamp(static_cast<double>(body) / bodyMax, 0.0, 1.0) * L::kIconSize;
}

}  // namespace cragholm::fight
