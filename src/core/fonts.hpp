#pragma once
// The font of each text role, and its replacement per language.
//
// Every text of the game names a role ("heading", "content", "button", ...)
// and takes the font file of that role from `UIUtils::fonts()`. The files
// lie below the fonts folder of the common resources
// ("resources/common/Common/fonts/"). The defaults cover the Latin letters
// of every shipped language (ő and ű included) and Cyrillic; Russian and
// Polish have files of their own, in the sub-folders "ru/" and "pl/".
#include <map>
#include <string>
#include <string_view>

namespace cragholm {

namespace UIUtils {

// Role name to font file, below the fonts folder.
using FontTable = std::map<std::string, std::string, std::less<>>;

// The default file of every role.
const FontTable& sourceFonts();
// Language code to the roles whose file that language replaces.
const std::map<std::string, FontTable, std::less<>>& fontsOverrideByLanguage();

// The effective table every text takes its font from; empty until
// overrideFontsWithLanguage has run once.
const FontTable& fonts();
// The file of a role in the effective table, or "" for an unknown role.
const std::string& font(std::string_view role);

// The path of a role's file from the working folder (the fonts folder of
// config() followed by the file), or "" for an unknown role.
std::string fontFile(std::string_view role);

// Resets the effective table to the defaults, then writes over it each
// role of the language's replacements whose role and file are both
// non-empty. A language without replacements gets the defaults.
void overrideFontsWithLanguage(std::string_view code);
// Empties the effective table, as before the first choice (tests only).
void resetFonts();

// The font and size a text gets when its maker names none.
inline constexpr std::string_view kDefaultTextFont = "LinBiolinum_R.otf";
inline constexpr int kDefaultTextSize = 15;

}  // namespace UIUtils

}  // namespace cragholm
