#pragma once
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

// Escapes a text for a query string: line feeds become CR LF, every byte
// but ASCII letters, digits and blanks becomes %XX (upper-case hex), then
// blanks become "+". An absent text gives absent.
std::string urlEscape(const std::string& text);
std::optional<std::string> urlEscape(const std::optional<std::string>& text);
// A number is escaped as its text.
std::string urlEscape(double number);

// key=value pairs of a record, both sides escaped, joined by "&", in the
// record's (sorted) key order. An empty record gives "".
std::string urlEncode(const Json& record);

}  // namespace cragholm
