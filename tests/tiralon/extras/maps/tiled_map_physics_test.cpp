#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/texture.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/maps/tl_map.hpp"
#include "tiralon/extras/maps/tl_map_factory.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"

namespace cragholm {
namespace {

const std::string kDir = "tests/fixtures/maps/";

// crypt_physics.tmx: 4 by 3 tiles of 32 over dungeon.png. Tiles 4 (static,
// with every fixture property), 5 (a dynamic circle) and 6 (a kinematic
// sensor) are physical:
//   row 0: 1 2 3 4
//   row 1: 5 0 0 6
//   row 2: 4 4 4 4
// Its object group holds two "body" objects (a dynamic crate, a static
// ledge), an object of another type, and a triangle outlined by three points.
class TiledMapPhysics : public ::testing::Test, public test::TLFixture {
  protected:
    TLPhysics world;
    host::ScopedPort<TLPhysics> worldPort{world};

    void SetUp() override {
        ASSERT_TRUE(display.openOffscreen(160, 112));
        screen->initWith(160, 112, 160, 112, 160, 112);
        mapLayer = addLayer("maps");
        display.setClearColor({0, 0, 0, 1});
        world.start();
    }
    std::shared_ptr<TLMap> load(const std::string& file = "crypt_physics.tmx") {
        return TLMapFactory::loadMap(TLMapFactory::TILED, kDir + file, MAP_DRAW_MODE_FULLIMAGE,
                                     "maps");
    }
    std::vector<std::pair<double, double>> positions() const {
        std::vector<std::pair<double, double>> out;
        for (const auto& b : world.getBodyList())
            out.emplace_back(b->getX(), b->getY());
        return out;
    }
    static void expectNear(const std::vector<std::pair<double, double>>& got,
                           const std::vector<std::pair<double, double>>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].first, want[i].first, 1e-3);
            EXPECT_NEAR(got[i].second, want[i].second, 1e-3);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    unsigned rgbAt(const host::Image& pic, int x, int y) { return pic.pixel(x, y) >> 8; }
    std::shared_ptr<host::Layer> mapLayer;
};

// Drawn at (x, y): the centre of cell (col, row).
std::pair<double, double> cellCentre(double x, double y, int col, int row) {
    return {x + 32 * col + 16, y + 32 * row + 16};
}

TEST_F(TiledMapPhysics, PhysicalTilesAndObjectsBecomeBodiesOnTheirCells) {
    auto map = load();
    map->drawMapAt(100, 50);
    const auto& bodies = world.getBodyList();
    ASSERT_EQ(bodies.size(), 10u);  // seven physical tiles, three object bodies

    // The tiles, column by column, each centred on its drawn cell.
    const struct {
        int col, row;
        const char* type;
        const char* shape;
        double density, friction, restitution;
        bool sensor;
        std::optional<int> groupIndex;
    } tiles[] = {
        {0, 1, "dynamic", "circle", 1, 0.3, 0, false, {}},
        {0, 2, "static", "rectangle", 2, 0.5, 0.25, false, -2},
        {1, 2, "static", "rectangle", 2, 0.5, 0.25, false, -2},
        {2, 2, "static", "rectangle", 2, 0.5, 0.25, false, -2},
        {3, 0, "static", "rectangle", 2, 0.5, 0.25, false, -2},
        {3, 1, "kinematic", "rectangle", 1, 0.3, 0, true, {}},
        {3, 2, "static", "rectangle", 2, 0.5, 0.25, false, -2},
    };
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        const auto& t = tiles[i];
        SCOPED_TRACE(::testing::Message() << "cell " << t.col << "," << t.row);
        const auto& body = *bodies[i];
        const auto [cx, cy] = cellCentre(100, 50, t.col, t.row);
        EXPECT_NEAR(body.getX(), cx, 1e-3);
        EXPECT_NEAR(body.getY(), cy, 1e-3);
        EXPECT_EQ(body.type, t.type);
        EXPECT_FALSE(body.isFromObjectLayer.value_or(false));
        ASSERT_EQ(body.fixturelist.size(), 1u);
        const auto& f = *body.fixturelist[0];
        EXPECT_EQ(f.shape, t.shape);
        if (f.shape == "circle") {
            EXPECT_EQ(f.radius, 16);
        }
        EXPECT_EQ(f.density, t.density);
        EXPECT_DOUBLE_EQ(f.friction, t.friction);
        EXPECT_EQ(f.restitution, t.restitution);
        EXPECT_EQ(f.sensor, t.sensor);
        EXPECT_EQ(f.filter.groupIndex, t.groupIndex);
        EXPECT_EQ(f.filter.categoryBits, 1);
        // The body carries a picture of its tile, on the map's screen layer.
        auto image = body.sprite.lock();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->originalWidth, 32);
        EXPECT_EQ(image->originalHeight, 32);
        ASSERT_TRUE(image->getPropPtr());
        EXPECT_EQ(image->getPropPtr()->layer(), mapLayer.get());
        EXPECT_NEAR(image->getPropPtr()->getLoc().x, cx, 1e-3);
        EXPECT_NEAR(image->getPropPtr()->getLoc().y, cy, 1e-3);
    }

    // The object bodies: rectangles centred on their objects, and the
    // triangle about the map's origin, all moved to where the map is.
    const struct {
        const char* name;
        const char* type;
        double x, y;
        const char* shape;
    } objects[] = {
        {"crate", "dynamic", 148, 58, "rectangle"},
        {"ledge", "static", 196, 86, "rectangle"},
        {"ObjectLayerChild", "static", 100, 50, "polygon"},
    };
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        const auto& o = objects[i];
        SCOPED_TRACE(o.name);
        const auto& body = *bodies[7 + i];
        EXPECT_EQ(body.name, o.name);
        EXPECT_EQ(body.type, o.type);
        EXPECT_TRUE(body.isFromObjectLayer.value_or(false));
        EXPECT_TRUE(body.sprite.expired());
        EXPECT_NEAR(body.getX(), o.x, 1e-3);
        EXPECT_NEAR(body.getY(), o.y, 1e-3);
        ASSERT_EQ(body.fixturelist.size(), 1u);
        EXPECT_EQ(body.fixturelist[0]->shape, o.shape);
    }
    EXPECT_EQ(bodies[9]->fixturelist[0]->polygon, (std::vector<double>{0, 0, 64, 0, 32, 32}));
}

