/*
 * Cuts a text at each occurrence of a plain separator in one forward scan.
 */
#include "core/strings.hpp"

namespace cragholm {

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) break;
        // Only a separator at position 0 drops its empty piece: "--1" split at "-" gives "" and
        // then "1".
        if (!(at == 0 && start == 0)) pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace cragholm
