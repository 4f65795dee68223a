#pragma once
// The input event record handed to touch handlers and global listeners.
#include <memory>
#include <optional>
#include <string>

namespace cragholm {

class TLNode;

struct TLEvent {
    std::string name;
    int id = 0;         // the press it belongs to
    std::string phase;  // "began", "moved", "ended", "cancelled"; "" for keys and wheel
    double x = 0, y = 0;
    int tapCount = 0;
    std::optional<std::string> extraEventType;  // "mouse_right"
    // The object it is delivered to: a display object, or the button whose
    // image took it.
    std::shared_ptr<TLNode> target;
    bool target_button = false;  // a button handled it
    int touchesNumber = 0;
    std::optional<double> xStart, yStart;
    int direction = 0;  // wheel: -1 down, +1 up
    int key = 0;        // keyboard: the key code
    bool down = false, up = false;
};

}  // namespace cragholm
