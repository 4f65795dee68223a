/*
 * Builds a dungeon board with its tiles, walls and pictures from JSON, and answers questions about
 * it by id or position. fromJSONFile checks the names and reads the merged JSON; fromJSON has
 * create make the empty grid, then fills in fight backgrounds, walls, colour and pictures,
 * returning null at the first part it cannot accept. The tiles are stored once, and the id map and
 * the walls hold plain pointers to them, so that storage must not be resized after create. Rows
 * and columns count from 1 throughout.
 */
#include "world/board/dungeon_board.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {

// The log texts of board loading.
constexpr const char* kCannotLoadFile = "Cannot Load DungeonBoard Class File :";
constexpr const char* kCannotLoad = "Cannot Load DungeonBoard Class File:";
constexpr const char* kInvalidFightImages = "Invalid 'fight_bg_images' value";
constexpr const char* kInvalidWalls = "Invalid 'walls' value";
constexpr const char* kInvalidHWall = "Invalid H 'wall' value";
constexpr const char* kInvalidVWall = "Invalid V 'wall' value";
constexpr const char* kInvalidRGB = "Invalid/Missing 'walls_rgb' value";
constexpr const char* kMissingDoorImage = "Missing 'default_door_image' value";
constexpr const char* kMissingTileImages = "Missing 'default_tile_images' value";
constexpr const char* kInvalidTilesImages = "Invalid 'tiles_images' value";
constexpr const char* kInvalidSize = "Invalid 'cols'/'rows' value: board too large";
constexpr const char* kFightIdLastComponent =
    "[WARN] DungeonBoard> Fight background id holds a path, keeping its last component:";
constexpr const char* kRefusedFightId = "[WARN] DungeonBoard> Refused fight background id:";

constexpr std::array<DungeonBoardTile::Kind, 4> kKinds = {
    DungeonBoardTile::Kind::OPEN, DungeonBoardTile::Kind::BLOCKED, DungeonBoardTile::Kind::DAMAGE,
    DungeonBoardTile::Kind::HEAL};

// An id given in data: a non-empty text, or a number other than 0 in its
// text form.
std::optional<std::string> idText(const Json& value) {
    if (empty(value)) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return numberText(value.get<double>());
    return std::nullopt;
}

// A wall position given as a number or as text holding one.
std::optional<double> positionNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod skips blanks in front and the loop below skips those behind, so " 3 " gives 3 while
    // "3x" gives nothing. Text made only of blanks comes out as 0, a position that addWall
    // refuses.
    const double d = std::strtod(s.c_str(), &end);
    while (end && *end != '\0' && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
        ++end;
    if (end == s.c_str() || (end && *end != '\0')) return std::nullopt;
    return d;
}

// A whole number that can index the board, else 0 (which every check refuses).
std::int64_t wholePosition(const std::optional<double>& d) {
    // The limit of 1e9 keeps the cast in range and leaves room for the line + 1 worked out later.
    // 2.5 becomes 0; a negative whole number such as -3 passes through and is refused by addWall.
    if (!d || !std::isfinite(*d) || std::floor(*d) != *d || std::fabs(*d) > 1e9) return 0;
    return static_cast<std::int64_t>(*d);
}

