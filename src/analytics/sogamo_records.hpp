#pragma once
// The records of the player service, built from what the facade reports.
// Every value is a text (sogamo_params.hpp) except the ids, which stay as
// the authentication reply gave them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_clients.hpp"
#include "core/json.hpp"

namespace cragholm::Analytics {

// The UTC time of `epochSeconds` as "Thu, 01 Jan 2026 00:00:00 GMT", with
// English day and month names whatever the locale.
std::string getUTCDateTime(std::int64_t epochSeconds);

// `type`, `successful`, then each given part.
Json playerActionRecord(const PlayerAction& action);
// Nothing when no action is given.
std::optional<Json> itemsChangeRecord(const ItemsChange& change);
// "<game type>.<outcome>[:<opponent kind>][:<opponent id>]"; nothing when
// the game type or the outcome is empty.
std::optional<Json> gameOutcomeRecord(const GameOutcome& outcome);
Json suggestionResponseRecord(const std::string& suggestionId, bool accepted);

// The ids the authentication reply gave.
struct SogamoIds {
    Json game_id;
    Json session_id;
    Json player_id;
};
// The text of an id ("" when absent).
std::string idText(const Json& id);
// The record that logs the player in. `utcSeconds` is the time since the
// epoch; `platform` "2" for iOS, "3" for Android, "1" elsewhere.
Json loginRecord(const SogamoIds& ids, std::int64_t utcSeconds, const std::string& platform);

// A base URL from the authentication reply, with "/" behind when it does not
// end with one. With useHTTPs it is an https URL: "https://" put in front of
// one without a scheme, and an "http://" in front raised to "https://".
// Without, "http://" put in front of one without a scheme.
std::string normaliseBaseUrl(const std::string& url, bool useHTTPs);

// The suggestions of a reply (its `suggestion`, else its `suggestions`: a
// list of suggestion objects or one object), in order; those without an id
// or an item are left out; quantities below 1, or none, count as 1.
std::vector<ServiceSuggestion> readSuggestions(const Json& reply);

}  // namespace cragholm::Analytics
