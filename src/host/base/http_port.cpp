/*
 * Two stateless text helpers for urls: one tells by the scheme prefix whether a url can be
 * fetched, the other masks query strings in a text.
 */
#include "host/base/http_port.hpp"

#include <cctype>

namespace cragholm::host {

bool isFetchableUrl(std::string_view url) {
    const auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            // Only the url's side is lowered, so the prefixes passed in must be lower case.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string maskQueries(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '?') continue;
        std::size_t end = i + 1;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               text[end] != '\'' && text[end] != '"')
            ++end;
        if (end > i + 1) out += "****";
        // Lands on the last masked character, so the loop goes on at the blank or quote and copies
        // it: "a?k=1 b" gives "a?**** b".
        i = end - 1;
    }
    return out;
}

}  // namespace cragholm::host
