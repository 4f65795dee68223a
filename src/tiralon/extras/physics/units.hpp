#pragma once
// Degrees and radians at the edge of the world.
#include <numbers>

namespace cragholm::physics_units {

inline double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
inline double toDegrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace cragholm::physics_units
