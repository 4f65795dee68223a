#pragma once
// The language choice of the very first launch: a full-screen popup over a
// black cover with the game's logo and one button per language of the
// current table's language list. It answers the chosen code, or "en" when
// closed with back. Storing the choice and loading its texts is the
// caller's.
#include <functional>
#include <string>

namespace cragholm {

void showPopupLanguageSelect(std::function<void(const std::string& code)> onPopupClosed);

}  // namespace cragholm
