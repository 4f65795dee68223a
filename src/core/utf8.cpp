/*
 * Walks a text one decoded character at a time, either to check it or to repair it.
 */
#include "core/utf8.hpp"

#include "host/base/utf8.hpp"

namespace cragholm {

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = host::utf8CharAt(text, i);
        if (!ch.valid) return false;
        i += ch.length;
    }
    return true;
}

// Well-formed sequences are copied unchanged; bytes 61 FF 62 become 61 EF BF BD 62. The result can
// be longer than the input, so the reserve is only a starting size.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = host::utf8CharAt(text, i);
        if (ch.valid)
            out.append(text.substr(i, ch.length));
        else
            out += "\xEF\xBF\xBD";
        i += ch.length;
    }
    return out;
}

}  // namespace cragholm
