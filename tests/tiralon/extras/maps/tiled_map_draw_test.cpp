#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/maps/tl_map.hpp"
#include "tiralon/extras/maps/tl_map_factory.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

namespace cragholm {
namespace {

const std::string kDir = "tests/fixtures/maps/";

// The fixture map is 4 by 3 tiles of 32 by 32 over an image of 8 tiles
// (4 by 2), each its own colour with a white mark in its top-left corner.
// Tile 4 is physical: the grids leave it out.
class TiledMapDraw : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.openOffscreen(160, 112));
        screen->initWith(160, 112, 160, 112, 160, 112);
        mapLayer = addLayer("maps");
        display.setClearColor({0, 0, 0, 1});
    }
    std::shared_ptr<TLMap> load(const std::string& file) {
        return TLMapFactory::loadMap(TLMapFactory::typeForFile(file), kDir + file,
                                     MAP_DRAW_MODE_FULLIMAGE, "maps");
    }
    unsigned rgbAt(const host::Image& pic, int x, int y) { return pic.pixel(x, y) >> 8; }
    std::shared_ptr<host::Layer> mapLayer;
};

TEST_F(TiledMapDraw, EachLayerIsOneGridOnTheGivenScreenLayer) {
    for (const char* file : {"crypt_xml.tmx", "crypt_external.tmx", "crypt.lua"}) {
        SCOPED_TRACE(file);
        auto map = load(file);
        ASSERT_EQ(map->getLayersSize(), 2);
        EXPECT_EQ(map->getType(), "TLMap");
        EXPECT_TRUE(map->getAllProps().empty());  // nothing is made before the first drawing
        map->drawMapAt(16, 8);
        const auto props = map->getAllProps();
        ASSERT_EQ(props.size(), 2u);
        for (auto* p : props) {
            EXPECT_EQ(p->layer(), mapLayer.get());
            EXPECT_EQ(p->getLoc().x, 16);
            EXPECT_EQ(p->getLoc().y, 8);
        }
        const auto& ground = *map->layers[0]->getGrid();
        EXPECT_EQ(ground.columns(), 4);
        EXPECT_EQ(ground.rows(), 3);
        EXPECT_EQ(ground.cellWidth(), 32);
        EXPECT_EQ(ground.getTile(1, 0), 2u);
        EXPECT_EQ(ground.getTile(3, 0), 0u);  // tile 4: physical
        EXPECT_EQ(ground.getTile(2, 2), 0u);  // tile 4 with a flip bit: physical too
        frame();
        auto pic = display.snapshot();
        ASSERT_TRUE(pic);
        EXPECT_EQ(rgbAt(*pic, 18, 10), 0xFFFFFFu);   // tile 1's mark, upright
        EXPECT_EQ(rgbAt(*pic, 40, 30), 0xC82828u);   // tile 1
        EXPECT_EQ(rgbAt(*pic, 140, 20), 0xC8C828u);  // the physical tile's own picture
        EXPECT_EQ(rgbAt(*pic, 114, 10), 0xFFFFFFu);  // its mark, on its cell's corner
        EXPECT_EQ(rgbAt(*pic, 140, 100), 0xC82828u);
        EXPECT_TRUE(test::matchesPicture(*pic, kDir, "expected_crypt.png", 8, 0));
        std::filesystem::create_directories("build/screens");
        pic->savePNG("build/screens/tiled_map.png");
        map->remove();
        EXPECT_EQ(mapLayer->drawOrder().size(), 0u);
    }
}

TEST_F(TiledMapDraw, DrawingMovesTheLayers) {
    auto map = load("crypt_xml.tmx");
    auto* ground = map->layers[0].get();

    map->drawMapAt(100, 50);
    auto prop = ground->getProp();
    map->drawMapAt(90, 50);
    EXPECT_EQ(ground->getProp(), prop);  // built once
    EXPECT_EQ(prop->getLoc().x, 90);
    EXPECT_EQ(map->getLoc(), (std::pair<double, double>{90, 50}));

    // Field writes draw the map; reads give where it is.
    map->assignX(70);
    map->assignY(20);
    EXPECT_EQ(map->x(), 70);
    EXPECT_EQ(map->y(), 20);
    EXPECT_EQ(prop->getLoc().x, 70);
    EXPECT_EQ(prop->getLoc().y, 20);

    // A group's move shifts the map with its other members.
    auto group = TLGroup::create();
    group->insert(map);
    group->assignX(15);
    EXPECT_EQ(map->x(), 85);
    EXPECT_EQ(prop->getLoc().x, 85);
    map->remove();
    EXPECT_EQ(group->getSize(), 0);
    EXPECT_EQ(map->getLayersSize(), 0);
    EXPECT_EQ(map->getTilesetSize(), 0);
    EXPECT_EQ(prop->layer(), nullptr);
}

