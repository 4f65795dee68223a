#pragma once
// The game's analytics facade, as far as the foundation needs it. Events
// are sent only by the phone apps; everywhere else each call returns at
// once. The analytics clients plug in a sender at start-up.
#include <functional>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm::Analytics {

// Receives "settings.<key>" events with their parameters.
using EventSender = std::function<void(const std::string& event, const Json& params)>;
void setEventSender(EventSender sender);

// "settings." + key, with the parameter `value` when one is given; phone
// apps only.
void onSettingsChanged(const std::string& key,
                       const std::optional<std::string>& value = std::nullopt);

}  // namespace cragholm::Analytics
