#pragma once
// Where the bolts of a spell start on the hero's side: 80 units above the
// bottom of the layout rectangle, spread across the content column (L and R
// 80 units in from its sides, C its centre):
//   1: C   2: L, R   3: C, L, R   4: L, C-120, C+120, R   5: C, L, C-120, C+120, R
// A spell of more bolts starts the sixth and later ones where the row of
// five starts them, in turn.
#include <vector>

#include "tiralon/tl_factory_layout.hpp"
#include "world/board/tiles.hpp"

namespace cragholm::fight {

std::vector<TopLeft> boltStartPoints(int bolts, const SceneParams& column, double layoutBottom);

}  // namespace cragholm::fight
