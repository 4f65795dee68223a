// The window size file "windowed.txt" of the documents folder: any text
// gives a size within the bounds or none; a size is read only from two
// whole numbers joined by an "x" (blanks around them allowed), and the
// text of a size read gives that size again.
#include <cctype>
#include <string>

#include "fuzz/fuzz_target.hpp"
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {

namespace {

// The text without the blanks around it.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool digits(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

}  // namespace

CRAGHOLM_FUZZ_TARGET(windowed_size) {
    const std::string input = fuzz::text(data, size);
    const auto parsed = parseWindowedSize(input);
    const std::string text = trimmed(input);
    const auto x = text.find('x');
    const bool shaped =
        x != std::string::npos && digits(text.substr(0, x)) && digits(text.substr(x + 1));
    if (!parsed) {
        // Refused: not the shape, or numbers out of bounds.
        if (shaped && x <= 9 && text.size() - x - 1 <= 9) {
            const int w = std::stoi(text.substr(0, x)), h = std::stoi(text.substr(x + 1));
            fuzz::check(w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide ||
                            h > kMaxWindowSide,
                        "a window size within the bounds was refused: " + text);
        }
        return;
    }
    fuzz::check(shaped, "a window size was read from a text of another shape: " + text);
    const auto [w, h] = *parsed;
    fuzz::check(
        w >= kMinWindowWidth && h >= kMinWindowHeight && w <= kMaxWindowSide && h <= kMaxWindowSide,
        "a window size out of bounds was read: " + text);
    fuzz::check(parseWindowedSize(std::to_string(w) + "x" + std::to_string(h)) == parsed,
                "the text of a size read gives another size");
}

}  // namespace cragholm
