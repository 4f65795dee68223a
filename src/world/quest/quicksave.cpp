/*
 * Writes the running quest to one quick-save file and rebuilds hero and quest from it. A save is a
 * coroutine that builds the record from the live board and the quest's sets when its turn comes. A
 * restore goes in stages: read the file, compare versions, restore the hero, load the quest with
 * the saved entity classes, then replay the record on the fresh board through loadQuicksave.
 * Logged actions are replayed before monster positions, which are checked against the monsters
 * still standing. A failed replay leaves a half-changed quest, which restoreQuicksave discards.
 */
#include "world/quest/quicksave.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/pending_writes.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "entities/registry/entity.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_save_notice.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Log texts.
constexpr const char* kRestoring = "QuickSave> Restoring";
constexpr const char* kNoFile = "Quicksave> No file to load";
constexpr const char* kVersionMismatch = "Quicksave> Error: App Version mismatch ";
constexpr const char* kCannotRestoreHero = "Quicksave> Error: cannot restore hero";
constexpr const char* kCannotRestoreDungeon = "Quicksave> Error: cannot restore dungeon ";
constexpr const char* kRestoringFailed = "Quicksave> Error: restoring failed";
constexpr const char* kLoading = "Quicksave> Loading...";
// restoreQuicksave strips a leading "Quicksave> " and then "Error: " from the line a replay failed
// with, so the replay's texts must begin with exactly these to give a bare reason.
constexpr const char* kTileNotFoundDiscovered = "Quicksave> Error: Discovered Tile not found ";
constexpr const char* kLoadedStats = "Quicksave> Loaded Stats";
constexpr const char* kTileNotFound = "Quicksave> Error: Tile not found for tag";
constexpr const char* kMonsterNotFound = "Quicksave> Error: Monster not found for tag";
constexpr const char* kDoorNotFound = "Quicksave> Error: Door not found for tag";
constexpr const char* kObjectNotFound = "Quicksave> Error: Object not found for tag";
constexpr const char* kNPCNotFound = "Quicksave> Error: NPC not found for tag";
constexpr const char* kTrapNotFound = "Quicksave> Error: Trap not found for tag";
constexpr const char* kInvalidMission = "Quicksave> Error: Invalid mission id";
constexpr const char* kInvalidEntry = "Quicksave> Error: Invalid action";
constexpr const char* kMissingList = "Quicksave> Error: Invalid value of ";
constexpr const char* kHeroTileNotFound = "Quicksave> Error: Hero Positions Tile not found ";
constexpr const char* kMonsterTileNotFound = "Quicksave> Error: Monster Position Tile not found ";
constexpr const char* kMonsterPositionNotFound =
    "Quicksave> Error: Monster Position Monster not found ";
constexpr const char* kTileOccupied = "Quicksave> Error: Tile already occupied ";
constexpr const char* kRestored = "Quicksave> Restored!";
constexpr const char* kCouldNotWrite = "Quicksave> Error: could not write ";
constexpr const char* kNoHero = "Quicksave> Error: no current hero to save";
// What a file set aside is logged under, and what the start does without it.
constexpr const char* kModule = "Quicksave";
constexpr const char* kNotResumed = "the quest is not resumed";

// ------------------------------------------------------------- writing

Json textList(const std::set<std::string>& values) {
    Json out = Json::array();
    for (const auto& v : values)
        out.push_back(v);
    return out;
}

host::Task writeTask(Dungeon* dungeon, PendingWrite pending) {
    // Saves of one quest take turns on savingActions: a task that finds it set tries again next
    // frame. There is no suspension point between leaving the loop and setting the flag.
    while (dungeon->savingActions)
        co_await host::nextFrame();
    dungeon->savingActions = true;
    // Hero and record are read only now, after the wait, so the file holds the state at writing
    // time and not at the time of the call.
    const auto hero = dungeon->player();
    const std::string& file = config().quicksaveFilename;
    if (!hero) {
        print(kNoHero);
    } else if (!writeJSONFile(file, buildQuicksaveRecord(*dungeon, *hero))) {
        print(std::string(kCouldNotWrite) + file);
        reportHeroSaved(false);
    } else {
        reportHeroSaved(true);
    }
    dungeon->savingActions = false;
    // Reached from each branch above, so a missing hero or a failed write also ends the pending
    // write.
    pending.done();
}

