// The player service client against a local server: authentication, the
// login, records sent in order, failures moved behind the others and given
// up in the end, the queue kept between sessions, suggestions, and silence
// off the phones.
#include "analytics/sogamo.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>

#include "analytics/service_fixture.hpp"

namespace cragholm {
namespace {

using Analytics::Sogamo;
using test::HttpTestServer;
using test::Target;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kUdid = "device-udid-42";

// A service on 127.0.0.1: "/" authenticates, "/lc/batch" logs records,
// "/su/" answers suggestions. Each part answers as the test sets it.
class SogamoService {
  public:
    // The handler captures this and reads the fields guarded by the mutex, which are built before
    // the server because it is declared last. The port is known only once the server exists, so it
    // is copied here for the answers that name it. Sessions in mode "test" reach this server
    // through testHost; the empty liveHost leaves mode "live" without a host.
    SogamoService()
        : server([this](const std::string& target, int) { return route(Target(target)); }) {
        port = server.port();
        config().Sogamo.testHost = "127.0.0.1:" + std::to_string(port);
        config().Sogamo.liveHost = "";
    }

    // The records the log collection was sent, decoded, in order.
    std::vector<Json> logged() const {
        // Reads the requests the server has seen, not the ones it accepted, so refused and
        // unanswered records are in the list too. Tests count send attempts with it. The record is
        // the JSON text in the query parameter "0".
        std::vector<Json> out;
        for (const Target& t : test::targetsSeen(server)) {
            if (t.path == "/lc/batch") out.push_back(Json::parse(t.params.at("0")));
        }
        return out;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        // A login carries no "_eventType", and that absence is how it is told from the other
        // records, here and in route().
        for (const Json& r : logged())
            out.push_back(r.contains("_eventType") ? r["_eventType"].get<std::string>() : "login");
        return out;
    }

    // What the authentication answers instead of the ids (status 0: the ids).
    void failAuthentication(int status, std::string body) {
        // The test thread changes these two while the server's threads may be in route(), so
        // status and body change together under the lock. Any status but 0 replaces the ids, 200
        // included, which lets a test send a successful answer with a wrong body.
        std::lock_guard lock(mutex_);
        authStatus_ = status;
        authBody_ = std::move(body);
    }
    void answerSuggestions(int status, std::string body) {
        std::lock_guard lock(mutex_);
        suggestionsStatus_ = status;
        suggestions_ = std::move(body);
    }

    // Atomic because tests set these flags directly, without the mutex that route() holds.
    std::atomic<int> port{0};
    std::atomic<bool> loginFails{false};
    // Records whose description is "bad" are refused; with `stallRecords`
    // every record goes unanswered.
    std::atomic<bool> stallRecords{false};

  private:
    HttpTestServer::Response route(const Target& t) {
        std::lock_guard lock(mutex_);
        if (t.path == "/") {
            if (authStatus_ != 0) return HttpTestServer::answer(authStatus_, authBody_);
            // The log base comes as a bare host and path, the other with its scheme.
            const std::string host = "127.0.0.1:" + std::to_string(port);
            return HttpTestServer::answer(200, Json{{"game_id", 77},
                                                    {"session_id", "sess-1"},
                                                    {"player_id", "player-9"},
                                                    {"lc_url", host + "/lc"},
                                                    {"su_url", "http://" + host + "/su"}}
                                                   .dump());
        }
        if (t.path == "/lc/batch") {
            const Json record = Json::parse(t.params.at("0"));
            // The login is answered before stallRecords is looked at, so a client can still log in
            // and start sending while its later records go unanswered.
            if (!record.contains("_eventType"))
                return HttpTestServer::answer(loginFails ? 500 : 200, "");
            if (stallRecords) return HttpTestServer::stall();
            if (record.value("description", "") == "bad") return HttpTestServer::answer(503, "");
            return HttpTestServer::answer(200, "");
        }
        if (t.path == "/su/") return HttpTestServer::answer(suggestionsStatus_, suggestions_);
        return HttpTestServer::answer(404, "");
    }

    std::mutex mutex_;
    int authStatus_ = 0;
    std::string authBody_;
    int suggestionsStatus_ = 200;
    std::string suggestions_;

