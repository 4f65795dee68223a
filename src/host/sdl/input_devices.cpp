#include "host/sdl/input_devices.hpp"

#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/utf8.hpp"

namespace cragholm::host {

std::optional<int> SdlInputDevices::keyCode(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
        case SDLK_ESCAPE:
            return keys::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return keys::Enter;
        case SDLK_BACKSPACE:
            return keys::Backspace;
        case SDLK_DELETE:
            return keys::Delete;
        case SDLK_UP:
            return keys::Up;
        case SDLK_DOWN:
            return keys::Down;
        case SDLK_LEFT:
            return keys::Left;
        case SDLK_RIGHT:
            return keys::Right;
        case SDLK_KP_0:
            return '0';
        default:
            break;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
    // SDL gives a printable key the character it types unshifted.
    if (sym >= 32 && sym <= 126) {
        int c = static_cast<int>(sym);
        if (c >= 'a' && c <= 'z') {
            const bool shift = (mod & KMOD_SHIFT) != 0;
            const bool caps = (mod & KMOD_CAPS) != 0;
            if (shift != caps) c = c - 'a' + 'A';
        }
        return c;
    }
    return std::nullopt;
}

namespace {

// Whether a key press may come with a typed character: the printable keys,
// the keys a layout gives a character outside ASCII, and the keypad.
bool mayType(SDL_Keycode sym, SDL_Scancode sc, std::optional<int> fallback) {
    if (fallback) return *fallback >= 32 && *fallback != 127;
    if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 32 && sym != 127) return true;
    return sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD;
}

// A typed character the game can take as a key code: control characters
// would pass for Enter, Escape or the arrows, so they are left out.
bool printable(char32_t c) {
    return c >= 32 && c != 127 && !(c >= 0x80 && c < 0xa0) && c <= 0x10ffff &&
           !(c >= 0xd800 && c < 0xe000);
}

// The code points of UTF-8 text, decoded by the one rule the text layout
// draws by: a malformed byte reads as U+FFFD and decoding goes on.
std::vector<char32_t> codePoints(const char* text) {
    std::vector<char32_t> out;
    const std::string_view s(text);
    for (std::size_t i = 0; i < s.size();) {
        const auto ch = host::utf8CharAt(s, i);
        out.push_back(ch.codePoint);
        i += ch.length;
    }
    return out;
}

}  // namespace

void SdlInputDevices::reportKey(int code, bool down) {
    if (callbacks_.keyboard) callbacks_.keyboard(code, down);
}

bool SdlInputDevices::handleKey(const SDL_KeyboardEvent& k) {
    if (!callbacks_.keyboard) return false;
    // A press still waiting for its character got none: the key before this
    // one typed nothing.
    endOfEvents();
    const bool down = k.type == SDL_KEYDOWN;
    const auto fallback = keyCode(k.keysym.sym, k.keysym.mod);
    if (down) {
        if (mayType(k.keysym.sym, k.keysym.scancode, fallback)) {
            pending_ = PendingKey{k.keysym.scancode, fallback, k.repeat != 0};
            return true;
        }
        // Held keys repeat in SDL; the game takes one press per key.
        if (k.repeat) return true;
        if (!fallback) return false;
        heldKeys_[k.keysym.scancode] = *fallback;
        reportKey(*fallback, true);
        return true;
    }
    std::optional<int> code;
    if (auto it = heldKeys_.find(k.keysym.scancode); it != heldKeys_.end()) {
        code = it->second;
        heldKeys_.erase(it);
    } else {
        code = fallback;
    }
    if (!code) return false;
    reportKey(*code, false);
    return true;
}

bool SdlInputDevices::handleText(const char* utf8) {
    if (!callbacks_.keyboard) return false;
    const auto pending = std::exchange(pending_, std::nullopt);
    // The text a held key's repeat types: the key went down once.
    if (pending && pending->repeat) return true;
    bool pressTaken = !pending;
    for (char32_t c : codePoints(utf8)) {
        if (!printable(c)) continue;
        const int code = static_cast<int>(c);
        if (!pressTaken) {
            // The character of the key that just went down.
            heldKeys_[pending->scancode] = code;
            reportKey(code, true);
            pressTaken = true;
        } else {
            // Text with no key of its own (an input method, or a key that
            // types more than one character): a press and release each.
            reportKey(code, true);
            reportKey(code, false);
        }
    }
    if (!pressTaken) {
        pending_ = pending;
        endOfEvents();
    }
    return true;
}

void SdlInputDevices::endOfEvents() {
    const auto pending = std::exchange(pending_, std::nullopt);
    if (!pending || pending->repeat || !pending->fallback) return;
    heldKeys_[pending->scancode] = *pending->fallback;
    reportKey(*pending->fallback, true);
}

void SdlInputDevices::reportPointer(double x, double y) {
    if (lastPointer_ && lastPointer_->first == x && lastPointer_->second == y) return;
    lastPointer_ = {x, y};
    if (callbacks_.pointer) callbacks_.pointer(x, y);
}

std::pair<double, double> SdlInputDevices::touchPoint(const SDL_TouchFingerEvent& f) const {
    int w = windowW_;
    int h = windowH_;
    if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
    return {static_cast<double>(f.x) * w, static_cast<double>(f.y) * h};
}

bool SdlInputDevices::handle(const SDL_Event& e) {
    // A key press waiting for its character is reported before any pointer
    // or touch event that came after it.
    if ((e.type >= SDL_MOUSEMOTION && e.type <= SDL_MOUSEWHEEL) ||
        (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION))
        endOfEvents();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(e.key);
        case SDL_TEXTINPUT:
            return handleText(e.text.text);
        case SDL_MOUSEMOTION:
            if (touchScreen_) return false;
            reportPointer(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (touchScreen_) return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const auto& cb =
                e.button.button == SDL_BUTTON_LEFT
                    ? callbacks_.leftButton
                    : (e.button.button == SDL_BUTTON_RIGHT ? callbacks_.rightButton : nullptr);
            if (!cb) return false;
            // The press happens where the button event says, even when no
            // motion event came first.
            reportPointer(e.button.x, e.button.y);
            cb(down);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (touchScreen_ || !callbacks_.wheel) return false;
            int steps = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            for (int i = 0; i < std::abs(steps); ++i)
                callbacks_.wheel(steps < 0);
            return steps != 0;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!touchScreen_ || !callbacks_.touch) return false;
            const auto [x, y] = touchPoint(e.tfinger);
            const TouchType type = e.type == SDL_FINGERDOWN ? TouchType::Down
                                   : e.type == SDL_FINGERUP ? TouchType::Up
                                                            : TouchType::Move;
            callbacks_.touch(type, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), x, y,
                             type == TouchType::Move ? 0 : 1);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace cragholm::host
