#pragma once
// The playing surface of a quest: a grid of square tiles with walls on some
// of the edges between neighbours, and the door records that sit in walls.
//
// Rows count from 1 at the top, columns from 1 at the left. Tile ids are
// "<row>x<col>", wall and door ids "<tile id>|<tile id>" with the tile of the
// smaller row or column first.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json.hpp"
#include "entities/characters/loot.hpp"
#include "world/board/placed_entity.hpp"

namespace cragholm {

struct DungeonWall;

// A fight background id as the one file name it may be in its fight folder:
// the id itself when it is a safe path component, else (logged) its last
// component when that is one, else nothing (logged).
std::optional<std::string> fightImageComponent(const std::string& imageId);

// A picture of a tile or a door: the image id and the record (class and
// package) whose folder holds it.
struct ImageInfo {
    std::string id;
    std::string sourceClass;    // "Dungeon" or "DungeonBoard"
    std::string sourcePackage;  // that record's package
    std::optional<double> rotate;
};

struct DungeonBoardTile {
    static constexpr const char* EntityClass = "DungeonBoardTile";

    // Tile kinds: the numbers the quest and board files carry.
    enum class Kind : int { OPEN = 0, BLOCKED = 10, DAMAGE = 11, HEAL = 12 };
    // The key of each kind in `default_tile_images`.
    static const char* kindName(Kind kind);

    struct Walls {
        DungeonWall* top = nullptr;
        DungeonWall* bottom = nullptr;
        DungeonWall* left = nullptr;
        DungeonWall* right = nullptr;
    };

    struct ActionPoints {
        double body = 0;
        double mind = 0;
        friend bool operator==(const ActionPoints&, const ActionPoints&) = default;
    };

    DungeonBoardTile(int row, int col);

    static std::string makeId(int row, int col);

    // Sets the kind with its action points (kept only on DAMAGE and HEAL
    // tiles, and only when the record names `body` or `mind`) and its
    // description (an empty one is kept as absent). False, with the tile
    // unchanged, for a number that is not one of the four kinds.
    bool setKind(const Json& kind, const Json& actionPoints = Json(),
                 const Json& description = Json());
    // setKind with the entry's `kind`, `actionPoints` and `description`.
    bool setKindFromJSON(const Json& entry);

    bool isBlocked() const { return kind == Kind::BLOCKED; }

    // Read often by line of sight and paths; kept together at the front.
    int row;
    int col;
    Kind kind = Kind::OPEN;
    // Set by the exploration scene when the tile is first shown.
    bool visible = false;
    // The entity standing here, if any.
    std::shared_ptr<PlacedEntity> entityInfo;
    Walls walls;

    std::string id;
    std::optional<ActionPoints> actionPoints;
    Json description;  // null when absent
    std::optional<ImageInfo> imageInfo;
    std::optional<bool> imageOverride;
    std::optional<bool> is_entrance;
    std::optional<bool> is_exit;
};

struct DungeonWall {
    static constexpr const char* EntityClass = "DungeonWall";

    // The wall id of two tiles: the first given tile comes first when its
    // column or its row is smaller than the other's, else the second.
    static std::string makeId(const DungeonBoardTile& a, const DungeonBoardTile& b);
    // The two tiles in wall order (same rule as makeId).
    static std::pair<DungeonBoardTile*, DungeonBoardTile*> order(DungeonBoardTile* a,
                                                                 DungeonBoardTile* b);
    // A wall between the two tiles, or null when one is absent.
    static std::unique_ptr<DungeonWall> create(DungeonBoardTile* a, DungeonBoardTile* b);

    std::string id;
    DungeonBoardTile* tile1 = nullptr;
    DungeonBoardTile* tile2 = nullptr;
};

struct DungeonDoor {
    static constexpr const char* EntityClass = "DungeonDoor";

    // Door keys: the class name under which a key is listed in loot, the
    // size of its icon, and the seven ids a key may have.
    struct Key {
        static constexpr const char* EntityClass = kDoorKeyDropClass;
        static constexpr int iconSize = 64;
        static constexpr const auto& ValidIds = kDoorKeyIds;
        static bool isValidId(std::string_view id) { return isDoorKeyId(id); }
    };

    // A door in the wall between the two tiles, or null when one is absent.
    // `blocked` counts only when it is the boolean true; `teleport` and the
    // key are kept as given; a non-empty `soundIds.open` is kept under
    // sounds["open"].
    static std::shared_ptr<DungeonDoor> create(DungeonBoardTile* a, DungeonBoardTile* b,
                                               std::string tag,
                                               std::optional<std::string> keyId = std::nullopt,
                                               const Json& blocked = Json(), Json teleport = Json(),
                                               const Json& soundIds = Json());

    // Whether the door has been opened. Doors are opened through
    // DungeonLayout::openDoor, which also empties the sight and path caches.
    bool opened() const { return opened_; }

    std::string id;
    std::string tag;
    DungeonBoardTile* tile1 = nullptr;
    DungeonBoardTile* tile2 = nullptr;
    bool blocked = false;  // never opens
    std::optional<std::string> keyId;
    Json teleport;  // a tile id, a list of tile ids, or null
    bool horizontal = false;
    bool vertical = false;
    std::optional<ImageInfo> imageInfo;
    std::map<std::string, std::string> sounds;

