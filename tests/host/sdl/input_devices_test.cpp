#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/input_devices.hpp"

namespace cragholm::host {
namespace {

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// Records every callback as a line of text.
struct Recorder {
    std::vector<std::string> calls;
    void hook(SdlInputDevices& d, bool right) {
        auto& c = d.callbacks();
        c.pointer = [this](double x, double y) {
            calls.push_back("pointer " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        };
        c.leftButton = [this](bool down) { calls.push_back(down ? "left down" : "left up"); };
        if (right)
            c.rightButton = [this](bool down) {
                calls.push_back(down ? "right down" : "right up");
            };
        c.wheel = [this](bool down) { calls.push_back(down ? "wheel down" : "wheel up"); };
        c.keyboard = [this](int k, bool down) {
            calls.push_back("key " + std::to_string(k) + (down ? " down" : " up"));
        };
        c.touch = [this](TouchType t, int, std::optional<double> x, std::optional<double> y,
                         int taps) {
            calls.push_back("touch " + std::to_string(int(t)) + " " + std::to_string(int(*x)) +
                            "," + std::to_string(int(*y)) + " " + std::to_string(taps));
        };
    }
};

TEST(InputDevices, KeyCodesOfTheGame) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<int> code;
    } cases[] = {
        {SDLK_ESCAPE, 0, 27},
        {SDLK_RETURN, 0, 13},
        {SDLK_KP_ENTER, 0, 13},
        {SDLK_BACKSPACE, 0, 8},
        {SDLK_DELETE, 0, 127},
        {SDLK_UP, 0, 17},
        {SDLK_DOWN, 0, 18},
        {SDLK_LEFT, 0, 19},
        {SDLK_RIGHT, 0, 20},
        {SDLK_SPACE, 0, 32},
        {SDLK_m, 0, 'm'},
        {SDLK_m, KMOD_LSHIFT, 'M'},
        {SDLK_m, KMOD_CAPS, 'M'},
        {SDLK_m, KMOD_CAPS | KMOD_RSHIFT, 'm'},
        {SDLK_3, KMOD_LSHIFT, '3'},
        {SDLK_KP_0, 0, '0'},
        {SDLK_KP_7, 0, '7'},
        {SDLK_F1, 0, std::nullopt},
        {SDLK_LSHIFT, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlInputDevices::keyCode(c.sym, c.mod), c.code) << SDL_GetKeyName(c.sym);
}

TEST(InputDevices, KeysGoDownAndUpOnceWithTheSameCode) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    d.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT));
    d.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 1));  // auto-repeat
    d.handle(key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0));                 // shift let go first
    d.handle(key(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5));
    d.handle(key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key 65 down", "key 65 up", "key 27 up"}));
}

TEST(InputDevices, PointerButtonsAndWheel) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    d.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));  // no motion came first
    d.handle(motion(15, 20));
    d.handle(motion(15, 20));  // the same place again
    d.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 20));
    EXPECT_FALSE(d.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 20)));
    d.handle(wheel(-2));
    d.handle(wheel(1));
    d.handle(wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"pointer 10,20", "left down", "pointer 15,20", "left up",
                                        "wheel down", "wheel down", "wheel up", "wheel down"}));
}

TEST(InputDevices, RightButtonOnlyWhenHooked) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, true);
    d.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2));
    d.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"pointer 1,2", "right down", "right up"}));
}

TEST(InputDevices, TouchScreenUsesFingersAndIgnoresTheMouse) {
    SdlInputDevices phone(true);
    Recorder r;
    r.hook(phone, false);
    phone.setWindowSize(640, 960);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    phone.handle(f);
    f.type = SDL_FINGERMOTION;
    f.tfinger.x = 0.75f;
    phone.handle(f);
    f.type = SDL_FINGERUP;
    phone.handle(f);
    EXPECT_FALSE(phone.handle(motion(1, 1)));
    EXPECT_FALSE(phone.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1)));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"touch 0 320,240 1", "touch 1 480,240 0",
                                                 "touch 2 480,240 1"}));

    SdlInputDevices desktop;
    Recorder r2;
    r2.hook(desktop, false);
    f.type = SDL_FINGERDOWN;
    EXPECT_FALSE(desktop.handle(f));
    EXPECT_TRUE(r2.calls.empty());
}

}  // namespace
}  // namespace cragholm::host
