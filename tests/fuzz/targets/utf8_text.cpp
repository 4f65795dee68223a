// UTF-8 decoding of the texts the data shows: any bytes decode to code
// points (U+FFFD for each malformed byte) and lay out; the text layout's
// decoder, the check the mods and saves use and the JSON decoder agree on
// which texts are well-formed, and what is well-formed decodes and encodes
// back unchanged.
#include <string>

#include "core/files.hpp"
#include "core/json.hpp"
#include "core/utf8.hpp"
#include "fuzz/fuzz_target.hpp"
#include "host/sdl/text_layout.hpp"

namespace cragholm {

namespace {

class FixedMetrics final : public host::GlyphMetrics {
  public:
    double advance(char32_t ch) override { return ch == U' ' ? 4 : 7 + ch % 5; }
    double kerning(char32_t, char32_t) override { return 0; }
    double lineHeight() override { return 12; }
    double ascent() override { return 9; }
};

bool isCodePoint(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

CRAGHOLM_FUZZ_TARGET(utf8_text) {
    const std::string input = fuzz::text(data, size);
    const std::u32string decoded = host::decodeUtf8(input);
    for (char32_t c : decoded)
        fuzz::check(isCodePoint(c), "decoding gave a value that is no code point");
    const std::string encoded = host::encodeUtf8(decoded);

    const bool wellFormed = isValidUtf8(input);
    fuzz::check(wellFormed == (encoded == input),
                "the UTF-8 check and the text layout's decoder disagree");
    fuzz::check(validUtf8(input) == encoded,
                "the replacement of broken bytes differs from the text layout's");
    fuzz::check(isValidUtf8(encoded), "the replaced text is not well-formed");
    fuzz::check(host::decodeUtf8(encoded) == decoded, "decoding is not stable");

    // A JSON text holds a well-formed text as it is, and anything else with
    // its broken bytes replaced (never refused).
    const auto back = parseJSON(jsonText(Json(input)));
    fuzz::check(back && back->is_string(), "a text did not write out as JSON");
    fuzz::check(wellFormed == (back->get_ref<const std::string&>() == input),
                "the JSON writer changed a well-formed text, or kept a broken one");
    // The JSON decoder takes a quoted text exactly when it is well-formed
    // (when it holds nothing JSON escapes).
    bool plain = true;
    for (unsigned char c : input)
        plain = plain && c >= 0x20 && c != '"' && c != '\\';
    if (plain) {
        const auto quoted = parseJSON("\"" + input + "\"");
        fuzz::check(static_cast<bool>(quoted) == wellFormed,
                    "the JSON decoder and the UTF-8 check disagree");
    }

    // Markup and layout in a box of any width take every character.
    FixedMetrics metrics;
    const auto runs = host::parseStyledText(input, {"big", "small"});
    std::size_t characters = 0;
    for (const auto& run : runs) {
        fuzz::check(run.style >= 0 && run.style <= 2, "a run of a style that was not given");
        characters += run.text.size();
    }
    fuzz::check(characters <= decoded.size(), "markup made characters");
    const double width = 20 + static_cast<double>(size % 200);
    const auto layout = host::layoutText(runs, {&metrics, &metrics, &metrics}, width, 1000,
                                         host::Justify::Left, host::Justify::Left);
    fuzz::check(layout.glyphs.size() <= characters, "the layout placed more than it was given");
}

}  // namespace cragholm
