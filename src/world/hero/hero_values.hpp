#pragma once
// Whole numbers and item classes as the hero's files and rules take them.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/json.hpp"
#include "core/paths.hpp"
#include "entities/items/equipment_prices.hpp"

namespace cragholm::hero_values {

// The classes a hero can own (carried or worn).
inline bool isItemClass(const std::string& className) {
    return className == "Weapon" || className == "Armor" || className == "Potion" ||
           className == "Spell" || className == "Article";
}

// An entry of a hero's or the chest's file whose item could not be made
// may name a definition that loads again later (its mod put back): an entry
// of an item class whose class id and package are single path components.
// Nothing else ever could.
inline bool mayResolveLater(const std::string& className, const Json& entry) {
    if (!entry.is_object() || !isItemClass(className)) return false;
    const std::string package = text(entry, "package");
    return isSafePathComponent(text(entry, "class")) &&
           (package.empty() || isSafePathComponent(package));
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
