/*
 * Loads maps from fixture files and from text built in the tests, then compares the resulting
 * model and the log lines. One group of tests holds that the same map gives the same model in each
 * layer encoding; the others cover paths that leave the map's folder, broken tile data, the tile
 * limit, malformed files and deep nesting. Faults are reported through the log and not to the
 * caller, so those tests check both the message and what the map still holds. Loops that reuse the
 * log clear it before each load, or an earlier row's message could satisfy a later check.
 */
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/fakes.hpp"

#include <zlib.h>

namespace cragholm {
namespace {

const std::string kDir = "tests/fixtures/maps/";

// Packs up to three bytes into 24 bits and writes them as four digits of six bits, highest first.
// A short last group is filled with zero bits, and n bytes give n + 1 digits before the padding:
// the single byte 1 becomes "AQ==".
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? bytes[i + k] : 0);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Gives the expected tiles a type that EXPECT_EQ can compare. Commas in a bare braced list would
// split the macro's arguments; inside this call's parentheses they don't.
std::vector<std::uint32_t> tiles(std::initializer_list<std::uint32_t> t) {
    return t;
}

class TiledMapTmx : public ::testing::Test {
  protected:
    // Built anew for each test, so no log line carries over from one test to the next.
    test::HostFixture host;
};

// The fixture map is the same in every layer format the editor writes; the
// second cell from the end of the ground row carries a flip bit, as does the
// last wall of the middle row.
TEST_F(TiledMapTmx, EveryLayerFormatGivesTheSameModel) {
    for (const char* name :
         {"crypt_xml", "crypt_csv", "crypt_base64", "crypt_zlib", "crypt_gzip", "crypt_external"}) {
        SCOPED_TRACE(name);
        TLMap map;
        TLTiledMapParser::load(map, kDir + name + ".tmx");

        // The map's own width is kept as a number, while a layer's width below stays the text "4";
        // getCols() gives the number 4 for both.
        EXPECT_EQ(map.attributes.at("width"), TLMapValue(4.0));
        EXPECT_EQ(map.attributes.at("orientation"), TLMapValue(std::string("orthogonal")));
        EXPECT_EQ(map.attributes.at("version"), TLMapValue(1.0));
        EXPECT_EQ(map.getCols(), 4);
        EXPECT_EQ(map.getRows(), 3);
        EXPECT_EQ(map.getTileWidth(), 32);
        EXPECT_EQ(map.propertiesSize, 2);
        EXPECT_EQ(map.getProperty("title"), "Crypt");
        EXPECT_EQ(map.getProperty("level"), "2");

        ASSERT_EQ(map.getTilesetSize(), 1);
        const auto& ts = *map.getTileset(0);
        EXPECT_EQ(ts.getName(), "dungeon");
        EXPECT_EQ(ts.getFirstGid(), 1);
        EXPECT_EQ(ts.attributes.at("spacing"), TLMapValue(0.0));
        // The path of an external tileset isn't kept as an attribute, so an external and an
        // embedded tileset compare equal.
        EXPECT_EQ(ts.attributes.count("source"), 0u);
        // Images are named relative to the map's folder, the external
        // tileset's too (its file names it relative to its own folder).
        const std::string image =
            std::string(name) == "crypt_external" ? "tilesets/dungeon.png" : "dungeon.png";
        EXPECT_EQ(ts.image, (TLMapRecord{{"source", image},
                                         {"width", std::string("128")},
                                         {"height", std::string("64")}}));
        EXPECT_EQ(ts.propertiesSize, 1);
        // A repeated tile id adds to the same record.
        ASSERT_EQ(ts.tilesproperties.size(), 1u);
        // Keys are the ids used within the tileset, counted from 0, so key 3 describes tile 4 of
        // the map.
        EXPECT_EQ(ts.tilesproperties.at(3), (TLMapRecord{{"isPhysical", std::string("true")},
                                                         {"density", std::string("2")},
                                                         {"friction", std::string("0.5")}}));

        ASSERT_EQ(map.getLayersSize(), 2);
        const auto& ground = *map.layers[0];
        EXPECT_EQ(ground.getName(), "ground");
        EXPECT_EQ(ground.attributes.at("width"), TLMapValue(std::string("4")));
        EXPECT_EQ(ground.getCols(), 4);
        // Cells run row by row. The flipped cell in the last row reads as a plain 4, since the
        // flip bits are gone from the model.
        EXPECT_EQ(ground.getTiles(), tiles({1, 2, 3, 4, 5, 6, 7, 8, 0, 4, 4, 1}));
        EXPECT_EQ(ground.getOpacity(), 1);
        EXPECT_EQ(ground.propertiesSize, 1);
        EXPECT_EQ(ground.getProperty("kind"), TLMapValue(std::string("floor")));
        EXPECT_FALSE(ground.getProperty("missing"));
        const auto& walls = *map.layers[1];
        EXPECT_EQ(walls.getTiles(), tiles({0, 0, 0, 0, 4, 0, 0, 4, 0, 0, 0, 0}));
        EXPECT_EQ(walls.getOpacity(), 0.5);
        EXPECT_EQ(walls.propertiesSize, 0);
        // The row comes first, counted from 0: row 1, column 3 of a 4 wide layer is index 1 * 4 +
        // 3 = 7, which holds 4.
        EXPECT_EQ(walls.getTilesAt(1, 3), 4u);

        ASSERT_EQ(map.getObjectGroupSize(), 1);
        const auto& group = *map.getFirstObjectGroupByName("bodies");
        EXPECT_EQ(group.attributes.at("color"), TLMapValue(std::string("#ff0000")));
        EXPECT_EQ(group.getProperty("solid"), "yes");
        ASSERT_EQ(group.getObjectsSize(), 4);
        const auto& crate = *group.getObject(0);
        EXPECT_EQ(crate.getName(), "crate");
        EXPECT_EQ(crate.getType(), "body");
        EXPECT_EQ(crate.attributes.at("x"), TLMapValue(32.0));
        EXPECT_EQ(crate.getY(), 64);
        EXPECT_EQ(crate.getWidth(), 32);
        EXPECT_EQ(crate.getHeight(), 16);
        EXPECT_EQ(crate.getPropertiesSize(), 1);
        EXPECT_EQ(crate.getProperty("bodyType"), "dynamic");
        EXPECT_EQ(group.getFirstObjectByName("poly")->getProperty("vertices"), "p1,p2");
        // A good map must load without a single message from the parser, whichever format it uses.
        EXPECT_FALSE(host.log.contains("TLTiledMapParser"));
    }
}

TEST_F(TiledMapTmx, TilePropertiesBelongToTheTileNumberedOneHigher) {
    TLMap map;
    TLTiledMapParser::load(map, kDir + "crypt_xml.tmx");
    const auto& ts = *map.getTileset(0);
    // Lookups take the map's tile number. The tileset starts at 1, so tile 4 is id 3, the one with
    // properties, and tile 3 is id 2, which has none.
    EXPECT_EQ(ts.getPropertyValueForTile(4, "isPhysical"), TLMapValue(std::string("true")));
    EXPECT_FALSE(ts.getPropertyValueForTile(3, "isPhysical"));
    EXPECT_FALSE(ts.getPropertiesForTile(1));
    TLMapTileset bare;
    EXPECT_FALSE(bare.getPropertyValueForTile(4, "isPhysical"));
    EXPECT_TRUE(bare.getAllTilesProperties().empty());
}

TEST_F(TiledMapTmx, ElementsAreReachedWhereverTheyStandAndLoadsStartEmpty) {
    TLMap map;
    // This layer must be gone after the load: the count of two below would be three if loading
    // added to what the map already held.
    map.layers.push_back(std::make_shared<TLMapLayer>());
    TLTiledMapParser::loadText(map,
                               "<map width='2'><group><layer name='a' width='2' height='1'>"
                               "<data encoding='csv'>1, 2</data></layer></group>"
                               "<layer name='b'/><imagelayer name='skipped'/>"
                               "<objectgroup name='g'><object x='1.5'/></objectgroup></map>",
                               "");
    // The layer nested in the group is found and comes first, in document order. A layer without
    // data still counts, but an image layer doesn't.
    ASSERT_EQ(map.getLayersSize(), 2);
    EXPECT_EQ(map.getLayerByName("a")->getTiles(), tiles({1, 2}));
    EXPECT_EQ(map.layers[1]->getName(), "b");
    EXPECT_FALSE(map.getLayerByName("skipped"));
    EXPECT_EQ(map.objectgroups[0]->propertiesSize, 0);
    EXPECT_EQ(map.objectgroups[0]->getProperty("any"), "");
    EXPECT_EQ(map.objectgroups[0]->getObject(0)->getX(), 1.5);
    EXPECT_EQ(map.propertiesSize, 0);
}

TEST_F(TiledMapTmx, TilesetPathLeavingTheMapFolderIsRefused) {
    TLMap map;
    TLTiledMapParser::load(map, kDir + "crypt_escape.tmx");
    EXPECT_TRUE(host.log.contains(
        "[WARN] TLTiledMapParser:\trefused tileset path\t../particles/spark.pex"));
    // The refused tileset keeps its place and its first tile number but stays without a name, and
    // the map's layers load all the same.
    ASSERT_EQ(map.getTilesetSize(), 1);
    EXPECT_EQ(map.getTileset(0)->getName(), "");
    EXPECT_EQ(map.getTileset(0)->getFirstGid(), 1);
    EXPECT_EQ(map.getLayersSize(), 2);

    // The second path starts inside the folder but climbs out of it once its parts are resolved:
    // a/../../x.tsx comes to ../x.tsx. Backslashes are refused as well, and so are "." and "..",
    // which name folders.
    for (const char* source : {"/etc/passwd", "a/../../x.tsx", "..\\x.tsx", "..", "."}) {
        SCOPED_TRACE(source);
        host.log.lines.clear();
        TLTiledMapParser::loadText(
            map, std::string("<map><tileset firstgid='1' source='") + source + "'/></map>", kDir);
        EXPECT_TRUE(host.log.contains("refused tileset path"));
    }
}

TEST_F(TiledMapTmx, ExternalTilesetImagesAreFoundFromTheTilesetsFolder) {
    test::TempDir dir;
    // The image path is resolved from the tileset's folder, then checked against the map's. From
    // sets/, ../pics/t.png comes to pics/t.png and is kept, while ../../t.png climbs above the
    // map's folder and is refused.
    const struct {
        const char* image;
        std::optional<std::string> source;  // as the model keeps it; none: refused
    } rows[] = {
        {"t.png", "sets/t.png"},        {"../pics/t.png", "pics/t.png"},
        {"./a/../t.png", "sets/t.png"}, {"../../t.png", std::nullopt},
        {"/etc/t.png", std::nullopt},   {"..\\t.png", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.image);
        dir.write("sets/s.tsx", std::string("<tileset name='s' tilewidth='8' tileheight='8'>"
                                            "<image source='") +
                                    r.image + "' width='16' height='8'/></tileset>");
        dir.write("m.tmx", "<map><tileset firstgid='1' source='sets/s.tsx'/></map>");
        host.log.lines.clear();
        TLMap map;
        TLTiledMapParser::load(map, dir / "m.tmx");
        ASSERT_EQ(map.getTilesetSize(), 1);
        EXPECT_EQ(map.folder, dir.path());
        const auto& img = map.getTileset(0)->image;
        if (r.source) {
            EXPECT_EQ(map.getTileset(0)->getImage(), *r.source);
        } else {
            // Refusing the path drops just the source; the image's other attributes, such as its
            // width, are kept.
            EXPECT_EQ(img.count("source"), 0u);
            EXPECT_TRUE(host.log.contains(
                std::string("[WARN] TLTiledMapParser:\trefused image path\t") + r.image));
        }
        EXPECT_EQ(img.at("width"), TLMapValue(std::string("16")));
    }
}

// Broken input is logged; the layer keeps no half-read tiles.
TEST_F(TiledMapTmx, BrokenTileDataIsLoggedAndLoadsNoTiles) {
    // The rows fail at different stages: a piece that is no number, a number past 32 bits, a
    // character outside the base64 digits, three bytes where a tile takes four, data that doesn't
    // decompress, and names of a compression or an encoding that isn't supported.
    const struct {
        const char* data;
        const char* log;
    } rows[] = {
        {"<data encoding='csv'>1,x,3</data>", "unreadable tile data in layer\tL"},
        {"<data encoding='csv'>1,99999999999</data>", "unreadable tile data in layer\tL"},
        {"<data encoding='base64'>AQAAAA!=</data>", "unreadable tile data in layer\tL"},
        {"<data encoding='base64'>AQAA</data>", "unreadable tile data in layer\tL"},
        {"<data encoding='base64' compression='zlib'>AQAAAA==</data>",
         "unreadable tile data in layer\tL"},
        {"<data encoding='base64' compression='gzip'>H4sIAAAAAAAAA2NkYGBg</data>",
         "unreadable tile data in layer\tL"},
        {"<data encoding='base64' compression='zstd'>AQAAAA==</data>",
         "unsupported compression\tzstd"},
        {"<data encoding='hex'>01</data>", "unsupported layer encoding\thex"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.data);
        host.log.lines.clear();
        TLMap map;
        TLTiledMapParser::loadText(
            map, std::string("<map><layer name='L'>") + r.data + "</layer></map>", "");
        // The layer itself stays in the map, so broken data doesn't shift the positions of the
        // layers after it.
        ASSERT_EQ(map.getLayersSize(), 1);
        EXPECT_TRUE(map.layers[0]->getTiles().empty());
        EXPECT_TRUE(host.log.contains(r.log)) << testing::PrintToString(host.log.lines);
    }
}

// Compressed layers are small in the file however many tiles they hold:
// the tiles of the whole map have one limit, whether they come in one data
// element, several in one layer, or several layers.
TEST_F(TiledMapTmx, TilesOfTheWholeMapHaveOneLimit) {
    // Just over half the limit, so one block fits and two don't, whether the limit is odd or even.
    // With a limit of 10 this would be 6, and two blocks would make 12.
    const std::size_t half = TLTiledMapParser::kMaxMapTiles / 2 + 1;
    const std::vector<unsigned char> zeros(half * 4, 0);
    // compress2 needs room for the worst case. packedSize goes in as the buffer's capacity and
    // comes out as the length written, and the resize then cuts off the unused tail before
    // encoding.
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(zeros.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(
        compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9),
        Z_OK);
    packed.resize(packedSize);
    const std::string data =
        "<data encoding='base64' compression='zlib'>" + base64(packed) + "</data>";
    const struct {
        const char* what;
        std::string layers;
        // A layer that goes over the limit loses all its tiles, even those of a first data element
        // that fitted, while an earlier layer keeps its own. The failing layer is named B in both
        // rows because the log check expects that name.
        std::vector<std::size_t> loaded;  // tiles per layer
    } rows[] = {
        {"two layers",
         "<layer name='A'>" + data + "</layer><layer name='B'>" + data + "</layer>",
         {half, 0}},
        {"one layer, two data elements", "<layer name='B'>" + data + data + "</layer>", {0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        host.log.lines.clear();
        TLMap map;
        TLTiledMapParser::loadText(map, "<map>" + r.layers + "</map>", "");
        ASSERT_EQ(map.layers.size(), r.loaded.size());
        for (std::size_t i = 0; i < r.loaded.size(); ++i)
            EXPECT_EQ(map.layers[i]->getTiles().size(), r.loaded[i]) << i;
        EXPECT_TRUE(
            host.log.contains("[WARN] TLTiledMapParser:\ttoo many tiles in the map; "
                              "none loaded from layer\tB"))
            << testing::PrintToString(host.log.lines);
    }
}

TEST_F(TiledMapTmx, MissingOrMalformedFileLeavesTheMapEmpty) {
    // Elements that are never closed, a well-formed document with another root, and no text at
    // all.
    const struct {
        const char* text;
        const char* log;
    } rows[] = {
        {"<map><layer>", "[WARN] TLTiledMapParser:\tnot a map file:"},
        {"<tileset name='x'/>", "[WARN] TLTiledMapParser:\tnot a map file: no map element"},
        {"", "[WARN] TLTiledMapParser:\tnot a map file:"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        host.log.lines.clear();
        TLMap map;
        // Put in beforehand to show that a failed load also empties the map and doesn't leave the
        // old contents standing.
        map.layers.push_back(std::make_shared<TLMapLayer>());
        TLTiledMapParser::loadText(map, r.text, "");
        EXPECT_EQ(map.getLayersSize(), 0);
        EXPECT_EQ(map.getTilesetSize(), 0);
        EXPECT_TRUE(host.log.contains(r.log)) << testing::PrintToString(host.log.lines);
    }
    TLMap map;
    TLTiledMapParser::load(map, kDir + "absent.tmx");
    EXPECT_TRUE(
        host.log.contains("[WARN] TLTiledMapParser:\tcannot read\ttests/fixtures/maps/absent.tmx"));
    EXPECT_EQ(map.getLayersSize(), 0);
}

TEST_F(TiledMapTmx, DeepNestingStopsTheWalk) {
    std::string text = "<map>";
    // The text is well formed, so what stops the parser here is the depth of 200 elements and not
    // a syntax error.
    for (int i = 0; i < 200; ++i)
        text += "<g>";
    text += "<layer name='deep'/>";
    for (int i = 0; i < 200; ++i)
        text += "</g>";
    text += "<layer name='top'/></map>";
    TLMap map;
    TLTiledMapParser::loadText(map, text, "");
    // Just the branch that is too deep is given up: the walk goes on with its siblings, so the
    // layer after it is still loaded.
    ASSERT_EQ(map.getLayersSize(), 1);
    EXPECT_EQ(map.layers[0]->getName(), "top");
    EXPECT_TRUE(host.log.contains("elements nested too deeply"));
}

}  // namespace
}  // namespace cragholm
