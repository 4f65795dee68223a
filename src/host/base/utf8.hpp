#pragma once
// One character of a UTF-8 text: the rule the text layout draws by and the
// readers of data texts count by, so both agree on what a character is.
#include <cstddef>
#include <string_view>

namespace cragholm::host {

struct Utf8Char {
    char32_t codePoint = 0;  // U+FFFD for a malformed byte
    std::size_t length = 0;  // bytes taken: 1 to 4 (1 for a malformed byte)
    bool valid = false;
};

// The character starting at byte `at` (below text.size()). A byte that does
// not start a well-formed, shortest-form, non-surrogate sequence of at most
// U+10FFFF is a character of its own (U+FFFD, one byte long).
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

}  // namespace cragholm::host
