#pragma once
// One quest: its identity, difficulty, board with its doors, entrance and
// exits, its missions, and the run-time state of one play of it (what was
// collected and killed, the timed magic in force, the quest's statistics).
// The loader fills it from the quest file, as a header or in full for a
// hero; the exploration and fight scenes borrow it while the quest is
// played.
//
// The quest level (1 to 5) follows from the hero's level, the quest's
// difficulty and the hero's game style; it picks the quest's random
// monsters.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "entities/magic/magic.hpp"
#include "host/base/lifetime.hpp"
#include "world/board/dungeon_layout.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/action_log.hpp"
#include "world/quest/entity_placement.hpp"
#include "world/quest/missions.hpp"

namespace cragholm {

class Entity;
class Hero;

// The hero's magic states, recomputed every second by the exploration scene.
struct HeroMagicStatus {
    bool invincibility = false;
    bool invisibility = false;
    bool immunity_magic = false;
};

class Dungeon {
  public:
    static constexpr const char* kEntityClass = "Dungeon";
    static constexpr int MIN_DIFFICULTY = -2;
    static constexpr int MAX_DIFFICULTY = 2;
    static constexpr int MAX_QUEST_LEVEL = 5;

    // "<package>/<classId>"; with no package "/<classId>".
    static std::string createDungeonId(const std::string& classId, const std::string& package = "");
    // A record with its initial values, or null when the class id is empty.
    // One trailing "/" is dropped from the package.
    static std::unique_ptr<Dungeon> create(const std::string& classId, const std::string& package);

    // Reads "resources/<package>/Dungeon/<classId>.json" (only the last path
    // component of each; "common" when the package is empty), or the copy
    // the mods supply, patched by the other mods holding it. A header load
    // reads the identity, name, description, traits, required quests and
    // difficulty; a full load also builds the board with its tiles,
    // entities, doors, entrance, exits and missions for the hero, whose
    // quest level draws the random monsters (`entityOverrides` names the
    // classes a restored quest makes again). Null, logged, when the file is
    // refused, and for a full load without a hero.
    static std::unique_ptr<Dungeon> fromJSONFile(const Hero* hero, const std::string& classId,
                                                 const std::string& package, bool headerOnly,
                                                 const EntityOverrides& entityOverrides = {});

    // The difficulty a quest file asks for, clamped to the allowed range.
    static int clampDifficulty(double fileValue);
    // The base quest level of a hero level by the tuning table
    // `hero_to_quest_level` (hero level threshold -> quest level): the entry
    // of the greatest threshold not above the level, 0 when there is none.
    static int baseQuestLevel(int heroLevel, const Json& heroToQuestLevel);
    // Base level + difficulty + the style's offset, within 1 to 5.
    static int questLevel(int heroLevel, int difficulty, const std::string& gameStyle,
                          const Json& heroToQuestLevel);
    // The quest level of this quest for the hero (the table from the tuning
    // values in config()).
    int getQuestLevel(const Hero& hero) const;

    // Calls fn with each timed effect in force that applies to an entity of
    // the subject class ("Hero", "Monster") and base class id, in list
    // order, until fn answers false: its ttl is above 0 and it names no
    // class id or that one.
    template <class Fn>
    void forEachActiveMagic(const std::string& subject, const std::string& baseClassId,
                            Fn&& fn) const {
        for (const auto& magic : activeMagic) {
            if (!(magic.ttl > 0) || magic.subject != subject) continue;
            if (magic.subjectClassId && *magic.subjectClassId != baseClassId) continue;
            if (!fn(magic)) return;
        }
    }

    // Evaluates every mission in list order (see missions.hpp). Each mission
    // newly completed by this call is recorded (onActionMissionAchieved with
    // its position, counting from 1) and logged "Mission Completed: <text>".
    MissionsProgress checkCompleted();

    // The action recorders, called by the screens that play the quest after
    // each event that changes the quest for good. Each counts the event in
    // `stats`, appends its entry to `actions` and asks for a quick-save; when
    // the entry cannot be made, the counters stay and the rest is skipped.
    // The caller has already set the door's `opened` flag (through the
    // layout).
    void onActionDoorOpen(const DungeonDoor& door);
    // After a successful jump: counted, never logged, always a quick-save.
    void onActionTrapJump(const Entity& trap);
    // On a successful disarm, before the trap leaves the board. An untagged
    // trap is counted only (no entry, no quick-save).
    void onActionTrapDisarm(const Entity& trap);
    // Every kill, by whatever way the monster died: counted; a tagged
    // monster's tag is entered in `killedTaggedMonsters` (what the missions
    // and the quick-save read) and logged. An untagged monster is counted
    // only (no entry, no quick-save).
    void onActionMonsterKill(const Entity& monster);
    // Once the caller has set the character's `talked` flag.
    void onActionNPCTalk(const Entity& npc);
    // Once the caller has set the furniture's `opened` flag.
    void onActionObjectInspect(const Entity& object);
    // Once the caller has entered the key in `collectedKeys`.
    void onActionFindKey(const std::string& keyId);
    // A mission newly completed; `missionId` is its position in `missions`,
    // counting from 1.
    void onActionMissionAchieved(int missionId);

    // Asks for a quick-save of this play: calls `quicksaveWriter` when one is
    // installed (the quick-save installs it when the quest starts; it returns
    // at once and writes in the background). Without one nothing is saved.
    void requestQuicksave();

    // The hero playing this quest: the one its quick-save records, whoever
    // the session holds as current. Set by the screen that plays the quest
    // (and by a restore); the quest does not keep the hero alive.
    void setPlayer(const std::shared_ptr<const Hero>& hero) { player_ = hero; }
    std::shared_ptr<const Hero> player() const { return player_.lock(); }

