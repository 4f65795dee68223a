#pragma once
// Checking text for well-formed UTF-8, the encoding of every text the game
// writes to its files. Texts that come from outside the data (file and
// folder names above all) may be in another encoding.
#include <string>
#include <string_view>

namespace cragholm {

// Whether the text is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text with each byte that is not part of a well-formed sequence
// replaced by U+FFFD (as the text layout decodes it), for showing a name
// in the log.
std::string validUtf8(std::string_view text);

}  // namespace cragholm
