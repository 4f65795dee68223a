/*
 * Low-memory cleaning is driven through the memory report: of two cached textures, the one whose
 * object was removed goes, and the other stays and is logged and counted.
 */
#include "tiralon/tl_texture_housekeeping.hpp"

#include <gtest/gtest.h>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLTextureHousekeepingTest : public ::testing::Test, public test::TLFixture {
  protected:
    TLTextureHousekeeping housekeeping;
    // Must stay declared after housekeeping, which it refers to: members are built in order and
    // destroyed in reverse, so the port is gone before its object.
    host::ScopedPort<TextureCacheHousekeeping> port{housekeeping};
    void SetUp() override { addLayer("main"); }
};

TEST_F(TLTextureHousekeepingTest, CleaningDropsTheTexturesNoObjectDrawsAnyMore) {
    auto kept = image("blue_64x32.png", "main");
    auto dropped = image("green_100x50.png", "main");
    ASSERT_TRUE(kept && dropped);
    dropped->remove();
    ASSERT_EQ(cache.gfx().size(), 2u);

    cleanMemory(false);  // not in low-memory mode: nothing
    EXPECT_EQ(cache.gfx().size(), 2u);

    // With tracking on, the report itself does the cleaning; remove() alone had left both textures
    // cached.
    config().trackMemoryUsage = TrackMemoryUsage{true, false, false};
    generateMemoryReport();
    ASSERT_EQ(cache.gfx().size(), 1u);
    EXPECT_EQ(cache.gfx()[0]->path, test::kFixtures + "blue_64x32.png");
    EXPECT_TRUE(log.contains("Count=\t1\t" + test::kFixtures + "blue_64x32.png"));
    EXPECT_FALSE(log.contains("green_100x50.png"));
    ASSERT_EQ(housekeeping.entries().size(), 1u);
    EXPECT_EQ(housekeeping.entries()[0].alloc_count, 1);
}

}  // namespace
}  // namespace cragholm
