/*
 * Forwards settings changes to one sender shared by the whole program, empty until setEventSender
 * fills it.
 */
#include "core/analytics_events.hpp"

#include "core/config.hpp"

namespace cragholm::Analytics {

namespace {
EventSender& sender() {
    static EventSender s;
    return s;
}
}  // namespace

void setEventSender(EventSender s) {
    sender() = std::move(s);
}

void onSettingsChanged(const std::string& key, const std::optional<std::string>& value) {
    if (!config().isDevice) return;
    if (!sender()) return;
    // Without a value the event still goes out, with an empty object.
    Json params = Json::object();
    if (value) params["value"] = *value;
    sender()("settings." + key, params);
}

}  // namespace cragholm::Analytics
