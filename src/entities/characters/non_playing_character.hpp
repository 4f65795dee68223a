#pragma once
// Non-playing characters: they stand on the board of a quest. The hero can
// talk to one (once), receive what it gives, trigger its talk actions, and
// trade with it when it keeps a shop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/characters/loot.hpp"
#include "entities/characters/npc_action.hpp"
#include "entities/characters/piece_keys.hpp"
#include "entities/characters/shop.hpp"
#include "entities/registry/entity.hpp"

namespace cragholm {

class NonPlayingCharacter : public EntityOf<NonPlayingCharacter>, public LootCarrier {
  public:
    static constexpr const char* kEntityClass = "NonPlayingCharacter";
    static constexpr int iconSize = 64;  // the board tile
    static constexpr int pictureSize = 256;

    bool readHeader(const Json& json, const std::string& source) override;
    bool readRest(const Json& json, const std::string& source) override;
    bool hasHeaderStop() const override { return true; }
    std::optional<bool> rezOwn(const Json& overrides) override;

    std::optional<std::string> tile_id;
    std::vector<std::string> tiles_id;
    PieceSize size{1, 1};  // width and height
    EntitySounds sounds;   // `talk`
    Json sound_ids;        // as read, or null
    std::shared_ptr<Shop> shop;
    std::optional<std::string> action_label_talk;  // in the current language
    std::optional<std::string> action_label_shop;
    bool talked = false;
    bool notalk = false;  // it has nothing to say
    std::vector<NPCAction> talk_actions;

  private:
    // Rebuilds talk_actions from a list of records; false at the first one
    // that is not a valid action (the caller logs).
    bool readTalkActions(const Json& list);
};

class NonPlayingCharacterClass : public EntityClass {
  public:
    std::string name() const override { return NonPlayingCharacter::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load NonPlayingCharacter Class source :";
    }
};

}  // namespace cragholm
