#pragma once
// The clients the facade hands its reports to: the event service client
// and the player service client, as the analytics port holds them by
// default. Both send only from the phone apps.
#include "analytics/analytics_clients.hpp"
#include "analytics/apsalar.hpp"
#include "analytics/sogamo.hpp"

namespace cragholm::Analytics {

class ServiceClients final : public Clients {
  public:
    void startEvents(const std::string& apiKey, const std::string& secret, bool debug,
                     bool debugHttp) override;
    void endEvents() override { apsalar.endSession(); }
    void sendEvent(const std::string& name, const Json& params) override {
        apsalar.event(name, params);
    }

    void startPlayerSession(const std::string& apiKey, const std::string& playerId,
                            const std::string& apiMode, bool debug, bool debugHttp) override;
    void endPlayerSession() override { sogamo.endSession(); }
    void onPlayerAction(const PlayerAction& action) override { sogamo.onPlayerAction(action); }
    void onGameOutcome(const GameOutcome& outcome) override { sogamo.onGameOutcome(outcome); }
    void onItemsChange(const ItemsChange& change) override { sogamo.onItemsChange(change); }
    void getSuggestions(const std::string& suggestionType, SuggestionsCallback callback) override {
        sogamo.getSuggestions(suggestionType, std::move(callback));
    }
    void onSuggestionResponse(const std::string& suggestionId, bool accepted) override {
        sogamo.onSuggestionResponse(suggestionId, accepted);
    }

    Apsalar apsalar;
    Sogamo sogamo;
};

}  // namespace cragholm::Analytics
