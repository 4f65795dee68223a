#include "host/base/base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace cragholm::host {
namespace {

std::string decoded(std::string_view text) {
    auto v = decodeBase64(text);
    return v ? std::string(v->begin(), v->end()) : std::string("<none>");
}

TEST(Base64, DecodesPaddedAndUnpaddedTextAndRefusesGarbage) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg", "foob"},
        {"Zm9v\n YmFy", "foobar"},
        {"Zm9v!", "<none>"},
        {"Z", "<none>"},
        {"Zg==Zg", "<none>"},
        {"Z===", "<none>"},
        {"Zg=", "<none>"},
        {"====", "<none>"},
        // Bits left over in the last symbol must be zero: "Zh==" and "Zm9="
        // would otherwise decode like "Zg==" and "Zm8=".
        {"Zh==", "<none>"},
        {"Zm9=", "<none>"},
        {"Zh", "<none>"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(decoded(r.text), r.want) << r.text;
}

TEST(Base64, DecodesEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // The 256 byte values 0..255 in order, as any encoder writes them.
    const char* encoded =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+"
        "P0BBQkNERUZH"
        "SElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+"
        "AgYKDhIWGh4iJiouMjY6P"
        "kJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/"
        "wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX"
        "2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==";
    EXPECT_EQ(decoded(encoded), all);
}

}  // namespace
}  // namespace cragholm::host
