/*
 * Decodes one character: the lead byte gives the length and the top bits, and each following byte
 * adds six more.
 */
#include "host/base/utf8.hpp"

namespace cragholm::host {

Utf8Char utf8CharAt(std::string_view s, std::size_t i) {
    const Utf8Char malformed{U'\uFFFD', 1, false};
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        return {c, 1, true};
    } else if ((c >> 5) == 0x6) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
        len = 4;
        cp = c & 0x07;
    }
    // The length is still 0 for a stray continuation byte or a lead from 0xF8 up.
    if (len == 0 || i + len > s.size()) return malformed;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) return malformed;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms: C0 80 would give 0 in two bytes.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return malformed;
    return {cp, len, true};
}

}  // namespace cragholm::host
