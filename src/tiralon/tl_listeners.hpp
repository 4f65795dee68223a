#pragma once
// Listeners not tied to a display object: every touch, wheel step, key and
// frame. TLListeners is the one entry point; touch, scroll and keyboard
// listeners live in the input manager's registries (tl_input_manager.hpp),
// per-frame listeners in the main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/base/port.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_thread.hpp"

namespace cragholm {

class TLObject;

// A listener function with an optional target object.
class TLWrappedEventListener {
  public:
    using Function = std::function<void(TLEvent&)>;

    static std::shared_ptr<TLWrappedEventListener> create() {
        return std::make_shared<TLWrappedEventListener>();
    }

    void setFunction(Function f) { function_ = std::move(f); }
    const Function& getFunction() const { return function_; }
    void setTarget(const std::shared_ptr<TLObject>& t) { target_ = t; }
    std::shared_ptr<TLObject> getTarget() const { return target_.lock(); }
    void scheduleForRemoval() { scheduleRemove = true; }
    bool isToRemove() const { return scheduleRemove; }
    // The target's range test; absent without a target.
    std::optional<bool> isToCall(double x, double y) const;
    // Sets the event's target to this listener's (none for global listeners)
    // and calls the function. Warns when the event or function is missing.
    void call(TLEvent* event);
    void call(TLEvent& event) { call(&event); }

    std::string name;
    bool scheduleRemove = false;

  private:
    Function function_;
    std::weak_ptr<TLObject> target_;  // a back reference: the object owns its listener
};

// The listeners of one event kind: slots from 0, ids from 1.
class TLGlobalListenerRegistry {
  public:
    int add(std::shared_ptr<TLWrappedEventListener> listener);
    void scheduleRemove(std::optional<int> id);
    // Calls every listener present when the dispatch begins (in slot order),
    // deleting those marked for removal instead.
    void dispatch(TLEvent& event);
    int size() const { return size_; }
    std::size_t present() const { return slots_.size(); }
    bool has(int id) const { return slots_.count(id - 1) != 0; }
    // A listener of that name is present and not marked for removal.
    bool hasNamed(std::string_view listenerName) const {
        for (const auto& [slot, l] : slots_)
            if (l && !l->isToRemove() && l->name == listenerName) return true;
        return false;
    }

  private:
    std::map<int, std::shared_ptr<TLWrappedEventListener>> slots_;
    int size_ = 0;
};

// TLListeners' class: it holds no listeners itself.
class TLRuntime {
  public:
    // "touch", "scroll", "keyboard": fn gets every event of that kind.
    std::optional<int> addEventListener(std::string_view event, TLWrappedEventListener::Function fn,
                                        std::string name = "");
    // "enterFrame" with a plain function: called each frame with no argument.
    std::optional<int> addEventListener(std::string_view event, std::function<void()> fn,
                                        std::string name = "");
    // "enterFrame" with a listener object: its enterFrame is called each
    // frame with an event whose source is the object.
    std::optional<int> addEventListener(std::string_view event,
                                        std::shared_ptr<TLEnterFrameListener> listener,
                                        std::string name = "");
    // Touch and scroll listeners leave at their kind's next dispatch; a
    // per-frame listener leaves the frame loop; keyboard listeners stay.
    void removeEventListener(std::string_view event, std::optional<int> id);

    std::string name;
};

// The single instance.
extern TLRuntime TLListeners;

}  // namespace cragholm
