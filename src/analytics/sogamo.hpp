#pragma once
// The player service client. A session begins with an authentication
// request (to the "test" or "live" host of the configuration) whose reply
// gives the game, session and player ids, the base URL for logging events
// and the one for suggestions. Once a login record has been accepted, a
// task that runs every frame sends the queued records one at a time, each
// as the JSON text of one record in the query of a GET, with a back-off
// after failures (sending_rules.hpp). The queue is stored in "sogamoQ.json"
// in the documents folder when the session ends and restored at the next
// start. Only the phone apps send.
//
//   Sogamo client;
//   client.startSession(config().Sogamo.android, udid, "live");
//   client.onPlayerAction(action);  // queued, sent once logged in
//   client.getSuggestions("suggestion.shop", [](const auto& list) { ... });
//   client.endSession();  // stores what is left
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "analytics/analytics_clients.hpp"
#include "analytics/sending_rules.hpp"
#include "analytics/sogamo_records.hpp"
#include "core/json.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/http_port.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm::Analytics {

class Sogamo {
  public:
    Sogamo() = default;
    Sogamo(const Sogamo&) = delete;
    Sogamo& operator=(const Sogamo&) = delete;

    bool DEBUG = false;       // log progress (player ids masked)
    bool DEBUG_HTTP = false;  // log the transfers (query strings masked)
    int MAX_RETRIES = 3;      // retries of a request that brings no answer
    // The base URLs of the reply are reached over https: one without a
    // scheme gets "https://", and a plain "http://" one is raised to it
    // (false: "http://" put before one without, and "http://" kept).
    bool useHTTPs = true;

    // (false, response code, reason) when authentication fails; (false, code,
    // "login") when the login is refused; (true, 200, "") once logged in.
    using StartCallback = std::function<void(bool ok, long code, const std::string& reason)>;
    // Restores the queue, authenticates ("test" unless the mode is "live"),
    // logs in and starts the sender. Outside the phone apps, or without a
    // key or the mode's host, it does nothing at all.
    void startSession(const std::string& apiKey, const std::string& playerId,
                      const std::string& mode = "test", StartCallback callback = {});
    // Stops the sender and stores the queue (also when it is empty).
    void endSession();
    // True once the key, the session id, the player id and the suggestion
    // base are all known; stays true from then on.
    bool isConnected();

    // The four kinds of record, queued whatever the connection state once
    // the session has started.
    void onPlayerAction(const PlayerAction& action);
    void onItemsChange(const ItemsChange& change);
    void onGameOutcome(const GameOutcome& outcome);
    void onSuggestionResponse(const std::string& suggestionId, bool accepted);

    // The service's suggestions of that type; an empty list at once when
    // the type is empty or the client is not connected.
    using SuggestionsCallback = std::function<void(const std::vector<ServiceSuggestion>&)>;
    void getSuggestions(const std::string& suggestionType, SuggestionsCallback callback);

    // "<documents>/sogamoQ.json".
    static std::string eventsFileName();
    // The queue stored in a file (records that are not JSON objects left
    // out); nothing when there is none or it cannot be read (logged).
    static std::optional<std::deque<Json>> loadEvents(const std::string& filename);

    // What the client holds, for the tests.
    bool started() const { return started_; }
    bool sending() const { return sendingThread != 0; }
    std::deque<Json> queue() const;
    const Backoff& backoff() const { return backoff_; }
    const std::string& lc_url() const { return lcUrl_; }
    const std::string& su_url() const { return suUrl_; }

  private:
    struct Queued {
        Json record;
        int attempts = 0;
        std::uint64_t seq = 0;
    };
    void authenticated(const host::HttpTask& task, const StartCallback& callback);
    void loggedIn(const host::HttpTask& task, Json login, const StartCallback& callback);
    void queueEvent(const std::string& eventType, Json record);
    void push(Json record, int attempts);
    host::Task sender();
    void finished(std::uint64_t seq, const host::HttpTask& task);
    // The JSON text of a record for the log, player ids masked.
    static std::string loggable(const Json& record);

    bool started_ = false;
    bool ended_ = false;
    std::string apiKey_;
    SogamoIds ids_;
    bool connected_ = false;
    std::string lcUrl_, suUrl_;
    std::deque<Queued> eventsQ_;
    std::uint64_t lastSeq_ = 0;
    Backoff backoff_;
    bool inFlight_ = false;
    host::Coroutines::Id sendingThread = 0;
    bool sendThreadDie = false;
    // Lives as long as the client: the sender and the completions hold it
    // weakly, so nothing runs for a client that is gone.
    host::Lifetime alive_;
};

}  // namespace cragholm::Analytics
