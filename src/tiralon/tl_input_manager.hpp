#pragma once
// The input manager: the one object that receives what the input devices
// report and holds the global touch, scroll and keyboard listeners.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/base/port.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_input_dispatch.hpp"
#include "tiralon/tl_listeners.hpp"

namespace cragholm {

class TLObject;

// The input manager: its listener registries here, its devices and touch
// dispatch in TLInputDispatch (tl_input_dispatch.hpp).
class TLInputManager : public TLInputDispatch {
  public:
    struct ListenerOptions {
        std::string name;
        std::shared_ptr<TLObject> target;
    };
    // Registers fn for "touch", "scroll" or "keyboard"; the new id, or absent
    // for any other kind.
    std::optional<int> addGlobalListenerToEvent(std::string_view kind,
                                                TLWrappedEventListener::Function fn,
                                                const ListenerOptions& options);
    void removeGlobalListenerToEvent(std::string_view kind, std::optional<int> id);
    // Registers fn for one input event ("touch", "scroll" or "keyboard"),
    // with the target it belongs to when one is given; another name
    // registers nothing.
    void addListenerToEvent(std::string_view event, TLWrappedEventListener::Function fn,
                            const std::shared_ptr<TLObject>& target = nullptr);
    // Hands the event to the global listeners of its kind.
    void dispatchGlobal(std::string_view kind, TLEvent& event);
    TLGlobalListenerRegistry* registry(std::string_view kind);

  private:
    TLGlobalListenerRegistry touch_, scroll_, keyboard_;
};

inline TLInputManager& inputManager() {
    return host::port<TLInputManager>();
}

}  // namespace cragholm