TEST_F(TiledMapDraw, PhysicalCellsAreListedColumnByColumn) {
    auto map = load("crypt_xml.tmx");
    const auto& ts = *map->getTileset(0);
    std::vector<std::tuple<int, int, std::uint32_t>> cells;
    for (const auto& c : map->layers[0]->physicalCells(ts))
        cells.emplace_back(c.col, c.row, c.tile);
    EXPECT_EQ(cells,
              (std::vector<std::tuple<int, int, std::uint32_t>>{{1, 2, 4}, {2, 2, 4}, {3, 0, 4}}));
    EXPECT_EQ(map->layers[1]->physicalCells(ts).size(), 2u);
}

TEST_F(TiledMapDraw, LevelAlphaAndVisibilityReachEveryLayerBeforeAndAfterDrawing) {
    auto map = load("crypt_xml.tmx");
    map->setLevel(7);
    map->setAlpha(0.25);
    map->drawMapAt(0, 0);
    for (auto* p : map->getAllProps()) {
        EXPECT_EQ(p->getPriority(), 7);
        EXPECT_EQ(p->getColor().a, 0.25);
        EXPECT_EQ(p->getColor().r, 0.25);
    }
    map->setLevel(3);
    map->setAlpha(1);
    map->assignVisible(false);
    for (auto* p : map->getAllProps()) {
        EXPECT_EQ(p->getPriority(), 3);
        EXPECT_EQ(p->getColor().g, 1);
        EXPECT_FALSE(p->getVisible());
    }
}

TEST_F(TiledMapDraw, LayerFindsTheCellAndTheTilePropertiesUnderAPoint) {
    auto map = load("crypt_xml.tmx");
    map->drawMapAt(100, 50);
    const auto& layer = *map->layers[0];
    // The border between columns 2 and 3 belongs to column 2 (tile 3).
    EXPECT_EQ(layer.getRowAndColFromCoordinates(196, 60), (std::pair{0, 2}));
    EXPECT_EQ(layer.getTilePropertiesAt(196, 60), nullptr);
    const auto* props = layer.getTilePropertiesAt(197, 60);  // tile 4
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(field(*props, "density"), TLMapValue(std::string("2")));
    EXPECT_EQ(layer.getTilePropertiesAt(10, 10), nullptr);  // off the map
}

