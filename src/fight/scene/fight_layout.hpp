#pragma once
// Where the fight screen puts its parts, from the rectangle it is laid out
// in, the height of its background picture and the way it is drawn:
// stand-alone (its own status bar at the top and its item panel at the
// bottom of the screen; on a desktop screen the picture is the backdrop
// under the status bar, drawn at its own size, with the panel standing on
// it at the right) or combined (a column of the dungeon screen whose
// panels lie elsewhere). Every box is top, left, width, height in design
// units.
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm::fight {

struct FightLayoutInput {
    SceneParams rect;
    bool combined = false;
    bool desktop = false;          // the desktop build
    double backgroundWidth = 640;  // of the picture drawn
    double backgroundHeight = 530;
    double statusBarTop = 1, statusBarHeight = 70, statusBarWidth = 593;
    double panelWidth = 640, panelHeight = 490;
    int gangSize = 0;
    int magicSlots = 0;
};

struct FightLayout {
    SceneParams background;  // as drawn, scaled by backgroundScale
    double backgroundScale = 1;
    SceneParams statusBar;  // stand-alone only
    SceneParams panel;      // stand-alone only
    SceneParams monster;    // the full picture, 256 square
    SceneParams attackButton;
    double timerTop = 0, timerLeft = 0, timerPitch = 53;
    SceneParams plate;  // the weapon plate ("attack_with")
    double plateScale = 1;
    SceneParams labels;         // the result labels' column
    SceneParams monsterColumn;  // medallion, race, attack, defense, mind
    SceneParams nameAndBar;     // the name over the body bar
    SceneParams gang;           // the gang row's backing (only with a gang)
    double gangStep = 0;
    SceneParams menuButton;  // stand-alone only
    SceneParams magicSlots;  // the slots' buttons (numbers right of each), stand-alone only
    int slotsPerColumn = 1;  // then the next column, slotColumnPitch to the right
    double slotColumnPitch = 0;
};

FightLayout layOutFight(const FightLayoutInput& in);

// The button of magic slot i (from 0), 52 square.
SceneParams magicSlotAt(const FightLayout& at, int i);

// The step between the gang medallions (64 units scaled 0.9): side by side
// for up to three, squeezed into the width of three beyond.
double gangMedallionStep(int gangSize);

}  // namespace cragholm::fight
