#pragma once
// The input manager's device side (TLInputDispatch): it turns what the input devices report
// (keys, pointer moves, mouse buttons, wheel steps, touches) into TLEvents.
// Keyboard and wheel events go to the global listeners only; touch-like
// events go first to the display object under the point (the current
// screen's layered hit test), with a drag target that keeps a press's moves
// and release, then to the global listeners.
// TLInputManager (tl_input_manager.hpp) is this plus its listener registries.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/input_devices.hpp"
#include "tiralon/tl_event.hpp"

namespace cragholm {

class TLObject;

class TLInputDispatch {
  public:
    // Hooks the device callbacks: the keyboard always; on a desktop the
    // pointer, the left button, the wheel and, when `rightButton` (the
    // Windows build), the right button; on a touch screen the touches.
    void hookDevices(host::SdlInputDevices& devices, bool rightButton);

    // The device callbacks.
    void onPointer(double x, double y);
    void onLeftButton(bool down);
    void onRightButton(bool down);
    void onWheel(bool down);
    void onKeyboard(int key, bool down);
    void onTouch(host::TouchType type, int index, std::optional<double> x, std::optional<double> y,
                 int tapCount);

    // The last pointer or touch position; absent until one was reported.
    std::optional<std::pair<double, double>> pointerXY() const { return pointer_; }

    // The id of the latest press.
    int LAST_EVENT_ID = 0;
    // The object that receives the current press's moves and release. A
    // button's handlers replace it while a press is dispatched.
    std::shared_ptr<TLObject> DRAGGED_TARGET;

    bool leftHeld() const { return leftHeld_; }
    bool rightHeld() const { return rightHeld_; }
    int touchCount() const { return touchCount_; }

  private:
    void makeTouchEvent(host::TouchType type, int id, std::optional<double> x,
                        std::optional<double> y, int tapCount,
                        std::optional<std::string> tag = std::nullopt);
    void deliverGlobal(const char* kind, TLEvent& event);

    std::optional<std::pair<double, double>> pointer_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    std::optional<std::pair<double, double>> pressStart_;
    int touchCount_ = 0;
};

}  // namespace cragholm