  private:
    friend class DungeonLayout;
    bool opened_ = false;
};

// A tile given as a record or by its id; a view for the duration of one call.
class TileRef {
  public:
    TileRef(const DungeonBoardTile* tile) : tile_(tile) {}
    TileRef(const DungeonBoardTile& tile) : tile_(&tile) {}
    TileRef(std::string_view id) : id_(id) {}
    TileRef(const std::string& id) : id_(id) {}
    TileRef(const char* id) : id_(id ? id : "") {}

    const DungeonBoardTile* tile() const { return tile_; }
    std::string_view id() const { return tile_ ? std::string_view(tile_->id) : id_; }

  private:
    const DungeonBoardTile* tile_ = nullptr;
    std::string_view id_;
};

class DungeonBoard {
  public:
    static constexpr const char* EntityClass = "DungeonBoard";
    // Boards larger than this many tiles are refused.
    static constexpr std::int64_t kMaxTiles = 1'000'000;

    // A board with every tile created (all OPEN, not shown, no walls), or
    // null when a size is not greater than 0 or the class id is empty. One
    // trailing "/" is dropped from the package.
    static std::unique_ptr<DungeonBoard> create(const std::string& classId,
                                                const std::string& package, std::int64_t cols,
                                                std::int64_t rows);
    // A board read from "resources/<package>/DungeonBoard/<classId>.json"
    // (only the last path component of each), or from the copy the mods
    // supply in its place, patched by the other mods holding it.
    static std::unique_ptr<DungeonBoard> fromJSONFile(const std::string& classId,
                                                      const std::string& package = "");
    // A board built from a decoded board object (also an inline board).
    static std::unique_ptr<DungeonBoard> fromJSON(const Json& json, const std::string& classId,
                                                  const std::string& package = "");

    DungeonBoard(const DungeonBoard&) = delete;
    DungeonBoard& operator=(const DungeonBoard&) = delete;

    // Enters a wall between two tiles that share an edge. False for tiles
    // off the board or not edge neighbours.
    bool addWall(std::int64_t row1, std::int64_t col1, std::int64_t row2, std::int64_t col2);

    // The number of king moves between two tiles; -1 when a tile id names
    // no tile of the board.
    int distanceInTiles(TileRef a, TileRef b) const;

    // The tile at (row, col), or null off the board.
    DungeonBoardTile* tile(int row, int col) {
        if (row < 1 || col < 1 || row > rows || col > cols) return nullptr;
        return &tiles_[static_cast<std::size_t>((row - 1) * cols + (col - 1))];
    }
    const DungeonBoardTile* tile(int row, int col) const {
        return const_cast<DungeonBoard*>(this)->tile(row, col);
    }
    // The tile with this id, or null.
    DungeonBoardTile* tileById(std::string_view id);
    const DungeonBoardTile* tileById(std::string_view id) const;
    // The tile a reference names on this board, or null. A record of
    // another board is looked up by its id.
    DungeonBoardTile* resolve(TileRef ref) {
        if (const DungeonBoardTile* t = ref.tile()) {
            const std::less<const DungeonBoardTile*> before;
            if (!tiles_.empty() && !before(t, tiles_.data()) &&
                before(t, tiles_.data() + tiles_.size())) {
                return const_cast<DungeonBoardTile*>(t);
            }
        }
        return tileById(ref.id());
    }
    const DungeonBoardTile* resolve(TileRef ref) const {
        return const_cast<DungeonBoard*>(this)->resolve(ref);
    }

    // Tiles by index, row by row: index = (row - 1) * cols + (col - 1).
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    DungeonBoardTile& tileAt(int index) { return tiles_[static_cast<std::size_t>(index)]; }
    const DungeonBoardTile& tileAt(int index) const {
        return tiles_[static_cast<std::size_t>(index)];
    }
    int indexOf(const DungeonBoardTile& tile) const { return (tile.row - 1) * cols + tile.col - 1; }

    const std::vector<std::unique_ptr<DungeonWall>>& walls() const { return walls_; }
    const DungeonWall* wallById(std::string_view id) const;

    std::string entityClass = EntityClass;
    std::string baseClassId;
    std::string classId;
    std::string package;
    std::string name;
    std::string description;
    int cols = 0;
    int rows = 0;
    std::array<double, 3> wallRGB{0, 0, 0};
    double wallAlpha = 1;
    std::string defaultDoorImageId;
    std::map<int, std::string> defaultTileImageIds;  // kind number -> image id
    std::map<std::string, Json> tilesImages;         // tile id -> picture entry
    // "<resources><package>/DungeonBoard/fight/<id>": each id kept as one
    // file name of that folder (see fromJSON).
    std::vector<std::string> fightBgImages;

  private:
    DungeonBoard() = default;

    std::vector<DungeonBoardTile> tiles_;
    std::unordered_map<std::string_view, DungeonBoardTile*> tilesById_;
    std::vector<std::unique_ptr<DungeonWall>> walls_;
    std::unordered_map<std::string_view, DungeonWall*> wallsById_;
};

}  // namespace cragholm
