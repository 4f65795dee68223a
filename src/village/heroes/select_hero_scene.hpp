#pragma once
// Choosing the hero to play: the hero list scene, showing either the heroes
// saved in the heroes folder (mode "load") or the hero classes that can be
// created (mode "new"), one slot each, scrolled by dragging or with the
// mouse wheel. Tapping a slot selects it and shows its Select (and, for a
// saved hero, Delete) button. The scene can be closed only while the
// setting `hero` names a hero.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace cragholm {

class Hero;

// The new-hero options the player touched: option id -> 1 (on) or 0 (off).
using GameOptionsRecord = std::map<std::string, int>;

struct SelectHeroResult {
    std::shared_ptr<Hero> hero;  // the chosen or deleted hero; none when closed
    // The scene's mode; "load->new" for New (or an empty heroes folder),
    // "delete" for a confirmed deletion.
    std::string mode;
    std::optional<std::string> file;  // the deleted hero's save file
};

// Opens the list and returns at once; `onPopupClosed` runs once. In mode
// "load" with no readable saved hero it runs at once with "load->new" and
// nothing is shown.
void showSelectHeroScene(const std::string& mode, const std::string& gameStyle,
                         const GameOptionsRecord& gameOptions,
                         std::function<void(SelectHeroResult)> onPopupClosed);

// Sets the style and the options on a new hero: `lightning` makes it five
// times faster, `permadeath` and `monsters_possessed` set those fields.
void applyGameStyleAndOptions(Hero& hero, const std::string& gameStyle,
                              const GameOptionsRecord& gameOptions);

}  // namespace cragholm
