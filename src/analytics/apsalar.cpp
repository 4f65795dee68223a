/*
 * Turns the session start and each event into a queued record and sends the queue as signed GET
 * requests. start and event only build records and push them; the sender coroutine signs the front
 * one and hands it over for transfer, and finished erases it on an accepted reply or counts a
 * failure. mWaitForCallback ties those two together so that one request is out at a time, while
 * the back-off decides when the next may go. start has to run before event, because it sets the
 * key, session id and player id that the queries carry. After endSession the client stays closed.
 */
#include "analytics/apsalar.hpp"

#include <algorithm>
#include <cmath>

#include "analytics/queue_file.hpp"
#include "core/config.hpp"
#include "core/files.hpp"
#include "core/http.hpp"
#include "core/log.hpp"
#include "core/setting_keys.hpp"
#include "core/settings.hpp"
#include "core/url.hpp"
#include "host/base/clock.hpp"
#include "host/base/digest.hpp"
#include "host/base/environment.hpp"

namespace cragholm::Analytics {

namespace {

// The client's log texts.
const char* const kOutsidePhones = "Cannot Use Apsalar outside of iOS/Android";
const char* const kEvent = "Apsalar> Event ";
const char* const kNoHost = "Apsalar> No service host is configured: nothing is sent";
const char* const kGivingUp = "Apsalar> Giving up on an event after failed attempts: ";
const char* const kQueueFull = "Apsalar> Too many events waiting; dropped the oldest: ";
const char* const kBadRecords = "Apsalar> Left out stored events that were not whole: ";
const char* const kSaveFailed = "Apsalar> Error saving events";
const char* const kPrefix = "Apsalar>";

std::string missing(const char* parameter) {
    return std::string("apsalar.start is missing required \"") + parameter + "\" parameter";
}

std::int64_t now() {
    return host::clock().epochSeconds();
}

bool onAndroid() {
    return config().environment.osBrand == "Android";
}

// The URL a record goes to: the current API base, whatever a stored record
// says, so a queue file never chooses where the key is sent.
std::string urlFor(const std::string& name) {
    return Apsalar::apiBase() + (name == "start" ? "start?" : "event?");
}

// The optional fields are written only when they hold something, and seq is left out because push
// numbers records afresh in each run. The stored url is not read back: fromJson builds it again.
Json toJson(const ApsalarRecord& r) {
    Json j = {{"name", r.name}, {"url", r.url}, {"query", r.query}};
    if (r.curTime) j["curTime"] = *r.curTime;
    if (r.mSessionId) j["mSessionId"] = *r.mSessionId;
    if (r.attempts > 0) j["attempts"] = r.attempts;
    return j;
}

// Only a name and a query, both strings, are required; without them the entry is refused. The
// query keeps the session id it was made with, so a restored event still belongs to its old
// session.
std::optional<ApsalarRecord> fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const Json& name = member(j, "name");
    const Json& query = member(j, "query");
    if (!name.is_string() || !query.is_string()) return std::nullopt;
    ApsalarRecord r;
    r.name = name.get<std::string>();
    r.query = query.get<std::string>();
    r.url = urlFor(r.name);
    const Json& curTime = member(j, "curTime");
    if (curTime.is_number()) {
        // A time no clock gives (a corrupt file) leaves the record out.
        const double t = curTime.get<double>();
        // The negated test also refuses NaN, for which every comparison is false. The bound lies
        // just under the int64 limit of about 9.22e18, so the cast below is always defined.
        if (!(std::fabs(t) < 9.0e18)) return std::nullopt;
        r.curTime = static_cast<std::int64_t>(t);
    }
    const Json& session = member(j, "mSessionId");
    if (session.is_string()) r.mSessionId = session.get<std::string>();
    r.attempts =
        static_cast<int>(std::clamp<std::int64_t>(integer(j, "attempts"), 0, kMaxAttempts));
    return r;
}

}  // namespace

std::string Apsalar::eventsFileName() {
    return config().documentDirectory + "/apsalar-events.json";
}

std::string Apsalar::apiBase() {
    // Over TLS: the records carry the key, the device id and the session.
    return "https://" + config().Apsalar.host + "/api/v1/";
}

