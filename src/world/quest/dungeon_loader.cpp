// Reading a quest file into a Dungeon record: the header, and for a full
// load the board, its tiles, entities, doors, entrance, exits and missions.
#include <algorithm>
#include <utility>

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/entity_placement.hpp"
#include "world/quest/missions.hpp"

namespace cragholm {

namespace {

// Log texts, as the log has always written them (the board's name in some
// of them included).
constexpr const char* kCannotLoadFile = "Cannot Load Dungeon File :";
constexpr const char* kCannotLoadHeader = "Cannot Load DungeonBoard Class File:";
constexpr const char* kCannotLoad = "Cannot Load Dungeon Class File:";
constexpr const char* kCannotLoadEntrance = "Cannot Load DungeonClass File:";
constexpr const char* kInvalidName = "Invalid 'name' value";
constexpr const char* kInvalidDescription = "Invalid 'description' value";
constexpr const char* kInvalidBoard = "Invalid 'board' value";
constexpr const char* kBoardFailed = "Couldn't load the 'board'";
constexpr const char* kInvalidTile = "Invalid 'tile' value";
constexpr const char* kInvalidMonsters = "Invalid 'monsters' value";
constexpr const char* kInvalidDoors = "Invalid 'doors' value";
constexpr const char* kInvalidKey = "Invalid 'key' value";
constexpr const char* kInvalidEntrance = "Invalid 'entrance' value";
constexpr const char* kEntranceNotFree =
    "Invalid 'entrance' value / should be free and open path tile";
constexpr const char* kInvalidExit = "Invalid 'exit' value / should be free and open path tile";
constexpr const char* kInvalidMission = "Invalid 'mission' value";
constexpr const char* kNoHero = "A full load needs a hero";
// Faults that do not stop a load but contradict the board; one line each.
constexpr const char* kWarnNoWall = "[WARN] Dungeon> A door stands where the board has no wall:";
constexpr const char* kWarnSecondDoor =
    "[WARN] Dungeon> A second door on the same wall replaces the first:";
constexpr const char* kWarnTeleport = "[WARN] Dungeon> A door teleports to no tile of the board:";
constexpr const char* kWarnTileEntry =
    "[WARN] Dungeon> A 'tiles' entry names no tile of the board:";

constexpr const char* kBoardPrefix = "board/";

// An id given in data: a non-empty text, or a number other than 0 in its
// text form.
std::optional<std::string> idText(const Json& value) {
    if (empty(value)) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return numberText(value.get<double>());
    // Booleans, lists and objects give no id, even when they hold something.
    return std::nullopt;
}

// A per-language text in the language: a plain text, or the map's entry.
std::optional<std::string> textIn(const Json& value, const std::string& lang) {
    const Json& chosen = value.is_object() ? member(value, lang.c_str()) : value;
    // A map without an entry for the language counts as having no text: no other language is
    // tried, and fromJSONFile then refuses the quest.
    if (!chosen.is_string() || chosen.get_ref<const std::string&>().empty()) return std::nullopt;
    return chosen.get<std::string>();
}

// The steps of one full load, over the record being built.
class QuestReader {
  public:
    // The reader keeps references to the record and the decoded file, so both must outlive it;
    // fromJSONFile holds them until the last step has run.
    QuestReader(Dungeon& dungeon, const Json& json, std::string fileName)
        : d_(dungeon), json_(json), fileName_(std::move(fileName)) {}

    // The steps depend on this order. readBoard sets board_, which the others dereference.
    // readLooks collects the default pictures that readTiles hands out. readEntities needs the
    // final tile kinds, because a piece may stand on open tiles alone. readDoors checks its keys
    // against those the placed entities give, and readEntranceAndExits must see which tiles are
    // occupied. A step that returns false has logged its reason and ends the load.
    bool readBoard();
    // Has no result because looks cannot fail a load: an unusable value is skipped and the earlier
    // setting stays.
    void readLooks();
    bool readTiles();
    bool readEntities(const Hero& hero, const EntityOverrides& overrides);
    bool readDoors();
    bool readEntranceAndExits();

  private:
    // A picture id written in the quest file: the board's picture when it
    // begins with "board/" (the prefix removed), else the quest's own.
    std::optional<ImageInfo> questPicture(const Json& idValue, const Json& rotate = Json()) const;
    // A picture of the board.
    std::optional<ImageInfo> boardPicture(const Json& idValue, const Json& rotate = Json()) const;
    // Logs the tile's id when the entry's kind is refused; readTiles passes the false on, which
    // ends the load.
    bool setKind(DungeonBoardTile& tile, const Json& entry) const;

