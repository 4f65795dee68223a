#pragma once
// Texts read from files (data, mods, player files) end up on screen, and
// the text layout holds every character it is given. Each such text is
// bounded where it is read, so a hostile or broken file cannot make a
// screen lay out millions of characters. Cuts never fall inside a UTF-8
// character; a malformed byte counts as one character, as it is drawn.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace cragholm {

// The longest name, description or label a data file may show: far more
// than any screen box holds, small enough for the layout.
inline constexpr std::size_t kDataTextMaxCharacters = 2000;

// Cuts the text to its first `maxCharacters` characters; true when it was
// longer.
bool cutUtf8(std::string& text, std::size_t maxCharacters);

// A text of a file as read: a plain text, or a record of texts per
// language. Each text is cut to `maxCharacters`; anything else is left as
// it is. True when a text was cut.
bool boundDataText(Json& value, std::size_t maxCharacters = kDataTextMaxCharacters);

// The same for a text to be shown, at kDataTextMaxCharacters, with a log
// line naming `where` when it was cut.
void boundShownText(Json& value, std::string_view where);
void boundShownText(std::string& text, std::string_view where);

}  // namespace cragholm