  public:
    // Last: its threads stop before the state above goes.
    HttpTestServer server;
};

class SogamoTest : public ::testing::Test, public test::ServiceFixture {
  protected:
    // The one attribute has a number as its value; the first test expects it to arrive flattened
    // to the text "body=10".
    Analytics::PlayerAction action(const std::string& description) {
        Analytics::PlayerAction a;
        a.type = "open";
        a.description = description;
        a.attributes = {{"body", 10}};
        return a;
    }
    // An empty ok means that the callback has not run yet, which is different from a false one.
    // Tests wait on has_value() for the end of a start that fails.
    struct Started {
        std::optional<bool> ok;
        long code = -1;
        std::string reason;
    };
    // The callback keeps a reference to s, so the Started must still exist whenever the client may
    // call it.
    Sogamo::StartCallback record(Started& s) {
        return [&s](bool ok, long code, const std::string& reason) {
            s.ok = ok;
            s.code = code;
            s.reason = reason;
        };
    }
    // The base fixture is built before this member and destroyed after it, so the configuration
    // that the service's constructor writes to is already in place.
    SogamoService service;
};

TEST_F(SogamoTest, AuthenticatesLogsInThenSendsEveryRecordInOrder) {
    Sogamo client;
    // Both debug flags are on so that the check for ids in the log, further down, also covers what
    // the client prints when debugging.
    client.DEBUG = true;
    client.DEBUG_HTTP = true;
    Started started;
    client.startSession(kKey, kUdid, "test", record(started));
    // Queued before the ids are known.
    client.onPlayerAction(action("village"));
    // The sender starts after authentication and an accepted login, so waiting for it covers both
    // steps, and the callback has run by then.
    ASSERT_TRUE(runUntil([&] { return client.sending(); }));
    EXPECT_EQ(started.ok, true);
    EXPECT_EQ(started.code, 200);
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.lc_url(), "https://127.0.0.1:" + std::to_string(service.port) + "/lc/");

    Analytics::ItemsChange change;
    change.action = "drop";
    client.onItemsChange(change);
    Analytics::GameOutcome outcome;
    outcome.gameType = "dungeon";
    outcome.result = "hero.flee";
    outcome.opponentId = "common/crypt";
    client.onGameOutcome(outcome);
    client.onSuggestionResponse("s1", true);
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));

    const auto targets = test::targetsSeen(service.server);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets[0].path, "/");
    EXPECT_EQ(targets[0].params.at("apiKey"), kKey);
    // Authentication sends the device's id as the player. The id that the service hands back,
    // "player-9", takes its place in the records queued afterwards.
    EXPECT_EQ(targets[0].params.at("playerId"), kUdid);
    // The login comes first although the player action was queued before it: nothing leaves the
    // queue until the login is accepted.
    EXPECT_EQ(service.kinds(), (std::vector<std::string>{"login", "playerAction", "itemChange",
                                                         "gameOutcome", "suggestionResponse"}));
    const auto sent = service.logged();
    // The login: true UTC seconds, the Android platform.
    EXPECT_EQ(sent[0]["login_datetime"], std::to_string(host.clock.epoch));
    EXPECT_EQ(sent[0]["platform"], "3");
    // The action starts with the game id from the authentication, here 77, and ends with the name
    // of the field that holds the record's time: login_datetime for a login, logDatetime for a
    // player action.
    EXPECT_EQ(sent[0]["action"], "77.session.login_datetime");
    // Queued before authentication: no ids but the session the sender gave it.
    EXPECT_FALSE(sent[1].contains("game_id"));
    EXPECT_EQ(sent[1]["session_id"], "sess-1");
    EXPECT_EQ(sent[1]["action"], "77.playerAction.logDatetime");
    EXPECT_EQ(sent[1]["description"], "village");
    EXPECT_EQ(sent[1]["attributes"], "body=10");
    EXPECT_EQ(sent[1]["logDatetime"], "Thu, 01 Jan 2026 00:00:00 GMT");
    // Queued afterwards: every id, twice.
    for (const char* key : {"gameId", "game_id"})
        EXPECT_EQ(sent[2][key], 77);
    EXPECT_EQ(sent[2]["player_id"], "player-9");
    EXPECT_EQ(sent[2]["sessionId"], "sess-1");
    EXPECT_EQ(sent[2]["log_action"], "3");
    // Joined from three fields: gameType "dungeon", a dot, result "hero.flee", a colon and
    // opponentId "common/crypt".
    EXPECT_EQ(sent[3]["outcome"], "dungeon.hero.flee:common/crypt");
    EXPECT_EQ(sent[4]["response"], "1");

    // Decision: the key and the ids of the player never reach the log.
    EXPECT_TRUE(host.log.contains("Sogamo> Authentication Succeeded, session Id = sess-1"));
    EXPECT_TRUE(host.log.contains("Sogamo> Event Sent: "));
    for (const char* secret : {kKey, kUdid, "player-9"})
        EXPECT_FALSE(host.log.contains(secret)) << secret;

    client.endSession();
    // Ending the session writes the queue to the file even when it is drained, as an empty list,
    // so a later session finds nothing to send again.
    EXPECT_EQ(Json::parse(host.home.read("sogamoQ.json")), Json::array());
}

