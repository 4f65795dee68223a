/*
 * Turns device callbacks into TLEvents and routes them. Keys and wheel steps go straight to the
 * global listeners, while mouse buttons, pointer moves and touches meet in makeTouchEvent. There
 * the screen is asked what lies under the point, that object's own listener is called, then the
 * object or the drag target, and last the global listeners. One event object travels the whole
 * way, so changes to its phase or target are seen further down. A press raises LAST_EVENT_ID, and
 * its moves and release reuse that number.
 */
#include "tiralon/tl_input_dispatch.hpp"

#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

void TLInputDispatch::hookDevices(host::SdlInputDevices& devices, bool rightButton) {
    auto& cb = devices.callbacks();
    // Clears earlier hooks first, so hooking again leaves none behind. The lambdas hold `this`, so
    // the dispatcher must outlive the use of these callbacks.
    cb = {};
    cb.keyboard = [this](int key, bool down) { onKeyboard(key, down); };
    if (devices.touchScreen()) {
        cb.touch = [this](host::TouchType t, int index, std::optional<double> x,
                          std::optional<double> y, int taps) { onTouch(t, index, x, y, taps); };
        // With a touch screen the pointer, button and wheel callbacks stay empty.
        return;
    }
    cb.pointer = [this](double x, double y) { onPointer(x, y); };
    cb.leftButton = [this](bool down) { onLeftButton(down); };
    cb.wheel = [this](bool down) { onWheel(down); };
    if (rightButton) cb.rightButton = [this](bool down) { onRightButton(down); };
}

// The cast is unchecked: the object must really be a TLInputManager, not a bare TLInputDispatch.
void TLInputDispatch::deliverGlobal(const char* kind, TLEvent& event) {
    // The only kind of dispatch there is: the input manager with its registries.
    static_cast<TLInputManager&>(*this).dispatchGlobal(kind, event);
}

void TLInputDispatch::onPointer(double x, double y) {
    pointer_ = {x, y};
    // The position is remembered on every report, but a move event is made only while a button is
    // held.
    if (leftHeld_ || rightHeld_) makeTouchEvent(host::TouchType::Move, LAST_EVENT_ID, x, y, 0);
}

void TLInputDispatch::onLeftButton(bool down) {
    std::optional<double> x, y;
    if (pointer_) {
        x = pointer_->first;
        y = pointer_->second;
    }
    // The first press gets id 1, its moves and release carry 1, and the next press gets 2.
    // leftHeld_ changes after the event is dispatched, so a listener still sees false during
    // "began" and true during "ended".
    if (down) {
        ++LAST_EVENT_ID;
        makeTouchEvent(host::TouchType::Down, LAST_EVENT_ID, x, y, 0);
        leftHeld_ = true;
    } else {
        makeTouchEvent(host::TouchType::Up, LAST_EVENT_ID, x, y, 0);
        leftHeld_ = false;
    }
}

void TLInputDispatch::onRightButton(bool down) {
    std::optional<double> x, y;
    if (pointer_) {
        x = pointer_->first;
        y = pointer_->second;
    }
    if (down) {
        ++LAST_EVENT_ID;
        makeTouchEvent(host::TouchType::Down, LAST_EVENT_ID, x, y, 0, "mouse_right");
        rightHeld_ = true;
    } else {
        // rightHeld_ stays set until the release is dispatched; makeTouchEvent reads it to tag
        // moves made while the button is down.
        makeTouchEvent(host::TouchType::Up, LAST_EVENT_ID, x, y, 0, "mouse_right");
        rightHeld_ = false;
    }
}

void TLInputDispatch::onWheel(bool down) {
    TLEvent e;
    // A wheel step is not a press, so it carries the latest press's id without raising it.
    e.id = LAST_EVENT_ID;
    if (pointer_) {
        e.x = pointer_->first;
        e.y = pointer_->second;
    }
    e.direction = down ? -1 : 1;
    deliverGlobal("scroll", e);
}

void TLInputDispatch::onKeyboard(int key, bool down) {
    TLEvent e;
    e.id = LAST_EVENT_ID;
    e.key = key;
    e.down = down;
    e.up = !down;
    deliverGlobal("keyboard", e);
}