TEST_F(TiledMapPhysics, DrawingsMoveTheBodiesByTheirSteps) {
    // A body of the world that is not the map's.
    auto ball = world.createBodyFromMapObject({300, 300, 10, 10, "ball"});
    ASSERT_TRUE(ball);
    auto map = load();

    // The first drawing makes the bodies where the map is; only the object
    // bodies are moved there, by (100, 50).
    map->drawMapAt(100, 50);
    std::vector<std::pair<double, double>> want{{305, 305}};
    for (auto [c, r] :
         std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 0}, {3, 1}, {3, 2}})
        want.push_back(cellCentre(100, 50, c, r));
    for (auto p : std::vector<std::pair<double, double>>{{148, 58}, {196, 86}, {100, 50}})
        want.push_back(p);
    expectNear(positions(), want);

    // Every later drawing moves every body of the world by its step.
    map->drawMapAt(90, 50);
    for (auto& p : want)
        p.first -= 10;
    expectNear(positions(), want);

    // So do writes of the map's x and y.
    map->assignX(70);
    map->assignY(80);
    for (auto& p : want) {
        p.first -= 20;
        p.second += 30;
    }
    expectNear(positions(), want);
    // The tile pictures follow their bodies.
    ASSERT_EQ(world.getBodyList().size(), 11u);
    auto image = world.getBodyList()[1]->sprite.lock();
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->getPropPtr()->getLoc().x, 70 + 16, 1e-3);
    EXPECT_NEAR(image->getPropPtr()->getLoc().y, 80 + 32 + 16, 1e-3);
}

TEST_F(TiledMapPhysics, PhysicalTilePicturesShowOnTheirCells) {
    auto map = load();
    map->drawMapAt(0, 0);
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    std::filesystem::create_directories("build/screens");
    pic->savePNG("build/screens/tiled_map_physics.png");
    auto source = host::Image::load(kDir + "dungeon.png");
    ASSERT_TRUE(source);
    // Tile 4 (the image's fourth tile) at cell (3, 0): its white mark in the
    // cell's top-left corner and its colour inside, as in the image.
    EXPECT_EQ(rgbAt(*pic, 96 + 2, 2), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(*pic, 96 + 20, 20), rgbAt(*source, 96 + 20, 20));
    EXPECT_NE(rgbAt(*pic, 96 + 20, 20), 0u);
    // A grid tile beside it, for comparison: tile 3 at cell (2, 0).
    EXPECT_EQ(rgbAt(*pic, 64 + 20, 20), rgbAt(*source, 64 + 20, 20));

    // The layer's alpha and visibility reach the pictures.
    map->setAlpha(0.25);
    ASSERT_EQ(world.getBodyList().size(), 10u);
    auto image = world.getBodyList()[4]->sprite.lock();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getAlpha(), 0.25);
    map->setVisible(false);
    EXPECT_FALSE(image->getVisible());
}

