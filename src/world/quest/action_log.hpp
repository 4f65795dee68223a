#pragma once
// The action log of a quest: the events of a play that a quick-save restore
// must replay onto the quest loaded afresh (doors opened, tagged monsters
// killed, objects inspected, characters talked to, keys kept, tagged traps
// disarmed, missions achieved), in the order they happened. The recorders
// that append to it are operations of Dungeon (dungeon.hpp).
//
// JSON form of an entry: {"action": "<kind>", "param": "<tag or key id>"},
// with a number as `param` for mission_achieved (the mission's position,
// counting from 1).
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

struct DungeonAction {
    // The entry kinds; each value is its own name.
    struct Action {
        static constexpr const char* kill = "kill";
        static constexpr const char* open_door = "open_door";
        static constexpr const char* inspect_object = "inspect_object";
        static constexpr const char* talk_npc = "talk_npc";
        static constexpr const char* find_key = "find_key";
        static constexpr const char* trap_disarm = "trap_disarm";
        static constexpr const char* mission_achieved = "mission_achieved";
    };
    static bool isValidAction(const std::string& action);

    using Param = std::variant<std::string, double>;

    // An entry (`new`); absent (logged) when the kind is not one of the
    // seven or the param is empty ("", 0).
    static std::optional<DungeonAction> create(const std::string& action, Param param);
    // An entry from its JSON form; absent for null, and with the checks of
    // create. A param that is neither text nor number is taken in its text
    // form; a missing one (or a kind that is not text) is refused.
    static std::optional<DungeonAction> fromJSON(const Json& json);
    // `action`, `param`.
    Json toJSON() const;

    // The param as text (a number in its text form).
    std::string paramText() const;
    // The param when it is a number.
    std::optional<double> paramNumber() const;

    bool operator==(const DungeonAction&) const = default;

    std::string action;
    Param param;
};

// The log as a JSON list of entries, in log order.
Json actionsToJSON(const std::vector<DungeonAction>& actions);

}  // namespace cragholm
