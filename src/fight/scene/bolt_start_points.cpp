/*
 * Turns the start positions that heroBoltStartPoints spreads across the column into TopLeft
 * points, asking for one bolt when the count is lower.
 */
#include "fight/scene/bolt_start_points.hpp"

#include <algorithm>

#include "fight/rules/fight_items.hpp"

namespace cragholm::fight {

std::vector<TopLeft> boltStartPoints(int bolts, const SceneParams& column, double layoutBottom) {
    std::vector<TopLeft> points;
    for (const BoltPoint& p :
         heroBoltStartPoints(std::max(1, bolts), column.left, column.width, layoutBottom))
        points.push_back({p.top, p.left});
    return points;
}

}  // namespace cragholm::fight
