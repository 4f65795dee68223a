#pragma once
// The input manager's device side: it turns what the input devices report
// (keys, pointer moves, mouse buttons, wheel steps, touches) into TLEvents.
// Keyboard and wheel events go to the global listeners only; touch-like
// events go first to the display object under the point, with a drag target
// that keeps a press's moves and release, then to the global listeners.
// TLInputManager (tl_listeners.hpp) is this plus its listener registries.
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
    // The touchable objects under a window point, topmost first (the
    // screen's layered hit test).
    using HitTest = std::function<std::vector<std::shared_ptr<TLObject>>(double x, double y)>;

    // Hooks the device callbacks: the keyboard always; on a desktop the
    // pointer, the left button, the wheel and, when `rightButton` (the
    // Windows build), the right button; on a touch screen the touches.
    void hookDevices(host::SdlInputDevices& devices, bool rightButton);

    void setHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }

    // What the dispatch needs of a display object; the framework installs
    // the display objects' own operations when it starts.
    struct ObjectOps {
        // Visible and holding a touch-down, touch-move or touch-up handler.
        std::function<bool(const std::shared_ptr<TLObject>&)> isListening;
        // Hands the event to the handler of its phase; nothing while hidden.
        std::function<bool(const std::shared_ptr<TLObject>&, TLEvent&)> onEvent;
        // Calls the object's own wrapped listener with the event when it has
        // one; true when it had one.
        std::function<bool(const std::shared_ptr<TLObject>&, TLEvent&)> callOwnListener;
    };
    void setObjectOps(ObjectOps ops) { ops_ = std::move(ops); }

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

    HitTest hitTest_;
    ObjectOps ops_;
    std::optional<std::pair<double, double>> pointer_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    std::optional<std::pair<double, double>> pressStart_;
    int touchCount_ = 0;
};

}  // namespace cragholm