// Reads the members start fills in, so it gives a complete set only after the key, session id and
// player id are set.
Json Apsalar::commonQuery() const {
    const PlatformInfo& p = config().environment;
    Json q = {{"a", mApiKey}, {"i", p.appId}, {"p", p.osBrand}, {"rt", "json"}, {"s", mSessionId}};
    if (mCanonicalUID) q["u"] = *mCanonicalUID;
    if (mCanonicalKeySpace) q["k"] = *mCanonicalKeySpace;
    if (onAndroid()) {
        if (auto d = host::environment().deviceDetails()) {
            q["ab"] = d->cpuAbi;
            q["br"] = d->brand;
            q["de"] = d->device;
            q["ma"] = d->manufacturer;
            q["mo"] = d->model;
            q["pr"] = d->product;
        }
    }
    return q;
}

void Apsalar::start(const std::string& apiKey, const std::string& apiSecret) {
    if (!inPhoneApp()) {
        print(kOutsidePhones);
        return;
    }
    if (apiKey.empty()) {
        print(missing("apiKey"));
        return;
    }
    if (apiSecret.empty()) {
        print(missing("apiSecret"));
        return;
    }
    if (config().Apsalar.host.empty()) {
        print(kNoHost);
        return;
    }
    // mStarted is set only at the end of this method, so a start refused by the checks above can
    // be tried again. endSession does not clear it.
    if (mStarted) return;  // one session per run
    mApiKey = apiKey;
    mApiSecret = apiSecret;
    mSessionStartTime = now();
    mSessionId = host::environment().newGuid();
    const Json udid = settingsGET(setting_keys::UDID);
    mCanonicalUID = udid.is_string() ? udid.get<std::string>() : valueText(udid);

    const PlatformInfo& p = config().environment;
    Json query = commonQuery();
    query["av"] = p.appVersion;
    query["n"] = p.appDisplayName;
    query["v"] = p.osVersion;
    ApsalarRecord startRecord;
    startRecord.name = "start";
    startRecord.url = urlFor("start");
    startRecord.query = urlEncode(query);
    startRecord.mSessionId = mSessionId;

    // What the last session left goes out before this session's start.
    mEventsToSend.clear();
    // Stored records pass through push like new ones, so they get sequence numbers and the queue
    // limit applies to them. The file itself stays until endSession replaces it.
    if (auto stored = loadEvents(eventsFileName())) {
        for (ApsalarRecord& r : *stored)
            push(std::move(r));
    }
    push(std::move(startRecord));
    mStarted = true;
    mSendingThread = host::coroutines().spawn(alive_.token(), sender());
}

void Apsalar::push(ApsalarRecord record) {
    record.seq = ++mLastSeq;
    pushBounded(mEventsToSend, std::move(record),
                [](const ApsalarRecord& old) { print(kQueueFull + old.name); });
}

void Apsalar::event(const std::string& name, const Json& data) {
    const Json params = data.is_null() ? Json::object() : data;
    // Logged before the checks below, so with DEBUG on an event shows in the log even where it is
    // then dropped.
    if (DEBUG) print(kEvent + name, jsonText(params));
    if (!inPhoneApp()) return;
    if (!mStarted || mEnded || !mCanonicalUID) return;
    const std::int64_t t = now();
    Json query = commonQuery();
    query["e"] = jsonText(params);
    query["n"] = name;
    // Seconds since the session started: a start at 1000 and an event at 1012 give 12.
    query["t"] = t - mSessionStartTime;
    ApsalarRecord r;
    r.name = name;
    r.curTime = t;
    r.url = urlFor(name);
    r.query = urlEncode(query);
    push(std::move(r));
}

