#pragma once
// The frame the village's popups share: the screen below dimmed by a black
// rectangle at alpha 0.75, the 600 by 512 background
// "confirm/popup_bg.png" centred in the visible scene, the title along its
// top and a close button at its top right, with the margins that keep
// content inside the frame and clear of its corner brackets.
#include <memory>
#include <string>

#include "tiralon/tl_button.hpp"
#include "tiralon/tl_factory_layout.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm::PopupFrame {

inline constexpr double kWidth = 600, kHeight = 512;
inline constexpr double kEdge = 36;      // content stays this far inside each side
inline constexpr double kCorner = 60;    // what runs along an edge stays clear of the corners
inline constexpr double kTitleTop = 22;  // the title row, above the frame's rule
inline constexpr double kTitleHeight = 48;
inline constexpr double kContentTop = 96;   // below the rule
inline constexpr double kButtonsTop = 428;  // the bottom row of buttons
inline constexpr int kLevel = 10;

struct Frame {
    SceneParams box;  // in scene units
    std::shared_ptr<TLObject> dim;
    std::shared_ptr<TLObject> background;
    std::shared_ptr<TLText> title;
    std::shared_ptr<TLButton> closeButton;  // none without a close handler
};

// The frame on the layer; `onClose` (the close button's handler, after the
// click) may be empty for a popup without one. `titleLeft` and
// `titleRight` are the title's margins from the box's sides when other
// things share its row (0: up to the close button).
Frame create(const std::string& layerId, const std::string& title, TLButton::Callback onClose,
             double titleLeft = kCorner, double titleRight = 0,
             TLJustify titleAlignment = TLJustify::Left);

// A text in a box given from the frame's top-left corner.
std::shared_ptr<TLText> text(const Frame& frame, const std::string& layerId,
                             const std::string& string, const SceneParams& inBox,
                             const std::string& fontRole, double size,
                             TLJustify alignment = TLJustify::Left);

}  // namespace cragholm::PopupFrame
