#pragma once
// The values a map file gives its attributes and properties: text, a
// number or a flag, kept with the type the file gave them.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cragholm {

using TLMapValue = std::variant<std::string, double, bool>;
using TLMapRecord = std::map<std::string, TLMapValue>;

// Text that reads as a whole number in full ("20", "-3.5", not "20px" or "")
// becomes that number; any other text stays text.
TLMapValue numberOrText(const std::string& text);

// A value read as a number: a number as it is, text that reads as one, 0
// otherwise.
double asNumber(const TLMapValue& v);
// A number as a count of columns, rows or pixels: its whole part, 0 for a
// negative number or none, the largest int for one past it.
int asCount(double v);
// A value as text: numbers printed without a trailing ".0".
std::string asText(const TLMapValue& v);

// The named field of a record, or nothing.
std::optional<TLMapValue> field(const TLMapRecord& r, const std::string& key);

// Splits text at a one-character separator: an empty piece at the very
// start is dropped, empty pieces between separators are kept, and the rest
// after the last separator is kept when it is not empty.
std::vector<std::string> splitString(const std::string& text, char separator);

}  // namespace cragholm
