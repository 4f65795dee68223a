/*
 * Builds query strings by escaping text byte by byte and joining the pairs of a record.
 */
#include "core/url.hpp"

namespace cragholm {

std::string urlEscape(const std::string& text) {
    std::string crlf;
    crlf.reserve(text.size());
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(crlf.size() * 3);
    // The byte must be unsigned: its high half indexes `hex`, and a negative char would index
    // before the table. "é" is C3 A9 in UTF-8 and becomes "%C3%A9".
    for (unsigned char c : crlf) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c == ' ') {
            out += '+';
        } else if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> urlEscape(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return urlEscape(*text);
}

std::string urlEscape(double number) {
    return urlEscape(numberText(number));
}

std::string urlEncode(const Json& record) {
    std::string out;
    if (!record.is_object()) return out;
    for (auto it = record.begin(); it != record.end(); ++it) {
        // Each pair adds at least "=", so `out` is empty only before the first pair, even when a
        // key is empty.
        if (!out.empty()) out += '&';
        out += urlEscape(it.key());
        out += '=';
        out += urlEscape(valueText(*it));
    }
    return out;
}

}  // namespace cragholm