void TLInputDispatch::onTouch(host::TouchType type, int /*index: all fingers feed one stream*/,
                              std::optional<double> x, std::optional<double> y, int tapCount) {
    if (type == host::TouchType::Down) ++LAST_EVENT_ID;
    // Both coordinates are needed to replace the remembered position; a report lacking one leaves
    // it alone.
    if (x && y) pointer_ = {*x, *y};
    makeTouchEvent(type, LAST_EVENT_ID, x, y, tapCount);
}

void TLInputDispatch::makeTouchEvent(host::TouchType type, int id, std::optional<double> x,
                                     std::optional<double> y, int tapCount,
                                     std::optional<std::string> tag) {
    // Without a full position there is nothing to hit: the event is dropped for objects and global
    // listeners alike, and the touch count starts over.
    if (!x || !y) {
        touchCount_ = 0;
        return;
    }
    TLEvent e;
    e.id = id;
    e.tapCount = tapCount;
    // Moves come in untagged, so this marks those of a right button drag. While the right button
    // is held, left button events get the tag too.
    if (rightHeld_ && !tag) tag = "mouse_right";
    e.extraEventType = tag;
    e.x = *x;
    e.y = *y;

    std::shared_ptr<TLObject> current;
    if (auto screen = TLScreen::current()) {
        for (auto& o : screen->getObjectsWithHighestLevelOn(*x, *y)) {
            // The first listening object in the screen's order is taken; objects that are not
            // listening let the event through to the next.
            if (o && o->isListening()) {
                current = o;
                break;
            }
        }
    }

    switch (type) {
        case host::TouchType::Down:
            e.phase = "began";
            break;
        case host::TouchType::Move:
            e.phase = "moved";
            break;
        case host::TouchType::Up:
            e.phase = "ended";
            break;
        case host::TouchType::Cancel:
            e.phase = "cancelled";
            break;
    }

    if (current && current->onTouchCallBackFunction) {
        // The object's own listener sees every phase first. An object that
        // stopped listening meanwhile takes no more of this event unless a
        // press is dragging.
        auto own = current->onTouchCallBackFunction;
        if (auto target = own->getTarget()) e.target = target;
        own->call(e);
        // Returning here also keeps the event from the global listeners.
        if (!current->isListening() && !DRAGGED_TARGET) return;
    }

    auto give = [](const std::shared_ptr<TLObject>& o, TLEvent& ev) { o->onEvent(ev); };
    if (e.phase == "began") {
        if (current) {
            pressStart_ = {*x, *y};
            // Set before the object handles the event, because its handler may put another target
            // in place, and that choice must stand for the moves that follow.
            DRAGGED_TARGET = current;
            e.target = current;
            ++touchCount_;
            e.touchesNumber = touchCount_;
            give(current, e);
        } else {
            touchCount_ = 0;
            DRAGGED_TARGET.reset();
        }
    } else if (e.phase == "moved") {
        // Moves go to the drag target even when the point has left it. The local copy keeps the
        // object alive if its handler replaces DRAGGED_TARGET.
        if (auto drag = DRAGGED_TARGET) {
            e.target = drag;
            e.touchesNumber = touchCount_;
            give(drag, e);
        }
    } else if (e.phase == "ended") {
        if (auto drag = DRAGGED_TARGET) {
            // Releasing away from the drag target turns the event into "cancelled", and the global
            // listeners get that phase too. Released on the target, it carries the start point:
            // pressed at (10, 10) and let go at (14, 10), xStart is 10 and x is 14.
            if (drag != current) {
                e.phase = "cancelled";
            } else {
                if (pressStart_) {
                    e.xStart = pressStart_->first;
                    e.yStart = pressStart_->second;
                }
                --touchCount_;
                e.touchesNumber = touchCount_;
            }
            e.target = drag;
            give(drag, e);
        } else if (current) {
            e.target = current;
            give(current, e);
        }
        // Cleared only after delivery, so the handler can still read the target during the
        // release.
        DRAGGED_TARGET.reset();
    } else {  // "cancelled" from the touch service
        if (auto drag = DRAGGED_TARGET) {
            e.target = drag;
            give(drag, e);
            DRAGGED_TARGET.reset();
        } else if (current) {
            e.target = current;
            give(current, e);
        }
    }
    deliverGlobal("touch", e);
}

}  // namespace cragholm
