#pragma once
// Whole numbers and item classes as the hero's files and rules take them.
#include <algorithm>
#include <cmath>
#include <string>

#include "entities/items/equipment_prices.hpp"

namespace cragholm::hero_values {

// The classes a hero can own (carried or worn).
inline bool isItemClass(const std::string& className) {
    return className == "Weapon" || className == "Armor" || className == "Potion" ||
           className == "Spell" || className == "Article";
}

inline int whole(double value) {
    return equipment::clampToInt(value);
}

// A count or an amount of gold read from a file: whole, within what a
// 64-bit counter holds (a huge value in a corrupt file must not wrap).
inline long long wholeCount(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9.0e18;
    return static_cast<long long>(std::clamp(value, -limit, limit));
}

}  // namespace cragholm::hero_values
