#pragma once
// The code command: the settings screen hands it the text the player typed
// on the code keyboard. It recognises hidden codes and command words that
// change the current hero (gold, upgrade points, god mode, a spell gift, a
// new name, a completed quest, any item), unlock locked hero classes, or
// reveal the shop items kept out of the shop. Every outcome is shown as a
// toast with a text of the `CheatCodes` language group.
//
// One-time codes are remembered in the settings under "cheat." followed by
// the whole typed text, so each works once per installation; that key is
// masked in the log. Saving the changed hero is the caller's.
#include <functional>
#include <string>
#include <vector>

namespace cragholm {

enum class CheatCodeResult {
    HeroUnchanged,  // applied; the current hero was not changed
    HeroChanged,    // applied; the current hero was changed
    AlreadyUsed,    // "code.already_used"
    HeroInvalid,    // "hero.invalid": the code needs a current hero
    Invalid,        // "code.invalid"
};

// "code.already_used", "hero.invalid", "code.invalid"; "" for an applied code.
const char* cheatCodeError(CheatCodeResult result);

// The typed text as words: each a maximal run of ASCII letters and digits.
std::vector<std::string> cheatCodeWords(const std::string& text);

// Recognises and applies a typed code; the toasts go to `layer`.
CheatCodeResult doCheatCode(const std::string& layer, const std::string& text);

// Stores "unlock_hero." + the class id as 1 and shows the toast naming the
// hero.
void unlockHeroInConfig(const std::string& layer, const std::string& heroClassId,
                        const std::string& heroDisplayName);

// What the code command needs of the screens, installed by them at start-up.
struct CodeCommandServices {
    // Shows a toast with the text on the layer, for the default duration.
    // Until the screens install theirs, the toast is only logged.
    std::function<void(const std::string& layer, const std::string& text)> showToast;
};
CodeCommandServices& codeCommandServices();

}  // namespace cragholm