// ------------------------------------------------------------- restoring

// Logs only when verbose; keeps the text of the last line said, logged or
// not, where `last` points (what a failed replay reports as its reason).
struct Say {
    bool verbose;
    std::string* last = nullptr;
    template <class... Args>
    void operator()(const Args&... args) const {
        if (last) {
            // Arguments are joined with single spaces: kTrapNotFound and "t1" become "Quicksave>
            // Error: Trap not found for tag t1". The old text is cleared first, so last holds one
            // line at a time.
            last->clear();
            ((*last += (last->empty() ? "" : " ") + valueText(LogValue(args).value())), ...);
        }
        if (verbose) print(args...);
    }
};

void removeFile(const std::string& file) {
    host::fileSystem().remove(file);
}

// A file that can never be restored is moved out of the way, so that the
// next start does not stumble over it again, and kept for the player.
void setAside(const std::string& file, const std::string& why) {
    keepFileAside(file, kModule, why, kNotResumed);
}

std::string versionText(const Json& version) {
    return version.is_string() ? version.get<std::string>() : "(none)";
}

// The overrides of a file, or nothing when one names a class or package
// that is not a single path component (a file never holds such).
std::optional<EntityOverrides> readOverrides(const Json& json) {
    EntityOverrides out;
    if (empty(json)) return out;
    if (!json.is_object()) return std::nullopt;
    for (const auto& [entityClass, byTag] : json.items()) {
        if (empty(byTag)) continue;
        if (!byTag.is_object()) return std::nullopt;
        for (const auto& [tag, entry] : byTag.items()) {
            const std::string package = text(entry, "package");
            // `class` is the entity id, "<package>/<base class id>".
            const std::string entityId = text(entry, "class");
            // An entityId of "base/orc" gives classId "orc" and idPackage "base"; without a slash
            // the whole text is the class, and package is used for idPackage too.
            const auto slash = entityId.find('/');
            const std::string classId =
                slash == std::string::npos ? entityId : entityId.substr(slash + 1);
            const std::string idPackage =
                slash == std::string::npos ? package : entityId.substr(0, slash);
            // One name that fails rejects the overrides as a whole, and with them the restore.
            // idPackage is checked but not kept: the override takes its package from the package
            // field.
            if (!isSafePathComponent(package) || !isSafePathComponent(classId) ||
                !isSafePathComponent(idPackage))
                return std::nullopt;
            out[entityClass][tag] = {classId, package};
        }
    }
    return out;
}

