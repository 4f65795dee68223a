#include "host/sdl/input_devices.hpp"

#include <cstdlib>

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

bool SdlInputDevices::handleKey(const SDL_KeyboardEvent& k) {
    if (!callbacks_.keyboard) return false;
    const bool down = k.type == SDL_KEYDOWN;
    if (down) {
        // Held keys repeat in SDL; the game takes one press per key.
        if (k.repeat) return true;
        auto code = keyCode(k.keysym.sym, k.keysym.mod);
        if (!code) return false;
        heldKeys_[k.keysym.scancode] = *code;
        callbacks_.keyboard(*code, true);
        return true;
    }
    std::optional<int> code;
    if (auto it = heldKeys_.find(k.keysym.scancode); it != heldKeys_.end()) {
        code = it->second;
        heldKeys_.erase(it);
    } else {
        code = keyCode(k.keysym.sym, k.keysym.mod);
    }
    if (!code) return false;
    callbacks_.keyboard(*code, false);
    return true;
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
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(e.key);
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
