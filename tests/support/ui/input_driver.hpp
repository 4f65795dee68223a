#pragma once
// Drives the input of a test as a player would: taps, drags, wheel steps and
// typing at design coordinates, pushed as SDL events and taken in by the
// frame loop's input phase, one frame after another on the test clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/sdl/event_pump.hpp"
#include "host/sdl/frame_loop.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm::test {

class InputDriver {
  public:
    using ToWindow = std::function<std::pair<double, double>(double x, double y)>;
    using Step = std::function<void(double dt)>;

    // Hooks the input manager's devices to SDL's queue through the frame
    // loop. `step` runs one frame of `dt` seconds (advancing the test clock).
    // Points are given in design units (see window()).
    InputDriver(host::FrameLoop& loop, TLInputManager& input, Step step, bool rightButton = false,
                bool touchScreen = false)
        : devices_(touchScreen), pump_(devices_), step_(std::move(step)) {
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
            EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
            ownsEvents_ = true;
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.hookDevices(devices_, rightButton);
        loop.setInputPump([this] { pump_.pump(); });
        loop_ = &loop;
    }
    ~InputDriver() {
        loop_->setInputPump(nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    void setToWindow(ToWindow f) { toWindow_ = std::move(f); }
    void setWindowSize(int w, int h) { devices_.setWindowSize(w, h); }
    host::SdlInputDevices& devices() { return devices_; }

    double frameTime = 1.0 / 60.0;

    void moveTo(double x, double y) {
        push(motion(x, y));
        frame();
    }
    void press(double x, double y, Uint8 button = SDL_BUTTON_LEFT) {
        push(mouseButton(SDL_MOUSEBUTTONDOWN, button, x, y));
        frame();
    }
    void release(double x, double y, Uint8 button = SDL_BUTTON_LEFT) {
        push(mouseButton(SDL_MOUSEBUTTONUP, button, x, y));
        frame();
    }
    // Press and release at one point, a frame apart.
    void tap(double x, double y, Uint8 button = SDL_BUTTON_LEFT) {
        press(x, y, button);
        release(x, y, button);
    }
    // Press at the start, move there in `steps` frames, release at the end.
    void drag(double x0, double y0, double x1, double y1, int steps = 4,
              Uint8 button = SDL_BUTTON_LEFT) {
        press(x0, y0, button);
        for (int i = 1; i <= steps; ++i)
            moveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        release(x1, y1, button);
    }
    // Wheel steps with the pointer at (x, y): negative steps go downwards.
    void scroll(double x, double y, int steps) {
        push(motion(x, y));
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
        frame();
    }
    // A key pressed and released, a frame apart, as a US keyboard reports
    // it: a printable key's press comes with the text it types.
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        keyTyping(sym, SDL_GetScancodeFromKey(sym), mod, usText(sym, mod));
    }
    // A key that types `typed` (UTF-8, may be empty) pressed and released, a
    // frame apart: key down and the text input in one frame, key up in the
    // next. Stands for any keyboard layout: shift and the AZERTY key that
    // SDL calls '&' is keyTyping(SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_LSHIFT,
    // "1").
    void keyTyping(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod, const std::string& typed) {
        push(keyEvent(SDL_KEYDOWN, sym, sc, mod));
        if (!typed.empty()) push(textEvent(typed));
        frame();
        push(keyEvent(SDL_KEYUP, sym, sc, mod));
        frame();
    }
    // Types UTF-8 text a character at a time: ASCII on the keys of a US
    // keyboard (with shift where it needs it), any other character on a key
    // of a layout that has it.
    void type(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = 1;
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead >= 0xf0)
                n = 4;
            else if (lead >= 0xe0)
                n = 3;
            else if (lead >= 0xc0)
                n = 2;
            const std::string one = text.substr(i, n);
            i += n;
            if (auto k = usKey(lead); n == 1 && k) {
                keyTyping(k->first, SDL_GetScancodeFromKey(k->first), k->second, one);
            } else {
                // The layout's key for the character: SDL names it by its
                // Unicode value.
                keyTyping(static_cast<SDL_Keycode>(codePoint(one)), SDL_SCANCODE_UNKNOWN, KMOD_NONE,
                          one);
            }
        }
    }
    // A finger on a touch screen (fractions of the window size are pushed).
    void touch(Uint32 type, double x, double y, SDL_FingerID finger = 0) {
        SDL_Event e{};
        e.type = type;
        const auto [wx, wy] = window(x, y);
        e.tfinger.fingerId = finger;
        e.tfinger.x = static_cast<float>(wx / windowW());
        e.tfinger.y = static_cast<float>(wy / windowH());
        push(e);
        frame();
    }
    void frame() { step_(frameTime); }

  private:
    // Design units to window pixels: the caller's mapping, else the current
    // screen's viewport (cameras at rest).
    std::pair<double, double> window(double x, double y) const {
        if (toWindow_) return toWindow_(x, y);
        if (auto screen = TLScreen::current()) {
            const auto p = screen->viewport->worldToWindow().apply(x, y);
            return {p.x, p.y};
        }
        return {x, y};
    }
    double windowW() const { return windowW_; }
    double windowH() const { return windowH_; }

    SDL_Event motion(double x, double y) const {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        const auto [wx, wy] = window(x, y);
        e.motion.x = static_cast<Sint32>(wx);
        e.motion.y = static_cast<Sint32>(wy);
        return e;
    }
    SDL_Event mouseButton(Uint32 type, Uint8 button, double x, double y) const {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        const auto [wx, wy] = window(x, y);
        e.button.x = static_cast<Sint32>(wx);
        e.button.y = static_cast<Sint32>(wy);
        return e;
    }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event textEvent(const std::string& typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        EXPECT_LT(typed.size(), sizeof e.text.text);
        typed.copy(e.text.text, sizeof e.text.text - 1);
        return e;
    }
    // The shifted characters of a US keyboard's keys.
    static constexpr std::string_view kUsPlain = "`1234567890-=[]\\;',./";
    static constexpr std::string_view kUsShifted = "~!@#$%^&*()_+{}|:\"<>?";
    // The key and modifiers a US keyboard types an ASCII character with.
    static std::optional<std::pair<SDL_Keycode, Uint16>> usKey(unsigned char c) {
        if (c >= 'A' && c <= 'Z') return std::pair{SDL_Keycode(c - 'A' + 'a'), Uint16(KMOD_LSHIFT)};
        if (auto at = kUsShifted.find(char(c)); at != std::string_view::npos)
            return std::pair{SDL_Keycode(kUsPlain[at]), Uint16(KMOD_LSHIFT)};
        if (c >= 32 && c < 127) return std::pair{SDL_Keycode(c), Uint16(KMOD_NONE)};
        return std::nullopt;
    }
    // What a US keyboard types for a key, or "" for a key that types nothing.
    static std::string usText(SDL_Keycode sym, Uint16 mod) {
        if (sym < 32 || sym >= 127 || (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return "";
        char c = static_cast<char>(sym);
        const bool shift = (mod & KMOD_SHIFT) != 0;
        if (c >= 'a' && c <= 'z') {
            if (shift != ((mod & KMOD_CAPS) != 0)) c = static_cast<char>(c - 'a' + 'A');
        } else if (auto at = kUsPlain.find(c); shift && at != std::string_view::npos) {
            c = kUsShifted[at];
        }
        return std::string(1, c);
    }
    static char32_t codePoint(const std::string& one) {
        const auto b = [&](std::size_t i) {
            return static_cast<char32_t>(static_cast<unsigned char>(one[i]));
        };
        switch (one.size()) {
            case 2:
                return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
            case 3:
                return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
            case 4:
                return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) |
                       (b(3) & 0x3f);
            default:
                return b(0);
        }
    }
    static void push(SDL_Event e) { EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    host::SdlInputDevices devices_;
    host::SdlEventPump pump_;
    Step step_;
    ToWindow toWindow_;
    host::FrameLoop* loop_ = nullptr;
    bool ownsEvents_ = false;
    double windowW_ = 640;
    double windowH_ = 960;

  public:
    void setTouchWindow(double w, double h) {
        windowW_ = w;
        windowH_ = h;
        devices_.setWindowSize(static_cast<int>(w), static_cast<int>(h));
    }
};

}  // namespace cragholm::test