// A list of texts of the file; nothing when it is not one.
std::optional<std::vector<std::string>> textsIn(const Json& json, bool optional) {
    std::vector<std::string> out;
    if (json.is_null() && optional) return out;
    if (empty(json) && json.is_object()) return out;
    if (!json.is_array()) return std::nullopt;
    for (const auto& v : json) {
        if (!v.is_string()) return std::nullopt;
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

Json buildQuicksaveRecord(const Dungeon& dungeon, const Hero& hero) {
    Json out = Json::object();
    out["dungeon_package"] = dungeon.package;
    out["dungeon_classId"] = dungeon.classId;
    out["appVersion"] = config().environment.appVersion;
    out["actions"] = Json::array();
    for (const Json& action : actionsToJSON(dungeon.actions)) {
        // A search whose offers are still open is left out of the log. Since replayAction sets
        // opened from this entry, the replay then leaves the furniture unopened.
        const bool offerOpen =
            action.value("action", "") == DungeonAction::Action::inspect_object &&
            action.contains("param") && action["param"].is_string() &&
            dungeon.searchesWithOpenOffers.contains(action["param"]);
        if (!offerOpen) out["actions"].push_back(action);
    }
    out["hero"] = hero.toSaveJSON();
    out["hero_position"] = "";
    Json overrides = Json::object();
    Json monsters = Json::object();
    Json discovered = Json::array();
    if (const DungeonBoard* board = dungeon.board()) {
        for (int i = 0; i < board->tileCount(); ++i) {
            const DungeonBoardTile& tile = board->tileAt(i);
            const auto& info = tile.entityInfo;
            // Only entities with an object are written. About the others the overrides say
            // nothing, so a reload makes them from the quest file as in a first load.
            if (info && info->object) {
                const Entity& object = *info->object;
                const std::string& cls = object.ent.entityClass;
                if (object.ent.tag && !object.ent.tag->empty()) {
                    // An entity covering several tiles is met once per tile; each time this entry
                    // is overwritten, so it keeps the last position in tile order.
                    overrides[cls][*object.ent.tag] = {{"tag", *object.ent.tag},
                                                       {"package", object.ent.package},
                                                       {"class", object.ent.entityId},
                                                       {"position", tile.id}};
                }
                // Monsters on several tiles are left out because restoreMonsterPositions accepts
                // only those that cover one tile; they stay where the quest load puts them.
                if (cls == Monster::kEntityClass && info->multiTiles.empty()) {
                    // A killed monster stays on its tile while its loot is
                    // shown; the file counts it as killed: it stands nowhere.
                    const std::string tag = object.ent.tag.value_or(info->tag);
                    if (!dungeon.killedTaggedMonsters.contains(tag)) monsters[tile.id] = tag;
                } else if (cls == Hero::kEntityClass) {
                    out["hero_position"] = tile.id;
                }
            }
            if (tile.visible) discovered.push_back(tile.id);
        }
    }
    out["entity_overrides"] = std::move(overrides);
    out["monsters_positions"] = std::move(monsters);
    out["discovered_tiles"] = std::move(discovered);
    out["stats"] = dungeon.stats.toSaveJSON();
    // The sets are written whole. Collected keys have no list here; the replay gets them back from
    // the find_key entries of the log.
    out["killed_tagged_monsters"] = textList(dungeon.killedTaggedMonsters);
    out["collected_articles"] = textList(dungeon.collectedArticles);
    out["collected_entities"] = textList(dungeon.collectedEntities);
    return out;
}

void enableQuicksave(Dungeon& dungeon) {
    dungeon.quicksaveWriter = [](Dungeon& d) { d.writeQuicksave(); };
}

bool deleteQuicksave() {
    auto& fs = host::fileSystem();
    const std::string& file = config().quicksaveFilename;
    return !fs.exists(file) || fs.remove(file);
}

std::optional<Json> readQuicksaveFile(bool verbose) {
    auto& fs = host::fileSystem();
    const std::string& file = config().quicksaveFilename;
    const auto text = fs.readFile(file);
    std::string why;
    std::optional<Json> json;
    if (text) {
        json = parseJSON(*text, &why);
        if (json && !json->is_object())
            why = "not a JSON object";
        else if (json && json->empty())
            why = "an empty record";
        // A parsed, non-empty object leaves why empty and is returned. Content with a reason
        // against it goes on to be set aside below.
        if (why.empty()) return json;
    } else if (fs.exists(file)) {
        why = "it cannot be read";
    }
    Say{verbose}(kNoFile);
    if (!why.empty()) setAside(file, why);
    return std::nullopt;
}

void Dungeon::writeQuicksave() {
    if (!config().canQuicksave) return;
    // PendingWrites::begin runs in this call, before the task is spawned, so the write counts as
    // pending from here on. The task holds a bare pointer to this dungeon and is therefore spawned
    // on the dungeon's own lifetime token.
    host::coroutines().spawn(quicksaveLifetime_.token(),
                             writeTask(this, PendingWrites::begin(config().quicksaveFilename)));
}

void Dungeon::cancelQuicksaves() {
    quicksaveLifetime_.renew();
}

// An empty result means that no quest is resumed. What happens to the file depends on the stage:
// another version deletes it, a hero, quest or replay that fails sets it aside, and a replay
// declined because the feature is off leaves it in place.
Dungeon::RestoredQuicksave Dungeon::restoreQuicksave(bool verbose) {
    const Say say{verbose};
    const std::string file = config().quicksaveFilename;
    say(kRestoring);
    const auto json = readQuicksaveFile(verbose);
    if (!json) return {};
    const Json& record = *json;
    const Json& stored = member(record, "appVersion");
    const std::string& running = config().environment.appVersion;
    // A record without a version fits only a program whose own version is empty; a version that is
    // neither text nor null never fits.
    const bool sameVersion = stored.is_string() ? stored.get<std::string>() == running
                                                : stored.is_null() && running.empty();
    if (!sameVersion) {
        say(kVersionMismatch + versionText(stored) + " <> " + running);
        removeFile(file);
        return {};
    }
    const Json& heroRecord = member(record, "hero");
    auto hero = heroRecord.is_object() ? Hero::restoreFromJSON(file, heroRecord) : nullptr;
    if (!hero) {
        say(kCannotRestoreHero);
        setAside(file, "its hero cannot be restored");
        return {};
    }
    const Json& package = member(record, "dungeon_package");
    const Json& classId = member(record, "dungeon_classId");
    // Absent overrides give an empty map and pass; malformed ones give nothing, and then the quest
    // is not loaded at all.
    const auto overrides = readOverrides(member(record, "entity_overrides"));
    std::unique_ptr<Dungeon> dungeon;
    // Only names of single path components are looked up.
    if (package.is_string() && classId.is_string() &&
        isSafePathComponent(package.get<std::string>()) &&
        isSafePathComponent(classId.get<std::string>()) && overrides) {
        // The overrides must go in at load time: they decide which class a tagged entry becomes,
        // and the replay afterwards looks entities up by tag on that board.
        dungeon = fromJSONFile(hero.get(), classId.get<std::string>(), package.get<std::string>(),
                               false, *overrides);
    }
    if (!dungeon) {
        say(kCannotRestoreDungeon + versionText(package) + "/" + versionText(classId));
        setAside(file, "its quest " + versionText(package) + "/" + versionText(classId) +
                           " cannot be loaded");
        return {};
    }
    std::string why;
    const auto replayed = dungeon->loadQuicksave(record, verbose, &why);
    // Three outcomes: no value when quick-saving is switched off, false for a failed step, true
    // for success. In the first two the loaded quest is dropped here.
    if (!replayed || !*replayed) {
        say(kRestoringFailed);
        // With the feature switched off the file is not at fault: it stays.
        if (replayed) {
            // The failing step's message, without its prefixes.
            for (const char* prefix : {"Quicksave> ", "Error: "})
                if (why.starts_with(prefix)) why.erase(0, std::string_view(prefix).size());
            // For example, "Quicksave> Error: Monster not found for tag orc1" has by now become
            // "Monster not found for tag orc1".
            setAside(file, "it does not fit its quest: " + why);
        }
        return {};
    }
    dungeon->setPlayer(hero);
    enableQuicksave(*dungeon);
    return {std::move(hero), std::move(dungeon)};
}

// What the sections of a replay share: how they speak, and the board as
// loaded, before any entry is replayed.
struct Dungeon::QuicksaveReplay {
    struct PlacedMonster {
        // Shares ownership, so a monster survives while restoreMonsterPositions has it off the
        // board.
        std::shared_ptr<PlacedEntity> info;
        DungeonBoardTile* tile;
    };

    QuicksaveReplay(const Say& s, DungeonBoard& b) : say(s), board(b) {}

    // The texts listed under `key`, or nothing (logged) when it is no list
    // of texts (or is absent and not optional).
    std::optional<std::vector<std::string>> list(const Json& file, const char* key,
                                                 bool optional) const {
        auto values = textsIn(member(file, key), optional);
        if (!values) say(kMissingList + std::string(key));
        return values;
    }
    // Notes where every tagged entity, monster and door stands.
    void indexBoard(const std::vector<std::shared_ptr<DungeonDoor>>& doors) {
        for (int i = 0; i < board.tileCount(); ++i) {
            DungeonBoardTile& tile = board.tileAt(i);
            const auto& info = tile.entityInfo;
            if (!info || !info->cls) continue;
            // emplace keeps the first entry, so an entity on several tiles is filed under its
            // first tile in tile order, and a repeated tag under the first entity found.
            tileByTag.emplace(info->tag, &tile);
            if (info->entityClass == Monster::kEntityClass)
                monsterByTag.emplace(info->tag, PlacedMonster{info, &tile});
        }
        for (const auto& door : doors)
            doorByTag.emplace(door->tag, door.get());
    }
    // Takes the entity off the tiles it covers (and only where it stands).
    void takeOff(DungeonBoardTile& tile) const {
        // A copy, not a reference: the loop may clear the very tile it was read from, and info
        // must go on holding the entity and its multiTiles.
        const auto info = tile.entityInfo;
        for (const auto& id : info->multiTiles)
            if (DungeonBoardTile* t = board.tileById(id); t && t->entityInfo == info)
                t->entityInfo.reset();
        tile.entityInfo.reset();
    }
    // The tile of the tag holding an entity of the class, else logged.
    DungeonBoardTile* entityTile(const std::string& tag, const char* cls,
                                 const char* notFound) const {
        const auto found = tileByTag.find(tag);
        if (found == tileByTag.end()) {
            say(kTileNotFound, tag);
            return nullptr;
        }
        const auto& info = found->second->entityInfo;
        // The index is from before the replay, so the tile is checked again: after a kill of orc1
        // its tile is empty, and a second kill entry for orc1 fails here.
        if (!info || info->entityClass != cls || info->tag != tag) {
            say(notFound, tag);
            return nullptr;
        }
        return found->second;
    }

    const Say& say;
    DungeonBoard& board;
    std::map<std::string, DungeonBoardTile*> tileByTag;
    std::map<std::string, PlacedMonster> monsterByTag;
    std::map<std::string, DungeonDoor*> doorByTag;
};

std::optional<bool> Dungeon::loadQuicksave(const Json& file, bool verbose, std::string* why) {
    if (!config().canQuicksave) return std::nullopt;
    std::string last;
    const Say say{verbose, &last};
    // Whatever step fails, its line was the last one said.
    struct Report {
        std::string* why;
        const std::string& last;
        // Runs on each return below, also on success, where the text is the final restored line.
        // It is declared after last and so destroyed before it. With quick-saving off, why is left
        // untouched.
        ~Report() {
            if (why) *why = last;
        }
    } report{why, last};
    say(kLoading);
    DungeonBoard* board = this->board();
    if (!board || !file.is_object()) {
        last = "no board or no record";
        return false;
    }
    QuicksaveReplay replay{say, *board};
    if (!restoreDiscoveredTiles(file, replay) || !restoreCollections(file, replay)) return false;
    // Must run before the actions: they look entities up by tag and take some off the board, and
    // the index has to show the board as loaded.
    replay.indexBoard(doors());
    if (!replayActions(file, replay) || !checkHeroPosition(file, replay) ||
        !restoreMonsterPositions(file, replay))
        return false;
    say(kRestored);
    // Keeps the whole record with the quest; the hero's tile in particular has been checked but
    // not used here.
    quicksave = file;
    return true;
}

bool Dungeon::restoreDiscoveredTiles(const Json& file, const QuicksaveReplay& replay) {
    const auto discovered = replay.list(file, "discovered_tiles", false);
    if (!discovered) return false;
    for (const auto& id : *discovered) {
        DungeonBoardTile* tile = replay.board.tileById(id);
        if (!tile) {
            replay.say(kTileNotFoundDiscovered + id);
            return false;
        }
        tile->visible = true;
    }
    return true;
}

bool Dungeon::restoreCollections(const Json& file, const QuicksaveReplay& replay) {
    if (const Json& saved = member(file, "stats"); !saved.is_null()) {
        stats = EntitiesStats::fromJSON(saved);
        replay.say(kLoadedStats);
    }
    const auto killed = replay.list(file, "killed_tagged_monsters", true);
    const auto articles = replay.list(file, "collected_articles", true);
    const auto entities = replay.list(file, "collected_entities", true);
    if (!killed || !articles || !entities) return false;
    // All three lists are tested before any is inserted. These are sets, so a kill entry in the
    // log that names the same tag again changes nothing.
    killedTaggedMonsters.insert(killed->begin(), killed->end());
    collectedArticles.insert(articles->begin(), articles->end());
    collectedEntities.insert(entities->begin(), entities->end());
    return true;
}

bool Dungeon::replayActions(const Json& file, const QuicksaveReplay& replay) {
    const Say& say = replay.say;
    const Json& log = member(file, "actions");
    if (!log.is_array() && !(log.is_object() && log.empty())) {
        say(kMissingList + std::string("actions"));
        return false;
    }
    for (const auto& json : log) {
        auto entry = DungeonAction::fromJSON(json);
        if (!entry) {
            say(kInvalidEntry, valueText(json));
            return false;
        }
        // Goes back into the quest's own log, so that the next save writes the earlier actions as
        // well and a later restore can replay them too.
        actions.push_back(*entry);
        if (!replayAction(*entry, replay)) return false;
    }
    return true;
}

bool Dungeon::replayAction(const DungeonAction& entry, const QuicksaveReplay& replay) {
    const Say& say = replay.say;
    const std::string& kind = entry.action;
    const std::string tag = entry.paramText();
    if (kind == DungeonAction::Action::kill) {
        DungeonBoardTile* tile = replay.entityTile(tag, Monster::kEntityClass, kMonsterNotFound);
        if (!tile) return false;
        replay.takeOff(*tile);
        killedTaggedMonsters.insert(tag);
        say("Quicksave> Monster killed " + tag);
    } else if (kind == DungeonAction::Action::open_door) {
        const auto found = replay.doorByTag.find(tag);
        if (found == replay.doorByTag.end()) {
            say(kDoorNotFound, tag);
            // An unknown door is logged and the replay goes on, unlike a missing monster, object,
            // character or trap, which ends it.
            return true;
        }
        openDoor(*found->second);
        say("Quicksave> Door Opened " + tag, found->second->id);
    } else if (kind == DungeonAction::Action::inspect_object) {
        DungeonBoardTile* tile = replay.entityTile(tag, Furniture::kEntityClass, kObjectNotFound);
        // There are two ways to end up without furniture: entityTile found no tile and has already
        // said so, or the entity is of another type. Testing tile below keeps the first from being
        // logged twice.
        auto* furniture = tile ? dynamic_cast<Furniture*>(tile->entityInfo->cls.get()) : nullptr;
        if (!furniture) {
            if (tile) say(kObjectNotFound, tag);
            return false;
        }
        furniture->opened = true;
        say("Quicksave> Object Inspected " + tag);
    } else if (kind == DungeonAction::Action::talk_npc) {
        DungeonBoardTile* tile =
            replay.entityTile(tag, NonPlayingCharacter::kEntityClass, kNPCNotFound);
        auto* npc =
            tile ? dynamic_cast<NonPlayingCharacter*>(tile->entityInfo->cls.get()) : nullptr;
        if (!npc) {
            if (tile) say(kNPCNotFound, tag);
            return false;
        }
        npc->talked = true;
        say("Quicksave> NPC Talked " + tag);
    } else if (kind == DungeonAction::Action::find_key) {
        collectedKeys.insert(tag);
        say("Quicksave> Key Found " + tag);
    } else if (kind == DungeonAction::Action::trap_disarm) {
        DungeonBoardTile* tile = replay.entityTile(tag, Trap::kEntityClass, kTrapNotFound);
        if (!tile) return false;
        replay.takeOff(*tile);
        say("Quicksave> Trap disarmed " + tag);
    } else if (kind == DungeonAction::Action::mission_achieved) {
        const auto position = entry.paramNumber();
        // Positions count from 1. With two missions, 1 and 2 pass and pick missions[0] and
        // missions[1]; 0, 3 and 1.5 are refused. The range is tested while the value is still a
        // double, so the cast below cannot go out of range.
        const bool valid = position && *position >= 1 &&
                           *position <= static_cast<double>(missions.size()) &&
                           std::trunc(*position) == *position;
        if (!valid) {
            say(kInvalidMission, tag);
            return false;
        }
        DungeonMission& mission = missions[static_cast<std::size_t>(*position) - 1];
        // Set directly, without evaluating the condition. checkCompleted then answers (true,
        // false), and the mission is not announced a second time.
        mission.completed = true;
        say("Quicksave> Mission Completed " + tag, mission.toLocalizedString());
    }
    // Any other kind has no replay step; it passes and stays in the log.
    return true;
}

bool Dungeon::checkHeroPosition(const Json& file, const QuicksaveReplay& replay) const {
    const Json& heroPosition = member(file, "hero_position");
    // The hero is not placed here: the check makes sure that the id names a tile of this board
    // before the record is kept.
    if (!heroPosition.is_string() || !replay.board.tileById(heroPosition.get<std::string>())) {
        replay.say(kHeroTileNotFound + versionText(heroPosition));
        return false;
    }
    return true;
}

// Monsters that were shown come back to the tiles they were written on:
// first every one leaves its tile as loaded, then each takes its new one, so
// monsters that swapped tiles come back swapped.
bool Dungeon::restoreMonsterPositions(const Json& file, const QuicksaveReplay& replay) {
    const Say& say = replay.say;
    DungeonBoard& board = replay.board;
    const Json& positions = member(file, "monsters_positions");
    if (!positions.is_object() && !(positions.is_array() && positions.empty())) {
        say(kMissingList + std::string("monsters_positions"));
        return false;
    }
    struct Move {
        DungeonBoardTile* target;
        QuicksaveReplay::PlacedMonster monster;
        std::string tag;
    };
    std::vector<Move> moves;
    std::set<std::string> moved;
    for (const auto& [tileId, tagJson] : positions.items()) {
        const std::string tag = tagJson.is_string() ? tagJson.get<std::string>() : "";
        DungeonBoardTile* target = board.tileById(tileId);
        if (!target) {
            say(kMonsterTileNotFound + tileId, tag);
            return false;
        }
        // A monster is moved once, from the tile it stands on, and only when
        // it covers that tile alone (a killed one stands nowhere).
        const auto found = replay.monsterByTag.find(tag);
        // For example, a monster killed by the replayed log is still in monsterByTag, but its old
        // tile no longer holds its info, so the entry fails. insert(tag).second is false for a tag
        // listed on two tiles.
        if (found == replay.monsterByTag.end() || !found->second.info->multiTiles.empty() ||
            found->second.tile->entityInfo != found->second.info || !moved.insert(tag).second) {
            say(kMonsterPositionNotFound + tileId, tag);
            return false;
        }
        moves.push_back({target, found->second, tag});
    }
    for (const auto& move : moves)
        move.monster.tile->entityInfo.reset();
    std::vector<const Move*> blocked;
    for (const auto& move : moves) {
        const auto& occupant = move.target->entityInfo;
        // The listed monsters have all left their tiles, and a tile id is a key that occurs once,
        // so an occupant here is an entity that is not being moved.
        if (occupant && occupant->tag != move.tag) {
            // Never at the cost of the entity that stands there.
            say(kTileOccupied + move.target->id, occupant->tag, move.tag);
            blocked.push_back(&move);
            continue;
        }
        move.target->entityInfo = move.monster.info;
    }
    // A monster whose tile is taken goes back to its tile as loaded or, when
    // another monster came there, to the nearest free open tile.
    for (const Move* move : blocked) {
        DungeonBoardTile* home = move->monster.tile;
        // For example, orc1 is to go from A to B, where a chest stands, while orc2 goes from C to
        // A. orc1 is blocked and orc2 takes A, so orc1 needs another tile. That is why this loop
        // waits until the other moves are done: only then is it known which home tiles are taken.
        if (home->entityInfo) {
            home = nullptr;
            int best = std::numeric_limits<int>::max();
            for (int i = 0; i < board.tileCount(); ++i) {
                DungeonBoardTile& t = board.tileAt(i);
                if (t.entityInfo || t.kind != DungeonBoardTile::Kind::OPEN) continue;
                const int d = board.distanceInTiles(t, *move->monster.tile);
                // The strict comparison gives a tie to the first tile in tile order; a negative
                // distance rules a tile out.
                if (d >= 0 && d < best) {
                    best = d;
                    home = &t;
                }
            }
        }
        // A monster put down here fills its tile, so the search for the next blocked one passes
        // over it.
        if (home) home->entityInfo = move->monster.info;
    }
    return true;
}

}  // namespace cragholm
