#pragma once
// The input devices as the framework sees them: a keyboard that reports key
// codes, a pointer with left and right buttons and a wheel (desktop), or a
// touch screen (phones). SdlInputDevices turns SDL's events into calls of
// the device callbacks that the input manager hooks.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

namespace cragholm::host {

// The touch service's four event types.
enum class TouchType { Down, Move, Up, Cancel };

// Key codes the game's screens act on, besides the printable characters.
// A printable key reports the character it typed, as SDL's text input gives
// it after the key went down: shift, caps lock, AltGr and the keyboard layout
// applied ('!' for shift+1 on a US keyboard, '&' for the same key on a French
// one). The code of a character is its Unicode code point, so ASCII keeps its
// own codes and 'é' is 233, 'ő' 337.
namespace keys {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
// The arrows, numbered so that the dungeon's codes 17 to 20 (which add to
// the camera's y, take from it, add to its x, take from it) look the way
// the arrow points.
inline constexpr int Down = 17;
inline constexpr int Up = 18;
inline constexpr int Right = 19;
inline constexpr int Left = 20;
inline constexpr int Escape = 27;
inline constexpr int Delete = 127;
}  // namespace keys

// The device callbacks; an empty one is a device that is not hooked.
struct DeviceCallbacks {
    std::function<void(double x, double y)> pointer;
    std::function<void(bool down)> leftButton;
    std::function<void(bool down)> rightButton;
    // One call per wheel step; the flag is set for a step downwards.
    std::function<void(bool down)> wheel;
    std::function<void(int key, bool down)> keyboard;
    // Touch screen: x and y absent when the event carries no position.
    std::function<void(TouchType type, int index, std::optional<double> x, std::optional<double> y,
                       int tapCount)>
        touch;
};

class SdlInputDevices {
  public:
    // With `touchScreen` the touch events feed the touch callback and the
    // mouse is ignored (a phone has no pointer); otherwise the mouse and its
    // buttons feed the pointer callbacks and touches are ignored.
    explicit SdlInputDevices(bool touchScreen = false) : touchScreen_(touchScreen) {}

    DeviceCallbacks& callbacks() { return callbacks_; }
    bool touchScreen() const { return touchScreen_; }

    // Window size in pixels, used to place touches (SDL reports them as
    // fractions of the window) when the event's window cannot be asked.
    void setWindowSize(int w, int h) {
        windowW_ = w;
        windowH_ = h;
    }

    // Passes one SDL event to the hooked callbacks. True when it was an input
    // event of a device in use. A printable key's press waits for the text
    // input event that follows it, so its code is the character typed; call
    // endOfEvents() once SDL's queue is drained.
    bool handle(const SDL_Event& e);

    // Ends a pass over SDL's queue: a key press that got no typed character
    // (text input off, ctrl held, a dead key) reports keyCode() of its key.
    void endOfEvents();

    // The key code a key stands for when no typed character comes with it,
    // or nothing for keys the game has no code for. Letters are upper case
    // when exactly one of shift and caps lock holds; other printable keys give
    // their unshifted ASCII character.
    static std::optional<int> keyCode(SDL_Keycode sym, Uint16 mod);

  private:
    bool handleKey(const SDL_KeyboardEvent& k);
    bool handleText(const char* utf8);
    void reportKey(int code, bool down);
    void reportPointer(double x, double y);
    std::pair<double, double> touchPoint(const SDL_TouchFingerEvent& f) const;

    bool touchScreen_;
    DeviceCallbacks callbacks_;
    int windowW_ = 0;
    int windowH_ = 0;
    std::optional<std::pair<double, double>> lastPointer_;
    // The code each held key reported when it went down, so its release
    // reports the same code whatever happened to shift meanwhile.
    std::map<SDL_Scancode, int> heldKeys_;
    // The press that waits for its typed character; a repeated press only
    // waits to swallow the text its repeat types.
    struct PendingKey {
        SDL_Scancode scancode;
        std::optional<int> fallback;
        bool repeat;
    };
    std::optional<PendingKey> pending_;
};

}  // namespace cragholm::host