    Dungeon& d_;
    const Json& json_;
    const std::string fileName_;
    // Null until readBoard succeeds. After that it points at the board owned by the layout of d_,
    // so it must not be deleted here.
    DungeonBoard* board_ = nullptr;
    // Filled by readEntities, then used by readDoors for the collected keys and for the counter
    // behind generated tags.
    PlacementLoad load_;
    // Keyed by the tile kind as a number. A kind without an entry falls back to the board's
    // default picture.
    std::map<int, ImageInfo> defaultTilePictures_;
};

std::optional<ImageInfo> QuestReader::questPicture(const Json& idValue, const Json& rotate) const {
    auto id = idText(idValue);
    if (!id) return std::nullopt;
    if (id->starts_with(kBoardPrefix)) {
        // The id "board/floor" is looked up as "floor". For "board/" alone nothing remains, and
        // boardPicture gives no picture.
        return boardPicture(Json(id->substr(std::string_view(kBoardPrefix).size())), rotate);
    }
    ImageInfo info{*id, Dungeon::kEntityClass, d_.package, std::nullopt};
    // Anything but a number, including the null of the default argument, leaves the rotation
    // unset.
    if (rotate.is_number()) info.rotate = rotate.get<double>();
    return info;
}

std::optional<ImageInfo> QuestReader::boardPicture(const Json& idValue, const Json& rotate) const {
    auto id = idText(idValue);
    if (!id) return std::nullopt;
    // The package comes from the board, which may differ from the quest's, so this needs a board_
    // that readBoard has already set.
    ImageInfo info{*id, DungeonBoard::EntityClass, board_->package, std::nullopt};
    if (rotate.is_number()) info.rotate = rotate.get<double>();
    return info;
}

bool QuestReader::setKind(DungeonBoardTile& tile, const Json& entry) const {
    if (tile.setKindFromJSON(entry)) return true;
    print(kCannotLoad, fileName_, kInvalidTile, tile.id);
    return false;
}

bool QuestReader::readBoard() {
    const Json& given = member(json_, "board");
    // A board that is missing, empty or not an object is refused here, before its fields are used
    // to choose between a board file and an inline board.
    if (!given.is_object() || empty(given)) {
        print(kCannotLoadHeader, fileName_, kInvalidBoard);
        return false;
    }
    // An inline board belongs to the default package under the quest's id.
    std::unique_ptr<DungeonBoard> board =
        empty(member(given, "name"))
            ? DungeonBoard::fromJSONFile(text(given, "class"), text(given, "package"))
            : DungeonBoard::fromJSON(given, d_.classId, defaultEntityPackage());
    if (!board) {
        print(kCannotLoadHeader, fileName_, kBoardFailed);
        return false;
    }
    // The plain pointer is taken before the move below, which hands the board to the layout and
    // leaves the local pointer null.
    board_ = board.get();
    d_.setLayout(std::make_unique<DungeonLayout>(std::move(board)));
    return true;
}

void QuestReader::readLooks() {
    const Json& fights = member(json_, "fight_bg_images");
    for (const Json& image : fights.is_array() ? fights : Json::array()) {
        auto imageId = idText(image);
        if (!imageId) continue;
        // A name that fightImageComponent turns down is skipped, and the remaining pictures are
        // still read.
        if (auto file = fightImageComponent(*imageId)) {
            // The list belongs to the board, although the path leads into the quest's own package.
            board_->fightBgImages.push_back(resourcesPath() + d_.package + "/" +
                                            Dungeon::kEntityClass + "/fight/" + *file);
        }
    }
    const Json& rgb = member(json_, "walls_rgb");
    // Exactly three numbers are needed: [200, 180] or [200, 180, "90"] leaves wallRGB as it was.
    if (rgb.is_array() && rgb.size() == 3 &&
        std::all_of(rgb.begin(), rgb.end(), [](const Json& v) { return v.is_number(); })) {
        d_.wallRGB =
            std::vector<double>{rgb[0].get<double>(), rgb[1].get<double>(), rgb[2].get<double>()};
    }
    if (const auto alpha = optionalNumber(json_, "walls_alpha")) d_.wallAlpha = *alpha;

    const Json defaults = record(json_, "default_tile_images");
    // Each picture is stored under its kind here and assigned in readTiles, once a tile's kind is
    // settled. A default that names no picture makes no entry, so the board's default can still
    // apply.
    for (auto kind : {DungeonBoardTile::Kind::OPEN, DungeonBoardTile::Kind::BLOCKED,
                      DungeonBoardTile::Kind::DAMAGE, DungeonBoardTile::Kind::HEAL}) {
        if (auto picture = questPicture(member(defaults, DungeonBoardTile::kindName(kind))))
            defaultTilePictures_[static_cast<int>(kind)] = *picture;
    }
}

bool QuestReader::readTiles() {
    const Json entries = record(json_, "tiles");
    for (const auto& [tileId, entry] : entries.items()) {
        // The loop below walks the board's tiles and would pass over an unknown id in silence, so
        // such entries are reported first. They do not stop the load.
        if (!board_->tileById(tileId)) print(kWarnTileEntry, fileName_, tileId);
    }
    for (int i = 0; i < board_->tileCount(); ++i) {
        DungeonBoardTile& tile = board_->tileAt(i);
        if (const Json& entry = member(entries, tile.id.c_str()); !entry.is_null()) {
            // The kind is set before any picture is chosen, because the default pictures further
            // down are picked by kind.
            if (!setKind(tile, entry)) return false;
            if (auto picture = questPicture(member(entry, "img"), member(entry, "img_rotate"))) {
                tile.imageInfo = std::move(picture);
                // Marks a picture that came from the quest's own 'tiles' entry; pictures found by
                // the later fallbacks do not set it.
                tile.imageOverride = true;
            }
        }
        // Reached by tiles that still have no picture. The board's entry is tried with its 'img'
        // first and its 'id' second. Its 'kind' is read in this branch too, so a tile that already
        // has a picture keeps its kind whatever the board's entry says.
        if (!tile.imageInfo) {
            const auto found = board_->tilesImages.find(tile.id);
            if (found != board_->tilesImages.end()) {
                const Json& entry = found->second;
                const Json& rotate = member(entry, "img_rotate");
                tile.imageInfo = questPicture(member(entry, "img"), rotate);
                if (!tile.imageInfo) tile.imageInfo = boardPicture(member(entry, "id"), rotate);
                // Tested with contains, so an entry that gives just a picture leaves the kind
                // alone instead of being refused for lacking one.
                if (entry.is_object() && entry.contains("kind") && !setKind(tile, entry))
                    return false;
            }
        }
        if (!tile.imageInfo) {
            // Read after both places that can change it: a tile turned BLOCKED above gets the
            // picture for BLOCKED, not the one for its former kind.
            const int kind = static_cast<int>(tile.kind);
            if (const auto own = defaultTilePictures_.find(kind);
                own != defaultTilePictures_.end()) {
                // Copied, not moved, as the same default serves every later tile of this kind. The
                // quest's default goes before the board's, and a tile with neither stays without a
                // picture.
                tile.imageInfo = own->second;
            } else if (const auto its = board_->defaultTileImageIds.find(kind);
                       its != board_->defaultTileImageIds.end()) {
                tile.imageInfo = boardPicture(Json(its->second));
            }
        }
    }
    return true;
}

bool QuestReader::readEntities(const Hero& hero, const EntityOverrides& overrides) {
    load_.fileName = fileName_;
    // The level is worked out from the hero, which is why a full load cannot do without one. It is
    // the starting point for monsters drawn at random.
    load_.questLevel = d_.getQuestLevel(hero);
    // The quest's traits apply to drawn monsters whose entry gives no traits of its own.
    for (const auto& [trait, same] : d_.traits)
        load_.questTraits.push_back(trait);
    load_.entityOverrides = overrides;
    EntityPlacement(*d_.layout(), load_).loadEntityLists(json_);
    // The lists are judged as written in the file, not by what was placed. Furnitures, npcs or
    // traps alone do not make a quest: with both of these lists empty the load fails.
    if (empty(member(json_, "monsters")) && empty(member(json_, "entities"))) {
        print(kCannotLoad, fileName_, kInvalidMonsters);
        return false;
    }
    return true;
}

bool QuestReader::readDoors() {
    const Json& doors = member(json_, "doors");
    // A quest without a list of doors is valid.
    if (!doors.is_array()) return true;
    DungeonLayout& layout = *d_.layout();
    for (const Json& entry : doors) {
        const bool isList = entry.is_array();
        // A missing element becomes null, so an entry that is too short or no list at all fails
        // the tile check below instead of being indexed out of range.
        const Json& first = isList && entry.size() > 0 ? entry[0] : Json();
        const Json& second = isList && entry.size() > 1 ? entry[1] : Json();
        DungeonBoardTile* tile1 =
            first.is_string() ? board_->tileById(first.get<std::string>()) : nullptr;
        DungeonBoardTile* tile2 =
            second.is_string() ? board_->tileById(second.get<std::string>()) : nullptr;
        if (!tile1 || !tile2) {
            print(kCannotLoad, fileName_, kInvalidDoors, first, second);
            return false;
        }
        // Settings count in a list of exactly three elements; otherwise the door is made with
        // empty settings, that is neither blocked nor opened and without a key.
        const Json settings = isList && entry.size() == 3 ? asRecord(entry[2]) : Json::object();
        const bool blocked = flag(settings, "blocked");
        const bool opened = flag(settings, "opened");
        std::optional<std::string> keyId;
        const Json& key = member(settings, "key");
        // A key matters for a closed door that can be opened. On a blocked or already opened door
        // it is dropped without being checked.
        if (!blocked && !opened && !empty(key)) {
            if (!key.is_string() || !DungeonDoor::Key::isValidId(key.get<std::string>())) {
                print(kCannotLoad, fileName_, kInvalidKey, key);
                return false;
            }
            keyId = key.get<std::string>();
            // The key must be in the loot of an entity that was really placed; otherwise the
            // player could not open the door. This is why entities are read before doors.
            if (!load_.collectibleKeys.count(*keyId)) {
                print(kCannotLoad, fileName_,
                      "The door's key " + *keyId + " cannot be collected by the player");
                return false;
            }
        }
        std::string tag = text(settings, "tag");
        // Continues the counter used for untagged entities: if it stands at 7, this door becomes
        // "door:7" and the next untagged one "door:8". Adding an untagged entity therefore shifts
        // the tags of such doors.
        if (tag.empty()) tag = "door:" + std::to_string(load_.anonymousCounter++);
        auto door =
            DungeonDoor::create(tile1, tile2, std::move(tag), keyId, Json(blocked),
                                member(settings, "teleport"), member(settings, "sound_ids"));

        // What the board says against the door: logged, the door stays.
        if (!board_->wallById(door->id)) print(kWarnNoWall, fileName_, door->id);
        // Must be asked before addDoor, or the door would find itself.
        if (layout.doorById(door->id)) print(kWarnSecondDoor, fileName_, door->id);
        const Json& teleport = door->teleport;
        // A single target is wrapped into a list of one so that both forms take the same check;
        // null means no teleport.
        for (const Json& target : teleport.is_array() ? teleport : Json::array({teleport})) {
            if (target.is_null()) continue;
            if (!target.is_string() || !board_->tileById(target.get<std::string>()))
                print(kWarnTeleport, fileName_, door->id, target);
        }

        // The door's own picture goes first, then the quest's default, then the board's.
        door->imageInfo = questPicture(member(settings, "img"));
        if (!door->imageInfo) door->imageInfo = questPicture(member(json_, "default_door_image"));
        if (!door->imageInfo) door->imageInfo = boardPicture(Json(board_->defaultDoorImageId));

        // The reference is taken while the pointer still holds the door; after the move below that
        // pointer is null, but the door is needed once more for openDoor.
        DungeonDoor& placed = *door;
        layout.addDoor(std::move(door));
        // Opening goes through the layout, so the door has to be part of it first.
        if (opened) layout.openDoor(placed);
    }
    return true;
}

bool QuestReader::readEntranceAndExits() {
    DungeonBoardTile* entrance = board_->tileById(text(json_, "entrance"));
    if (!entrance) {
        print(kCannotLoadEntrance, fileName_, kInvalidEntrance);
        return false;
    }
    entrance->is_entrance = true;
    d_.entrance = entrance;
    // Depends on readTiles and readEntities having run: the tile must have kept the kind OPEN and
    // no entity may cover it. The marks set just above do not matter on failure, as the whole
    // record is then dropped.
    if (entrance->entityInfo || entrance->kind != DungeonBoardTile::Kind::OPEN) {
        print(kCannotLoad, fileName_, kEntranceNotFree);
        return false;
    }

    const Json& exits = member(json_, "exits");
    // Without exits the hero leaves where he came in: the entrance is also entered as the one
    // exit.
    if (empty(exits)) {
        entrance->is_exit = true;
        d_.exits[entrance->id] = entrance;
        return true;
    }
    // One exit may be given as a plain id; it is treated as a list of one.
    for (const Json& exitId : exits.is_array() ? exits : Json::array({exits})) {
        DungeonBoardTile* tile =
            exitId.is_string() ? board_->tileById(exitId.get<std::string>()) : nullptr;
        if (!tile) {
            print(kCannotLoad, fileName_, kInvalidExit);
            return false;
        }
        // An id listed twice is entered once, since emplace leaves an existing key as it is.
        if (d_.exits.emplace(tile->id, tile).second) tile->is_exit = true;
    }
    return true;
}

}  // namespace

// Every failure gives a null pointer, and the record built so far is freed with its unique_ptr, so
// no caller sees a half-read quest. With headerOnly the board is not touched and the hero may be
// null.
std::unique_ptr<Dungeon> Dungeon::fromJSONFile(const Hero* hero, const std::string& classIdIn,
                                               const std::string& packageIn, bool headerOnly,
                                               const EntityOverrides& entityOverrides) {
    if (classIdIn.empty()) return nullptr;
    const std::string package = basename(packageIn.empty() ? defaultEntityPackage() : packageIn);
    const std::string classId = basename(classIdIn);
    const std::string fileName =
        std::string("resources/") + package + "/" + kEntityClass + "/" + classId + ".json";
    // Ids from data stay single path components, so the file read lies
    // below the resources.
    if (!isSafePathComponent(package) || !isSafePathComponent(classId)) {
        print(kCannotLoadFile, fileName);
        return nullptr;
    }

    // The header.
    std::string path;
    auto decoded = GameEntityMgr::loadReplaceableJSON(fileName, path);
    if (!decoded) {
        // Logs the path set by the loading call, which need not equal the file name built above.
        print(kCannotLoadFile, path);
        return nullptr;
    }
    // Refers into decoded, which must stay alive for as long as the reader uses the file.
    const Json& json = *decoded;

    auto dungeon = create(classId, package);
    const std::string lang = currentLang();
    auto name = textIn(member(json, "name"), lang);
    if (!name) {
        print(kCannotLoadHeader, fileName, kInvalidName);
        return nullptr;
    }
    auto description = textIn(member(json, "description"), lang);
    if (!description) {
        print(kCannotLoadHeader, fileName, kInvalidDescription);
        return nullptr;
    }
    // Both texts are bounded before the moves below, after which the local copies must not be
    // read.
    boundShownText(*name, "quest name " + fileName);
    boundShownText(*description, "quest description " + fileName);
    dungeon->name = std::move(*name);
    dungeon->description = std::move(*description);
    const Json& traits = member(json, "traits");
    // Each trait is stored as its own key and value, so repeats collapse into one; entries that
    // are not text are skipped.
    for (const Json& trait : traits.is_array() ? traits : Json::array())
        if (trait.is_string()) dungeon->traits[trait.get<std::string>()] = trait.get<std::string>();
    const Json& required = member(json, "required_completed_dungeons");
    // A required quest is given by its bare id, as text or number, and is combined with this
    // quest's package. An unusable id is left out.
    for (const Json& id : required.is_array() ? required : Json::array())
        if (auto questId = idText(id))
            dungeon->required_completed_dungeons.push_back(createDungeonId(*questId, package));
    // A missing difficulty counts as 0 before it is clamped.
    dungeon->difficulty = clampDifficulty(number(json, "difficulty", 0));
    if (headerOnly) return dungeon;

    // The full load.
    if (!hero) {
        print(kCannotLoad, fileName, kNoHero);
        return nullptr;
    }
    QuestReader reader(*dungeon, json, fileName);
    if (!reader.readBoard()) return nullptr;
    reader.readLooks();
    if (!reader.readTiles()) return nullptr;
    if (!reader.readEntities(*hero, entityOverrides)) return nullptr;
    if (!reader.readDoors()) return nullptr;
    if (!reader.readEntranceAndExits()) return nullptr;
    // Missions come last, when the board, entities, doors and exits they may refer to are in
    // place.
    if (!readMissions(*dungeon, member(json, "missions"))) {
        print(kCannotLoad, fileName, kInvalidMission);
        return nullptr;
    }
    return dungeon;
}

}  // namespace cragholm
