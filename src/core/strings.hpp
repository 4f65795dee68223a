#pragma once
#include <string>
#include <vector>

namespace cragholm {

// The pieces of `text` between occurrences of `separator` (plain text), in
// order. An empty piece before a separator at the very start is left out,
// empty pieces between two separators are kept, and the trailing piece is
// added only when not empty: splitString("-1-2--3-", "-") is {"1","2","","3"}.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);

}  // namespace cragholm
