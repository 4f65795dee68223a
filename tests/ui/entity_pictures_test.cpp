/*
 * Checks how an entity's class, base id and package become a picture path and then a placed image.
 * A lookup installed by the fixture sends a few resource paths to small test pictures and returns
 * others unchanged, so those without a file show what a failed load does.
 */
#include <gtest/gtest.h>

#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "support/ui/tl_fixture.hpp"
#include "ui/entity_pictures.hpp"

namespace cragholm {
namespace {

// A plain entity record of a given class.
class Plain : public EntityOf<Plain> {};

class EntityPicturesTest : public ::testing::Test, public test::TLFixture {
  protected:
    EntityPicturesTest() {
        addLayer("board");
        // A mod that holds a few pictures (our fixtures stand for them).
        setModFileLookup([](const std::string& p) -> std::string {
            if (p == "resources/common/Weapon/sword_icon.png")
                return test::kFixtures + "blue_64x32.png";
            if (p == "resources/north/logo.png") return test::kFixtures + "green_100x50.png";
            if (p == "resources/north/Dungeon/DungeonBoardTile/floor.jpg")
                return test::kFixtures + "quadrants_16x16.png";
            return p;
        });
    }
    // The lookup is set globally and would outlive the fixture, so it is taken out for the next
    // test.
    ~EntityPicturesTest() override { setModFileLookup(nullptr); }

    Plain sword() {
        Plain s;
        s.ent.entityClass = "Weapon";
        // Differs from the base id on purpose: the expected paths use "sword", not "sword_2".
        s.ent.classId = "sword_2";
        s.ent.baseClassId = "sword";
        return s;
    }
};

TEST_F(EntityPicturesTest, AnEntityShowsItsDefinitionsPicture) {
    Plain s = sword();
    EXPECT_EQ(EntityImages::imagePath(s, "icon"),
              "tests/fixtures/tiralon/blue_64x32.png");  // the mod's copy
    EXPECT_EQ(s.ent.package, "common");                  // written back on the record
    EXPECT_EQ(EntityImages::imagePath(s), "resources/common/Weapon/sword.png");
    TLPlaceOptions o;
    o.layer = "board";
    o.top = 10;
    o.left = 20;
    auto icon = loadEntityImage(s, "icon", o);
    ASSERT_TRUE(icon);
    // x is the centre of the picture: left 20 plus half of its width of 64 gives 52.
    EXPECT_DOUBLE_EQ(icon->x(), 52);
    EXPECT_EQ(icon->layerId, "board");
    // The plain picture is not in the repository: no object, no crash.
    EXPECT_FALSE(loadEntityImage(s, "", o));
    EXPECT_TRUE(log.contains("Picture could not be loaded:\tresources/common/Weapon/sword.png"));
    // An entity with no class or ids set gets no picture, and no error.
    Plain none;
    EXPECT_FALSE(loadEntityImage(none));
}

TEST_F(EntityPicturesTest, BoardPicturesDoorsAndKeys) {
    EXPECT_TRUE(loadBoardTileImage("floor", "Dungeon", "north"));
    // An empty name and ".." give no picture, even though the class and package are valid.
    EXPECT_FALSE(loadBoardTileImage("", "Dungeon", "north"));
    EXPECT_FALSE(loadBoardTileImage("..", "Dungeon", "north"));
    EXPECT_FALSE(loadDoorImage(true, "wood", "Dungeon", "north"));
    EXPECT_FALSE(loadKeyImage("", true));
}

}  // namespace
}  // namespace cragholm
