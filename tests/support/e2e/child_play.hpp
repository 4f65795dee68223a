#pragma once
// The play of a kill-and-restart test's child process: the game, its kill
// switch and the autopilot, and the moves its scripts are made of (into a
// quest through the quest list, a quest played until a moment or won, the
// village shop's deals, a potion put into the chest, a whole day of the
// campaign). A move that cannot be made ends the child through
// KillSwitch::missed with what was missing, so the parent's failure says
// where the script stopped.
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "support/e2e/autopilot.hpp"
#include "support/e2e/game_run.hpp"
#include "support/e2e/holdings.hpp"
#include "support/e2e/kill_switch.hpp"

namespace cragholm {
class HeroInventoryPanel;
class InventoryChestScene;
class InventoryScene;
}  // namespace cragholm

namespace cragholm::test {

// A quest of the campaign: the fixture hero for it (its name under
// tests/fixtures/e2e/campaign/) and its place in the quest list.
struct Quest {
    std::string id;
    int slot;
};

// The units key of the healing potion in Holdings.
inline const std::string kHealingPotion = "Potion:common/healing_potion";

struct ChildPlay {
    GameRun& run;
    KillSwitch& kill;
    Autopilot& pilot;

    // The script cannot go on: the moment never comes.
    void require(bool ok, const std::string& what);
    // Lets the game run the half second and a little more, then kills it.
    [[noreturn]] void holdAndKill(const std::string& moment);
};

// --- What the game shows -----------------------------------------------------
// A popup over the quest offers a button with that label.
bool popupOffers(const GameRun& run, const std::string& label);
// The quest plays on, not completed, with nothing over its board.
bool questCalm(const GameRun& run);
bool allMissionsDone(const GameRun& run);
// What the current hero holds, outside a quest.
Holdings heroNow();
long long unitsOf(const Holdings& holdings, const std::string& key);

// --- Moves ---------------------------------------------------------------------
// Until the village shows the hero, with nothing over it.
void toVillage(ChildPlay& c);
// From the village into the quest, through the quest list.
void enterQuest(ChildPlay& c, const Quest& quest);
// Plays the quest until the moment holds; the game is left as it is then.
void playUntil(ChildPlay& c, std::function<bool()> moment, const std::string& what);
// Plays the quest until its missions are done and it is left.
void winQuest(ChildPlay& c);
// Until the top scene's id starts with the prefix.
void untilTop(ChildPlay& c, const std::string& prefix);

// The village shop, and one deal of each kind in it (the screen left open).
std::shared_ptr<InventoryScene> openShop(ChildPlay& c);
void buyAPotion(ChildPlay& c);
void sellAPotion(ChildPlay& c);
void repairTheShield(ChildPlay& c);
void upgradeTheSword(ChildPlay& c);

// What the hero and the chest of the chest screen hold together.
Holdings heroAndChest(const InventoryChestScene& screen);
// Opens the chest screen and puts a healing potion in (the screen left
// open). The kill's record gets what both held together before
// ("together") and what the chest held after ("chest").
std::shared_ptr<InventoryChestScene> putAPotionInTheChest(ChildPlay& c);

// A day of the campaign: the quest won (with `missionsDone` called once its
// missions are done), its screens closed without buying an upgrade, and a
// potion put into the chest once the chest opens. Every kind of player file
// is written on the way.
void playTheCampaignDay(ChildPlay& c, const Quest& quest,
                        const std::function<void()>& missionsDone);
// From wherever the game came back: a resumed quest to its end, then a
// potion bought and one put into the chest (once it opens), then the kill.
[[noreturn]] void playOn(ChildPlay& c);

// A kill at a random frame within `frames`, or inside a random one of the
// next `writes` player-file writes at a random step.
void armAtRandom(ChildPlay& c, std::mt19937& rng, int frames, int writes);

}  // namespace cragholm::test
