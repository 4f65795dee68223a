/*
 * Builds furniture in two stages: readHeader and readRest fill a record from its definition's
 * JSON, and rezOwn then adjusts an instance to the overrides of its placement. rezOwn answers true
 * when the overrides count as a variation, false when they do not, and nothing when the trap
 * cannot be made. Both stages make traps through makeTrap and read loot through
 * GameEntityMgr::loadEntityLoot.
 */
#include "entities/characters/furniture.hpp"

#include "core/log.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {

constexpr const char* kCannotLoadFile = "Cannot Load Furniture Class File:";
constexpr const char* kCannotRez = "Cannot Rez Furniture Class:";
constexpr const char* kTrapNotFound = "Trap class not found";
constexpr const char* kInvalidTrap = "Invalid 'trap' value";
constexpr const char* kSoundKeys[] = {"open"};

}  // namespace

std::shared_ptr<Trap> Furniture::makeTrap(const Json& trapJson) {
    if (!trapJson.is_object()) return nullptr;
    // The change goes into a copy because the caller's JSON is const; a `can_jump` given there is
    // overwritten, and the other settings reach the trap as they are.
    Json overrides = trapJson;
    overrides["can_jump"] = false;
    return std::dynamic_pointer_cast<Trap>(GameEntityMgr::rez(
        Trap::kEntityClass, text(overrides, "class"), text(overrides, "package"), overrides));
}

bool Furniture::readHeader(const Json& json, const std::string&) {
    readPieceSize(json, size);
    const Json& destination = member(json, "teleport");
    if (destination.is_string() && !destination.get_ref<const std::string&>().empty())
        teleport = destination.get<std::string>();
    return true;
}

bool Furniture::readRest(const Json& json, const std::string& source) {
    const Json& trapJson = member(json, "trap");
    if (!empty(trapJson)) {
        trap = makeTrap(trapJson);
        if (!trap) {
            print(kCannotLoadFile, source, kTrapNotFound, trapJson);
            return false;
        }
    }
    // loadEntityLoot returns no result, so a faulty loot entry is logged there and does not make
    // the definition fail, unlike a trap that cannot be made.
    GameEntityMgr::loadEntityLoot(kEntityClass, *this, member(json, "loot"));
    const Json& ids = member(json, "sound_ids");
    if (!ids.is_null()) storeSoundIds(ids, kSoundKeys, sound_ids, sounds);
    return true;
}

std::optional<bool> Furniture::rezOwn(const Json& overrides) {
    bool variation = false;

    // A placement's trap always counts as another trap; without one, the
    // piece gets a fresh instance of its definition's trap.
    const Json& trapJson = member(overrides, "trap");
    if (!trapJson.is_null()) {
        variation = true;
        // Letting go of the inherited trap first means that an empty `trap` value takes the trap
        // away.
        trap.reset();
        if (!empty(trapJson)) {
            trap = makeTrap(trapJson);
            if (!trap) {
                print(kCannotRez, ent.baseClassId, kInvalidTrap);
                dumpTable(trapJson);
                return std::nullopt;
            }
        }
    } else if (trap) {
        trap = std::dynamic_pointer_cast<Trap>(trap->rez());
        if (!trap) {
            print(kCannotRez, ent.baseClassId, kInvalidTrap);
            return std::nullopt;
        }
    }

    const Json& destination = member(overrides, "teleport");
    // A destination equal to the present one is no variation. An empty or non-string one clears
    // the teleport.
    if (!destination.is_null() && destination != (teleport ? Json(*teleport) : Json())) {
        variation = true;
        if (destination.is_string() && !destination.get_ref<const std::string&>().empty())
            teleport = destination.get<std::string>();
        else
            teleport.reset();
        if (flag(overrides, "auto_teleport")) auto_teleport = true;
    }

    const Json& lootJson = member(overrides, "loot");
    if (!lootJson.is_null()) {
        variation = true;
        // loadEntityLoot keeps an earlier key or gold amount when the JSON has none, so the
        // definition's loot must be wiped first.
        loot = Loot{};
        GameEntityMgr::loadEntityLoot(kEntityClass, *this, lootJson);
        // Derived again here because loadEntityLoot returns before it touches the flag when the
        // key id is unknown, which would leave the definition's value standing.
        always_loot = loot->key.has_value();
        if (empty(lootJson)) noloot = true;
        // A placement's `always_loot` sets it unless absent, false or 0.
        if (!empty(member(overrides, "always_loot"))) always_loot = true;
    }

    if (soundIdsDiffer(overrides, sound_ids)) {
        variation = true;
        storeSoundIds(member(overrides, "sound_ids"), kSoundKeys, sound_ids, sounds);
    }
    return variation;
}

std::shared_ptr<Entity> FurnitureClass::create(const std::string& classId,
                                               const std::string& package) {
    return makeRecord<Furniture>(classId, package);
}

}  // namespace cragholm
