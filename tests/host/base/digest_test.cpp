#include "host/base/digest.hpp"

#include <gtest/gtest.h>

namespace cragholm {
namespace {

TEST(Digest, Sha1OfKnownTexts) {
    EXPECT_EQ(host::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(host::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Bytes of any value, zero included.
    EXPECT_EQ(host::sha1Hex(std::string_view("a\0b", 3)),
              "4a3dec2d1f8245280855c42db0ee4239f917fdb8");
}

}  // namespace
}  // namespace cragholm
