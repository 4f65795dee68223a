/*
 * Checks how the graphics cache shares, counts and drops its entries. An image looks its path up
 * in the cache and adds one use to the entry it finds, and removing the image gives that use back,
 * but the entry stays listed until cleanOrphans or deallocateGfx takes it out. Atlases, tilesets
 * and strips go through the same list, with a deck that holds several frames. The tests read the
 * list by index, so the order of allocation matters throughout.
 */
#include <gtest/gtest.h>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLCacheTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override { addLayer("main"); }
};

TEST_F(TLCacheTest, ImagesOfOnePathShareOneEntryCountedPerImage) {
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(cache.gfx().size(), 1u);
    // This copies the list's element rather than referring into it, so it can still be compared
    // after the clean-up below has emptied the list.
    auto entry = cache.gfx()[0];
    EXPECT_EQ(entry->alloc_count, 2);
    EXPECT_EQ(entry->width, 64);
    EXPECT_EQ(entry->height, 32);
    EXPECT_EQ(a->prop->getDeck(), b->prop->getDeck());
    // The count goes from 2 to 1 here and must stay at 1 on the repeat: an image returns its use
    // once, or b's use would be lost with it.
    a->remove();
    EXPECT_EQ(entry->alloc_count, 1);
    a->remove();  // a second removal gives nothing back
    EXPECT_EQ(entry->alloc_count, 1);
    b->remove();
    EXPECT_EQ(entry->alloc_count, 0);
    // Not released until the clean-up; a new image reuses the entry meanwhile.
    auto c = image("blue_64x32.png", "main");
    EXPECT_EQ(cache.gfx().size(), 1u);
    EXPECT_EQ(entry->alloc_count, 1);
    c->remove();
    cache.cleanOrphans();
    EXPECT_TRUE(cache.gfx().empty());
    auto d = image("blue_64x32.png", "main");
    ASSERT_EQ(cache.gfx().size(), 1u);
    // The cleaned entry must not come back. The path is loaded into a new entry whose count starts
    // again at 1.
    EXPECT_NE(cache.gfx()[0], entry);
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 1);
}

TEST_F(TLCacheTest, CleanOrphansKeepsOnlyEntriesStillInUse) {
    for (const char* f : {"blue_64x32.png", "green_100x50.png", "quadrants_16x16.png"}) {
        ASSERT_TRUE(cache.allocateDeck2DGfx(test::kFixtures + f));
    }
    // The three counts cover zero, in use and below zero. Only a count above zero keeps an entry,
    // so a negative one goes just as 0 does.
    cache.gfx()[0]->alloc_count = 0;
    cache.gfx()[1]->alloc_count = 2;
    cache.gfx()[2]->alloc_count = -1;
    cache.cleanOrphans();
    ASSERT_EQ(cache.gfx().size(), 1u);
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 2);
    EXPECT_EQ(cache.gfx()[0]->path, test::kFixtures + "green_100x50.png");
}

TEST_F(TLCacheTest, MissingOrEmptyPathsMakeNoEntry) {
    // An empty path, a missing file and a folder fail alike, and none may leave a half-made entry
    // in the list for a later lookup to find.
    EXPECT_FALSE(cache.allocateDeck2DGfx(""));
    EXPECT_FALSE(cache.allocateDeck2DGfx(test::kFixtures + "nothing.png"));
    EXPECT_FALSE(cache.allocateDeck2DGfx(test::kFixtures));  // a folder
    EXPECT_TRUE(cache.gfx().empty());
    EXPECT_EQ(image("nothing.png", "main"), nullptr);
    EXPECT_TRUE(cache.gfx().empty());
    EXPECT_EQ(cache.getGfxByPath("nothing.png"), nullptr);
    EXPECT_FALSE(cache.getDeckByPath("nothing.png"));
}

TEST_F(TLCacheTest, DeallocateTakesTheLastEntryOfThePathWhateverItsCount) {
    const std::string p = test::kFixtures + "blue_64x32.png";
    auto first = cache.allocateDeck2DGfx(p);
    // Allocating directly does not look for an existing entry, unlike creating an image, so one
    // path now has two entries.
    auto second = cache.allocateDeck2DGfx(p);
    ASSERT_TRUE(first && second);
    // The first entry is given the higher count to show that position alone decides: the second
    // goes first, then this one goes too in spite of its 5 uses.
    first->entry->alloc_count = 5;
    cache.deallocateGfx(p);
    ASSERT_EQ(cache.gfx().size(), 1u);
    EXPECT_EQ(cache.gfx()[0], first->entry);
    cache.deallocateGfx(p);
    EXPECT_TRUE(cache.gfx().empty());
    cache.deallocateGfx(p);  // nothing left: nothing happens
}

