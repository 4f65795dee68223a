#pragma once
// The game's text and number entry: a popup with an on-screen keyboard
// (lower-case, upper-case and digit pages), the text typed so far, an erase
// key, a done key and a close button. The physical keyboard types into it
// too: printable characters, Backspace and Delete; Enter is done, Esc (back)
// closes it.
//
//   KeyboardInputOptions ask;
//   ask.title = Lang::text("Game", "HeroName", "title");
//   ask.maxLength = config().heroNameMaxLength;
//   showPopupKeyboardInput(std::move(ask), [](const KeyboardResult& r) {
//       if (r.text) ...;  // none when the player closed the popup
//   });
// In the modes `numbers` and `price` the answer is r.number.
#include <functional>
#include <optional>
#include <string>

namespace cragholm {

enum class KeyboardMode {
    text,     // letters, digits and space
    numbers,  // digits only
    price,    // digits, with the price of the typed quantity shown
};

struct KeyboardInputOptions {
    std::string title;
    // Up to 40 characters; a length above 0 and below 40 limits it further.
    std::optional<int> maxLength;
    std::string defaultText;
    KeyboardMode mode = KeyboardMode::text;
    // Number modes: a typed value above it is replaced by it.
    std::optional<double> maxValue;
    // Price mode: the price in gold of a typed value (a negative price shows
    // nothing).
    std::function<double(double value)> priceFunction;
};

// Text mode: the typed text ("" when nothing was typed), or none when the
// popup was closed. Number modes: the typed number, 0 when nothing was typed
// or the popup was closed.
struct KeyboardResult {
    std::optional<std::string> text;
    double number = 0;
};

void showPopupKeyboardInput(KeyboardInputOptions options,
                            std::function<void(const KeyboardResult&)> callback);

}  // namespace cragholm
