/*
 * Turns the events of a play into log entries and asks for quick-saves. A recorder that logs first
 * raises the counters in `stats`, then hands a kind and a param to logAndSave, which builds the
 * entry through DungeonAction::create, appends it to `actions` and calls requestQuicksave. Entries
 * read back by fromJSON pass through create as well, so a stored log is held to the same checks as
 * a fresh one.
 */
#include "world/quest/action_log.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/log.hpp"
#include "entities/registry/entity.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Log texts.
constexpr const char* kInvalidAction = "Cannot Load DungeonAction class - invalid action:";
constexpr const char* kNeedsParam = "Cannot Load DungeonAction class - action requires parameter:";

constexpr std::array<std::string_view, 7> kActions = {DungeonAction::Action::kill,
                                                      DungeonAction::Action::open_door,
                                                      DungeonAction::Action::inspect_object,
                                                      DungeonAction::Action::talk_npc,
                                                      DungeonAction::Action::find_key,
                                                      DungeonAction::Action::trap_disarm,
                                                      DungeonAction::Action::mission_achieved};

bool isEmptyParam(const DungeonAction::Param& param) {
    if (const auto* s = std::get_if<std::string>(&param)) return s->empty();
    // The number 0 counts as no param; mission positions start at 1, so a real one is not refused
    // here.
    return std::get<double>(param) == 0;
}

std::string tagOf(const Entity& entity) {
    return entity.ent.tag.value_or("");
}

}  // namespace

bool DungeonAction::isValidAction(const std::string& action) {
    return std::find(kActions.begin(), kActions.end(), action) != kActions.end();
}

std::optional<DungeonAction> DungeonAction::create(const std::string& action, Param param) {
    if (!isValidAction(action)) {
        print(kInvalidAction, action);
        return std::nullopt;
    }
    if (isEmptyParam(param)) {
        print(kNeedsParam, action);
        return std::nullopt;
    }
    return DungeonAction{action, std::move(param)};
}

std::optional<DungeonAction> DungeonAction::fromJSON(const Json& json) {
    if (json.is_null()) return std::nullopt;
    const Json& action = member(json, "action");
    if (!action.is_string()) {
        print(kInvalidAction, action);
        return std::nullopt;
    }
    const Json& param = member(json, "param");
    // The JSON type decides which alternative is held: 3 becomes a number that paramNumber
    // returns, while "3" stays text and paramNumber is then absent.
    if (param.is_number()) return create(action.get<std::string>(), param.get<double>());
    if (param.is_string()) return create(action.get<std::string>(), param.get<std::string>());
    return create(action.get<std::string>(), empty(param) ? std::string() : valueText(param));
}

Json DungeonAction::toJSON() const {
    Json out = Json::object();
    out["action"] = action;
    if (const auto* s = std::get_if<std::string>(&param)) {
        out["param"] = *s;
    } else {
        out["param"] = jsonNumber(std::get<double>(param));
    }
    return out;
}

std::string DungeonAction::paramText() const {
    if (const auto* s = std::get_if<std::string>(&param)) return *s;
    return numberText(std::get<double>(param));
}

std::optional<double> DungeonAction::paramNumber() const {
    if (const auto* d = std::get_if<double>(&param)) return *d;
    return std::nullopt;
}

Json actionsToJSON(const std::vector<DungeonAction>& actions) {
    Json out = Json::array();
    for (const auto& entry : actions)
        out.push_back(entry.toJSON());
    return out;
}

// ------------------------------------------------------------- recorders

namespace {

// Appends the entry and asks for a quick-save; an entry that cannot be made
// (logged) adds nothing and asks for nothing.
void logAndSave(Dungeon& dungeon, const std::string& action, DungeonAction::Param param) {
    auto entry = DungeonAction::create(action, std::move(param));
    if (!entry) return;
    dungeon.actions.push_back(std::move(*entry));
    // The entry is in the log before the save is asked for, so the writer is handed a quest that
    // already holds it.
    dungeon.requestQuicksave();
}

void countEntity(EntitiesStats& stats, const Entity& entity) {
    stats.addQuantity(1, entity.ent.entityClass, entity.ent.package, entity.ent.baseClassId);
}

}  // namespace

void Dungeon::requestQuicksave() {
    // Calling an empty std::function would throw, so a quest without a writer skips the save.
    if (quicksaveWriter) quicksaveWriter(*this);
}

void Dungeon::onActionDoorOpen(const DungeonDoor& door) {
    stats.addAction(HeroAction::open_door);
    logAndSave(*this, DungeonAction::Action::open_door, door.tag);
}

void Dungeon::onActionTrapJump(const Entity& /*trap*/) {
    stats.addAction(HeroAction::trap_jump);
    // A jump has no log entry and does not go through logAndSave, so the save that carries the new
    // count is asked for directly.
    requestQuicksave();
}

void Dungeon::onActionTrapDisarm(const Entity& trap) {
    stats.addAction(HeroAction::trap_disarm);
    countEntity(stats, trap);
    const std::string tag = tagOf(trap);
    // Tested here because create would otherwise print a refusal for each untagged trap.
    if (!tag.empty()) logAndSave(*this, DungeonAction::Action::trap_disarm, tag);
}

void Dungeon::onActionMonsterKill(const Entity& monster) {
    countEntity(stats, monster);
    const std::string tag = tagOf(monster);
    if (tag.empty()) return;
    // Entered before logAndSave, so the save asked for there finds the tag. A tag recorded twice
    // stands once in this set but twice in the log.
    killedTaggedMonsters.insert(tag);
    logAndSave(*this, DungeonAction::Action::kill, tag);
}

void Dungeon::onActionNPCTalk(const Entity& npc) {
    stats.addAction(HeroAction::talk_npc);
    // An untagged character is still counted, but its empty tag goes on to create, which prints
    // the refusal; no save is asked for.
    logAndSave(*this, DungeonAction::Action::talk_npc, tagOf(npc));
}

void Dungeon::onActionObjectInspect(const Entity& object) {
    countEntity(stats, object);
    logAndSave(*this, DungeonAction::Action::inspect_object, tagOf(object));
}

void Dungeon::onActionFindKey(const std::string& keyId) {
    stats.addAction(HeroAction::find_key);
    logAndSave(*this, DungeonAction::Action::find_key, keyId);
}

void Dungeon::onActionMissionAchieved(int missionId) {
    stats.addAction(HeroAction::mission_completed);
    // The cast selects the number alternative of Param, so paramNumber gives 2 for the second
    // mission.
    logAndSave(*this, DungeonAction::Action::mission_achieved, static_cast<double>(missionId));
}

}  // namespace cragholm
