/*
 * Keeps one process-wide table from text role to font file and answers lookups from it.
 * overrideFontsWithLanguage builds a complete new table from the defaults and one language's
 * replacements, then swaps it in; font and fontFile only read it. Before that call, and after
 * resetFonts, the table is empty, so every role counts as unknown and yields an empty string.
 */
#include "core/fonts.hpp"

#include "core/config.hpp"

namespace cragholm::UIUtils {

namespace {

// The faces: Linux Libertine (a book serif) for titles, buttons and body
// text, Linux Biolinum (its sans companion) for numbers; PT Sans Narrow
// for Russian, DejaVu Sans for Polish.
constexpr const char* kSerifBold = "LinLibertine_RB.otf";
constexpr const char* kSerif = "LinLibertine_R.otf";
constexpr const char* kSansBold = "LinBiolinum_RB.otf";
constexpr const char* kRuBold = "ru/PTN77F.ttf";
constexpr const char* kRuRegular = "ru/PTN57F.ttf";
constexpr const char* kPlBold = "pl/DejaVuSansCondensed-Bold.ttf";
constexpr const char* kPlRegular = "pl/DejaVuSans.ttf";

// A function-local static is built on first use, so code that runs during static initialization
// also finds it ready.
FontTable& effectiveFonts() {
    static FontTable table;
    return table;
}

}  // namespace

const FontTable& sourceFonts() {
    static const FontTable table = {
        {"loading", kSerifBold},
        {"heading", kSerifBold},
        {"content", kSerif},
        {"item_name", kSerifBold},
        {"toast", kSerif},
        {"button", kSerifBold},
        {"points", kSansBold},
        {"points_lbl", kSansBold},
        {"points_bar", kSansBold},
        {"village_heading", kSerifBold},
        {"hero_select", kSerifBold},
        {"credits", kSerifBold},
        {"settings", kSerifBold},
        {"lastupdates", kSerifBold},
        {"fight_monster_name", kSerifBold},
        {"fight_result", kSerifBold},
        {"select_package_update", kSerifBold},
    };
    return table;
}

// Both languages leave out "points" and "points_bar", so those two keep the default bold sans
// face. A role missing here is not an error; it just falls through to sourceFonts.
const std::map<std::string, FontTable, std::less<>>& fontsOverrideByLanguage() {
    static const std::map<std::string, FontTable, std::less<>> table = {
        {"ru",
         {
             {"loading", kRuBold},
             {"heading", kRuBold},
             {"content", kRuRegular},
             {"item_name", kRuRegular},
             {"toast", kRuRegular},
             {"button", kRuBold},
             {"points_lbl", kRuRegular},
             {"village_heading", kRuRegular},
             {"hero_select", kRuRegular},
             {"credits", kRuRegular},
             {"settings", kRuRegular},
             {"lastupdates", kRuRegular},
             {"fight_monster_name", kRuRegular},
             {"fight_result", kRuRegular},
             {"select_package_update", kRuRegular},
         }},
        {"pl",
         {
             {"loading", kPlBold},
             {"heading", kPlBold},
             {"content", kPlRegular},
             {"item_name", kPlRegular},
             {"toast", kPlRegular},
             {"button", kPlRegular},
             {"points_lbl", kPlBold},
             {"village_heading", kPlBold},
             {"hero_select", kPlRegular},
             {"credits", kPlRegular},
             {"settings", kPlRegular},
             {"lastupdates", kPlRegular},
             {"fight_monster_name", kPlRegular},
             {"fight_result", kPlRegular},
             {"select_package_update", kPlRegular},
         }},
    };
    return table;
}

const FontTable& fonts() {
    return effectiveFonts();
}

// The reference points into the effective table or at a shared empty string. Copy the name if it
// has to outlive the next language change or reset, because both replace the table's contents.
const std::string& font(std::string_view role) {
    static const std::string none;
    auto it = effectiveFonts().find(role);
    return it == effectiveFonts().end() ? none : it->second;
}

std::string fontFile(std::string_view role) {
    const std::string& file = font(role);
    // An unknown role must not yield the bare folder path, which would look like a file to load.
    // With Russian in effect, "heading" gives the folder followed by "ru/PTN77F.ttf".
    return file.empty() ? std::string() : config().fontsResourcesPath + file;
}

void overrideFontsWithLanguage(std::string_view code) {
    // Starts from a copy of the defaults, not from the effective table, so that going from "ru" to
    // "pl" leaves no Russian file behind.
    FontTable table = sourceFonts();
    auto replacements = fontsOverrideByLanguage().find(code);
    if (replacements != fontsOverrideByLanguage().end()) {
        for (const auto& [role, file] : replacements->second) {
            if (!role.empty() && !file.empty()) table[role] = file;
        }
    }
    effectiveFonts() = std::move(table);
}

void resetFonts() {
    effectiveFonts() = {};
}

}  // namespace cragholm::UIUtils