    // --- Quick-save (quicksave.cpp) ----------------------------------------
    // Asks for a write of the quick-save file and returns at once: a
    // coroutine waits until no other write of this quest runs, then builds
    // the record from the quest and its player as they are and writes it
    // atomically (a failed write is logged; without a player nothing is
    // written, logged). Every request writes once, in request order.
    // Nothing when `canQuicksave` is off.
    void writeQuicksave();
    // Drops the writes asked for and not yet done: called when the quest
    // ends, so that an ended quest is never written again. Destroying the
    // quest drops them too.
    void cancelQuicksaves();
    // Replays a decoded quick-save onto this quest, freshly loaded for it.
    // True on success; false on any failure (the quest is then half
    // replayed and must be dropped), with the failing step's message in
    // `why` when given; absent when `canQuicksave` is off. Logs only when
    // verbose.
    std::optional<bool> loadQuicksave(const Json& file, bool verbose, std::string* why = nullptr);

    struct RestoredQuicksave {
        std::shared_ptr<Hero> hero;
        std::unique_ptr<Dungeon> dungeon;
    };
    // Reads the quick-save file and rebuilds the hero and the quest from it;
    // both null when there is nothing to restore. A file of another app
    // version is removed. A file that can never be restored (not a JSON
    // record, a hero or quest that does not load, a replay that fails) is
    // kept aside as "<file>.corrupt" (keepFileAside, which logs why), so the
    // next start does not fail on it again. Logs its own steps only when
    // verbose.
    static RestoredQuicksave restoreQuicksave(bool verbose);
    // The decoded file of a successful restore, for the screen that plays it.
    std::optional<Json> quicksave;

    // The board and its doors with the sight and path caches: absent on a
    // header.
    bool hasBoard() const { return layout_ != nullptr; }
    DungeonLayout* layout() { return layout_.get(); }
    const DungeonLayout* layout() const { return layout_.get(); }
    DungeonBoard* board() { return layout_ ? &layout_->board() : nullptr; }
    const DungeonBoard* board() const { return layout_ ? &layout_->board() : nullptr; }
    void setLayout(std::unique_ptr<DungeonLayout> layout) { layout_ = std::move(layout); }

    // Every door in file order, and the doors by wall id.
    const std::vector<std::shared_ptr<DungeonDoor>>& doors() const;
    DungeonDoor* doorById(std::string_view id) const;
    // Opens a door and empties the sight and path caches; false when it was
    // open already (or there is no board).
    bool openDoor(DungeonDoor& door);
    // Line of sight and path finding on the board (see DungeonLayout); no
    // sight and no path on a header.
    bool traceRay(TileRef tile1, TileRef tile2, double fov = 0, bool allowBlockedTiles = false,
                  AllowedDoors allowedDoors = {}, bool debug = false);
    std::optional<FoundPath> findPath(TileRef tile1, TileRef tile2,
                                      const FindPathOptions& options = {});

    std::string entityClass = kEntityClass;
    std::string entityId;   // the dungeon id
    std::string dungeonId;  // the same id
    std::string baseClassId;
    std::string classId;
    std::string package;
    std::string name;
    std::string description;
    std::map<std::string, std::string> traits;  // each trait under its own name
    std::vector<std::string> required_completed_dungeons;
    int difficulty = 0;
    std::optional<std::vector<double>> wallRGB;
    std::optional<double> wallAlpha;
    // Where the hero starts, and the tiles by id where it can leave.
    DungeonBoardTile* entrance = nullptr;
    std::map<std::string, DungeonBoardTile*> exits;
    // What completes the quest; a loaded quest has at least one.
    std::vector<DungeonMission> missions;

    EntitiesStats stats;
    std::set<std::string> collectedKeys;
    std::set<std::string> collectedArticles;
    std::set<std::string> collectedEntities;  // "<EntityClass>/<tag>"
    std::set<std::string> killedTaggedMonsters;
    // Tags of furniture searched whose loot is still offered: the quick-save
    // leaves their search out, so a game ended before the offer is resolved
    // finds the furniture unsearched and offers its loot again. Kept by the
    // dungeon scene's search.
    std::set<std::string> searchesWithOpenOffers;
    std::vector<Magic> activeMagic;  // timed effects in force while their ttl is above 0
    double activeMagicLastUpdated = 0;
    HeroMagicStatus hero_magic_status;
    bool savingActions = false;

    // The action log: what a quick-save restore replays, in event order.
    std::vector<DungeonAction> actions;
    // Writes the quick-save of this play (see requestQuicksave).
    std::function<void(Dungeon&)> quicksaveWriter;

  private:
    // The sections of a quick-save, replayed in this order by loadQuicksave
    // (quicksave.cpp); each is false, its failure said, when its part of
    // the file does not fit the quest.
    struct QuicksaveReplay;
    bool restoreDiscoveredTiles(const Json& file, const QuicksaveReplay& replay);
    bool restoreCollections(const Json& file, const QuicksaveReplay& replay);
    bool replayActions(const Json& file, const QuicksaveReplay& replay);
    bool replayAction(const DungeonAction& entry, const QuicksaveReplay& replay);
    bool checkHeroPosition(const Json& file, const QuicksaveReplay& replay) const;
    bool restoreMonsterPositions(const Json& file, const QuicksaveReplay& replay);

    std::unique_ptr<DungeonLayout> layout_;
    std::weak_ptr<const Hero> player_;
    // Owns this quest's pending quick-save writes: a write runs only while
    // the token it was started with is alive.
    host::Lifetime quicksaveLifetime_;
};

}  // namespace cragholm
