#pragma once
// A scripted player for the end-to-end tests. It looks at the quest (the
// board under the fog, the missions, the doors and keys, the hero's health)
// only to decide what to do next, and does it the way a player does: taps on
// the board, the fight's attack button, the popups' buttons and the
// inventory screen, all through the run's input driver.
//
// Each step it walks to the nearest useful thing it can reach: a monster, an
// unsearched piece of furniture, a character not talked to yet, a closed
// door it may open, the edge of the fog. Traps and passages are tried only
// when nothing else is left. Popups are answered as a player would (loot
// kept, traps disarmed or jumped, talk rather than shop, back to the village
// once the quest is completed). With little health left it drinks a healing
// potion (from the inventory screen, or in a fight from the fight's own
// panel), tops up before it seeks a monster, looks for loot first while hurt
// and waits for a monster's weakening spell to pass before the next fight.
//
// Every decision is written to a short trace (the hero's tile, the target,
// the top scene) so that a run that gets stuck says where.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hero_ui/ui_hero_inventory.hpp"
#include "support/e2e/game_run.hpp"

namespace cragholm::test {

class Autopilot {
  public:
    explicit Autopilot(GameRun& run) : run_(run) {}

    // Plays the open quest until the dungeon scene is gone (the quest left
    // for the village) or `seconds` of the game clock have passed: true when
    // it is gone.
    bool playQuest(double seconds);

    // From now on the play stops as soon as the condition holds (looked at
    // before each decision and each frame of a fight or a walk): playQuest
    // then returns false with stopped() true, and the game is left as it is
    // at that moment. An empty condition plays on.
    void stopWhen(std::function<bool()> condition) {
        stop_ = std::move(condition);
        stopped_ = false;
    }
    bool stopped() const { return stopped_; }

    // Closes the screens shown after a quest (its results) until the village
    // is on top: true when it is.
    bool backToVillage();

    // The last lines of the trace, one step a line.
    std::string trace(std::size_t lines = 40) const;
    // The missions as last seen in the quest, and whether all were done.
    bool missionsCompleted() const { return !missions_.empty() && missionsDone_; }
    const std::string& missions() const { return missions_; }
    int fights() const { return fights_; }
    int potionsDrunk() const { return potions_; }

  private:
    struct Target {
        std::string kind;      // "monster", "furniture", "npc", "door", "fog", "trap", ...
        std::string what;      // what it is (rez id or door id)
        int row = 0, col = 0;  // where to tap
        int distance = 0;      // steps from the hero
        std::string answer;    // the popup button it is tapped for, if not a usual one
    };

    // Whether the stop condition holds (and then stays stopped).
    bool stopping();
    // One decision and its action; false when there is nothing left to do.
    bool step();
    void fight();
    void answerPopup();
    bool drinkIfLow();
    // A timed spell lowers one of the hero's points.
    bool cursed() const;
    // Before a monster: a potion when one would not be wasted.
    bool topUp();
    // Opens the inventory screen, drinks, closes it: true when it tried.
    bool drinkFromTheBag(Hero& hero);
    // Drinks the strongest healing potion of the panel: true when the
    // hero's health rose.
    bool drinkFrom(HeroInventoryPanel& inventory, Hero& hero);
    std::optional<Target> chooseTarget();
    void act(const Target& target);
    // Steps from the hero to every tile it can walk to now (-1: none).
    std::vector<int> distances() const;
    void note(const std::string& line);
    // The hero the quest plays with (the village keeps its own until the
    // quest ends).
    Hero* heroInQuest() const;
    void readMissions();

    GameRun& run_;
    std::vector<std::string> trace_;
    // Targets tapped without anything changing, by "<kind> <what>": left
    // aside once tried too often.
    std::map<std::string, int> tries_;
    std::string missions_;
    bool missionsDone_ = false;
    int fights_ = 0;
    int potions_ = 0;
    int drinkFailed_ = 0;
    int fightDrinks_ = 0;
    // The loot popup met next is for armour the hero cannot take.
    bool discardNext_ = false;
    // The button the last target's popup is answered with (a character's
    // own label for its talk), and the landing tiles already picked.
    std::string answer_;
    std::map<std::string, int> landings_;
    std::function<bool()> stop_;
    bool stopped_ = false;
};

}  // namespace cragholm::test
