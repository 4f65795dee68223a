/*
 * Accepts a quest's missions only when the loaded board can satisfy them, and later tells which of
 * them have been met. readMissions sends each entry through DungeonMission::fromJSON, which checks
 * kind, parameter and board in that order, and keeps the accepted ones in dungeon.missions.
 * Dungeon::checkCompleted then walks that list and lets each unfinished mission look at the board,
 * the doors and the quest's sets of kills and finds. Board and doors must therefore be filled
 * before readMissions runs. The completed flag is set here and never cleared.
 */
#include "world/quest/missions.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/setting_keys.hpp"
#include "core/settings.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/loot.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Log texts.
constexpr const char* kNoJson = "no json found for mission";
constexpr const char* kInvalidAction = "Cannot Load DungeonMission class - invalid Action:";
constexpr const char* kNeedsParam = "Cannot Load DungeonMission class - Action requires parameter:";
constexpr const char* kAdded = "Added Mission:";
constexpr const char* kCompleted = "Mission Completed: ";
constexpr const char* kNotAList =
    "Invalid 'missions' value, not a list; the quest gets its default mission";
std::string cannotBeCompleted(const std::string& text) {
    return "DungeonMission '" + text + "' cannot be completed within the dungeon";
}

constexpr const char* kMonster = "Monster";
constexpr const char* kFurniture = "Furniture";
constexpr const char* kNPC = "NonPlayingCharacter";

// isValidAction accepts exactly these. canBeCompleted and conditionHolds branch on the kind and
// end in false, so a kind added only here would pass the first check and still be refused for the
// board.
constexpr std::array<std::string_view, 8> kActions = {
    DungeonMission::Action::killall,      DungeonMission::Action::kill,
    DungeonMission::Action::open_door,    DungeonMission::Action::inspect_object,
    DungeonMission::Action::talk_npc,     DungeonMission::Action::find_key,
    DungeonMission::Action::find_article, DungeonMission::Action::find_entity};

// A parameter as text; absent when it is empty (null, "", 0, false, an empty
// table). A number or another value is taken in its text form.
std::optional<std::string> paramText(const Json& value) {
    // With "param": 12 the result is the text 12, which can match a tag of that spelling; 0 counts
    // as empty, so a kind that needs a parameter is then refused.
    if (empty(value)) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return valueText(value);
}

// The first placed entity on the quest's board for which pred holds, in
// tile order; null when there is none (or no board).
template <class Pred>
const PlacedEntity* findPlaced(const Dungeon& dungeon, Pred&& pred) {
    if (!dungeon.layout()) return nullptr;
    const DungeonBoard& board = dungeon.layout()->board();
    for (int i = 0; i < board.tileCount(); ++i) {
        const auto& placed = board.tileAt(i).entityInfo;
        if (placed && pred(*placed)) return placed.get();
    }
    return nullptr;
}

// The first placed entity of the class whose instance carries the tag.
const PlacedEntity* findTagged(const Dungeon& dungeon, std::string_view entityClass,
                               const std::string& tag) {
    return findPlaced(dungeon, [&](const PlacedEntity& placed) {
        // ent.tag is optional, and an absent one equals no text, so untagged entities are passed
        // over.
        return placed.entityClass == entityClass && placed.cls && placed.cls->ent.tag == tag;
    });
}

const DungeonDoor* findDoor(const Dungeon& dungeon, const std::string& tag) {
    if (!dungeon.layout()) return nullptr;
    for (const auto& door : dungeon.layout()->doors()) {
        if (door && door->tag == tag) return door.get();
    }
    return nullptr;
}

// Whether the loot of some placed entity satisfies pred.
template <class Pred>
bool someLoot(const Dungeon& dungeon, Pred&& pred) {
    // Only existence matters: the search stops at the first entity whose loot passes, and entities
    // that carry no loot are skipped.
    return findPlaced(dungeon, [&](const PlacedEntity& placed) {
               const LootCarrier* carrier = placed.cls ? lootCarrierOf(*placed.cls) : nullptr;
               return carrier && carrier->loot && pred(*carrier->loot);
           }) != nullptr;
}