std::string dropTrailingSlash(std::string s) {
    // Takes off one slash only: "base/" becomes "base".
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

// Gives the file name to use for a fight background, or nothing when the id cannot be used. An id
// such as "old/cave" is cut to "cave" and logged; the cut name is tested again, because the last
// part of a path need not be a usable name itself.
std::optional<std::string> fightImageComponent(const std::string& imageId) {
    if (isSafePathComponent(imageId)) return imageId;
    const std::string last = basename(imageId);
    if (isSafePathComponent(last)) {
        print(kFightIdLastComponent, imageId);
        return last;
    }
    print(kRefusedFightId, imageId);
    return std::nullopt;
}

// ---------------------------------------------------------------- tiles

const char* DungeonBoardTile::kindName(Kind kind) {
    switch (kind) {
        case Kind::OPEN:
            return "OPEN";
        case Kind::BLOCKED:
            return "BLOCKED";
        case Kind::DAMAGE:
            return "DAMAGE";
        case Kind::HEAL:
            return "HEAL";
    }
    return "";
}

DungeonBoardTile::DungeonBoardTile(int r, int c) : row(r), col(c), id(makeId(r, c)) {}

// Row first, then column: row 3, column 2 gives "3x2". Tile lookups and wall ids are built on this
// form, so changing it changes them too.
std::string DungeonBoardTile::makeId(int row, int col) {
    return std::to_string(row) + "x" + std::to_string(col);
}

// Takes the kind as its number in the data. Everything is worked out in local variables first, so
// a refused kind leaves the tile as it was.
bool DungeonBoardTile::setKind(const Json& kindValue, const Json& points, const Json& text) {
    if (!kindValue.is_number()) return false;
    const double k = kindValue.get<double>();
    Kind newKind;
    if (k == 0) {
        newKind = Kind::OPEN;
    } else if (k == 10) {
        newKind = Kind::BLOCKED;
    } else if (k == 11) {
        newKind = Kind::DAMAGE;
    } else if (k == 12) {
        newKind = Kind::HEAL;
    } else {
        return false;
    }
    std::optional<ActionPoints> newPoints;
    // One of the two keys is enough. Points given for an open or blocked tile are dropped, and a
    // tile that changes from DAMAGE to OPEN loses the points it had.
    if ((newKind == Kind::DAMAGE || newKind == Kind::HEAL) && points.is_object() &&
        (points.contains("body") || points.contains("mind"))) {
        newPoints = ActionPoints{number(points, "body"), number(points, "mind")};
    }
    kind = newKind;
    actionPoints = newPoints;
    description = empty(text) ? Json() : text;
    return true;
}

bool DungeonBoardTile::setKindFromJSON(const Json& entry) {
    return setKind(member(entry, "kind"), member(entry, "actionPoints"),
                   member(entry, "description"));
}

// ---------------------------------------------------------------- walls

std::pair<DungeonBoardTile*, DungeonBoardTile*> DungeonWall::order(DungeonBoardTile* a,
                                                                   DungeonBoardTile* b) {
    // For two tiles in one row the left one comes first, and in one column the upper one,
    // whichever way round they are passed. 2x4 and 2x3 come out as 2x3, 2x4.
    if (a->col < b->col || a->row < b->row) return {a, b};
    return {b, a};
}

// Uses the same test as order, so the id worked out for a pair of neighbours matches the one their
// wall was given, for example "3x2|4x2".
std::string DungeonWall::makeId(const DungeonBoardTile& a, const DungeonBoardTile& b) {
    if (a.col < b.col || a.row < b.row) return a.id + "|" + b.id;
    return b.id + "|" + a.id;
}

// Only makes the wall. Entering it on the sides of its tiles and in the board's lists is left to
// addWall, which also checks that the tiles are neighbours.
std::unique_ptr<DungeonWall> DungeonWall::create(DungeonBoardTile* a, DungeonBoardTile* b) {
    if (!a || !b) return nullptr;
    auto wall = std::make_unique<DungeonWall>();
    std::tie(wall->tile1, wall->tile2) = order(a, b);
    wall->id = wall->tile1->id + "|" + wall->tile2->id;
    return wall;
}

// ---------------------------------------------------------------- doors

std::shared_ptr<DungeonDoor> DungeonDoor::create(DungeonBoardTile* a, DungeonBoardTile* b,
                                                 std::string tag, std::optional<std::string> keyId,
                                                 const Json& blocked, Json teleport,
                                                 const Json& soundIds) {
    if (!a || !b) return nullptr;
    auto door = std::make_shared<DungeonDoor>();
    // The first tile goes second when its column or its row is the greater.
    if (a->col > b->col || a->row > b->row) std::swap(a, b);
    door->tile1 = a;
    door->tile2 = b;
    // Built like a wall's id, so a door and a wall between the same two neighbours have the same
    // id text.
    door->id = DungeonWall::makeId(*a, *b);
    door->tag = std::move(tag);
    // Named after the way the door lies, not the way one walks through it: between 3x2 and 4x2 the
    // rows differ, so it is horizontal.
    door->horizontal = door->tile1->row != door->tile2->row;
    door->vertical = door->tile1->col != door->tile2->col;
    // Only a JSON true blocks the door; a 1 or the text "true" does not.
    door->blocked = blocked.is_boolean() && blocked.get<bool>();
    door->teleport = std::move(teleport);
    door->keyId = std::move(keyId);
    if (auto open = idText(member(soundIds, "open"))) {
        // A temporary holder, since loadEntitySound fills an EntitySounds; its contents then move
        // to the door. Without an "open" id the door's sounds stay untouched.
        EntitySounds sounds;
        GameEntityMgr::loadEntitySound(sounds, "open", *open);
        door->sounds = std::move(sounds.sounds);
    }
    return door;
}

// ---------------------------------------------------------------- board

std::unique_ptr<DungeonBoard> DungeonBoard::create(const std::string& classId,
                                                   const std::string& package, std::int64_t cols,
                                                   std::int64_t rows) {
    if (cols <= 0 || rows <= 0 || classId.empty()) return nullptr;
    // Each side is tested before the product, so the multiplication only happens with two bounded
    // numbers and cannot overflow.
    if (cols > kMaxTiles || rows > kMaxTiles || cols * rows > kMaxTiles) {
        print(kCannotLoad, classId, kInvalidSize, cols, rows);
        return nullptr;
    }
    std::unique_ptr<DungeonBoard> board(new DungeonBoard());
    board->baseClassId = classId;
    board->classId = classId;
    board->package = dropTrailingSlash(package);
    board->cols = static_cast<int>(cols);
    board->rows = static_cast<int>(rows);
    // The tiles go in row by row: with 10 columns, tile 3x2 has index 2 * 10 + 1 = 21.
    board->tiles_.reserve(static_cast<std::size_t>(cols * rows));
    for (int r = 1; r <= board->rows; ++r) {
        for (int c = 1; c <= board->cols; ++c)
            board->tiles_.emplace_back(r, c);
    }
    board->tilesById_.reserve(board->tiles_.size());
    // Pointers are taken only now that the last tile is in; taken during the loop above, they
    // would rely on the storage never having moved.
    for (auto& t : board->tiles_)
        board->tilesById_.emplace(t.id, &t);
    return board;
}

std::unique_ptr<DungeonBoard> DungeonBoard::fromJSONFile(const std::string& classIdIn,
                                                         const std::string& packageIn) {
    if (classIdIn.empty()) return nullptr;
    // Any folders in front of the two names are cut off, and an empty package means the configured
    // default.
    const std::string package =
        basename(packageIn.empty() ? config().defaultEntityPackage : packageIn);
    const std::string classId = basename(classIdIn);
    // Relative to the resources, as the mods name their files.
    const std::string relative =
        std::string("resources/") + package + "/" + EntityClass + "/" + classId + ".json";
    // Ids from data must stay single path components, so the file read lies
    // below the resources.
    if (!isSafePathComponent(package) || !isSafePathComponent(classId)) {
        print(kCannotLoadFile, relative);
        return nullptr;
    }
    // The last loaded mod holding the file supplies it whole; every other
    // mod holding it then merges its copy in.
    std::string path;
    auto decoded = GameEntityMgr::loadReplaceableJSON(relative, path);
    if (!decoded) {
        print(kCannotLoadFile, path);
        return nullptr;
    }
    return fromJSON(*decoded, classId, package);
}

std::unique_ptr<DungeonBoard> DungeonBoard::fromJSON(const Json& json, const std::string& classId,
                                                     const std::string& packageIn) {
    if (!json.is_object() || empty(json)) return nullptr;
    const std::string package = packageIn.empty() ? config().defaultEntityPackage : packageIn;

    const Json& colsValue = member(json, "cols");
    const Json& rowsValue = member(json, "rows");
    if (!colsValue.is_number() || !rowsValue.is_number()) return nullptr;
    // Fractions are cut off, so 7.9 columns become 7. Anything below 1 or not finite becomes 0,
    // which create refuses without a log line. The cap at 1e12 keeps the cast to an integer in
    // range.
    auto whole = [](const Json& v) -> std::int64_t {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < 1) return 0;
        return d > 1e12 ? static_cast<std::int64_t>(1e12) : static_cast<std::int64_t>(d);
    };
    auto board = create(classId, package, whole(colsValue), whole(rowsValue));
    if (!board) return nullptr;
    // Read back from the board because create has dropped the package's trailing slash, which
    // would otherwise double up in the picture paths below.
    const std::string& id = board->classId;
    const std::string& pkg = board->package;

    // Fight backgrounds.
    const Json& fights = member(json, "fight_bg_images");
    // A value that is not a list counts as an empty one, and unusable entries are passed over one
    // by one. The board is refused only when no background is left at the end.
    for (const Json& image : fights.is_array() ? fights : Json::array()) {
        auto imageId = idText(image);
        if (!imageId) continue;
        if (auto file = fightImageComponent(*imageId)) {
            board->fightBgImages.push_back(config().resourcesPath + pkg + "/" + EntityClass +
                                           "/fight/" + *file);
        }
    }
    if (board->fightBgImages.empty()) {
        print(kCannotLoad, id, kInvalidFightImages);
        return nullptr;
    }

    // Walls: horizontal ones below the listed tiles, then vertical ones to
    // their right.
    const Json& walls = member(json, "walls");
    if (!walls.is_object() || !walls.contains("horizontal") || !walls.contains("vertical")) {
        print(kCannotLoad, id, kInvalidWalls);
        return nullptr;
    }
    // Reads one group of walls, logging and returning false at the first entry it cannot place.
    // For horizontal walls a line is a row and its positions are columns; for vertical ones a line
    // is a column and its positions are rows.
    auto enterWalls = [&](const Json& group, bool horizontal) -> bool {
        // Rows (or columns) are the keys of an object, or the positions
        // (from 1) of a list.
        auto enterLine = [&](const Json& lineKey, const Json& positions) -> bool {
            // A bad key is not refused here. It becomes 0, and addWall then turns down the first
            // position listed under it.
            const std::int64_t line = wholePosition(positionNumber(lineKey));
            // An empty object stands for a line without walls, just like an empty list.
            if (positions.is_object() && positions.empty()) return true;
            if (!positions.is_array()) {
                print(kCannotLoad, id, horizontal ? kInvalidHWall : kInvalidVWall, lineKey,
                      positions);
                return false;
            }
            for (const Json& p : positions) {
                const std::int64_t at = wholePosition(positionNumber(p));
                const bool ok = horizontal ? board->addWall(line, at, line + 1, at)
                                           : board->addWall(at, line, at, line + 1);
                if (!ok) {
                    // The two values swap places so that the log shows the row before the column
                    // in both cases.
                    if (horizontal) {
                        print(kCannotLoad, id, kInvalidHWall, lineKey, p);
                    } else {
                        print(kCannotLoad, id, kInvalidVWall, p, lineKey);
                    }
                    return false;
                }
            }
            return true;
        };
        if (group.is_array()) {
            // Lines of a list are counted from 1, so a line without walls still needs an empty
            // entry to keep the later ones in place.
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (!enterLine(Json(static_cast<std::int64_t>(i + 1)), group[i])) return false;
            }
            return true;
        }
        if (group.is_object()) {
            for (const auto& [key, positions] : group.items()) {
                if (!enterLine(Json(key), positions)) return false;
            }
            return true;
        }
        // Anything else holds no wall at all: refused as a missing group.
        print(kCannotLoad, id, kInvalidWalls);
        return false;
    };
    // The check above has made sure that both groups exist, so at cannot throw here.
    if (!enterWalls(walls.at("horizontal"), true)) return nullptr;
    if (!enterWalls(walls.at("vertical"), false)) return nullptr;

    // Wall colour and opacity.
    const Json& rgb = member(json, "walls_rgb");
    if (!rgb.is_array() || rgb.size() != 3 ||
        !std::all_of(rgb.begin(), rgb.end(), [](const Json& v) { return v.is_number(); })) {
        print(kCannotLoad, id, kInvalidRGB);
        return nullptr;
    }
    for (std::size_t i = 0; i < 3; ++i)
        board->wallRGB[i] = rgb[i].get<double>();
    // Unlike the colour, the opacity may be left out.
    board->wallAlpha = number(json, "walls_alpha", 1);

    // Default pictures.
    auto doorImage = idText(member(json, "default_door_image"));
    if (!doorImage) {
        print(kCannotLoad, id, kMissingDoorImage);
        return nullptr;
    }
    board->defaultDoorImageId = *doorImage;

    const Json& tileImages = member(json, "default_tile_images");
    if (!tileImages.is_object() || tileImages.empty()) {
        print(kCannotLoad, id, kMissingTileImages);
        return nullptr;
    }
    // Each kind must have its own picture, including kinds that no tile of this board uses.
    for (auto kind : kKinds) {
        const char* kindKey = DungeonBoardTile::kindName(kind);
        auto imageId = idText(member(tileImages, kindKey));
        if (!imageId) {
            print(kCannotLoad, id,
                  std::string("Invalid/Missing 'default_tile_images'::") + kindKey + " value");
            return nullptr;
        }
        board->defaultTileImageIds[static_cast<int>(kind)] = *imageId;
    }

    // Pictures of single tiles.
    const Json& singles = member(json, "tiles_images");
    if (!singles.is_null()) {
        // Leaving the value out, or giving an empty list, means that no tile has a picture of its
        // own; a list with entries is refused, as it names no tiles.
        if (!singles.is_object() && !(singles.is_array() && singles.empty())) {
            print(kCannotLoad, id, kInvalidTilesImages, "", singles);
            return nullptr;
        }
        // Kept in a named variable because items() only refers to the object it walks, and a
        // temporary could be gone before the loop starts.
        const Json entries = asRecord(singles);
        for (const auto& [tileId, entry] : entries.items()) {
            if (tileId.empty() || empty(entry)) {
                print(kCannotLoad, id, kInvalidTilesImages, tileId, entry);
                return nullptr;
            }
            // A text is the image id; anything else is kept as it is.
            board->tilesImages[tileId] = entry.is_string() ? Json{{"id", entry}} : entry;
        }
    }
    return board;
}

