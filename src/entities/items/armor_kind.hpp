#pragma once
// The six kinds of armour. A hero wears at most one piece of each kind.
#include <array>
#include <string_view>

namespace cragholm {

struct ArmorKind {
    std::string_view name;
    // Reference values for content; no rule enforces them.
    double minPricePerDefensePoints;
    int maxDefensePoints;
    // Share of the price per charge that one repaired charge costs.
    double repairFactor;
};

inline constexpr std::array<ArmorKind, 6> kArmorKinds{{
    {"body", 100, 5, 0.3},
    {"arms", 30, 2, 0.3},
    {"legs", 50, 2, 0.3},
    {"head", 50, 2, 0.3},
    {"shield", 100, 3, 0.3},
    {"pet", 100, 5, 0.4},
}};

// The kind of that name, or null when the name is not one of the six.
constexpr const ArmorKind* findArmorKind(std::string_view name) {
    for (const auto& kind : kArmorKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace cragholm
