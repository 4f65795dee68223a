/*
 * Judges a drawn image pixel by pixel against a stored one and returns the verdict as a gtest
 * assertion result carrying its own message. Two limits work together: a pixel is bad when its
 * worst channel is off by more than the tolerance, and the match fails when more pixels are bad
 * than allowed. A missing picture or one of another size fails before any pixel is read, so it
 * leaves no difference files.
 */
#pragma once
// Compares what the offscreen display drew with a committed picture in a
// fixture folder (its path ends with "/"). On a mismatch the drawn picture and a difference
// picture are written to build/pixel-diffs/. With CRAGHOLM_UPDATE_PIXELS=1
// the committed picture is rewritten instead (then look at it!).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/sdl/texture.hpp"

namespace cragholm::test {

// Returns int so that the caller's subtraction can go below zero before std::abs;
// channel(0x11223344, 16) is 0x22, or 34.
inline int channel(unsigned px, int shift) {
    return static_cast<int>((px >> shift) & 255u);
}

inline ::testing::AssertionResult matchesPicture(const host::Image& drawn,
                                                 const std::string& folder, const std::string& name,
                                                 int tolerance = 8, int allowedBadPixels = 0) {
    const std::string expectedPath = folder + name;
    // Comes before the load, so a picture that does not exist yet can be created this way; any
    // value but "1" compares as usual.
    if (const char* u = std::getenv("CRAGHOLM_UPDATE_PIXELS"); u && std::string(u) == "1") {
        drawn.savePNG(expectedPath);
        return ::testing::AssertionSuccess() << "rewrote " << expectedPath;
    }
    auto expected = host::Image::load(expectedPath);
    if (!expected) return ::testing::AssertionFailure() << "no picture " << expectedPath;
    if (expected->width() != drawn.width() || expected->height() != drawn.height()) {
        return ::testing::AssertionFailure() << "size differs from " << expectedPath;
    }
    auto diff = host::Image::blank(drawn.width(), drawn.height());
    int bad = 0, worst = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const unsigned a = drawn.pixel(x, y), b = expected->pixel(x, y);
            int d = 0;
            // The largest channel difference counts, not the sum: 5, 8, 3 and 0 give 8, which
            // still passes a tolerance of 8.
            for (int s : {24, 16, 8, 0})
                d = std::max(d, std::abs(channel(a, s) - channel(b, s)));
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++bad;
                // The pitch is in bytes and may include padding, so rows are stepped by it and not
                // by width times 4.
                auto* row =
                    static_cast<Uint8*>(diff->surface()->pixels) + y * diff->surface()->pitch;
                row[x * 4] = 255;
                row[x * 4 + 3] = 255;
            }
        }
    }
    // The limit is inclusive: with 400 allowed, 400 bad pixels pass and 401 fail.
    if (bad <= allowedBadPixels) return ::testing::AssertionSuccess();
    std::filesystem::create_directories("build/pixel-diffs");
    drawn.savePNG("build/pixel-diffs/" + name + ".actual.png");
    diff->savePNG("build/pixel-diffs/" + name + ".diff.png");
    return ::testing::AssertionFailure()
           << bad << " pixels differ from " << expectedPath << " (worst by " << worst
           << "); see build/pixel-diffs/" << name << ".*.png";
}

}  // namespace cragholm::test
