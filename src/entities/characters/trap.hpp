#pragma once
// Traps: they lie on the board of a quest or hide in a piece of furniture.
// The hero may try to jump over a trap or to disarm it; each attempt is one
// die roll, and every instance draws, when it is made, the attempt at which
// success is certain, so that a run of failures is always short.
#include <memory>
#include <optional>
#include <string>

#include "entities/characters/piece_keys.hpp"
#include "entities/registry/entity.hpp"

namespace cragholm {

class Trap : public EntityOf<Trap> {
  public:
    static constexpr const char* kEntityClass = "Trap";

    // One jump attempt; true when it succeeds. The hero is not consulted.
    bool try_jump(const Entity* hero = nullptr);
    // One disarm attempt; true when the trap is (or already was) disarmed.
    // The caller tells whether the hero carries a toolkit.
    bool try_disarm(const Entity* hero, bool hasToolkit);

    bool readHeader(const Json& json, const std::string& source) override;
    bool readRest(const Json& json, const std::string& source) override;
    bool hasHeaderStop() const override { return true; }
    std::optional<bool> rezOwn(const Json& overrides) override;

    bool can_jump = true;
    bool can_disarm = true;
    bool monster_can_jump = false;
    int damage = 1;           // body points a failed disarm costs
    int max_try_jump = -1;    // on an instance: the attempt that surely succeeds, 1 to 3
    int max_try_disarm = -1;  // on an instance: 1 or 2
    int num_try_jump = 0;     // failed jumps since the last success
    int num_try_disarm = 0;   // failed disarms since the last success
    bool disarmed = false;
    PieceSize size{1, 1};
    std::optional<std::string> tile_id;
    EntitySounds sounds;  // `disarm_fail`, `disarm_success`
    Json sound_ids;       // as read, or null
};

class TrapClass : public EntityClass {
  public:
    std::string name() const override { return Trap::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Trap Class source :";
    }
};

}  // namespace cragholm