host::Task Apsalar::sender() {
    for (;;) {
        const bool wifi = host::environment().connectionType() == host::Connection::wifi;
        const std::string connection = wifi ? "wifi" : "wwan";
        // open() comes first because it counts a frame down on each call; behind the other
        // conditions it would stand still while the queue is empty or a request is out.
        if (mBackoff.open() && !mEventsToSend.empty() && !mWaitForCallback) {
            // Set before the request is made, so that finished clears it even if the answer came
            // at once.
            mWaitForCallback = true;
            // The query names the connection and, for an event, how long it
            // waited; the signature covers all of it and comes last.
            const ApsalarRecord& r = mEventsToSend.front();
            // A copy, so the record's own query stays unsigned and a later attempt gets a fresh
            // connection, lag and digest instead of a second set.
            std::string query = r.query;
            if (!connection.empty()) query += "&c=" + connection;
            // An event recorded at 1012 and sent at 1020 gets "&lag=8".
            if (!r.name.empty() && r.name != "start")
                query += "&lag=" + std::to_string(now() - r.curTime.value_or(now()));
            query += "&h=" + host::sha1Hex(mApiSecret + "?" + query);
            const std::uint64_t seq = r.seq;
            auto alive = alive_.token();
            doHttpGET(
                r.url + query, MAX_RETRIES, DEBUG_HTTP,
                [this, alive, seq](const host::HttpTask& task) {
                    if (!alive.expired()) finished(seq, task);
                },
                r.name);
        }
        // Looked at every frame, but only a record to send (with none out)
        // keeps frames coming: the back-off counts them.
        co_await host::nextFrameWhen(
            [this] { return !mEventsToSend.empty() && !mWaitForCallback ? kDueNow : kNeverDue; });
    }
}

void Apsalar::finished(std::uint64_t seq, const host::HttpTask& task) {
    mWaitForCallback = false;
    if (mEnded) return;
    // Found by number and not taken from the front: a full queue may have dropped the record while
    // its request was out, and erasing the front would then lose another one.
    auto it = std::find_if(mEventsToSend.begin(), mEventsToSend.end(),
                           [seq](const ApsalarRecord& r) { return r.seq == seq; });
    std::optional<Json> reply;
    if (!task.body.empty()) reply = parseJSON(task.body);
    // The reply's body alone decides: an empty body, one that is not a JSON object or any other
    // status counts as a failure.
    if (reply && reply->is_object() && text(*reply, "status") == "ok") {
        mBackoff.succeeded();
        if (it != mEventsToSend.end()) mEventsToSend.erase(it);
        return;
    }
    // Kept first, tried again once the longer back-off has passed; given up
    // after too many failures so that the records behind it go out.
    mBackoff.failed();
    if (it == mEventsToSend.end()) return;
    // attempts is stored with the record, so failures add up across sessions: one restored with 9
    // is given up at its next failure.
    if (++it->attempts >= kMaxAttempts) {
        print(kGivingUp + it->name);
        mEventsToSend.erase(it);
    }
}

void Apsalar::endSession() {
    if (mSendingThread) host::coroutines().cancel(mSendingThread);
    mSendingThread = 0;
    if (!mStarted || mEnded) return;
    mEnded = true;
    // An empty queue is written too; otherwise the old file would remain and the next session
    // would send its records again.
    if (!saveEvents(mEventsToSend, eventsFileName())) print(kSaveFailed);
}

std::optional<std::vector<ApsalarRecord>> Apsalar::loadEvents(const std::string& filename) {
    auto file = readQueueFile(filename, kPrefix);
    if (!file) return std::nullopt;
    const Json& data = member(*file, "data");
    if (!data.is_array()) {
        print(std::string(kPrefix) + " Dropped the stored queue " + filename +
              ": it holds no list of events");
        return std::nullopt;
    }
    std::vector<ApsalarRecord> out;
    int broken = 0;
    // A broken entry costs only itself: of three entries with one lacking its query, two are
    // returned and the log counts 1.
    for (const Json& j : data) {
        if (auto r = fromJson(j)) {
            out.push_back(std::move(*r));
        } else {
            ++broken;
        }
    }
    if (broken > 0) print(kBadRecords + std::to_string(broken));
    return out;
}

bool Apsalar::saveEvents(const std::deque<ApsalarRecord>& events, const std::string& filename) {
    Json data = Json::array();
    for (const ApsalarRecord& r : events)
        data.push_back(toJson(r));
    return writeQueueFile(filename, Json{{"data", std::move(data)}});
}

void Apsalar::setConID(const ConID& idTable) {
    // The id is the player's device id: it never reaches the log.
    print(std::string(kPrefix) + " Connection id set, key space " + idTable.key);
    // Queries are fixed when a record is made, so records already queued keep the id they had.
    mCanonicalUID = idTable.id;
    mCanonicalKeySpace = idTable.key;
}

std::optional<Apsalar::ConID> Apsalar::getConID() const {
    if (!mCanonicalUID) return std::nullopt;
    return ConID{*mCanonicalUID, mCanonicalKeySpace.value_or("")};
}

}  // namespace cragholm::Analytics
