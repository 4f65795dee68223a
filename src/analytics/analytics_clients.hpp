#pragma once
// The two analytics services as the facade sees them: the event service
// (named events with flat parameters) and the player service (player
// actions, game outcomes, item changes and shop suggestions). The port
// holds the real clients (analytics/service_clients.hpp), which send only
// from the phone apps; NoClients send nothing at all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "host/base/port.hpp"

namespace cragholm::Analytics {

// A player action for the player service. The optional members are part
// of the service's record; the game's screens give none of them.
struct PlayerAction {
    std::string type;
    std::string description;
    bool success = true;
    Json attributes = Json::object();
    Json currencies = Json::object();
    std::optional<double> level;
    std::optional<double> experience;
    std::optional<Json> rewards;       // a list
    std::optional<Json> requirements;  // a list
};

// The end of a dungeon or a fight.
struct GameOutcome {
    std::string gameType;  // "dungeon" or "fight"
    std::string result;
    std::optional<std::string> opponentKind;
    std::string opponentId;
    std::optional<Json> rewards;    // a list
    std::optional<Json> itemsUsed;  // a list
};

// What an item action changed. The three bought lists only for "buy" and
// "sell".
struct ItemsChange {
    std::string action;
    std::optional<std::vector<std::string>> remaining;
    std::optional<std::vector<double>> remainingQuantities;
    std::optional<std::vector<std::string>> bought;
    std::optional<std::vector<double>> boughtQuantities;
    std::optional<std::vector<Json>> boughtPrices;  // each {"gold": price}
    std::vector<std::string> itemsInUse;
    std::vector<std::string> itemsInInventory;
    Json attributes = Json::object();
    Json currencies = Json::object();
    std::optional<double> level;
    std::optional<double> experience;
    std::optional<Json> requirements;  // a list
};

// One suggestion as the player service answers it.
struct ServiceSuggestion {
    std::string id;
    std::string item_id;  // "<entity class>:<package>/<class id>"
    double quantity = 1;
};

class Clients {
  public:
    virtual ~Clients() = default;

    // The event service.
    virtual void startEvents(const std::string& apiKey, const std::string& secret, bool debug,
                             bool debugHttp) = 0;
    virtual void endEvents() = 0;
    virtual void sendEvent(const std::string& name, const Json& params) = 0;

    // The player service.
    virtual void startPlayerSession(const std::string& apiKey, const std::string& playerId,
                                    const std::string& apiMode, bool debug, bool debugHttp) = 0;
    virtual void endPlayerSession() = 0;
    virtual void onPlayerAction(const PlayerAction& action) = 0;
    virtual void onGameOutcome(const GameOutcome& outcome) = 0;
    virtual void onItemsChange(const ItemsChange& change) = 0;
    using SuggestionsCallback = std::function<void(const std::vector<ServiceSuggestion>&)>;
    // Answers later from the service, or at once with nothing when the
    // service is not connected.
    virtual void getSuggestions(const std::string& suggestionType,
                                SuggestionsCallback callback) = 0;
    virtual void onSuggestionResponse(const std::string& suggestionId, bool accepted) = 0;
};

// Clients that send nothing; their suggestions are always none, at once.
class NoClients final : public Clients {
  public:
    void startEvents(const std::string&, const std::string&, bool, bool) override {}
    void endEvents() override {}
    void sendEvent(const std::string&, const Json&) override {}
    void startPlayerSession(const std::string&, const std::string&, const std::string&, bool,
                            bool) override {}
    void endPlayerSession() override {}
    void onPlayerAction(const PlayerAction&) override {}
    void onGameOutcome(const GameOutcome&) override {}
    void onItemsChange(const ItemsChange&) override {}
    void getSuggestions(const std::string&, SuggestionsCallback callback) override {
        if (callback) callback({});
    }
    void onSuggestionResponse(const std::string&, bool) override {}
};

inline Clients& clients() {
    return host::port<Clients>();
}

}  // namespace cragholm::Analytics