bool DungeonBoard::addWall(std::int64_t row1, std::int64_t col1, std::int64_t row2,
                           std::int64_t col2) {
    // The range is checked on the wide integers, before they are narrowed to int for the lookup.
    if (row1 <= 0 || col1 <= 0 || row2 <= 0 || col2 <= 0) return false;
    if (row1 > rows || row2 > rows || col1 > cols || col2 > cols) return false;
    DungeonBoardTile* a = tile(static_cast<int>(row1), static_cast<int>(col1));
    DungeonBoardTile* b = tile(static_cast<int>(row2), static_cast<int>(col2));
    if (!a || !b) return false;
    const int dr = std::abs(a->row - b->row);
    const int dc = std::abs(a->col - b->col);
    // The tiles must share a side: 1x1 and 1x2 pass, while 1x1 and 2x2, or a tile with itself, are
    // refused.
    if (!((dr == 1 && dc == 0) || (dc == 1 && dr == 0))) return false;

    auto wall = DungeonWall::create(a, b);
    DungeonWall* w = wall.get();
    // create has put the upper or left tile first, so the wall is the bottom or right side of
    // tile1 and the opposite side of tile2.
    if (dr == 1) {
        w->tile1->walls.bottom = w;
        w->tile2->walls.top = w;
    } else {
        w->tile1->walls.right = w;
        w->tile2->walls.left = w;
    }
    // Moving the owner into the list does not move the wall itself, so w and the pointers in the
    // tiles stay valid.
    walls_.push_back(std::move(wall));
    auto [it, inserted] = wallsById_.try_emplace(w->id, w);
    // A wall listed twice is accepted: the tiles and the id map then point to the newer one, while
    // the older stays in walls_.
    if (!inserted) it->second = w;
    return true;
}

// A diagonal step counts as one, so from 2x3 to 5x4 it is max(3, 1) = 3. Walls play no part in it.
// The answer is -1 when either tile cannot be found.
int DungeonBoard::distanceInTiles(TileRef a, TileRef b) const {
    const DungeonBoardTile* ta = resolve(a);
    const DungeonBoardTile* tb = resolve(b);
    if (!ta || !tb) return -1;
    return std::max(std::abs(ta->row - tb->row), std::abs(ta->col - tb->col));
}

DungeonBoardTile* DungeonBoard::tileById(std::string_view id) {
    auto it = tilesById_.find(id);
    return it == tilesById_.end() ? nullptr : it->second;
}

const DungeonBoardTile* DungeonBoard::tileById(std::string_view id) const {
    // Casting const away does no harm here, since the lookup changes nothing and the result is
    // handed out as const again.
    return const_cast<DungeonBoard*>(this)->tileById(id);
}

const DungeonWall* DungeonBoard::wallById(std::string_view id) const {
    auto it = wallsById_.find(id);
    return it == wallsById_.end() ? nullptr : it->second;
}

}  // namespace cragholm
