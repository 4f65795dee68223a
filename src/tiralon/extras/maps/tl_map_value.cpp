/*
 * Converts map values between text, number and flag, with a fallback in place of an error.
 * numberOrText does the parsing and asNumber sends its text through it, so both agree on what
 * counts as a number.
 */
#include "tiralon/extras/maps/tl_map_value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace cragholm {

TLMapValue numberOrText(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars takes neither a leading space nor a plus sign, so "+5" stays text; it does take
    // "inf" and "nan", which isfinite turns back.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return text;
    return v;
}

double asNumber(const TLMapValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        auto n = numberOrText(*s);
        if (const auto* d = std::get_if<double>(&n)) return *d;
    }
    return 0;
}

int asCount(double v) {
    if (!(v > 0)) return 0;  // NaN too
    // Tested before the cast, because converting a double that int cannot hold is undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

std::string asText(const TLMapValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", std::get<double>(v));
    return buf;
}

std::optional<TLMapValue> field(const TLMapRecord& r, const std::string& key) {
    auto it = r.find(key);
    if (it == r.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> splitString(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != separator) continue;
        // ",a,,b," gives "a", "" and "b": the first comma is dropped here, the last leaves nothing
        // after it.
        if (!(i == 0 && start == 0)) out.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

}  // namespace cragholm