TEST_F(TLCacheTest, TextureLivesWhileAPropStillDrawsIt) {
    auto a = image("blue_64x32.png", "main");
    // A weak pointer watches the deck without keeping it alive, so expired() tells whether the
    // cache or the prop still owns it.
    std::weak_ptr<host::Deck> deck = a->prop->getDeck();
    cache.deallocateGfx(test::kFixtures + "blue_64x32.png");
    EXPECT_TRUE(cache.gfx().empty());
    EXPECT_FALSE(deck.expired());
    frame();  // drawing it is fine
    // With the cache entry gone, the prop is the deck's last owner. remove() has to let go of it
    // even though a itself is still held here.
    a->remove();
    EXPECT_TRUE(deck.expired());
    // The removed object still gave its use back to the entry it held.
}

TEST_F(TLCacheTest, AtlasFramesAreFoundByNameWithTheirFrameNumber) {
    test::TempDir dir;
    dir.write("atlas.json", R"({"frames": [
        {"name": "a.png", "uvRect": {"u0": 0, "v0": 0, "u1": 0.5, "v1": 0.5},
         "spriteColorRect": {"x": 0, "y": 0, "width": 8, "height": 8},
         "spriteSourceSize": {"width": 8, "height": 8}},
        {"name": "b.png", "textureRotated": true,
         "uvRect": {"u0": 0.5, "v0": 0, "u1": 1, "v1": 0.5},
         "spriteColorRect": {"x": 1, "y": 2, "width": 4, "height": 6},
         "spriteSourceSize": {"width": 10, "height": 12}}]})");
    const std::string img = test::kFixtures + "quadrants_16x16.png";
    cache.allocateTexturePackerAtlas(img, dir / "atlas.json");
    ASSERT_EQ(cache.gfx().size(), 1u);
    auto atlas = cache.gfx()[0];
    EXPECT_TRUE(atlas->isInAtlas);
    EXPECT_TRUE(cache.getAlreadyAllocated("b.png"));
    EXPECT_EQ(cache.getGfxByPath("b.png"), atlas);
    auto found = cache.getDeckByPath("b.png", true);
    ASSERT_TRUE(found);
    // Frame numbers start at 1 while entries() is indexed from 0, so frame 2 is entries()[1]
    // below.
    EXPECT_EQ(found->frame, 2);
    // Passing true to the lookup counts as a use of the whole atlas, since its frames share one
    // entry and one count.
    EXPECT_EQ(atlas->alloc_count, 2);
    auto* deck = dynamic_cast<host::QuadListDeck*>(atlas->deck.get());
    ASSERT_NE(deck, nullptr);
    // Unrotated: (u0,v0) (u1,v0) (u1,v1) (u0,v1); rotated: shifted one place.
    EXPECT_DOUBLE_EQ(deck->entries()[0].uv[1].x, 0.5);
    EXPECT_DOUBLE_EQ(deck->entries()[0].uv[1].y, 0.0);
    // The corners of b.png would run (0.5,0) (1,0) (1,0.5) (0.5,0.5). Moved on by one place, the
    // first is (1,0) and the second (1,0.5).
    EXPECT_DOUBLE_EQ(deck->entries()[1].uv[0].x, 1.0);
    EXPECT_DOUBLE_EQ(deck->entries()[1].uv[0].y, 0.0);
    EXPECT_DOUBLE_EQ(deck->entries()[1].uv[1].y, 0.5);
    // The rectangle is set about its centre with y pointing the other way: x0 is 1 - 4/2 = -1 and
    // y0 is 2 + 6/2 = 5.
    EXPECT_DOUBLE_EQ(deck->entries()[1].rect.x0, -1);
    EXPECT_DOUBLE_EQ(deck->entries()[1].rect.y0, 5);
    // An image of an atlas frame: the frame's source size, the atlas's deck.
    auto obj = image("", "main");  // empty paths fail
    EXPECT_EQ(obj, nullptr);
    auto frameObj = TLObject::create();
    ASSERT_TRUE(frameObj->initWithImage2("b.png"));
    EXPECT_EQ(frameObj->originalWidth, 10);
    EXPECT_EQ(frameObj->originalHeight, 12);
    EXPECT_EQ(frameObj->prop->getIndex(), 2);
    EXPECT_EQ(atlas->alloc_count, 3);
    // An unreadable descriptor adds nothing.
    cache.allocateTexturePackerAtlas(img, dir / "missing.json");
    EXPECT_EQ(cache.gfx().size(), 1u);
}

