/*
 * Checks the map model without drawing anything: splitting strings, looking up names and
 * properties, turning tile numbers and points into cells, and printing a layer to the log. The
 * earlier tests set fields on small objects in memory. The last two fill a map from the crypt_xml
 * fixture through the parser, so their expected cells and log lines depend on that map's 4 by 3
 * tiles of 32 by 32.
 */
#include "tiralon/extras/maps/tl_map.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

namespace cragholm {
namespace {

TEST(TiledMapModel, SplitStringKeepsInnerEmptyPiecesOnly) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitString("a,,b", ','), (V{"a", "", "b"}));
    // A separator at the very start adds no empty piece, but just one is dropped: ",,a" below
    // still gives "" and "a".
    EXPECT_EQ(splitString(",a", ','), (V{"a"}));
    EXPECT_EQ(splitString("a,", ','), (V{"a"}));
    EXPECT_EQ(splitString("", ','), V{});
    EXPECT_EQ(splitString("10-20", '-'), (V{"10", "20"}));
    EXPECT_EQ(splitString(",,a", ','), (V{"", "a"}));
}

TEST(TiledMapModel, MissingNamesAndPropertiesAnswerAsEachKindDoes) {
    TLMap map;
    map.layers.push_back(std::make_shared<TLMapLayer>());
    // An unknown property is an empty string on the map but a value that tests false on a layer,
    // so callers can't check both kinds the same way.
    EXPECT_EQ(map.getProperty("none"), "");
    EXPECT_FALSE(map.layers[0]->getProperty("none"));
    EXPECT_FALSE(map.getLayerByName("none"));
    EXPECT_FALSE(map.getFirstObjectGroupByName("none"));
    EXPECT_FALSE(map.getFirstTilesetByName("none"));
    // A layer without a name is named "".
    EXPECT_EQ(map.getFirstLayerByName(""), map.layers[0]);
    EXPECT_EQ(TLMapObject().getProperty("none"), "");
    EXPECT_EQ(TLMapObjectGroup().getProperty("none"), "");
    EXPECT_FALSE(TLMapObjectGroup().getFirstObjectByName("none"));
    EXPECT_EQ(TLMap::getDelta(3, 10), 7);
    EXPECT_EQ(TLMap::getDelta(10, 3), 7);
    EXPECT_EQ(TLMap().getType(), "TLMap");
}

TEST(TiledMapModel, TileNumbersFindTheirCellInTheImage) {
    TLMapTileset ts;
    // Tile sizes are numbers here while the image sizes are text, so the column count has to
    // convert: 128 / 32 = 4 columns and 64 / 32 = 2 rows.
    ts.attributes = {{"tilewidth", 32.0}, {"tileheight", 32.0}};
    ts.image = {{"source", std::string("t.png")},
                {"width", std::string("128")},
                {"height", std::string("64")}};
    EXPECT_EQ(ts.tilesCols(), 4);
    EXPECT_EQ(ts.tilesRows(), 2);
    // Tile numbers start at 1 and run along the rows. Tile 5 has index 4, and with 4 columns that
    // is row 1, column 0; tile 0 means no tile and has no cell.
    const struct {
        int n, row, col;
    } rows[] = {{1, 0, 0}, {3, 0, 2}, {4, 0, 3}, {5, 1, 0}, {8, 1, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(ts.tileCell(r.n), (std::pair{r.row, r.col})) << r.n;
    EXPECT_FALSE(ts.tileCell(0));
}

TEST(TiledMapModel, PointsOnABorderBelongToTheLowerCell) {
    test::HostFixture host;
    TLMap map;
    TLTiledMapParser::load(map, "tests/fixtures/maps/crypt_xml.tmx");
    map.mapx = 100;
    map.mapy = 50;
    // With the map at 100, 50, x = 164 is 64 into the map, the end of column 1, and 165 is the
    // first whole number in column 2. The outer edges count too: 228 is still column 3 and 229 is
    // off the map.
    const struct {
        double x, y;
        std::optional<std::pair<int, int>> cell;
    } rows[] = {
        {100, 50, std::pair{0, 0}}, {164, 60, std::pair{0, 1}},  // on the border of columns 1 and 2
        {165, 82, std::pair{0, 2}},                              // on the border of rows 0 and 1
        {165, 83, std::pair{1, 2}}, {228, 146, std::pair{2, 3}}, {229, 60, std::nullopt},
        {99, 60, std::nullopt},     {120, 147, std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(map.getRowAndColFromCoordinates(r.x, r.y), r.cell) << r.x << "," << r.y;
    EXPECT_FALSE(map.getRowAndColFromCoordinates(100, 50, 1));
}

TEST(TiledMapModel, PrintToAsciiLogsTheGridAndTheLayer) {
    // The log print joins and ends its arguments with tabs.
    test::HostFixture host;
    TLMap map;
    TLTiledMapParser::load(map, "tests/fixtures/maps/crypt_xml.tmx");
    // Loading may log as well, so the lines are cleared to compare just what the printing adds.
    host.log.lines.clear();
    printToAscii(*map.layers[0]);
    EXPECT_EQ(host.log.trimmed(), (std::vector<std::string>{
                                      "[  1][  2][  3][  4]\t",
                                      "[  5][  6][  7][  8]\t",
                                      "[  0][  4][  4][  1]\t",
                                      "name:\tground\t",
                                      "tiles:\t12\t",
                                      "cols:\t4\trows:\t3\t",
                                      "opacity:\t1\t",
                                      "kind\t=\tfloor\t",
                                  }));
}

}  // namespace
}  // namespace cragholm
