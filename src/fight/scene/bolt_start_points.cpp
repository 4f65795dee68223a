#include "fight/scene/bolt_start_points.hpp"

#include <algorithm>

namespace cragholm::fight {

std::vector<TopLeft> boltStartPoints(int bolts, const SceneParams& column, double layoutBottom) {
    const double top = layoutBottom - 80;
    const double L = column.left + 80;
    const double R = column.left + column.width - 80;
    const double C = column.left + column.width / 2;
    bolts = std::max(1, bolts);
    std::vector<double> row;
    switch (std::min(bolts, 5)) {
        case 1:
            row = {C};
            break;
        case 2:
            row = {L, R};
            break;
        case 3:
            row = {C, L, R};
            break;
        case 4:
            row = {L, C - 120, C + 120, R};
            break;
        default:
            row = {C, L, C - 120, C + 120, R};
            break;
    }
    std::vector<TopLeft> points;
    for (int i = 0; i < bolts; ++i)
        points.push_back({top, row[static_cast<std::size_t>(i) % row.size()]});
    return points;
}

}  // namespace cragholm::fight
