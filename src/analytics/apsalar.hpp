#pragma once
// The event service client. Per session it sends one start record and then
// one record per event, each a GET whose query is signed with the SHA-1
// digest of the secret and the query. Records wait in a queue and go out
// one at a time, oldest first, from a task that runs every frame and backs
// off after failures (sending_rules.hpp). What is left unsent when the
// session ends is stored in "apsalar-events.json" in the documents folder
// and sent first by the next session. Only the phone apps send.
//
//   Apsalar client;
//   client.start(config().Apsalar.apiKey, config().Apsalar.secret);
//   client.event("open.village", {{"hero", "common/knight"}});
//   client.endSession();  // stores what is left
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/sending_rules.hpp"
#include "core/json.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/http_port.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm::Analytics {

// One record waiting to be sent.
struct ApsalarRecord {
    std::string name;                       // "start", or the event's name
    std::optional<std::int64_t> curTime;    // when the event was recorded; none on "start"
    std::string url;                        // the API base, then "start?" or "event?"
    std::string query;                      // fixed when the record is made
    std::optional<std::string> mSessionId;  // the start record's session id
    int attempts = 0;                       // failed sends so far
    std::uint64_t seq = 0;                  // its number in this run (not stored)
};

class Apsalar {
  public:
    Apsalar() = default;
    Apsalar(const Apsalar&) = delete;
    Apsalar& operator=(const Apsalar&) = delete;

    bool DEBUG = false;       // log each event when it is recorded
    bool DEBUG_HTTP = false;  // log the transfers (query strings masked)
    int MAX_RETRIES = 3;      // retries of a request that brings no answer

    // Opens the session (once per run) and starts the sender. Outside the
    // phone apps, or without a key, a secret or the service's host, it logs
    // why and sends nothing.
    void start(const std::string& apiKey, const std::string& apiSecret);
    // Queues an event with its parameter record (none: an empty record).
    // Dropped before the session has started and outside the phone apps.
    void event(const std::string& name, const Json& data = Json());
    // Stops the sender and stores what is left (also when nothing is).
    void endSession();

    // The queue stored in a file; nothing when there is no such file or it
    // cannot be read (logged). Records that are not whole are left out.
    static std::optional<std::vector<ApsalarRecord>> loadEvents(const std::string& filename);
    // Stores the queue, replacing the file; false when it could not be written.
    static bool saveEvents(const std::deque<ApsalarRecord>& events, const std::string& filename);

    // The player id and its key space, set from outside (nothing in the
    // game does); the key space then travels with every record.
    struct ConID {
        std::string id;
        std::string key;
    };
    void setConID(const ConID& idTable);
    std::optional<ConID> getConID() const;

    // "<documents>/apsalar-events.json".
    static std::string eventsFileName();
    // "https://<host>/api/v1/".
    static std::string apiBase();

    // What the client holds, for the tests.
    bool started() const { return mStarted; }
    const std::deque<ApsalarRecord>& queue() const { return mEventsToSend; }
    const Backoff& backoff() const { return mBackoff; }

  private:
    host::Task sender();
    void send(const ApsalarRecord& record);
    void finished(std::uint64_t seq, const host::HttpTask& task);
    void push(ApsalarRecord record);
    // The query pairs every record carries.
    Json commonQuery() const;

    bool mStarted = false;
    bool mEnded = false;
    std::deque<ApsalarRecord> mEventsToSend;
    std::uint64_t mLastSeq = 0;
    bool mWaitForCallback = false;
    host::Coroutines::Id mSendingThread = 0;
    Backoff mBackoff;
    std::string mApiKey, mApiSecret;
    std::string mSessionId;
    std::int64_t mSessionStartTime = 0;
    std::optional<std::string> mCanonicalUID;
    std::optional<std::string> mCanonicalKeySpace;
    // Lives as long as the client: the sender and the completions hold it
    // weakly, so nothing runs for a client that is gone.
    host::Lifetime alive_;
};

}  // namespace cragholm::Analytics
