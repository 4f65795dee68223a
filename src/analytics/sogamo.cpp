/*
 * Carries a session from one stored queue to the next: startSession restores the queue and
 * authenticates, authenticated takes the ids and base URLs and sends a login record, and loggedIn
 * spawns the sender once that is accepted. Events enter through queueEvent between start and end,
 * so they may wait in eventsQ_ before any id is known. The sender coroutine and finished share
 * eventsQ_, inFlight_ and backoff_, which keep one queued record out at a time. An object serves
 * one session: started_ and ended_ are not set back, so a start after the end does nothing.
 */
#include "analytics/sogamo.hpp"

#include <algorithm>

#include "analytics/queue_file.hpp"
#include "core/config.hpp"
#include "core/files.hpp"
#include "core/http.hpp"
#include "core/log.hpp"
#include "core/url.hpp"
#include "host/base/clock.hpp"

namespace cragholm::Analytics {

namespace {

// The client's log texts.
const char* const kPrefix = "Sogamo>";
const char* const kAuthNoResult = "Sogamo> Error Authenticating: No Result";
const char* const kAuthError = "Sogamo> Error Authenticating: ";
const char* const kAuthOk = "Sogamo> Authentication Succeeded, session Id = ";
const char* const kSending = "Sogamo> Sending Event : ";
const char* const kLoginError = "Sogamo> Error Login-in the user";
const char* const kLoggedIn = "Sogamo> User logged-in";
const char* const kQueueing = "Sogamo> Queueing Event";
const char* const kSendError = "Sogamo> Error Sending Event: ";
const char* const kSent = "Sogamo> Event Sent: ";
const char* const kSuggestionsNoResult = "Sogamo> Error Getting suggestions: No Result";
const char* const kSuggestionsInvalid = "Sogamo> Error Getting suggestions: invalid JSON Result";
const char* const kSaveFailed = "Sogamo> Error saving events";
const char* const kGivingUp = "Sogamo> Giving up on an event after failed attempts: ";
const char* const kQueueFull = "Sogamo> Too many events waiting; dropped the oldest: ";
const char* const kBadRecords = "Sogamo> Left out stored events that were not records: ";

// Beside a stored record: how often it failed (never sent to the service).
const char* const kAttemptsKey = "_attempts";

// Gives "2" for iOS and "3" for Android; the match is exact, and a different brand or an empty one
// gives "1".
std::string platformCode() {
    const std::string& brand = config().environment.osBrand;
    if (brand == "iOS") return "2";
    if (brand == "Android") return "3";
    return "1";
}

std::string eventText(const Json& record) {
    return text(record, "_eventType");
}

}  // namespace

std::string Sogamo::eventsFileName() {
    return config().documentDirectory + "/sogamoQ.json";
}

// Masks a copy, so the record that is queued or sent keeps its real ids. Both spellings are
// covered because queueEvent and loginRecord write the id under both names.
std::string Sogamo::loggable(const Json& record) {
    Json shown = record;
    for (const char* key : {"playerId", "player_id"}) {
        if (shown.is_object() && shown.contains(key)) shown[key] = "****";
    }
    return jsonText(shown);
}

std::deque<Json> Sogamo::queue() const {
    std::deque<Json> out;
    for (const Queued& q : eventsQ_)
        out.push_back(q.record);
    return out;
}

// Numbers each record on entry, restored ones included. finished finds a record by this number,
// since its position changes when the bounded queue drops its oldest entry while a request is out.
void Sogamo::push(Json record, int attempts) {
    pushBounded(eventsQ_, Queued{std::move(record), attempts, ++lastSeq_},
                [](const Queued& old) { print(kQueueFull + eventText(old.record)); });
}

// ---------------------------------------------------------------------------
// Session.

void Sogamo::startSession(const std::string& apiKey, const std::string& playerId,
                          const std::string& mode, StartCallback callback) {
    if (!inPhoneApp() || started_) return;
    const SogamoKeys& keys = config().Sogamo;
    const std::string& host = mode == "live" ? keys.liveHost : keys.testHost;
    if (apiKey.empty() || host.empty()) return;
    // Set only after the checks above, so a call without a key or host can be repeated later. A
    // second call after a good one returns early and cannot restore the file twice.
    started_ = true;

    // Restored before queueEvent can add anything, so events left from earlier sessions stand in
    // front of new ones.
    if (auto stored = loadEvents(eventsFileName())) {
        for (Json& r : *stored) {
            // The count comes from a file, so it is clamped before it is narrowed to int. A
            // negative count becomes 0, and one above the limit becomes kMaxAttempts, which leaves
            // that record one more try.
            const int attempts = static_cast<int>(
                std::clamp<std::int64_t>(integer(r, kAttemptsKey), 0, kMaxAttempts));
            // Removed so that the count lives only in Queued::attempts and does not travel to the
            // service inside the record's JSON text.
            r.erase(kAttemptsKey);
            push(std::move(r), attempts);
        }
    }

    apiKey_ = apiKey;
    // Over TLS: the query carries the key and the player id.
    const std::string url =
        "https://" + host + "/?" + urlEncode(Json{{"apiKey", apiKey}, {"playerId", playerId}});
    auto alive = alive_.token();
    doHttpGET(url, MAX_RETRIES, DEBUG_HTTP,
              [this, alive, callback = std::move(callback)](const host::HttpTask& task) {
                  // The token is tested first because ended_ is itself a member and may be read
                  // only while the client exists. A reply after endSession is ignored, so it
                  // cannot start a sender, and the start callback is then not called.
                  if (!alive.expired() && !ended_) authenticated(task, callback);
              });
}

// Success is judged by the body, which must be a JSON object with a game_id; the response code is
// only logged or passed on. After a failure the session still counts as started, so events go on
// being queued and endSession stores them.
void Sogamo::authenticated(const host::HttpTask& task, const StartCallback& callback) {
    if (task.body.empty()) {
        print(kAuthNoResult, task.responseCode);
        if (callback) callback(false, task.responseCode, "no result");
        return;
    }
    const auto reply = parseJSON(task.body);
    if (!reply || !reply->is_object() || !reply->contains("game_id")) {
        const Json error = reply && reply->is_object() ? member(*reply, "error") : Json();
        print(kAuthError + valueText(error));
        if (callback) callback(false, task.responseCode, valueText(error));
        return;
    }
    ids_.game_id = member(*reply, "game_id");
    ids_.session_id = member(*reply, "session_id");
    ids_.player_id = member(*reply, "player_id");
    const Json& lc = member(*reply, "lc_url");
    const Json& su = member(*reply, "su_url");
    // The normalised base ends in "/", so "batch?0=" and "?apiKey=" can be appended directly. A
    // suggestion base that is not a text stays empty, which keeps isConnected false.
    lcUrl_ = lc.is_string() ? normaliseBaseUrl(lc.get<std::string>(), useHTTPs) : "";
    suUrl_ = su.is_string() ? normaliseBaseUrl(su.get<std::string>(), useHTTPs) : "";
    if (DEBUG) print(kAuthOk + idText(ids_.session_id));

    Json login = loginRecord(ids_, host::clock().epochSeconds(), platformCode());
    // Made before the call below, because that call moves login into its lambda and the order in
    // which arguments are evaluated is not fixed.
    const std::string body = jsonText(login);
    if (DEBUG) print(kSending + loggable(login));
    auto alive = alive_.token();
    doHttpGET(lcUrl_ + "batch?0=" + urlEscape(body), MAX_RETRIES, DEBUG_HTTP,
              [this, alive, login = std::move(login), callback](const host::HttpTask& done) {
                  if (!alive.expired() && !ended_) loggedIn(done, login, callback);
              });
}

// Only code 200 counts as logged in. Otherwise no sender is spawned in this session, and the login
// record waits in the queue until endSession stores it; a later session's sender recognises it by
// its missing "_eventType" and drops it.
void Sogamo::loggedIn(const host::HttpTask& task, Json login, const StartCallback& callback) {
    if (task.responseCode != 200) {
        print(kLoginError, task.responseCode);
        backoff_.failed();
        push(std::move(login), 0);
        if (callback) callback(false, task.responseCode, "login");
        return;
    }
    if (DEBUG) print(kLoggedIn);
    if (callback) callback(true, task.responseCode, "");
    sendingThread = host::coroutines().spawn(alive_.token(), sender());
}

void Sogamo::endSession() {
    // The sender is stopped before the queue is written, so it cannot change the queue or send
    // from it afterwards.
    if (sendingThread) {
        sendThreadDie = true;
        host::coroutines().cancel(sendingThread);
        sendingThread = 0;
    }
    // Without a started session the stored file is left untouched, and a second call does not
    // write it again.
    if (!started_ || ended_) return;
    ended_ = true;
    Json list = Json::array();
    // A record whose request is still out has not left eventsQ_ yet, so it is stored as well and
    // is tried again next time.
    for (const Queued& q : eventsQ_) {
        Json r = q.record;
        // A count of 0 is left out. A record that failed once is stored with "_attempts": 1, which
        // startSession reads back and strips.
        if (q.attempts > 0 && r.is_object()) r[kAttemptsKey] = q.attempts;
        list.push_back(std::move(r));
    }
    if (!writeQueueFile(eventsFileName(), list)) print(kSaveFailed);
}

bool Sogamo::isConnected() {
    if (!connected_) {
        connected_ = !apiKey_.empty() && !empty(ids_.session_id) && !empty(ids_.player_id) &&
                     !suUrl_.empty();
    }
    return connected_;
}

// Nothing means no usable list, while an empty deque means a list without usable records;
// startSession adds no events in either case. A bad element costs only itself, not the rest of the
// file.
std::optional<std::deque<Json>> Sogamo::loadEvents(const std::string& filename) {
    auto file = readQueueFile(filename, kPrefix);
    if (!file) return std::nullopt;
    if (!file->is_array()) {
        print(std::string(kPrefix) + " Dropped the stored queue " + filename +
              ": it holds no list of events");
        return std::nullopt;
    }
    std::deque<Json> out;
    int broken = 0;
    for (Json& r : *file) {
        if (r.is_object()) {
            out.push_back(std::move(r));
        } else {
            ++broken;
        }
    }
    if (broken > 0) print(kBadRecords + std::to_string(broken));
    return out;
}

// ---------------------------------------------------------------------------
// Records.

void Sogamo::queueEvent(const std::string& eventType, Json record) {
    // Events outside a running session are dropped without a log line; after the end the queue has
    // already been written, so a late one would not be stored.
    if (!started_ || ended_) return;
    record["_eventType"] = eventType;
    // The service's ids go in under both spellings. Before authentication they are null and are
    // left out, rather than written as null, so that sender can notice a missing session_id and
    // add it.
    auto addId = [&](const Json& id, const char* a, const char* b) {
        if (id.is_null()) return;
        record[a] = id;
        record[b] = id;
    };
    addId(ids_.game_id, "gameId", "game_id");
    addId(ids_.player_id, "playerId", "player_id");
    addId(ids_.session_id, "sessionId", "session_id");
    // This is the time of queueing, not of sending, so an event that waits through a back-off or a
    // restart keeps its own time.
    record["logDatetime"] = getUTCDateTime(host::clock().epochSeconds());
    if (DEBUG) print(kQueueing, loggable(record));
    push(std::move(record), 0);
}

void Sogamo::onPlayerAction(const PlayerAction& action) {
    queueEvent("playerAction", playerActionRecord(action));
}

void Sogamo::onItemsChange(const ItemsChange& change) {
    // An empty result means the change named no action; nothing is queued then.
    if (auto r = itemsChangeRecord(change)) queueEvent("itemChange", std::move(*r));
}

void Sogamo::onGameOutcome(const GameOutcome& outcome) {
    if (auto r = gameOutcomeRecord(outcome)) queueEvent("gameOutcome", std::move(*r));
}

void Sogamo::onSuggestionResponse(const std::string& suggestionId, bool accepted) {
    queueEvent("suggestionResponse", suggestionResponseRecord(suggestionId, accepted));
}

// ---------------------------------------------------------------------------
// Sending.

host::Task Sogamo::sender() {
    while (!sendThreadDie) {
        // backoff_.open() stands first, so it is called on every pass, even with an empty queue or
        // a request out. At most one record is picked per pass, always from the front.
        if (backoff_.open() && !eventsQ_.empty() && !inFlight_) {
            Queued& first = eventsQ_.front();
            Json& r = first.record;
            // Fills in the id for events queued before authentication. A restored record that
            // already has a session_id keeps it, and so stays with the session it came from.
            if (!r.contains("session_id") && !ids_.session_id.is_null())
                r["session_id"] = ids_.session_id;
            if (!r.contains("_eventType")) {
                // A login record left from a session that was refused.
                eventsQ_.pop_front();
            } else {
                // Game id 12 and type "playerAction" give "12.playerAction.logDatetime". It is
                // written anew at each try, so a restored record gets the current game id.
                r["action"] = idText(ids_.game_id) + "." + eventText(r) + ".logDatetime";
                // Set before the request is made, so that the completion, whenever it comes, is
                // what clears it.
                inFlight_ = true;
                const std::string body = jsonText(r);
                if (DEBUG) print(kSending + loggable(r));
                // The completion takes the number, not the reference: the record may have been
                // dropped from the queue by the time the reply arrives.
                const std::uint64_t seq = first.seq;
                auto alive = alive_.token();
                doHttpGET(lcUrl_ + "batch?0=" + urlEscape(body), MAX_RETRIES, DEBUG_HTTP,
                          [this, alive, seq](const host::HttpTask& task) {
                              if (!alive.expired()) finished(seq, task);
                          });
            }
        }
        // Looked at every frame, but only a record to send (with none out)
        // keeps frames coming: the back-off counts them.
        co_await host::nextFrameWhen(
            [this] { return !eventsQ_.empty() && !inFlight_ ? kDueNow : kNeverDue; });
    }
}

// Clears inFlight_ first, since sender would otherwise never pick another record. After endSession
// the queue is already on disk, so the result no longer changes it.
void Sogamo::finished(std::uint64_t seq, const host::HttpTask& task) {
    inFlight_ = false;
    if (ended_) return;
    auto it = std::find_if(eventsQ_.begin(), eventsQ_.end(),
                           [seq](const Queued& q) { return q.seq == seq; });
    if (task.responseCode == 200) {
        backoff_.succeeded();
        // The record can be gone if the bounded queue dropped it while it was out. The back-off is
        // still told the result, because that concerns the service and not the record.
        if (it == eventsQ_.end()) return;
        if (DEBUG) print(kSent + loggable(it->record));
        eventsQ_.erase(it);
        return;
    }
    // Behind all the others, tried again once the longer back-off has
    // passed; given up after too many failures.
    print(kSendError, task.responseCode);
    backoff_.failed();
    if (it == eventsQ_.end()) return;
    Queued failed = std::move(*it);
    eventsQ_.erase(it);
    // The count includes failures from earlier sessions, since it is stored with the record.
    if (++failed.attempts >= kMaxAttempts) {
        print(kGivingUp + eventText(failed.record));
        return;
    }
    // Put back directly rather than through push, which would give it a new number. One record was
    // just taken out, so the queue does not grow past its earlier size.
    eventsQ_.push_back(std::move(failed));
}

// ---------------------------------------------------------------------------
// Suggestions.

void Sogamo::getSuggestions(const std::string& suggestionType, SuggestionsCallback callback) {
    if (!callback) return;
    if (suggestionType.empty() || !isConnected()) {
        callback({});
        return;
    }
    const std::string url = suUrl_ + "?apiKey=" + urlEscape(apiKey_) +
                            "&playerId=" + urlEscape(idText(ids_.player_id)) +
                            "&suggestionType=" + urlEscape(suggestionType);
    auto alive = alive_.token();
    doHttpGET(url, MAX_RETRIES, DEBUG_HTTP,
              [alive, callback = std::move(callback)](const host::HttpTask& task) {
                  // If the client is gone the callback is not called at all; otherwise every path
                  // calls it once, with an empty list on failure. The lambda does not use the
                  // client itself, and a reply after endSession is still delivered.
                  if (alive.expired()) return;
                  if (task.responseCode != 200 || task.body.empty()) {
                      print(kSuggestionsNoResult, task.responseCode);
                      callback({});
                      return;
                  }
                  const auto reply = parseJSON(task.body);
                  if (!reply || empty(*reply)) {
                      print(kSuggestionsInvalid, task.responseCode, task.body);
                      callback({});
                      return;
                  }
                  callback(readSuggestions(*reply));
              });
}

}  // namespace cragholm::Analytics
