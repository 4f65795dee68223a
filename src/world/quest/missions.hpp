#pragma once
// The missions of a quest: what completes it. Each mission is one condition
// on the state of the quest:
//
//   kind             param           completed when
//   killall          (none)          no tile holds a placed monster, shown or not
//   kill             monster tag     the tag is in killedTaggedMonsters
//   open_door        door tag        that door is open
//   inspect_object   furniture tag   that furniture has been shown and opened
//   talk_npc         character tag   that character has been shown and talked to
//   find_key         key id          the key is in collectedKeys
//   find_article     article tag     the tag is in collectedArticles
//   find_entity      item tag        "<entity_class>/<tag>" is in collectedEntities
//
// A mission is read once the board, the placed entities and the doors are
// in place, and is refused when it cannot be completed on that board (no
// entity, door or loot with its tag or key). Once completed a mission stays
// completed.
#include <optional>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

class Dungeon;

struct DungeonMission {
    // The mission kinds; each value is its own name.
    struct Action {
        static constexpr const char* killall = "killall";
        static constexpr const char* kill = "kill";
        static constexpr const char* open_door = "open_door";
        static constexpr const char* inspect_object = "inspect_object";
        static constexpr const char* talk_npc = "talk_npc";
        static constexpr const char* find_key = "find_key";
        static constexpr const char* find_article = "find_article";
        static constexpr const char* find_entity = "find_entity";
    };
    // True for one of the eight kinds.
    static bool isValidAction(const std::string& action);

    // One mission of the quest's `missions` list, checked against the
    // quest's board, placed entities and doors. Absent (logged) when the
    // JSON is null, the kind is unknown, a kind other than killall has no
    // `param`, or the mission cannot be completed on this board.
    static std::optional<DungeonMission> fromJSON(const Dungeon& dungeon, const Json& json);

    struct Check {
        bool completed = false;
        // Whether the condition was evaluated by this call; a mission is
        // newly completed when both are true.
        bool evaluated = false;
    };
    // A completed mission answers (true, false) without looking at the
    // quest. Otherwise the condition is evaluated, `completed` set when it
    // holds, and the answer is (completed, true); a killall mission that
    // finds a monster answers (false, false).
    Check checkCompleted(const Dungeon& dungeon);

    // The label when there is one; otherwise the kind's text of the
    // language table's `DungeonMission` group, filled with the param (for
    // find_key, the key's name from `Keys.names`; killall takes nothing).
    std::string toLocalizedString() const;

    std::string action;
    std::optional<std::string> param;
    // For find_entity: the class name of the item ("Weapon", "Armor",
    // "Potion", "Spell", "Article").
    std::optional<std::string> entity_class;
    // The mission's own text in the language current when it was read.
    std::optional<std::string> label;
    bool completed = false;
};

// What Dungeon::checkCompleted answers.
struct MissionsProgress {
    // Every mission is completed.
    bool allCompleted = false;
    // The missions newly completed by the call, in list order (pointers into
    // the quest's `missions`).
    std::vector<const DungeonMission*> newlyCompleted;
};

// Reads the `missions` list of a quest file into dungeon.missions, logging
// "Added Mission:" with the text of each accepted mission; a quest left with
// no mission (no list, an empty one) gets one killall mission. False when a
// mission is refused (its reason is logged); the loader then refuses the
// quest.
bool readMissions(Dungeon& dungeon, const Json& missions);

}  // namespace cragholm
