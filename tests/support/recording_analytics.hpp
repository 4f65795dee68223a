/*
 * The recorder turns session calls into text lines and keeps events, actions, outcomes and item
 * changes as values in lists of their own. ActiveAnalytics owns both the recorder and a facade,
 * and installs them through scoped ports, so a test triggers game code and then inspects
 * `clients`.
 */
#pragma once
// Analytics clients that record what the facade hands them, and a scope
// that makes the facade active (as on a phone) with them.
#include <string>
#include <utility>
#include <vector>

#include "analytics/analytics.hpp"

namespace cragholm::test {

// Order is kept within each list but not across them: an event sent between startEvents and
// endEvents leaves no mark in `calls`.
class RecordingAnalytics final : public Analytics::Clients {
  public:
    void startEvents(const std::string& key, const std::string&, bool, bool) override {
        // Only the key is kept; the unnamed arguments are dropped.
        calls.push_back("startEvents " + key);
    }
    void endEvents() override { calls.push_back("endEvents"); }
    void sendEvent(const std::string& name, const Json& params) override {
        events.emplace_back(name, params);
    }
    void startPlayerSession(const std::string& key, const std::string& player,
                            const std::string& mode, bool, bool) override {
        calls.push_back("startPlayerSession " + key + " " + player + " " + mode);
    }
    void endPlayerSession() override { calls.push_back("endPlayerSession"); }
    void onPlayerAction(const Analytics::PlayerAction& a) override { actions.push_back(a); }
    void onGameOutcome(const Analytics::GameOutcome& o) override { outcomes.push_back(o); }
    void onItemsChange(const Analytics::ItemsChange& c) override { changes.push_back(c); }
    void getSuggestions(const std::string& type, SuggestionsCallback callback) override {
        calls.push_back("getSuggestions " + type);
        // Answers at once, inside the call, so a test must fill `suggestions` beforehand. An empty
        // callback is skipped, though the request is still recorded.
        if (callback) callback(suggestions);
    }
    void onSuggestionResponse(const std::string& id, bool accepted) override {
        // For id "s1" accepted, the line reads "onSuggestionResponse s1 yes".
        calls.push_back("onSuggestionResponse " + id + (accepted ? " yes" : " no"));
    }

    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Json>> events;
    std::vector<Analytics::PlayerAction> actions;
    std::vector<Analytics::GameOutcome> outcomes;
    std::vector<Analytics::ItemsChange> changes;
    std::vector<Analytics::ServiceSuggestion> suggestions;  // the service's answer
};

// While alive: the facade runs (as on a phone) and reports to `clients`.
class ActiveAnalytics {
  public:
    ActiveAnalytics() { facade_.USE_ANALYTICS = true; }
    RecordingAnalytics clients;

  private:
    // Members are destroyed in reverse order, so both ports go before the facade and the recorder
    // they refer to; keep them declared last.
    Analytics::Facade facade_;
    host::ScopedPort<Analytics::Facade> facadePort_{facade_};
    host::ScopedPort<Analytics::Clients> clientsPort_{clients};
};

}  // namespace cragholm::test