TEST_F(SogamoTest, TheSenderLetsTheFrameLoopRestWhileNothingIsToGo) {
    // nextDue() gives minus infinity when a coroutine wants the very next frame and plus infinity
    // when none is waiting for a time.
    constexpr double now = -std::numeric_limits<double>::infinity();
    constexpr double never = std::numeric_limits<double>::infinity();
    Sogamo client;
    client.startSession(kKey, kUdid, "test", nullptr);
    ASSERT_TRUE(runUntil([&] { return client.sending() && client.queue().empty(); }));
    // The queue is empty as soon as the last record is answered; the extra frames let the sender
    // see that and go to rest.
    runFrames(5);
    EXPECT_EQ(host.coroutines.nextDue(), never);
    // A record wakes it, goes out, and the sender rests again.
    client.onPlayerAction(action("village"));
    // No frame has run since the record was queued, so it is the call itself that wakes the
    // sender, not a periodic look at the queue.
    EXPECT_EQ(host.coroutines.nextDue(), now);
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));
    runFrames(5);
    EXPECT_EQ(host.coroutines.nextDue(), never);
    EXPECT_EQ(service.kinds(), (std::vector<std::string>{"login", "playerAction"}));
}

TEST_F(SogamoTest, AFailedAuthenticationLeavesTheClientQueueingWithoutASender) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string reason;
        const char* logged;
    };
    // The reason depends on the body: none gives "no result", JSON without a game id gives its
    // "error" text, and a body that cannot be parsed gives "nil". The code handed to the callback
    // is the HTTP status, so a failed start can report 200.
    const Case cases[] = {
        {"no body", 500, "", "no result", "Sogamo> Error Authenticating: No Result"},
        {"no game id", 200, R"({"error": "unknown key"})", "unknown key",
         "Sogamo> Error Authenticating: unknown key"},
        {"not JSON", 200, "<html>", "nil", "Sogamo> Error Authenticating: nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.failAuthentication(c.status, c.body);
        Sogamo client;
        Started started;
        client.startSession(kKey, kUdid, "test", record(started));
        ASSERT_TRUE(runUntil([&] { return started.ok.has_value(); }));
        EXPECT_EQ(started.ok, false);
        EXPECT_EQ(started.code, c.status);
        EXPECT_EQ(started.reason, c.reason);
        EXPECT_TRUE(host.log.contains(c.logged));
        client.onPlayerAction(action("village"));
        // Enough frames for a sender to show itself if the failed start had left one running.
        runFrames(20);
        EXPECT_FALSE(client.sending());
        EXPECT_FALSE(client.isConnected());
        EXPECT_EQ(client.queue().size(), 1u);
        std::optional<std::size_t> offered;
        client.getSuggestions("suggestion.shop", [&](const auto& list) { offered = list.size(); });
        EXPECT_EQ(offered, 0u);  // at once
        client.endSession();
        EXPECT_EQ(Json::parse(host.home.read("sogamoQ.json")).size(), 1u);
        // All cases share one home folder. Without this the next client would load the stored
        // record and hold two instead of one.
        host.home.write("sogamoQ.json", "[]");
    }
    EXPECT_TRUE(service.logged().empty());
}

TEST_F(SogamoTest, ARefusedLoginIsQueuedAndDroppedUnsentByTheNextSession) {
    service.loginFails = true;
    {
        Sogamo client;
        Started started;
        client.startSession(kKey, kUdid, "test", record(started));
        // Queued while the start is still under way, so the refused login goes in behind it and
        // the queue ends up with two entries, the login last.
        client.onPlayerAction(action("village"));
        ASSERT_TRUE(runUntil([&] { return started.ok.has_value(); }));
        EXPECT_EQ(started.ok, false);
        EXPECT_EQ(started.reason, "login");
        EXPECT_TRUE(host.log.contains("Sogamo> Error Login-in the user"));
        // One failure makes the sender's wait 4 frames; the stalled service test below sees 16
        // after two.
        EXPECT_EQ(client.backoff().frames, 4);
        runFrames(20);
        EXPECT_FALSE(client.sending());
        ASSERT_EQ(client.queue().size(), 2u);
        EXPECT_FALSE(client.queue().back().contains("_eventType"));  // the login
        client.endSession();
    }
    service.loginFails = false;
    Sogamo next;
    next.startSession(kKey, kUdid, "test");
    // An empty queue here means that the action was sent and the stored login was taken out, since
    // this session makes a fresh login of its own.
    ASSERT_TRUE(runUntil([&] { return next.sending() && next.queue().empty(); }));
    // One login each session; the stored one was dropped, not sent.
    EXPECT_EQ(service.kinds(), (std::vector<std::string>{"login", "login", "playerAction"}));
}