TEST_F(TLCacheTest, AtlasValuesOfTheWrongKindReadAsAbsent) {
    test::TempDir dir;
    dir.write("atlas.json", R"({"frames": [
        {"name": 3, "uvRect": 5, "textureRotated": "yes",
         "spriteColorRect": {"x": "1", "y": 2, "width": 4, "height": 6}},
        {"name": "b.png", "textureRotated": 1, "uvRect": {"u0": null, "v0": 0, "u1": 0.5},
         "spriteSourceSize": []}]})");
    cache.allocateTexturePackerAtlas(test::kFixtures + "quadrants_16x16.png", dir / "atlas.json");
    ASSERT_EQ(cache.gfx().size(), 1u);
    const auto atlas = cache.gfx()[0];
    // A frame with an unusable name is kept under the empty name and still takes number 1, so the
    // frames after it keep their numbers.
    EXPECT_EQ(atlas->names, (std::map<std::string, int>{{"", 1}, {"b.png", 2}}));
    auto* deck = dynamic_cast<host::QuadListDeck*>(atlas->deck.get());
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->entries().size(), 2u);
    // A text for a number reads as 0; a flag given as 1 rotates the frame.
    EXPECT_DOUBLE_EQ(deck->entries()[0].rect.x0, -2);
    EXPECT_DOUBLE_EQ(deck->entries()[0].rect.y0, 5);
    EXPECT_DOUBLE_EQ(deck->entries()[0].uv[0].x, 0);
    // Here u0 reads as 0 and u1 is 0.5. The first corner has u 0.5 only because the frame is
    // rotated; unrotated it would be 0.
    EXPECT_DOUBLE_EQ(deck->entries()[1].uv[0].x, 0.5);
    EXPECT_DOUBLE_EQ(atlas->sizes[1].w, 0);
}

TEST_F(TLCacheTest, FontLookupOnAnImageEntryGivesNothing) {
    ASSERT_TRUE(cache.allocateDeck2DGfx(test::kFixtures + "blue_64x32.png"));
    // The path does have an entry, but one without a font, so the lookup must answer null rather
    // than hand out the image.
    EXPECT_EQ(cache.getFontByPath(test::kFixtures + "blue_64x32.png"), nullptr);
    auto entry = cache.gfx()[0];
    EXPECT_EQ(cache.getGfxByDeck(entry->deck, true), entry);
    EXPECT_EQ(entry->alloc_count, 2);
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// No layer is added, since these tests look only at cache entries and never place an object.
class TLTileCacheTest : public ::testing::Test, public test::TLFixture {};

TEST_F(TLTileCacheTest, TilesetsAndStripsCutTheirPictureIntoCells) {
    auto tiles = cache.allocateTileset(test::kFixtures + "blue_64x32.png", 16, 16);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->width, 64);
    EXPECT_EQ(tiles->height, 32);
    EXPECT_FALSE(tiles->isInAtlas);
    auto* grid = dynamic_cast<host::TileDeck*>(tiles->deck.get());
    ASSERT_NE(grid, nullptr);
    // 64 / 16 gives 4 columns and 32 / 16 gives 2 rows.
    EXPECT_EQ(grid->columns(), 4);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_DOUBLE_EQ(grid->bounds(1).y0, 0.5);  // the unit rectangle, y flipped

    // This call returns the deck itself where allocateTileset returns the entry, so the entry has
    // to be looked up by its deck below.
    auto strip = cache.allocateTileDeck2DGfx(test::kFixtures + "green_100x50.png", 25, 25);
    auto* frames = dynamic_cast<host::TileDeck*>(strip.get());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->size(), 8);
    // A strip's frame is measured in pixels about its centre, 25 / 2 = 12.5 to each side, with y
    // flipped, whereas a tileset's cell uses the unit rectangle.
    EXPECT_DOUBLE_EQ(frames->bounds(1).x0, -12.5);
    EXPECT_DOUBLE_EQ(frames->bounds(1).y0, 12.5);
    EXPECT_EQ(cache.getGfxByDeck(strip), cache.gfx()[1]);
    EXPECT_EQ(cache.gfx().size(), 2u);
}

}  // namespace
}  // namespace cragholm
