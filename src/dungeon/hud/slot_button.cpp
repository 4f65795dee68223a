/*
 * Builds the button shared by key and magic slots, leaving it to the slot's setVisible() to reveal
 * it.
 */
#include "dungeon/hud/slot_button.hpp"

#include <utility>

#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

std::shared_ptr<TLButton> makeSlotButton(const std::string& picture, const std::string& layerId,
                                         double top, double left, double side, int level,
                                         TLButton::Callback onTap) {
    // For "btn_keys_slot" the two pictures are the common path of "dungeon/btn_keys_slot" with
    // ".png" and "_h.png" added.
    const std::string base = UIUtils::commonPath("dungeon/" + picture);
    TLButtonOptions o;
    o.layer = layerId;
    o.top = top;
    o.left = left;
    o.width = side;
    o.height = side;
    o.imageOver = base + "_h.png";
    o.onTouchUp = std::move(onTap);
    auto button = TLFactory::createButton(base + ".png", o);
    // A null button is passed on, so callers must test for it.
    if (button) {
        button->setLevel(level);
        button->setVisible(false);
    }
    return button;
}

}  // namespace cragholm
