#pragma once
// The pause menu of a quest: the quest's objectives (four missions a page,
// each with its achieved mark), the music and sound switches, a button
// that leaves for the village after a confirmation, a button that quits the
// program, and OK and close buttons that go back to the game. It neither
// pauses nor saves: its callers do both before they open it.
//
// The callback runs exactly once: with "exit" when the player confirmed
// leaving for the village, else with nothing. The quit button ends the
// program from inside the menu; no callback follows.
//
//   showPopupDungeonMenu(hero, &dungeon, "hero.flee", [](auto result) {
//       if (result == "exit") ... else ... resume ...
//   });
#include <functional>
#include <optional>
#include <string>

namespace cragholm {

class Dungeon;
class Hero;

using DungeonMenuCallback = std::function<void(const std::optional<std::string>& result)>;

// `dungeonResult`: the caller's current result, or none (a fight's menu);
// only "dungeon.completed" changes anything (the leave confirmation says
// the quest is saved). With `savesDisabled` there is no quit button.
void showPopupDungeonMenu(Hero& hero, Dungeon* dungeon,
                          const std::optional<std::string>& dungeonResult,
                          DungeonMenuCallback callback, bool savesDisabled = false);

}  // namespace cragholm