TEST_F(SogamoTest, ARefusedRecordGoesBehindTheOthersAndIsGivenUpInTheEnd) {
    Sogamo client;
    client.startSession(kKey, kUdid, "test");
    client.onPlayerAction(action("bad"));
    client.onPlayerAction(action("good1"));
    client.onPlayerAction(action("good2"));
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }, 20));
    std::vector<std::string> order;
    for (const Json& r : service.logged()) {
        if (r.contains("description")) order.push_back(r["description"]);
    }
    std::vector<std::string> expected = {"bad", "good1", "good2"};
    // The first "bad" is already in the list, so kMaxAttempts - 1 more follow. With a limit of 3
    // the order would be bad, good1, good2, bad, bad.
    expected.insert(expected.end(), Analytics::kMaxAttempts - 1, "bad");
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(host.log.contains("Sogamo> Error Sending Event: \t    503"));
    EXPECT_TRUE(
        host.log.contains("Sogamo> Giving up on an event after failed attempts: playerAction"));
    // The run ends in failures alone, so the wait has grown to its cap, and giving up the record
    // does not reset it.
    EXPECT_EQ(client.backoff().frames, Analytics::kMaxBackoffFrames);
}

TEST_F(SogamoTest, RecordsLeftByAStalledServiceAreSentByTheNextSession) {
    service.stallRecords = true;
    {
        Sogamo client;
        // Without retries a stalled record is requested once before it counts as failed. The list
        // of descriptions at the end relies on that.
        client.MAX_RETRIES = 0;
        client.startSession(kKey, kUdid, "test");
        ASSERT_TRUE(runUntil([&] { return client.sending(); }));
        client.onPlayerAction(action("one"));
        client.onPlayerAction(action("two"));
        // Both went out once and timed out; each is tried again later.
        ASSERT_TRUE(runUntil([&] { return client.backoff().frames == 16; }));
        EXPECT_EQ(client.queue().size(), 2u);
        client.endSession();
    }
    const Json stored = Json::parse(host.home.read("sogamoQ.json"));
    ASSERT_EQ(stored.size(), 2u);
    // The count of failed attempts is stored inside the record itself, under a key of the client's
    // own.
    EXPECT_EQ(stored[0]["_attempts"], 1);

    service.stallRecords = false;
    Sogamo next;
    next.startSession(kKey, kUdid, "test");
    // No frame has run yet: startSession() loads the stored queue before it returns, and takes the
    // attempt count out of the records.
    ASSERT_EQ(next.queue().size(), 2u);
    EXPECT_FALSE(next.queue().front().contains("_attempts"));  // not sent to the service
    ASSERT_TRUE(runUntil([&] { return next.sending() && next.queue().empty(); }));
    std::vector<std::string> descriptions;
    for (const Json& r : service.logged()) {
        if (r.contains("description")) descriptions.push_back(r["description"]);
    }
    // Each went out once unanswered, then once more in the next session.
    EXPECT_EQ(descriptions, (std::vector<std::string>{"one", "two", "one", "two"}));
}

TEST_F(SogamoTest, AStoredQueueThatIsNotAListOfRecordsIsDropped) {
    struct Case {
        const char* content;
        std::size_t kept;
        const char* logged;
    };
    // A file cut short and a file that is no list lose everything. In a list, entries that are not
    // objects are left out one by one: of the three in the last case the record stays, and the 3
    // and the "x" are counted as 2.
    for (const Case& c : {Case{"[{\"_eventType\": ", 0, "Sogamo> Dropped the stored queue"},
                          Case{R"({"a": 1})", 0, "it holds no list of events"},
                          Case{R"([{"_eventType": "playerAction"}, 3, "x"])", 1,
                               "Sogamo> Left out stored events that were not records: 2"}}) {
        SCOPED_TRACE(c.content);
        host.home.write("sogamoQ.json", c.content);
        Sogamo client;
        client.startSession(kKey, kUdid, "test");
        EXPECT_EQ(client.queue().size(), c.kept);
        EXPECT_TRUE(host.log.contains(c.logged));
    }
}

