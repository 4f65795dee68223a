#pragma once
// How the player service's records write their values as texts.
#include <string>

#include "core/json.hpp"

namespace cragholm::Analytics {

// "1" for any present value other than false (0 included), "0" for an
// absent value or false.
std::string bool2Param(const Json& value);
// The number in decimal with any fraction cut off; "0" when absent (or not
// a number).
std::string int2Param(const Json& value);
// The text with every "," replaced by "-".
std::string string2ListParam(const std::string& text);
// The elements in order, joined by the separator: a record as its record
// text with ";" between pairs, a number as its whole-number text, a flag
// as "1" or "0", a text as its list item text.
std::string list2String(const Json& list, const std::string& separator = ",");
// One "name=value" pair per member, joined by the separator; names and
// texts as list item texts, numbers as whole-number texts, flags as "1" or
// "0". A list counts its members from 1.
std::string table2String(const Json& record, const std::string& separator = ",");

}  // namespace cragholm::Analytics
