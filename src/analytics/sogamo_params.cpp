/*
 * Flattens JSON values into the separator-joined texts that the record builders store. list2String
 * and table2String walk the members and leave each value to elementText, which calls table2String
 * again for a record or list inside a list.
 */
#include "analytics/sogamo_params.hpp"

#include <cmath>

#include "analytics/queue_file.hpp"

namespace cragholm::Analytics {

namespace {

// A value inside a list or a record.
std::string elementText(const Json& value, bool inList) {
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number()) return int2Param(value);
    if (value.is_string()) return string2ListParam(value.get<std::string>());
    if (value.is_object() || value.is_array()) {
        // Inside a list, "," already parts the elements, so a nested record uses ";":
        // [{"a":1,"b":2},3] gives "a=1;b=2,3". Inside a record, a nested value becomes its JSON
        // text with commas replaced, which ends the recursion.
        return inList ? table2String(value, ";") : string2ListParam(jsonText(value));
    }
    return "";
}

}  // namespace

std::string bool2Param(const Json& value) {
    if (value.is_null()) return "0";
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    return "1";
}

std::string int2Param(const Json& value) {
    if (!value.is_number()) return "0";
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    // Cuts towards zero: 2.9 gives "2" and -2.9 gives "-2".
    const double d = std::trunc(value.get<double>());
    // Casting a double outside the int64 range is undefined, so NaN, infinities and magnitudes
    // above 9.2e18 give "0".
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return "0";
    return std::to_string(static_cast<std::int64_t>(d));
}

std::string string2ListParam(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == ',') c = '-';
    }
    return out;
}

std::string list2String(const Json& list, const std::string& separator) {
    std::string out;
    if (!list.is_array()) return out;
    bool first = true;
    for (const Json& element : list) {
        // A flag rather than a test for empty output, because an element's text may be empty:
        // [null,1] gives ",1" and keeps its positions.
        if (!first) out += separator;
        first = false;
        out += elementText(element, true);
    }
    return out;
}

std::string table2String(const Json& record, const std::string& separator) {
    std::string out;
    bool first = true;
    auto pair = [&](const std::string& name, const Json& value) {
        if (!first) out += separator;
        first = false;
        out += string2ListParam(name) + "=" + elementText(value, false);
    };
    if (record.is_object()) {
        for (auto it = record.begin(); it != record.end(); ++it)
            pair(it.key(), it.value());
    } else if (record.is_array()) {
        // ["a","b"] gives "1=a,2=b".
        for (std::size_t i = 0; i < record.size(); ++i)
            pair(std::to_string(i + 1), record[i]);
    }
    return out;
}

}  // namespace cragholm::Analytics