TEST_F(SogamoTest, SuggestionsComeFromTheSuggestionBaseOnceConnected) {
    Sogamo client;
    // Not connected yet: nothing, at once, without a request.
    std::optional<std::vector<Analytics::ServiceSuggestion>> got;
    client.getSuggestions("suggestion.shop", [&](const auto& list) { got = list; });
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
    client.startSession(kKey, kUdid, "test");
    ASSERT_TRUE(runUntil([&] { return client.sending(); }));

    struct Case {
        const char* what;
        int status;
        std::string body;
        std::vector<std::string> ids;
        const char* logged;
    };
    // Both shapes of answer are read: one object under "suggestion" and a list under
    // "suggestions". An entry with an empty item_id, such as s3, is left out. The failures hand
    // back an empty list and log a line; a null logged skips the log check.
    const Case cases[] = {
        {"one object",
         200,
         R"({"suggestion": {"id": "s1", "item_id": "Weapon:common/sword"}})",
         {"s1"},
         nullptr},
        {"a list",
         200,
         R"({"suggestions": [{"id": "s2", "item_id": "Potion:common/heal", "quantity": 2},
                             {"id": "s3", "item_id": ""}]})",
         {"s2"},
         nullptr},
        {"a failing service", 500, "oops", {}, "Sogamo> Error Getting suggestions: No Result"},
        {"an empty answer", 200, "", {}, "Sogamo> Error Getting suggestions: No Result"},
        {"not JSON", 200, "<html>", {}, "Sogamo> Error Getting suggestions: invalid JSON Result"},
        {"an empty record",
         200,
         "{}",
         {},
         "Sogamo> Error Getting suggestions: invalid JSON Result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.answerSuggestions(c.status, c.body);
        // Cleared so that the wait below ends on this case's answer and not on the one before.
        got.reset();
        client.getSuggestions("suggestion.shop", [&](const auto& list) { got = list; });
        ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
        std::vector<std::string> ids;
        for (const auto& s : *got)
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
        if (c.logged) {
            EXPECT_TRUE(host.log.contains(c.logged));
        }
    }
    // The query: key, player and type, in this order.
    const auto targets = test::targetsSeen(service.server);
    const Target& ask = targets.back();
    EXPECT_EQ(ask.path, "/su/");
    ASSERT_EQ(ask.pairs.size(), 3u);
    EXPECT_EQ(ask.pairs[0], (std::pair<std::string, std::string>{"apiKey", kKey}));
    // The id given by the authentication, not the device's id that the session was started with.
    EXPECT_EQ(ask.pairs[1], (std::pair<std::string, std::string>{"playerId", "player-9"}));
    EXPECT_EQ(ask.pairs[2],
              (std::pair<std::string, std::string>{"suggestionType", "suggestion.shop"}));
    // An empty type asks nothing.
    const std::size_t asked = targets.size();
    got.reset();
    client.getSuggestions("", [&](const auto& list) { got = list; });
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
    // The number of requests is the same as before the call, so the empty list came without asking
    // the service.
    EXPECT_EQ(service.server.heads().size(), asked);
}

TEST_F(SogamoTest, OffThePhonesOrWithoutAKeyOrHostNothingHappens) {
    struct Case {
        const char* what;
        bool phone;
        std::string key, mode;
    };
    for (const Case& c :
         {Case{"a desktop build with the phone flag set", false, kKey, "test"},
          Case{"no key", true, "", "test"}, Case{"no live host", true, kKey, "live"}}) {
        SCOPED_TRACE(c.what);
        host.env.phoneApp = c.phone;
        Sogamo client;
        client.startSession(c.key, kUdid, c.mode);
        // Unlike after a failed authentication, a session that never started keeps no records: the
        // queue is still empty below.
        client.onPlayerAction(action("village"));
        runFrames(20);
        EXPECT_FALSE(client.started());
        EXPECT_TRUE(client.queue().empty());
        client.endSession();
    }
    // The server and the home folder are shared by the cases, so these two checks cover them all,
    // including the endSession() calls, which must not write a queue file here.
    EXPECT_EQ(service.server.totalHits(), 0);
    EXPECT_FALSE(host::fileSystem().exists(Sogamo::eventsFileName()));
}

}  // namespace
}  // namespace cragholm
