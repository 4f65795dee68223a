/*
 * Feeds hand-made SDL events straight to SdlInputDevices::handle() and compares the callbacks that
 * follow, in order, with expected lines of text. Small builders make the events, and Recorder
 * turns the callbacks into strings. A printable key's press is not reported at once: it waits
 * until its text, a later event or endOfEvents() settles which code it has, so the order of the
 * calls is part of what is tested. The code settled for the press is remembered and used again for
 * that key's release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/input_devices.hpp"

namespace cragholm::host {
namespace {

// The key code and the scancode are passed separately because a layout can move a letter: the
// German z key is SDLK_z on SDL_SCANCODE_Y. The defaults stand for a first press with no modifier
// held.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The event holds its text in a fixed array, so the copy is bounded by the array's size and a
// longer string would be cut short. The strings used here are a few bytes long.
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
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

// With the normal direction a positive y is a turn up; SDL_MOUSEWHEEL_FLIPPED means that the sign
// has to be read the other way round.
SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// Records every callback as a line of text.
struct Recorder {
    // One list for all kinds of callback, so that a comparison also checks the order between keys,
    // pointer, buttons and wheel.
    std::vector<std::string> calls;
    // The callbacks capture this recorder by pointer, so it must stay alive and in place while the
    // devices may still call them. With `right` false the right button's callback is left unset, a
    // state the pointer tests depend on.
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
        // The finger's number is dropped, and x and y are read without a check, so a touch
        // reported here has to carry both. The type is written as its number: 0 for down, 1 for
        // motion and 2 for up.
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
        {SDLK_DOWN, 0, 17},
        {SDLK_UP, 0, 18},
        {SDLK_RIGHT, 0, 19},
        {SDLK_LEFT, 0, 20},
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
    // This is the code a key has without any typed text. Shift and caps lock cancel each other for
    // letters, and shift leaves a digit alone: what shift+3 types depends on the layout, which the
    // key code does not tell. Keys with no code give nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(SdlInputDevices::keyCode(c.sym, c.mod), c.code) << SDL_GetKeyName(c.sym);
}

// The release comes without shift, yet it must report 65 ("A") like the press, not 97 ("a");
// otherwise the receiver would see one key stuck down and another let go.
TEST(InputDevices, KeysGoDownAndUpOnceWithTheSameCode) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    d.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT));
    d.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 1));  // auto-repeat
    d.handle(key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0));                 // shift let go first
    d.handle(key(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5));
    // A release whose press was never seen is still reported, with the key's own code.
    d.handle(key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key 65 down", "key 65 up", "key 27 up"}));
}

TEST(InputDevices, APrintableKeyReportsTheCharacterItTyped) {
    // Key down with the text it typed, the queue drained, then key up with
    // every modifier let go: the release reports what the press did.
    struct Case {
        // Names the case in a failure message.
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode sc;
        Uint16 mod;
        // UTF-8, or null when the press brings no text.
        const char* typed;
        // The Unicode code point of the typed text, not its bytes: C5 90 decodes to (5 << 6) +
        // 0x10 = 0x150, the capital, although the key's own code is the small letter 0x151.
        int code;
    } cases[] = {
        {"US shift+1", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, "!", '!'},
        {"US shift+;", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_RSHIFT, ":", ':'},
        {"US shift+'", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, "\"", '"'},
        {"caps lock", SDLK_q, SDL_SCANCODE_Q, KMOD_CAPS, "Q", 'Q'},
        {"AZERTY 1 key", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, "&", '&'},
        {"AZERTY shift+1 key", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_LSHIFT, "1", '1'},
        {"AZERTY 2 key", 0xe9, SDL_SCANCODE_2, KMOD_NONE, "\xc3\xa9", 0xe9},
        {"AZERTY m key", SDLK_m, SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, "M", 'M'},
        {"German AltGr+q", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, "@", '@'},
        {"German z key", SDLK_z, SDL_SCANCODE_Y, KMOD_NONE, "z", 'z'},
        {"Hungarian o-double-acute", 0x151, SDL_SCANCODE_LEFTBRACKET, KMOD_LSHIFT, "\xc5\x90",
         0x150},
        {"euro sign", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, "\xe2\x82\xac", 0x20ac},
        {"German keypad comma", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, ",", ','},
        {"keypad 7", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "7", '7'},
        // No text comes (ctrl held, text input off): the key's own code.
        {"ctrl+s", SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL, nullptr, 's'},
        {"keypad 3, num lock off", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, nullptr, '3'},
    };
    for (const auto& c : cases) {
        // Fresh devices for each case, so that no held key or waiting press carries over from the
        // one before.
        SdlInputDevices d;
        Recorder r;
        r.hook(d, false);
        // The press counts as handled although its report may still be waiting for text.
        EXPECT_TRUE(d.handle(key(SDL_KEYDOWN, c.sym, c.sc, c.mod)));
        if (c.typed) d.handle(text(c.typed));
        // Ends the wait: a press that got no text by now is reported with its own code, as in the
        // ctrl+s case.
        d.endOfEvents();
        d.handle(key(SDL_KEYUP, c.sym, c.sc, KMOD_NONE));
        const std::string n = std::to_string(c.code);
        EXPECT_EQ(r.calls, (std::vector<std::string>{"key " + n + " down", "key " + n + " up"}))
            << c.what;
    }
}

TEST(InputDevices, NonPrintableKeysKeepTheirCodesAndOrder) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    const std::pair<SDL_Keycode, SDL_Scancode> special[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {SDLK_RETURN, SDL_SCANCODE_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
        {SDLK_DELETE, SDL_SCANCODE_DELETE},
        {SDLK_DOWN, SDL_SCANCODE_DOWN},
        {SDLK_UP, SDL_SCANCODE_UP},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
        {SDLK_LEFT, SDL_SCANCODE_LEFT},
    };
    // Reported at once, shift or not, with no text to wait for.
    for (auto [sym, sc] : special) {
        d.handle(key(SDL_KEYDOWN, sym, sc, KMOD_LSHIFT));
        d.handle(key(SDL_KEYUP, sym, sc));
    }
    EXPECT_EQ(r.calls, (std::vector<std::string>{
                           "key 27 down", "key 27 up", "key 13 down", "key 13 up", "key 13 down",
                           "key 13 up", "key 8 down", "key 8 up", "key 127 down", "key 127 up",
                           "key 17 down", "key 17 up", "key 18 down", "key 18 up", "key 19 down",
                           "key 19 up", "key 20 down", "key 20 up"}));

    // Keys that type nothing make no events, and a press waiting for its
    // text keeps its place before a later key or pointer event.
    r.calls.clear();
    d.handle(key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    d.handle(key(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5));
    d.handle(key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL));  // ctrl: no text
    // Backspace needs no text and could be reported at once, but the waiting x has to go out
    // first: 120, then 8.
    d.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    d.handle(key(SDL_KEYDOWN, SDLK_y, SDL_SCANCODE_Y));
    // Pointer motion settles the waiting y in the same way, so 121 comes before the pointer's
    // line.
    d.handle(motion(3, 4));
    d.handle(key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z));
    d.handle(text("z"));
    // The z was already settled by its text, so this must not report it a second time.
    d.endOfEvents();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key 120 down", "key 8 down", "key 121 down",
                                                 "pointer 3,4", "key 122 down"}));
}

TEST(InputDevices, HeldKeysAndTextWithoutAKey) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    // A held key repeats its press and its text: one press all the same.
    d.handle(key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT));
    d.handle(text("!"));
    d.endOfEvents();
    for (int i = 0; i < 3; ++i) {
        d.handle(key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 1));
        // The repeated text belongs to the held key. Were it taken as text without a key, each
        // round would add another press and release of 33.
        d.handle(text("!"));
        d.endOfEvents();
    }
    // Another key goes down and up while it is held; shift is let go.
    d.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT));
    d.handle(text("A"));
    d.handle(key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A));
    // The code is remembered for each key on its own: the A pressed and released in between has
    // not replaced the 33 that this key reported when it went down.
    d.handle(key(SDL_KEYUP, SDLK_1, SDL_SCANCODE_1));
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"key 33 down", "key 65 down", "key 65 up", "key 33 up"}));

    // Text an input method sends with no key press of its own: a press and
    // release for each character. Control characters are not taken; a
    // malformed byte reads as U+FFFD, as the text layout draws it, and what
    // follows it is taken.
    r.calls.clear();
    // Two characters in one event: E6 97 A5 is U+65E5, 26085 in decimal, and C3 A9 is U+00E9, 233.
    d.handle(text("\xe6\x97\xa5\xc3\xa9"));
    d.handle(text("\x1b\t"));
    // C3 opens a two-byte sequence, but "(" cannot continue it. So C3 alone becomes 65533 and "("
    // is still read as 40.
    d.handle(text("b\xc3("));
    d.endOfEvents();
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"key 26085 down", "key 26085 up", "key 233 down",
                                        "key 233 up", "key 98 down", "key 98 up", "key 65533 down",
                                        "key 65533 up", "key 40 down", "key 40 up"}));

    // A press whose text holds nothing printable reports its own key.
    r.calls.clear();
    d.handle(key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C));
    d.handle(text("\x03"));
    // No endOfEvents() comes in between, so both lines must be there by the time the release is
    // handled, the press first.
    d.handle(key(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key 99 down", "key 99 up"}));
}

TEST(InputDevices, PointerButtonsAndWheel) {
    SdlInputDevices d;
    Recorder r;
    r.hook(d, false);
    // The pointer's place is reported before the button, so the receiver knows where the press
    // happened.
    d.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));  // no motion came first
    d.handle(motion(15, 20));
    d.handle(motion(15, 20));  // the same place again
    d.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 20));
    // With no callback for the right button the event is refused, and not even its position is
    // reported.
    EXPECT_FALSE(d.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 20)));
    // One callback for each step: -2 gives two "wheel down" lines. The flipped +1 further on
    // counts as -1 and gives one more.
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
    // The release is at the place already reported, so no second pointer line appears.
    d.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"pointer 1,2", "right down", "right up"}));
}

TEST(InputDevices, TouchScreenUsesFingersAndIgnoresTheMouse) {
    SdlInputDevices phone(true);
    Recorder r;
    r.hook(phone, false);
    // SDL gives finger positions as fractions of the window, so the size must be known first: 0.5
    // * 640 = 320 and 0.25 * 960 = 240, then 0.75 * 640 = 480 after the motion.
    phone.setWindowSize(640, 960);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    phone.handle(f);
    f.type = SDL_FINGERMOTION;
    f.tfinger.x = 0.75f;
    phone.handle(f);
    // The same event is reused, so the finger lifts where the motion left it. The last number of
    // the line, the taps, is 1 for down and up and 0 for motion.
    f.type = SDL_FINGERUP;
    phone.handle(f);
    EXPECT_FALSE(phone.handle(motion(1, 1)));
    EXPECT_FALSE(phone.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1)));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"touch 0 320,240 1", "touch 1 480,240 0",
                                                 "touch 2 480,240 1"}));

    // Built without the touch flag, the devices do the opposite: a finger event is refused and no
    // callback is made.
    SdlInputDevices desktop;
    Recorder r2;
    r2.hook(desktop, false);
    f.type = SDL_FINGERDOWN;
    EXPECT_FALSE(desktop.handle(f));
    EXPECT_TRUE(r2.calls.empty());
}

}  // namespace
}  // namespace cragholm::host