TEST_F(TiledMapPhysics, PhysicalTilesReportTheirContactsToTheWorldListener) {
    std::vector<std::pair<std::shared_ptr<TLObject>, std::shared_ptr<TLObject>>> begins;
    world.addEventListener("collision", [&](const TLWorldCollisionEvent& e) {
        if (e.phase == "begin") begins.emplace_back(e.object1, e.object2);
    });
    auto map = load();
    map->drawMapAt(0, 0);
    ASSERT_EQ(world.getBodyList().size(), 10u);
    // The circle of cell (0, 1) rests on the static tile of cell (0, 2).
    auto circle = world.getBodyList()[0]->sprite.lock();
    auto floor = world.getBodyList()[1]->sprite.lock();
    ASSERT_TRUE(circle && floor);
    for (int i = 0; i < 30 && begins.empty(); ++i)
        frame();
    bool heard = false;
    for (const auto& [a, b] : begins)
        heard = heard || (a == circle && b == floor) || (a == floor && b == circle);
    EXPECT_TRUE(heard);
}

TEST_F(TiledMapPhysics, RemovingTheMapRemovesItsBodiesAndPictures) {
    int heard = 0;
    world.addEventListener("collision", [&](const TLWorldCollisionEvent&) { ++heard; });
    auto ball = world.createBodyFromMapObject({300, 300, 10, 10, "ball"});
    auto map = load();
    map->drawMapAt(0, 0);
    ASSERT_EQ(world.getBodyList().size(), 11u);
    std::vector<std::weak_ptr<TLObject>> images;
    std::vector<std::shared_ptr<TLBody>> bodies;
    for (const auto& b : world.getBodyList()) {
        if (b != ball) bodies.push_back(b);
        if (auto s = b->sprite.lock()) images.push_back(s);
    }
    ASSERT_EQ(images.size(), 7u);
    frames(5);

    map->remove();
    ASSERT_EQ(world.getBodyList().size(), 1u);
    EXPECT_EQ(world.getBodyList()[0], ball);
    for (const auto& b : bodies)
        EXPECT_TRUE(b->removed());
    for (const auto& w : images) {
        auto image = w.lock();
        if (!image) continue;  // nothing holds it any more
        EXPECT_FALSE(image->isPhysical);
        EXPECT_TRUE(!image->getPropPtr() || !image->getPropPtr()->layer());
    }
    EXPECT_EQ(mapLayer->drawOrder().size(), 0u);
    // The world runs on without them; the map is dropped while it does.
    heard = 0;
    map.reset();
    frames(10);
    EXPECT_EQ(heard, 0);
}

TEST_F(TiledMapPhysics, WithoutAWorldTheTilesAreDrawnAndNoBodyIsMade) {
    TLPhysics stopped;  // never started
    host::ScopedPort<TLPhysics> port{stopped};
    auto map = load();
    map->drawMapAt(0, 0);
    EXPECT_TRUE(stopped.getBodyList().empty());
    EXPECT_TRUE(log.contains("[WARN] TLMap: no physics world; no bodies for the map"));
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) {
                                return l.find("no physics world") != std::string::npos;
                            }),
              1);
    // The pictures of the physical tiles still show on their cells.
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    EXPECT_EQ(rgbAt(*pic, 96 + 2, 2), 0xFFFFFFu);
    map->remove();
    EXPECT_EQ(mapLayer->drawOrder().size(), 0u);
}

TEST_F(TiledMapPhysics, AMissingTilesetPictureStillGivesTheTilesTheirBodies) {
    auto map = load();
    map->getTileset(0)->image["source"] = std::string("missing.png");
    map->drawMapAt(0, 0);
    EXPECT_TRUE(log.contains("[WARN] TLMapLayer: no picture for the physical tile\t4"));
    ASSERT_EQ(world.getBodyList().size(), 10u);
    auto image = world.getBodyList()[4]->sprite.lock();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->originalWidth, 32);
    EXPECT_NEAR(world.getBodyList()[4]->getX(), 96 + 16, 1e-3);
    map->remove();
    EXPECT_TRUE(world.getBodyList().empty());
}

}  // namespace
}  // namespace cragholm
