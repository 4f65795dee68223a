#pragma once
// What the hero is given on the board and the end of a quest. A drop (a
// killed monster's, a searched piece of furniture's, a character's gift) is
// a chain of popups, one per thing, in which the player keeps (or, for an
// armour, discards) each; after every such event the missions are checked:
// each newly completed mission gets its popup, and once all are done the
// quest is completed (once per scene) and the player stays or leaves.
#include <functional>
#include <memory>
#include <string>

#include "core/text_format.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "entities/characters/loot.hpp"
#include "host/base/lifetime.hpp"
#include "ui/popups/popup_confirm.hpp"

namespace cragholm {

class HeroDeath;

class LootAndCompletion {
  public:
    using Done = std::function<void()>;
    // The verbs that pick the texts of a drop.
    static constexpr const char* kDropped = "dropped";  // a killed monster
    static constexpr const char* kFound = "found";      // a searched piece of furniture
    static constexpr const char* kGive = "give";        // a character after a talk

    // A hero left without body in the chain dies through `death`.
    LootAndCompletion(DungeonState& state, DungeonHooks& hooks, HeroDeath& death);

    // Rolls the entity's drop and shows it pair by pair, then checks the
    // missions (checkDungeonCompleted(callback)). Nothing dropped: with
    // `showIfNothing` a toast says so. An entity without a loot record calls
    // `callback` at once, without the mission check. A hero who dies in the
    // chain ends it: neither the rest nor `callback` runs.
    void showEntityLoot(Entity& entity, const std::string& verb, bool showIfNothing,
                        Done callback = {});
    // One pair of a drop: its popup (or, for a small amount of gold, a
    // toast) and the answer applied; `callback` once the pair is done.
    void showDroppedItem(Entity& entity, const std::string& verb, const LootDrop& drop,
                         Done callback);
    // Mission popups and, once every mission is done, the completion popup
    // (Stay or Village). With a callback the caller has paused the game and
    // the callback runs at the end instead of the resume.
    void checkDungeonCompleted(Done callback = {});

    // The popup contents of a pair (for a pair that is not gold or a key,
    // the item's class decides); exposed for the screens' tests.
    struct LootPopup {
        ConfirmOptions options;
        bool armor = false;
    };
    LootPopup lootPopup(Entity& entity, const std::string& verb, const LootDrop& drop) const;

  private:
    void showDropFrom(std::shared_ptr<Entity> entity, std::string verb,
                      std::shared_ptr<DropList> drops, std::size_t index, bool showIfNothing,
                      Done callback);
    void showLootPopup(std::shared_ptr<Entity> entity, std::string verb, LootDrop drop,
                       Done callback);
    void keepDrop(std::shared_ptr<Entity> entity, std::string verb, LootDrop drop, Done callback);
    void showAlreadyOwned(std::shared_ptr<Entity> entity, std::string verb, LootDrop drop,
                          Done callback);
    void openInventoryThen(Done again);
    void showMissionPopups(std::vector<std::string> texts, std::size_t index, bool allCompleted,
                           Done callback);
    void completeDungeon(Done callback);
    std::string message(const std::string& verb, const std::string& key,
                        const std::string& entityName, const FormatArg& second) const;
    std::shared_ptr<Hero> heroPtr() const;

    DungeonState& state_;
    DungeonHooks& hooks_;
    HeroDeath& death_;
    // Whether this scene raised the hero's count of completions of the quest.
    bool completionCounted_ = false;
    host::Lifetime life_;
};

}  // namespace cragholm
