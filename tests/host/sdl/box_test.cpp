/*
 * Checks the two box helpers that work on corner coordinates: the box around a mapped rectangle or
 * a set of points, and the test whether two boxes meet. Both run over tables of cases, with the
 * traced label telling which one failed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/sdl/box.hpp"

namespace cragholm::host {
namespace {

TEST(BoxTest, TheBoxThroughAMapHoldsEveryCornerInOrder) {
    // Twice as wide as high, so that a quarter turn visibly swaps the sides.
    const Rect r{-2, -1, 2, 1};
    const struct {
        const char* what;
        Affine map;
        Rect want;
    } cases[] = {
        {"moved", Affine::translate(10, 20), {8, 19, 12, 21}},
        {"mirrored", Affine::scale(-1, -3), {-2, -3, 2, 3}},
        {"a quarter turn", Affine::rotateDegrees(90), {-1, -2, 1, 2}},
        {"scaled, turned and moved",
         Affine::scale(2, 2).then(Affine::rotateDegrees(90)).then(Affine::translate(5, 0)),
         {3, -4, 7, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the last case, scaling gives -4, -2, 4, 2, the turn gives -2, -4, 2, 4, and the move
        // by 5 gives 3, -4, 7, 4.
        const Rect b = boxThrough(c.map, r);
        EXPECT_NEAR(b.x0, c.want.x0, 1e-9);
        EXPECT_NEAR(b.y0, c.want.y0, 1e-9);
        EXPECT_NEAR(b.x1, c.want.x1, 1e-9);
        EXPECT_NEAR(b.y1, c.want.y1, 1e-9);
    }
    const Point one[] = {{3, 4}};
    const Rect b = boxAround(one, 1);
    EXPECT_TRUE(b.x0 == 3 && b.x1 == 3 && b.y0 == 4 && b.y1 == 4);
}

TEST(BoxTest, BoxesMeetWhenTheyShareAPointEdgesIncluded) {
    // Every ordering comparison with NaN is false, so "meets" is the answer when overlaps looks
    // for a gap and finds none.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Rect box{0, 0, 10, 10};
    const struct {
        Rect other;
        bool meets;
    } cases[] = {
        {{2, 2, 3, 3}, true},             // inside
        {{-5, -5, 20, 20}, true},         // around
        {{10, 10, 12, 12}, true},         // a corner touches
        {{10.001, 0, 12, 10}, false},     // right
        {{-3, 0, -0.001, 10}, false},     // left
        {{0, 10.5, 10, 11}, false},       // below
        {{0, -4, 10, -1}, false},         // above
        {{inf, inf, -inf, -inf}, false},  // the box of nothing
        {{nan, 0, nan, 1}, true},         // not a number: never left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x0 << ", " << c.other.y0 << ", " << c.other.x1
                                        << ", " << c.other.y1);
        // Asked both ways round, since the answer must not depend on the order of the boxes.
        EXPECT_EQ(overlaps(box, c.other), c.meets);
        EXPECT_EQ(overlaps(c.other, box), c.meets);
    }
}

}  // namespace
}  // namespace cragholm::host
