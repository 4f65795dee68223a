#pragma once
// Small readers shared by the item classes' own keys.
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm::item_keys {

// The member as a number, when it is one.
std::optional<double> numberOf(const Json& record, const char* key);

// The member as a whole number in int range (truncated, clamped), when it is
// a number.
std::optional<int> wholeOf(const Json& record, const char* key);

// True when the record has the member (null counts as absent).
bool has(const Json& record, const char* key);

// A number for a save file: a whole value as a JSON integer ("3", not
// "3.0"), any other as a real.
Json numberJson(double value);

}  // namespace cragholm::item_keys
