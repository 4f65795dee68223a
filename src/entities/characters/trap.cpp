/*
 * Loads traps, makes their instances differ through overrides and random attempt limits, and plays
 * out jumps and disarms. rezOwn sets the limits that try_jump and try_disarm compare with their
 * counts of failures, so that luck decides the early attempts and the limit ends the run. A jump
 * leaves the trap in place and starts the count anew, while a disarm is kept in the disarmed flag.
 */
#include "entities/characters/trap.hpp"

#include <algorithm>

#include "core/log.hpp"
#include "core/random.hpp"
#include "entities/items/dice.hpp"
#include "entities/items/equipment_prices.hpp"

namespace cragholm {

namespace {

constexpr const char* kCannotLoad = "Cannot Load Trap Class source:";
constexpr const char* kCannotRez = "Cannot Rez Trap Class:";
constexpr const char* kNeitherAction = "Trap cannot be jumped nor disarmed";
// With its leading blank, as the game has always written it.
constexpr const char* kInvalidDamage = " Invalid 'damage' value";
constexpr const char* kSoundKeys[] = {"disarm_fail", "disarm_success"};

int whole(double value) {
    return equipment::clampToInt(value);
}

// A flag override: taken when given; a variation when it differs from the
// field as written (1 is not true).
bool overrideFlag(bool& field, const Json& overrides, const char* key) {
    const Json& given = member(overrides, key);
    if (given.is_null()) return false;
    // Compared before the assignment, which would otherwise hide the difference.
    const bool differs = given != Json(field);
    field = flag(given);
    return differs;
}

// An attempt limit: the override when it is a number above 0, else a fresh
// draw from 1 to `most`.
int attemptLimit(const Json& overrides, const char* key, int most) {
    // A limit of 0.5 is above 0 and is raised to 1, which makes the first attempt succeed. With 0,
    // a negative number or no number the limit is drawn.
    const Json& given = member(overrides, key);
    if (given.is_number() && given.get<double>() > 0)
        return std::max(1, whole(given.get<double>()));
    return static_cast<int>(random(1, most));
}

}  // namespace

bool Trap::readHeader(const Json& json, const std::string& source) {
    can_jump = flag(json, "can_jump");
    can_disarm = flag(json, "can_disarm");
    // One way past the trap is enough, but a definition that allows neither is refused.
    if (!can_jump && !can_disarm) {
        print(kCannotLoad, source, kNeitherAction);
        return false;
    }
    monster_can_jump = flag(json, "monster_can_jump");
    const Json& d = member(json, "damage");
    if (!d.is_number() || !(d.get<double>() > 0)) {
        print(kCannotLoad, source, kInvalidDamage, d);
        return false;
    }
    damage = whole(d.get<double>());
    readPieceSize(json, size);
    return true;
}

bool Trap::readRest(const Json& json, const std::string&) {
    const Json& ids = member(json, "sound_ids");
    if (!ids.is_null()) storeSoundIds(ids, kSoundKeys, sound_ids, sounds);
    return true;
}

std::optional<bool> Trap::rezOwn(const Json& overrides) {
    bool variation = overrideFlag(can_jump, overrides, "can_jump");
    // The call stands left of the || so that it still runs, and sets can_disarm, when can_jump has
    // already made a variation.
    variation = overrideFlag(can_disarm, overrides, "can_disarm") || variation;
    // Each instance draws its own limits; they never make a variation.
    max_try_disarm = attemptLimit(overrides, "max_try_disarm", 2);
    max_try_jump = attemptLimit(overrides, "max_try_jump", 3);

    const Json& d = member(overrides, "damage");
    // A damage equal to the present one skips both the check and the variation mark.
    if (!d.is_null() && d != Json(damage)) {
        if (!d.is_number() || !(d.get<double>() > 0)) {
            print(kCannotRez, ent.baseClassId, kInvalidDamage, d);
            return std::nullopt;
        }
        damage = whole(d.get<double>());
        variation = true;
    }
    if (soundIdsDiffer(overrides, sound_ids)) {
        storeSoundIds(member(overrides, "sound_ids"), kSoundKeys, sound_ids, sounds);
        variation = true;
    }
    return variation;
}

bool Trap::try_jump(const Entity*) {
    if (!can_jump) return false;
    // With a limit of 3, two failures bring the count to 2 and the third jump succeeds without a
    // roll; with a limit of 1 the first does. The count is tested first, so no die is rolled once
    // success is certain.
    if (num_try_jump >= max_try_jump - 1 || AttackDefenseDie::whiteSkullRoll()) {
        num_try_jump = 0;
        return true;
    }
    num_try_jump += 1;
    return false;
}

bool Trap::try_disarm(const Entity*, bool hasToolkit) {
    if (!can_disarm) return false;
    // A disarmed trap answers true again without a roll or a change of the counts.
    if (disarmed) return true;
    // A limit of 2 allows one failure: the count is then 1 and the next attempt is certain.
    bool success = num_try_disarm >= max_try_disarm - 1;
    if (!success) {
        // With a toolkit just a white skull fails; without one just a black shield succeeds.
        success =
            hasToolkit ? !AttackDefenseDie::whiteSkullRoll() : AttackDefenseDie::blackShieldRoll();
    }
    if (success) {
        disarmed = true;
        num_try_disarm = 0;
    } else {
        num_try_disarm += 1;
    }
    return success;
}

std::shared_ptr<Entity> TrapClass::create(const std::string& classId, const std::string& package) {
    return makeRecord<Trap>(classId, package);
}

}  // namespace cragholm
