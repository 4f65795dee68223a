/*
 * Checks how dungeon boards, their tiles, walls and doors are built, refused and linked, first
 * through the direct creators and then through loading from JSON. The JSON tests start from one
 * board object that loads, change one part of it and compare the resulting board, or the refusal,
 * with the lines caught in the log. The file tests go one step further: they point the
 * configuration at a temporary folder, write board and mod files there, and only then load by id
 * and package. Order matters in those tests, because the paths must be set and the files written
 * before the load reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.hpp"
#include "core/log.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/mods.hpp"
#include "support/fakes.hpp"
#include "support/model_globals.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm {
namespace {

using Kind = DungeonBoardTile::Kind;

// A board object that loads: 4 rows by 5 columns with two walls.
Json validBoard() {
    // Wall positions may be numbers or numeric strings, and both forms appear here. A horizontal
    // entry has the row as key and columns in its list, so "1": [2, "3"] gives 1x2|2x2 and
    // 1x3|2x3. A vertical entry has the column as key and rows in its list, so "4": ["2"] gives
    // 2x4|2x5.
    return Json::parse(R"({
        "cols": 5, "rows": 4,
        "fight_bg_images": ["", "cave1", "cave2"],
        "walls": {"horizontal": {"1": [2, "3"]}, "vertical": {"4": ["2"]}},
        "walls_rgb": [10, 20, 30],
        "walls_alpha": 0.5,
        "default_door_image": "door",
        "default_tile_images": {"OPEN": "floor", "BLOCKED": "rock", "DAMAGE": "lava", "HEAL": "well"},
        "tiles_images": {"2x2": "moss", "3x3": {"img": "board/x", "kind": 11}}
    })");
}

// Runs the body with the working folder switched to a temporary one.
class InFolder {
  public:
    explicit InFolder(const std::string& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InFolder() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

TEST(DungeonBoard, NewMakesEveryTileOpenAndHiddenOrRefusesABadSize) {
    // The size is given as columns, then rows, while tile ids are written row first: 3 columns by
    // 2 rows contain 2x3 but not 3x1. The slash at the end of the package is dropped.
    auto board = DungeonBoard::create("b", "pkg/", 3, 2);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->package, "pkg");
    EXPECT_EQ(board->tileCount(), 6);
    const DungeonBoardTile* t = board->tileById("2x3");
    ASSERT_TRUE(t);
    // Lookup by id and lookup by position must return the same object, not two equal tiles,
    // because kinds and walls are changed in place.
    EXPECT_EQ(t, board->tile(2, 3));
    EXPECT_EQ(t->row, 2);
    EXPECT_EQ(t->col, 3);
    EXPECT_EQ(t->kind, Kind::OPEN);
    EXPECT_FALSE(t->visible);
    EXPECT_FALSE(t->walls.top || t->walls.bottom || t->walls.left || t->walls.right);
    EXPECT_FALSE(board->tileById("3x1"));
    // Rows and columns count from 1, so position 0 lies off the board and gives null.
    EXPECT_FALSE(board->tile(0, 1));

    // A zero or negative size and an empty board id each give null instead of a board.
    EXPECT_FALSE(DungeonBoard::create("b", "p", 0, 2));
    EXPECT_FALSE(DungeonBoard::create("b", "p", 2, -1));
    EXPECT_FALSE(DungeonBoard::create("", "p", 2, 2));
}

TEST(DungeonBoard, AddWallAcceptsOnlyEdgeNeighboursOnTheBoard) {
    struct Case {
        int r1, c1, r2, c2;
        bool entered;
    };
    // An accepted pair differs by exactly one in exactly one coordinate. 1x1 and 2x2 differ in
    // both, 1x1 and 1x3 by two, and a tile has no wall with itself; the remaining refusals name a
    // row or column outside the 3 by 3 board.
    const Case cases[] = {
        {1, 1, 1, 2, true},  {2, 2, 1, 2, true},  {1, 1, 1, 1, false},
        {1, 1, 2, 2, false}, {1, 1, 1, 3, false}, {3, 1, 4, 1, false},
        {0, 1, 1, 1, false}, {1, 3, 1, 4, false}, {-1, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        // A fresh board for each case lets the wall count below be exactly 1 or 0, whatever the
        // earlier cases added.
        auto board = DungeonBoard::create("b", "p", 3, 3);
        EXPECT_EQ(board->addWall(c.r1, c.c1, c.r2, c.c2), c.entered)
            << c.r1 << "x" << c.c1 << " " << c.r2 << "x" << c.c2;
        EXPECT_EQ(board->walls().size(), c.entered ? 1u : 0u);
    }
    // On a board of one tile both neighbours are missing, so neither a right nor a lower wall can
    // be entered.
    auto one = DungeonBoard::create("b", "p", 1, 1);
    EXPECT_FALSE(one->addWall(1, 1, 1, 2));
    EXPECT_FALSE(one->addWall(1, 1, 2, 1));
}

TEST(DungeonBoard, WallGoesIntoBothSideSlotsAndTheLaterOfOneIdWins) {
    auto board = DungeonBoard::create("b", "p", 4, 4);
    // The lower tile is passed first, yet the wall is found as 3x4|4x4: the id and tile1 follow
    // the board order, not the argument order.
    ASSERT_TRUE(board->addWall(4, 4, 3, 4));
    ASSERT_TRUE(board->addWall(3, 4, 3, 3));
    const DungeonWall* h = board->wallById("3x4|4x4");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->tile1->id, "3x4");
    // One wall object is shared by two tiles. A horizontal wall is the bottom of the upper tile
    // and the top of the lower one; a vertical wall is the right side of the left tile and the
    // left side of the right one.
    EXPECT_EQ(board->tileById("3x4")->walls.bottom, h);
    EXPECT_EQ(board->tileById("4x4")->walls.top, h);
    const DungeonWall* v = board->wallById("3x3|3x4");
    ASSERT_TRUE(v);
    EXPECT_EQ(board->tileById("3x3")->walls.right, v);
    EXPECT_EQ(board->tileById("3x4")->walls.left, v);

    ASSERT_TRUE(board->addWall(3, 4, 4, 4));
    // Entering the same edge again adds an entry instead of replacing one, so three walls stand
    // under two ids. Lookup by id and the side slots move on to the newer wall, and code that
    // counts walls must not take the count for the number of walled edges.
    EXPECT_EQ(board->walls().size(), 3u);
    EXPECT_NE(board->wallById("3x4|4x4"), h);
    EXPECT_EQ(board->tileById("4x4")->walls.top, board->wallById("3x4|4x4"));
}

TEST(DungeonBoard, DistanceInTilesCountsKingMoves) {
    auto board = DungeonBoard::create("b", "p", 6, 6);
    // The distance is the larger of the row and column differences: from 2x3 to 5x4 that is max(3,
    // 1) = 3.
    EXPECT_EQ(board->distanceInTiles("2x3", "5x4"), 3);
    // Each end may be given as an id, a pointer or a reference, in mixed form too.
    EXPECT_EQ(board->distanceInTiles(board->tileById("2x3"), "2x3"), 0);
    EXPECT_EQ(board->distanceInTiles("5x4", *board->tileById("2x3")), 3);
    EXPECT_EQ(board->distanceInTiles("1x1", "1x6"), 5);
    // An unknown tile gives -1, which cannot be mistaken for a real distance, as those start at 0.
    EXPECT_EQ(board->distanceInTiles("1x1", "9x9"), -1);
}

TEST(DungeonBoardTile, SetKindKeepsActionPointsOnlyWhereTheyBelong) {
    struct Case {
        Json kind;
        Json points;
        bool accepted;
        // An empty optional means that no points are stored, which differs from stored points of 0
        // and 0.
        std::optional<DungeonBoardTile::ActionPoints> stored;
    };
    // Only kinds 11 and 12 keep points. A missing half counts as 0, so {"mind": 2} is stored as 0
    // and 2, and an explicit 0 is still stored. An object with neither "body" nor "mind" stores
    // nothing. An unknown number such as 5, or a number written as a string, is refused.
    const Case cases[] = {
        {5, Json(), false, std::nullopt},
        {Json("10"), Json(), false, std::nullopt},
        {11, Json{{"mind", 2}}, true, DungeonBoardTile::ActionPoints{0, 2}},
        {0, Json{{"body", 3}}, true, std::nullopt},
        {12, Json{{"body", 0}}, true, DungeonBoardTile::ActionPoints{0, 0}},
        {12, Json{{"other", 4}}, true, std::nullopt},
        {10, Json{{"body", 1}}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        DungeonBoardTile tile(1, 1);
        // The tile starts with points and a description, so leftovers would show: an accepted
        // change clears both unless new ones are given, and a refused one leaves the kind and
        // description as they were.
        tile.setKind(11, Json{{"body", 9}}, "before");
        EXPECT_EQ(tile.setKind(c.kind, c.points), c.accepted) << c.kind;
        if (c.accepted) {
            EXPECT_EQ(static_cast<int>(tile.kind), c.kind.get<int>());
            EXPECT_EQ(tile.actionPoints, c.stored) << c.kind;
            EXPECT_TRUE(tile.description.is_null());
        } else {
            EXPECT_EQ(tile.kind, Kind::DAMAGE);
            EXPECT_EQ(tile.description, "before");
        }
    }
    DungeonBoardTile tile(1, 1);
    EXPECT_TRUE(tile.setKindFromJSON(
        Json{{"kind", 11}, {"actionPoints", {{"body", 2}}}, {"description", {{"en", "Hot"}}}}));
    EXPECT_EQ(tile.actionPoints, (DungeonBoardTile::ActionPoints{2, 0}));
    EXPECT_EQ(tile.description, (Json{{"en", "Hot"}}));
}

TEST(DungeonDoor, OrdersItsTilesAndReadsItsSettings) {
    auto board = DungeonBoard::create("b", "p", 5, 5);
    // The tiles are passed lower first. Doors order them as walls do, so door and wall of one edge
    // carry the same id.
    auto door = DungeonDoor::create(board->tileById("4x4"), board->tileById("3x4"), "door:1",
                                    "gold", Json(1), Json("1x1"), Json{{"open", "creak"}});
    ASSERT_TRUE(door);
    EXPECT_EQ(door->id, "3x4|4x4");
    EXPECT_EQ(door->tile1->id, "3x4");
    // The direction is that of the edge, not of the passage: tiles above one another share a
    // horizontal door.
    EXPECT_TRUE(door->horizontal);
    EXPECT_FALSE(door->vertical);
    EXPECT_FALSE(door->opened());
    EXPECT_FALSE(door->blocked);  // only the boolean true blocks
    EXPECT_EQ(door->keyId, "gold");
    EXPECT_EQ(door->teleport, "1x1");
    EXPECT_EQ(door->sounds.at("open"), "creak");

    // Side by side tiles make a vertical door, and the sounds left out become an empty map.
    auto side = DungeonDoor::create(board->tileById("2x3"), board->tileById("2x2"), "",
                                    std::nullopt, Json(true));
    EXPECT_EQ(side->id, "2x2|2x3");
    EXPECT_TRUE(side->vertical);
    EXPECT_TRUE(side->blocked);
    EXPECT_TRUE(side->sounds.empty());
    EXPECT_FALSE(DungeonDoor::create(board->tileById("2x3"), nullptr, "x"));

    EXPECT_TRUE(DungeonDoor::Key::isValidId("skeleton"));
    EXPECT_FALSE(DungeonDoor::Key::isValidId("iron"));
}

TEST(DungeonBoard, FromJSONBuildsEveryPart) {
    test::HostFixture host;
    auto board = DungeonBoard::fromJSON(validBoard(), "b1", "pkg");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->classId, "b1");
    EXPECT_EQ(board->package, "pkg");
    EXPECT_EQ(board->cols, 5);
    EXPECT_EQ(board->rows, 4);
    // The empty first entry is dropped and the others receive the folder of their package.
    EXPECT_EQ(board->fightBgImages,
              (std::vector<std::string>{"resources/pkg/DungeonBoard/fight/cave1",
                                        "resources/pkg/DungeonBoard/fight/cave2"}));
    EXPECT_TRUE(board->wallById("1x2|2x2"));
    EXPECT_TRUE(board->wallById("1x3|2x3"));
    EXPECT_TRUE(board->wallById("2x4|2x5"));
    EXPECT_EQ(board->walls().size(), 3u);
    EXPECT_EQ(board->wallRGB, (std::array<double, 3>{10, 20, 30}));
    EXPECT_EQ(board->wallAlpha, 0.5);
    EXPECT_EQ(board->defaultDoorImageId, "door");
    // The images are keyed in the JSON by kind name but stored by kind number: BLOCKED is 10 and
    // HEAL is 12.
    EXPECT_EQ(board->defaultTileImageIds.at(10), "rock");
    EXPECT_EQ(board->defaultTileImageIds.at(12), "well");
    // A plain string is turned into an object with an "id", while an object is kept unchanged, so
    // readers of tilesImages meet only one shape.
    EXPECT_EQ(board->tilesImages.at("2x2"), (Json{{"id", "moss"}}));
    EXPECT_EQ(board->tilesImages.at("3x3"), (Json{{"img", "board/x"}, {"kind", 11}}));
    EXPECT_EQ(board->tilesImages.size(), 2u);
    EXPECT_TRUE(host.log.lines.empty());

    Json noAlpha = validBoard();
    noAlpha.erase("walls_alpha");
    // Both wall lists may be empty but must be present; a missing one is refused in the table of
    // refusals further down.
    noAlpha["walls"] = Json{{"horizontal", Json::object()}, {"vertical", Json::object()}};
    board = DungeonBoard::fromJSON(noAlpha, "b1");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->package, "common");
    EXPECT_EQ(board->wallAlpha, 1);
    EXPECT_TRUE(board->walls().empty());
}

TEST(DungeonBoard, WallListsMayBeListsByPositionAndRepeatsStandTwice) {
    test::HostFixture host;
    Json json = validBoard();
    // In list form the place gives the row, counted from 1: the empty list stands for row 1, and
    // the second puts walls under 2x1.
    json["walls"] = Json::parse(R"({"horizontal": [[], [1, 1]], "vertical": []})");
    auto board = DungeonBoard::fromJSON(json, "b");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->walls().size(), 2u);
    EXPECT_TRUE(board->wallById("2x1|3x1"));
}

TEST(DungeonBoard, FightBackgroundIdsStayInTheirFolder) {
    test::HostFixture host;
    Json json = validBoard();
    // The part after the last forward slash is kept. An id is refused when that part is empty,
    // starts with a dot or holds a backslash. The number 12 is read as the text "12".
    json["fight_bg_images"] = {
        "cave1", "../../../../etc/passwd", "sub/cave2", "..", ".hidden", "a\\..\\b", "/", 12};
    auto board = DungeonBoard::fromJSON(json, "b1", "pkg");
    ASSERT_TRUE(board);
    const std::string folder = "resources/pkg/DungeonBoard/fight/";
    EXPECT_EQ(board->fightBgImages, (std::vector<std::string>{folder + "cave1", folder + "passwd",
                                                              folder + "cave2", folder + "12"}));
    for (const char* id : {"../../../../etc/passwd", "sub/cave2"})
        EXPECT_TRUE(host.log.contains(
            "[WARN] DungeonBoard> Fight background id holds a path, keeping its last component:\t" +
            std::string(id) + "\t"))
            << id;
    for (const char* id : {"..", ".hidden", "a\\..\\b", "/"})
        EXPECT_TRUE(host.log.contains("[WARN] DungeonBoard> Refused fight background id:\t" +
                                      std::string(id) + "\t"))
            << id;
    EXPECT_FALSE(host.log.contains("cave1"));

    // Nothing safe left: the board is refused as without fight backgrounds.
    json["fight_bg_images"] = {"..", "./"};
    EXPECT_FALSE(DungeonBoard::fromJSON(json, "b1", "pkg"));
    EXPECT_TRUE(host.log.contains("Invalid 'fight_bg_images' value"));
}

TEST(DungeonBoard, FromJSONRefusesWithItsLogLine) {
    struct Case {
        const char* name;
        // Each change breaks one part of a valid board, so the first log line can be traced to
        // that part alone.
        std::function<void(Json&)> change;
        std::string line;  // empty: refused without a line
    };
    const std::string pre = "Cannot Load DungeonBoard Class File:\tb\t";
    const Case cases[] = {
        {"no cols", [](Json& j) { j.erase("cols"); }, ""},
        {"zero rows", [](Json& j) { j["rows"] = 0; }, ""},
        {"only empty fights",
         [](Json& j) {
             // Empty entries are dropped first, so a list made only of them counts as missing.
             j["fight_bg_images"] = {"", ""};
         },
         pre + "Invalid 'fight_bg_images' value\t"},
        {"no fights", [](Json& j) { j.erase("fight_bg_images"); },
         pre + "Invalid 'fight_bg_images' value\t"},
        {"no vertical", [](Json& j) { j["walls"].erase("vertical"); },
         pre + "Invalid 'walls' value\t"},
        {"no walls", [](Json& j) { j.erase("walls"); }, pre + "Invalid 'walls' value\t"},
        {"H wall under the last row",
         [](Json& j) {
             // The board has 4 rows, so a wall under row 4 would need a tile in row 5.
             j["walls"]["horizontal"] = {{"4", {1}}};
         },
         pre + "Invalid H 'wall' value\t4\t1\t"},
        {"V wall right of the last column",
         [](Json& j) {
             // The key is the column, but the line reports row, then column: 2 and 5.
             j["walls"]["vertical"] = {{"5", {"2"}}};
         },
         pre + "Invalid V 'wall' value\t2\t5\t"},
        {"H wall not a number",
         [](Json& j) {
             j["walls"]["horizontal"] = {{"a", {1}}};
         },
         pre + "Invalid H 'wall' value\ta\t1\t"},
        {"four colours",
         [](Json& j) {
             j["walls_rgb"] = {1, 2, 3, 4};
         },
         pre + "Invalid/Missing 'walls_rgb' value\t"},
        {"no colour", [](Json& j) { j.erase("walls_rgb"); },
         pre + "Invalid/Missing 'walls_rgb' value\t"},
        {"empty door image", [](Json& j) { j["default_door_image"] = ""; },
         pre + "Missing 'default_door_image' value\t"},
        {"no tile images", [](Json& j) { j["default_tile_images"] = Json::object(); },
         pre + "Missing 'default_tile_images' value\t"},
        {"no HEAL image", [](Json& j) { j["default_tile_images"].erase("HEAL"); },
         pre + "Invalid/Missing 'default_tile_images'::HEAL value\t"},
        {"empty tile image", [](Json& j) { j["tiles_images"]["1x1"] = ""; },
         pre + "Invalid 'tiles_images' value\t1x1\t\t"},
        {"tile image of 0", [](Json& j) { j["tiles_images"]["1x1"] = 0; },
         pre + "Invalid 'tiles_images' value\t1x1\t0\t"},
        {"tile image without a tile id", [](Json& j) { j["tiles_images"][""] = "x"; },
         pre + "Invalid 'tiles_images' value\t\tx\t"},
        {"too large",
         [](Json& j) {
             // This asks for 2000 * 2000 = 4,000,000 tiles, which is over the accepted size.
             j["cols"] = 2000;
             j["rows"] = 2000;
         },
         pre + "Invalid 'cols'/'rows' value: board too large\t2000\t2000\t"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case starts with an empty log, so front() belongs to this case.
        test::HostFixture host;
        Json json = validBoard();
        c.change(json);
        EXPECT_FALSE(DungeonBoard::fromJSON(json, "b", "p")) << c.name;
        if (c.line.empty()) {
            EXPECT_TRUE(host.log.lines.empty()) << c.name;
        } else {
            ASSERT_FALSE(host.log.lines.empty()) << c.name;
            EXPECT_EQ(host.log.trimmed().front(), c.line) << c.name;
        }
    }
    test::HostFixture host;
    EXPECT_FALSE(DungeonBoard::fromJSON(Json::object(), "b"));
    EXPECT_FALSE(DungeonBoard::fromJSON(Json(), "b"));
    EXPECT_TRUE(host.log.lines.empty());
}

// Board files below a temporary resource root, with no mods unless loaded.
class BoardFiles : public test::HostFixture {
  public:
    BoardFiles() {
        // The temporary folder is a member, so it exists before this body runs. The slash at the
        // end is needed because paths are appended to this value directly.
        config().resourcesPath = dir.path() + "/resources/";
        config().modsDirectory.reset();
        config().modsDirectorySteam.reset();
    }
    // Call this after the mod files are written, since the mod list is filled here from what the
    // folder holds at that moment.
    void loadMods() {
        config().modsDirectory = dir.path() + "/mods/";
        GameEntityMgr::loadAllMods();
    }
    test::TempDir dir;

  private:
    test::CleanModelGlobals modelGlobals_;
};

TEST(DungeonBoard, FromJSONFileReadsTheBoardFileOfItsPackage) {
    BoardFiles files;
    files.dir.write("resources/pkg/DungeonBoard/b1.json", validBoard().dump());
    files.dir.write("resources/common/DungeonBoard/b2.json", validBoard().dump());
    files.dir.write("resources/pkg/DungeonBoard/broken.json", "{ not json");
    files.dir.write("resources/pkg/DungeonBoard/list.json", "[1, 2]");

    // Only the last component of the id and of the package counts, so these read as b1 and pkg.
    auto board = DungeonBoard::fromJSONFile("some/where/b1", "x/pkg");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->classId, "b1");
    EXPECT_EQ(board->package, "pkg");
    EXPECT_EQ(DungeonBoard::fromJSONFile("b2")->package, "common");

    const std::string line = "Cannot Load DungeonBoard Class File :\t" + files.dir.path() +
                             "/resources/pkg/DungeonBoard/";
    files.log.lines.clear();
    // A missing file, broken JSON and a JSON list all end with the same line. The checks use
    // back() because the load may write other lines before it.
    EXPECT_FALSE(DungeonBoard::fromJSONFile("missing", "pkg"));
    EXPECT_EQ(files.log.trimmed().back(), line + "missing.json\t");
    EXPECT_FALSE(DungeonBoard::fromJSONFile("broken", "pkg"));
    EXPECT_EQ(files.log.trimmed().back(), line + "broken.json\t");
    EXPECT_FALSE(DungeonBoard::fromJSONFile("list", "pkg"));
    EXPECT_EQ(files.log.trimmed().back(), line + "list.json\t");
    EXPECT_FALSE(DungeonBoard::fromJSONFile("", "pkg"));
}

TEST(DungeonBoard, FromJSONFileRefusesIdsThatLeaveTheResources) {
    BoardFiles files;
    // The package "pkg/.." joined as given would lead to this existing file, so the refusal below
    // cannot come from a file that is merely absent.
    files.dir.write("resources/DungeonBoard/b1.json", validBoard().dump());
    // This file exists as well, so it is the leading dot of the id that gets it refused.
    files.dir.write("resources/pkg/DungeonBoard/.hidden.json", validBoard().dump());
    EXPECT_FALSE(DungeonBoard::fromJSONFile("b1", "pkg/.."));
    EXPECT_EQ(files.log.trimmed().back(),
              "Cannot Load DungeonBoard Class File :\tresources/../DungeonBoard/b1.json\t");
    EXPECT_FALSE(DungeonBoard::fromJSONFile(".hidden", "pkg"));
}

TEST(DungeonBoard, ModsReplaceAndPatchTheBoardFile) {
    BoardFiles files;
    files.dir.write("resources/pkg/DungeonBoard/b1.json", validBoard().dump());
    Json replaced = validBoard();
    replaced["cols"] = 7;
    files.dir.write("mods/m1/resources/pkg/DungeonBoard/b1.json", replaced.dump());
    // This mod holds only a part of a board; the missing fields have to come from the other
    // source.
    files.dir.write("mods/m2/resources/pkg/DungeonBoard/b1.json",
                    R"({"rows": 9, "fight_bg_images": ["extra"]})");
    files.loadMods();
    ASSERT_EQ(GameEntityMgr::mods().size(), 2u);
    // The order in which the mods were loaded is read here, not assumed, and the expectations
    // below branch on it.
    const std::string last = GameEntityMgr::mods().back()->modId;

    auto board = DungeonBoard::fromJSONFile("b1", "pkg");
    ASSERT_TRUE(board);
    // The last loaded mod supplies the file; the other one merges into it.
    const std::string other = last == "m2" ? "m1" : "m2";
    const std::string extra = config().resourcesPath + "pkg/DungeonBoard/fight/extra";
    // Only m1 sets 7 columns and m2 names none, so this holds in either order.
    EXPECT_EQ(board->cols, 7);
    if (last == "m2") {
        EXPECT_EQ(board->rows, 4);  // m1's value replaces m2's
        // Lists are joined while plain values are replaced. The supplying mod's entries come
        // first, so "extra" leads when m2 supplies the file and ends the list when m2 is merged
        // in.
        EXPECT_EQ(board->fightBgImages.front(), extra);
    } else {
        EXPECT_EQ(board->rows, 9);
        EXPECT_EQ(board->fightBgImages.back(), extra);
    }
    EXPECT_TRUE(files.log.contains("Applying Mod '" + other + "' to"));
    EXPECT_FALSE(files.log.contains("Applying Mod '" + last + "' to"));
}

}  // namespace
}  // namespace cragholm