// A null list counts as one without the tag, and null items in a list are skipped.
bool listHoldsTag(const ItemInstances* items, const std::string& tag) {
    return items && std::any_of(items->begin(), items->end(),
                                [&](const auto& item) { return item && item->ent.tag == tag; });
}

// The loot list of an item class: "Weapon" -> "weapons".
std::string lootListName(const std::string& entityClass) {
    std::string name = entityClass;
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + "s";
}

// Goes by the placed class alone: a monster counts whether or not it has a tag or has been shown.
bool isPlacedMonster(const PlacedEntity& placed) {
    return placed.entityClass == kMonster;
}

// Whether the mission can be completed on the quest's board.
bool canBeCompleted(const DungeonMission& m, const Dungeon& dungeon) {
    using A = DungeonMission::Action;
    const std::string& param = *m.param;  // every kind but killall has one
    if (m.action == A::killall) return true;
    if (m.action == A::kill) return findTagged(dungeon, kMonster, param) != nullptr;
    if (m.action == A::open_door) return findDoor(dungeon, param) != nullptr;
    if (m.action == A::inspect_object) return findTagged(dungeon, kFurniture, param) != nullptr;
    if (m.action == A::talk_npc) return findTagged(dungeon, kNPC, param) != nullptr;
    if (m.action == A::find_key) {
        return someLoot(dungeon, [&](const Loot& loot) { return loot.key == param; });
    }
    if (m.action == A::find_article) {
        return someLoot(dungeon,
                        [&](const Loot& loot) { return listHoldsTag(&loot.articles, param); });
    }
    if (m.action == A::find_entity) {
        // fromJSON asks only for param, so a find_entity entry without a class gets this far and
        // is refused here.
        if (!m.entity_class || m.entity_class->empty()) return false;
        const std::string list = lootListName(*m.entity_class);
        return someLoot(dungeon,
                        [&](const Loot& loot) { return listHoldsTag(loot.list(list), param); });
    }
    return false;
}

// Whether the mission's condition holds now (killall aside).
bool conditionHolds(const DungeonMission& m, const Dungeon& dungeon) {
    using A = DungeonMission::Action;
    // Callers must have a parameter in place: checkCompleted tests param first and keeps killall
    // away from here.
    const std::string& param = *m.param;
    if (m.action == A::kill) return dungeon.killedTaggedMonsters.contains(param);
    if (m.action == A::open_door) {
        const DungeonDoor* door = findDoor(dungeon, param);
        return door && door->opened();
    }
    if (m.action == A::inspect_object) {
        const PlacedEntity* placed = findTagged(dungeon, kFurniture, param);
        // findTagged matches on cls, but the flag is read from object. dynamic_cast turns a null
        // pointer into null, so with no object, or one of another type, the condition does not
        // hold yet. talk_npc works the same way.
        const auto* furniture =
            placed ? dynamic_cast<const Furniture*>(placed->object.get()) : nullptr;
        return furniture && furniture->opened;
    }
    if (m.action == A::talk_npc) {
        const PlacedEntity* placed = findTagged(dungeon, kNPC, param);
        const auto* npc =
            placed ? dynamic_cast<const NonPlayingCharacter*>(placed->object.get()) : nullptr;
        return npc && npc->talked;
    }
    if (m.action == A::find_key) return dungeon.collectedKeys.contains(param);
    if (m.action == A::find_article) return dungeon.collectedArticles.contains(param);
    if (m.action == A::find_entity) {
        // For class "Weapon" and param "axe1" this looks for "Weapon/axe1": the class name as
        // written, not the lower-case list name "weapons" that canBeCompleted searched.
        return m.entity_class && dungeon.collectedEntities.contains(*m.entity_class + "/" + param);
    }
    return false;
}

// The key's name in the current language; the key id when the table has none.
std::string keyName(const std::string& keyId) {
    const LangNode* name = Lang::current().find({"Keys", "names", keyId});
    return name && name->isText() ? name->text() : keyId;
}

}  // namespace

