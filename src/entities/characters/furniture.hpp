#pragma once
// Furniture: what stands on the board of a quest besides monsters and
// non-playing characters (chests, barrels, statues, altars...). A piece may
// hold loot, may hide a trap that must be dealt with first, may teleport the
// hero to another tile, or may only show its description.
#include <memory>
#include <optional>
#include <string>

#include "entities/characters/loot.hpp"
#include "entities/characters/piece_keys.hpp"
#include "entities/characters/trap.hpp"
#include "entities/registry/entity.hpp"

namespace cragholm {

class Furniture : public EntityOf<Furniture>, public LootCarrier {
  public:
    static constexpr const char* kEntityClass = "Furniture";

    bool readHeader(const Json& json, const std::string& source) override;
    bool readRest(const Json& json, const std::string& source) override;
    bool hasHeaderStop() const override { return true; }
    std::optional<bool> rezOwn(const Json& overrides) override;

    PieceSize size{1, 1};  // rows and columns
    std::optional<std::string> tile_id;
    bool noloot = false;  // a placement gave an empty loot: nothing to find
    // The hidden trap; it can never be jumped. Each instance holds its own.
    std::shared_ptr<Trap> trap;
    std::optional<std::string> teleport;  // the tile the piece teleports the hero to
    bool auto_teleport = false;           // teleports at once, without a question
    bool opened = false;
    EntitySounds sounds;  // `open`
    Json sound_ids;       // as read, or null

  private:
    // A trap instance for the `trap` object (its `can_jump` set to false);
    // null when the trap class or definition is missing.
    static std::shared_ptr<Trap> makeTrap(const Json& trapJson);
};

class FurnitureClass : public EntityClass {
  public:
    std::string name() const override { return Furniture::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Furniture Class source :";
    }
};

}  // namespace cragholm
