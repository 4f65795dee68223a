#pragma once
// How far down the content of a scrolling page reaches, so that its scroll
// can stop where the content ends.
#include <memory>
#include <string>
#include <vector>

#include "tiralon/tl_node.hpp"

namespace cragholm {

// The lowest point, in design units, of what the visible objects on the
// layer show: a text's last laid-out line (not its box, which may run
// further), a button's picture or label, an image's box. `top` when none of
// them lies on the layer.
double contentBottom(const std::vector<std::shared_ptr<TLNode>>& objects,
                     const std::string& layerId, double top);

// The scroll limit of a page whose content ends at `contentBottom` in a
// visible area ending at `visibleBottom`: the last line stops `margin` above
// the bottom; 0 when it all shows.
double scrollBoundFor(double contentBottom, double visibleBottom, double margin);

}  // namespace cragholm
