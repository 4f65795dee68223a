#pragma once
// The button of a HUD slot: a square picture of the dungeon folder with its
// pressed picture ("_h"), hidden until its slot has something to show.
#include <memory>
#include <string>

#include "tiralon/tl_button.hpp"

namespace cragholm {

// `picture` is the name under "dungeon/" without ".png"; null when the
// picture cannot be loaded.
std::shared_ptr<TLButton> makeSlotButton(const std::string& picture, const std::string& layerId,
                                         double top, double left, double side, int level,
                                         TLButton::Callback onTap);

}  // namespace cragholm
