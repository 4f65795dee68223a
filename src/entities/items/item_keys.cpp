/*
 * Reads members of a JSON record leniently: one that is missing or not a number gives an empty
 * optional, and the caller chooses the default.
 */
#include "entities/items/item_keys.hpp"

#include <cmath>
#include <cstdint>

#include "entities/items/equipment_prices.hpp"

namespace cragholm::item_keys {

std::optional<double> numberOf(const Json& record, const char* key) {
    return optionalNumber(record, key);
}

std::optional<int> wholeOf(const Json& record, const char* key) {
    const Json& v = member(record, key);
    if (v.is_number_integer()) {
        // Unsigned values go straight to double, because one beyond the signed 64-bit range would
        // come out negative below.
        if (v.is_number_unsigned()) return equipment::clampToInt(v.get<double>());
        const auto i = v.get<std::int64_t>();
        return equipment::clampToInt(static_cast<double>(i));
    }
    if (v.is_number()) return equipment::clampToInt(v.get<double>());
    return std::nullopt;
}

Json numberJson(double value) {
    // The bound keeps the cast within 64 bits; 2.5, NaN and infinities stay doubles.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

bool has(const Json& record, const char* key) {
    return !member(record, key).is_null();
}

}  // namespace cragholm::item_keys