TEST_F(TiledMapDraw, FaultyInputIsLoggedAndDrawsNothing) {
    // A missing screen layer: the map is drawn nowhere.
    auto lost = TLMapFactory::loadMap(TLMapFactory::TILED, kDir + "crypt_xml.tmx", "", "none");
    lost->drawMapAt(0, 0);
    EXPECT_TRUE(
        log.contains("[WARN] TLMapLayer: no screen layer\tnone\tfor the map layer\tground"));
    EXPECT_EQ(lost->getAllProps()[0]->layer(), nullptr);

    // An image outside the map's folder is not read; one that is missing draws nothing.
    const struct {
        const char* source;
        const char* log;
    } rows[] = {
        {"../tiralon/blue_64x32.png",
         "[WARN] TLMap: refused tileset image path\t../tiralon/blue_64x32.png"},
        {"missing.png",
         "[WARN] TLMapTileset: cannot load the tileset image\ttests/fixtures/maps/missing.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.source);
        auto map = load("crypt_xml.tmx");
        map->getTileset(0)->image["source"] = std::string(r.source);
        map->drawMapAt(0, 0);
        map->drawMapAt(5, 0);
        EXPECT_TRUE(log.contains(r.log));
        frame();
        auto pic = display.snapshot();
        ASSERT_TRUE(pic);
        EXPECT_EQ(rgbAt(*pic, 40, 30), 0u);
        map->remove();
    }
    // A map without tilesets draws nothing and says so.
    auto bare = load("crypt_xml.tmx");
    bare->tilesets.clear();
    bare->drawMapAt(0, 0);
    EXPECT_TRUE(log.contains("[WARN] TLMap: no tileset\t0\tto draw the map with"));
    EXPECT_TRUE(bare->getAllProps().empty());
}

// Sizes in a map file are outside input: a header far larger than any map,
// or numbers past what a count can hold, make nothing large and nothing
// undefined; the layer is drawn empty and says why.
TEST_F(TiledMapDraw, SizesOutOfRangeDrawAnEmptyLayer) {
    const struct {
        const char *width, *height, *tilewidth;
        int columns, rows;  // of the grid drawn
        const char* log;
    } rows[] = {
        {"5000", "5000", "32", 0, 0, "too large to draw:\t5000\tby\t5000"},
        {"3e9", "1", "32", 0, 0, "too large to draw:\t2147483647\tby\t1"},
        {"4", "1e300", "32", 0, 0, "too large to draw:\t4\tby\t2147483647"},
        {"-4", "3", "32", 0, 0, nullptr},
        {"0", "1e300", "32", 0, 0, nullptr},
        {"4", "3", "1e300", 4, 3, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.width) + " x " + r.height + ", tiles " + r.tilewidth);
        log.lines.clear();
        auto map = TLMap::create();
        const std::string size = std::string("width='") + r.width + "' height='" + r.height + "'";
        TLTiledMapParser::loadText(
            *map,
            "<map " + size + " tilewidth='32' tileheight='32'><tileset firstgid='1' tilewidth='" +
                r.tilewidth + "' tileheight='32'><image source='dungeon.png' width='128' " +
                "height='64'/></tileset><layer name='L' " + size +
                "><data><tile gid='1'/><tile gid='4'/></data></layer></map>",
            "tests/fixtures/maps");
        map->init(screen, "maps");
        map->drawMapAt(0, 0);
        ASSERT_EQ(map->getAllProps().size(), 1u);
        const auto& grid = *map->layers[0]->getGrid();
        EXPECT_EQ(grid.columns(), r.columns);
        EXPECT_EQ(grid.rows(), r.rows);
        if (r.log) {
            EXPECT_TRUE(log.contains(std::string("[WARN] TLMapLayer: layer\tL\t") + r.log))
                << testing::PrintToString(log.lines);
        }
        EXPECT_FALSE(map->getRowAndColFromCoordinates(-1, -1));
        const auto before = log.lines.size();
        printToAscii(*map->layers[0]);
        EXPECT_LE(log.lines.size() - before, 8u);  // no line per row of a refused size
        frame();
        map->remove();
    }
}

TEST_F(TiledMapDraw, FactoryPicksTheReaderByTypeOrFileName) {
    EXPECT_EQ(TLMapFactory::typeForFile("a/b.tmx"), TLMapFactory::TILED);
    EXPECT_EQ(TLMapFactory::typeForFile("a/b.lua"), TLMapFactory::TILEDSCRIPT);
    EXPECT_EQ(TLMapFactory::typeForFile("a/b.json"), "");
    EXPECT_EQ(TLMapFactory::loadMap(kDir + "crypt_xml.tmx", "maps")->getLayersSize(), 2);
    EXPECT_EQ(TLMapFactory::loadMap(kDir + "crypt_xml.tmx", "maps")->getObjectGroupSize(), 1);

    auto script = TLMapFactory::loadMap(kDir + "crypt.lua", "maps");
    EXPECT_EQ(script->getLayersSize(), 2);
    EXPECT_EQ(script->folder, "tests/fixtures/maps");
    auto unknown = TLMapFactory::loadMap("other", kDir + "crypt_xml.tmx", "", "maps");
    EXPECT_EQ(unknown->getLayersSize(), 0);
    EXPECT_TRUE(log.contains("[WARN] TLMapFactory: unknown map type\tother\tfor\t" + kDir +
                             "crypt_xml.tmx"));
}

}  // namespace
}  // namespace cragholm