bool DungeonMission::isValidAction(const std::string& action) {
    return std::find(kActions.begin(), kActions.end(), action) != kActions.end();
}

std::optional<DungeonMission> DungeonMission::fromJSON(const Dungeon& dungeon, const Json& json) {
    if (json.is_null()) {
        print(kNoJson);
        return std::nullopt;
    }
    DungeonMission m;
    m.action = text(json, "action");
    m.param = paramText(member(json, "param"));
    m.entity_class = paramText(member(json, "entity_class"));
    const Json& labels = member(json, "label");
    const Json lang = settingsGET(setting_keys::lang);
    if (labels.is_object() && lang.is_string()) {
        const Json& label = member(labels, lang.get_ref<const std::string&>().c_str());
        if (label.is_string() && !label.get_ref<const std::string&>().empty()) {
            m.label = label.get<std::string>();
        }
    }

    if (!isValidAction(m.action)) {
        print(kInvalidAction, member(json, "action"), json);
        return std::nullopt;
    }
    // Must come before canBeCompleted, which searches the board for the text in param.
    if (m.action != Action::killall && !m.param) {
        print(kNeedsParam, m.action, json);
        return std::nullopt;
    }
    if (!canBeCompleted(m, dungeon)) {
        print(cannotBeCompleted(m.toLocalizedString()));
        return std::nullopt;
    }
    return m;
}

DungeonMission::Check DungeonMission::checkCompleted(const Dungeon& dungeon) {
    if (completed) return {true, false};
    if (action == Action::killall) {
        if (findPlaced(dungeon, isPlacedMonster)) return {false, false};
        completed = true;
    } else if (param) {
        completed = conditionHolds(*this, dungeon);
    }
    // The call that first meets the condition returns (true, true) and later ones (true, false),
    // which lets Dungeon::checkCompleted announce a mission once.
    return {completed, true};
}

std::string DungeonMission::toLocalizedString() const {
    if (label) return *label;
    if (action == Action::killall) return Lang::format({"DungeonMission", action}, {});
    const std::string value = param.value_or("");
    if (action == Action::find_key)
        return Lang::format({"DungeonMission", action}, {keyName(value)});
    return Lang::format({"DungeonMission", action}, {value});
}

MissionsProgress Dungeon::checkCompleted() {
    MissionsProgress progress;
    // Starts true and is cleared by any open mission, so an empty list would count as completed;
    // readMissions prevents that with its default mission.
    progress.allCompleted = true;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        DungeonMission& mission = missions[i];
        const auto [done, evaluated] = mission.checkCompleted(*this);
        if (!done) progress.allCompleted = false;
        if (done && evaluated) {
            // Points into missions, so the progress must be used before that vector grows or is
            // replaced.
            progress.newlyCompleted.push_back(&mission);
            // Positions are counted from 1: the first mission is reported as 1. The quick-save
            // replay subtracts one again when it reads a mission_achieved entry.
            onActionMissionAchieved(static_cast<int>(i + 1));
            print(kCompleted + mission.toLocalizedString());
        }
    }
    return progress;
}

bool readMissions(Dungeon& dungeon, const Json& missions) {
    if (missions.is_array()) {
        for (const Json& entry : missions) {
            auto mission = DungeonMission::fromJSON(dungeon, entry);
            // Stops at the first refusal. Missions accepted before it stay in dungeon.missions, so
            // the caller must drop the quest as a whole.
            if (!mission) return false;
            print(kAdded, mission->toLocalizedString());
            dungeon.missions.push_back(std::move(*mission));
        }
    } else if (!empty(missions)) {
        print(kNotAList, missions);
    }
    if (dungeon.missions.empty()) {
        // killall needs no parameter and no target on the board, so fromJSON accepts it and the
        // result holds a mission.
        auto killall =
            DungeonMission::fromJSON(dungeon, Json{{"action", DungeonMission::Action::killall}});
        dungeon.missions.push_back(std::move(*killall));
    }
    return true;
}

}  // namespace cragholm
