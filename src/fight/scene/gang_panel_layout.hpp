#pragma once
// Where the gang fight puts its gang panel: the icons of the living
// monsters (the hero taps one to change the target), a health bar under
// each and a frame behind them, placed on the fight screen's own layout
// (laid out for one monster, with no gang row). Every box is top, left,
// width, height in design units.
#include <vector>

#include "fight/scene/fight_layout.hpp"

namespace cragholm::fight {

struct GangPanelLayout {
    static constexpr double kIconSize = 64 * 0.9;  // a medallion at scale 0.9
    static constexpr double kActiveScale = 1.5;    // the active icon, of an icon
    static constexpr double kColumnPitch = kIconSize + 5;
    static constexpr double kRowPitch = kIconSize + 15;
    static constexpr double kBarHeight = 10;

    bool shown = false;  // a gang of more than one
    SceneParams frame;
    // By place in the grid (from 1: icons[0]), one for each monster of the
    // gang: three a row, icons 1 to 3, 4 to 6, and from the seventh on one
    // third row that goes on to the right.
    std::vector<SceneParams> icons;
    std::vector<SceneParams> bars;  // a full bar under each icon
    // Everything the panel may cover, the active icon at any place included.
    SceneParams bounds;

    // The active monster's icon, drawn larger at that place (from 1) and
    // centred on it.
    SceneParams activeIcon(std::size_t place) const;
};

// The panel for a gang of `gangSize` monsters (its size when the fight
// opened: the frame keeps its rows as monsters die, the living take the
// first places) on a fight laid out as `fight` on the screen `screen`. It
// stands under the monster's column of values where the picture leaves room
// for it, else level with that column at its left; either way it covers
// neither the monster's picture nor the attack button, whatever the screen's
// width, and holds no text. A gang of one has no panel.
GangPanelLayout layOutGangPanel(int gangSize, const FightLayout& fight, const SceneParams& screen);

// The width of an icon's health bar: its share of body, never below 0 nor
// above the icon.
double gangBarWidth(int body, int bodyMax);

}  // namespace cragholm::fight
