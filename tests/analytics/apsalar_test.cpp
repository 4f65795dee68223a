// The event service client against a local server: signed requests sent
// one at a time in order, the back-off and its limits, the queue kept
// between sessions, and silence off the phones.
#include "analytics/apsalar.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include "analytics/service_fixture.hpp"
#include "core/settings.hpp"
#include "host/base/digest.hpp"

namespace cragholm {
namespace {

using Analytics::Apsalar;
using test::HttpTestServer;
using test::Target;

// The first test searches the log for the key, the secret and the device id, so each must be
// distinctive enough not to match an unrelated line.
constexpr const char* kKey = "abcdefghijk";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";
constexpr const char* kUdid = "device-udid-42";
// The two ends of what nextDue() can report: minus infinity asks for a pass at once, plus infinity
// means that nothing is waiting for a frame.
constexpr double kDueNow = -std::numeric_limits<double>::infinity();
constexpr double kNeverDue = std::numeric_limits<double>::infinity();

class ApsalarTest : public ::testing::Test, public test::ServiceFixture {
  protected:
    ApsalarTest() {
        settingsSET(setting_keys::UDID, kUdid, true);
        host.env.guids = 0;  // the session ids are "guid-1", "guid-2"...
    }

    // A server that accepts every record while `accept` is set and answers
    // `refusal` otherwise.
    std::unique_ptr<HttpTestServer> serve(std::function<HttpTestServer::Response()> refusal = {}) {
        // The handler copies `refusal` because it outlives this call, and reads `accept` anew for
        // each request, so a test can change the answers of a running server.
        auto server = std::make_unique<HttpTestServer>([this, refusal](const std::string&, int) {
            if (accept || !refusal) return HttpTestServer::answer(200, R"({"status":"ok"})");
            return refusal();
        });
        // The client takes its host from the configuration and does not start without one, so
        // serve() has to come before start().
        config().Apsalar.host = "127.0.0.1:" + std::to_string(server->port());
        return server;
    }
    std::vector<std::string> names(const HttpTestServer& server) {
        std::vector<std::string> out;
        for (const Target& t : test::targetsSeen(server))
            out.push_back(t.path == "/api/v1/start" ? "start" : t.params.at("n"));
        return out;
    }
    // Atomic because the test changes it while the server may be reading it in its handler.
    std::atomic<bool> accept{true};
};

// The signature: SHA-1 of the secret, "?" and everything before "&h=".
void expectSigned(const Target& t) {
    // The last "&h=" is where the signed text ends, and the check on the final pair shows that
    // nothing follows the signature. A failing ASSERT leaves this helper, not the test that called
    // it.
    const auto at = t.query.rfind("&h=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(t.pairs.back().first, "h");
    EXPECT_EQ(t.params.at("h"), host::sha1Hex(std::string(kSecret) + "?" + t.query.substr(0, at)));
}

TEST_F(ApsalarTest, StartThenEventsGoOutSignedOneAtATimeInOrderAndLeaveTheQueue) {
    auto server = serve();
    host.env.connection = host::Connection::wifi;
    Apsalar client;
    client.DEBUG = true;
    client.DEBUG_HTTP = true;
    client.start(kKey, kSecret);
    client.event("open.village", Json{{"hero", "common/knight"}});
    client.event("hero.load");
    // The start is itself a queued record, ahead of the two events. Nothing leaves before frames
    // run, so the count is exact here.
    ASSERT_EQ(client.queue().size(), 3u);
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));
    // The extra frames give a record sent twice the time to arrive; it would raise the count of 3
    // below.
    runFrames(10);

    const auto seen = test::targetsSeen(*server);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(names(*server), (std::vector<std::string>{"start", "open.village", "hero.load"}));
    const Target& start = seen[0];
    EXPECT_EQ(start.params.at("a"), kKey);
    EXPECT_EQ(start.params.at("u"), kUdid);
    EXPECT_EQ(start.params.at("s"), "guid-1");
    EXPECT_EQ(start.params.at("rt"), "json");
    EXPECT_EQ(start.params.at("p"), "Android");
    EXPECT_EQ(start.params.at("v"), "13");
    EXPECT_EQ(start.params.at("i"), "com.cragholm.app");
    EXPECT_EQ(start.params.at("n"), "Cragholm");
    EXPECT_EQ(start.params.at("av"), "1.4");
    EXPECT_EQ(start.params.at("c"), "wifi");
    EXPECT_FALSE(start.has("lag"));
    EXPECT_FALSE(start.has("k"));  // no key space is known
    const Target& event = seen[1];
    EXPECT_EQ(Json::parse(event.params.at("e")), (Json{{"hero", "common/knight"}}));
    EXPECT_EQ(event.params.at("s"), "guid-1");
    // The test's clock has not moved since the start, so both the event's time and its waiting
    // time are 0.
    EXPECT_EQ(event.params.at("t"), "0");
    EXPECT_EQ(event.params.at("lag"), "0");
    // An event recorded without attributes still sends "e", as an empty object.
    EXPECT_EQ(Json::parse(seen[2].params.at("e")), Json::object());
    for (const Target& t : seen)
        expectSigned(t);
    // The events were logged, the key, the secret, the device id and the
    // signatures never.
    EXPECT_TRUE(host.log.contains("Apsalar> Event open.village"));
    EXPECT_TRUE(host.log.contains("HTTPGet> > GET /api/v1/event?****"));
    for (const std::string& secret :
         {std::string(kKey), std::string(kSecret), std::string(kUdid), seen[1].params.at("h")})
        EXPECT_FALSE(host.log.contains(secret)) << secret;

    // Everything went out: the stored queue is an empty list.
    client.endSession();
    EXPECT_EQ(Json::parse(host.home.read("apsalar-events.json")), (Json{{"data", Json::array()}}));
}

TEST_F(ApsalarTest, AnEventCarriesTheSecondsSinceTheStartAndHowLongItWaited) {
    auto server = serve();
    host.env.details = host::DeviceDetails{"arm64-v8a", "Pixie", "pix7", "Pixie Inc", "P7", "p7x"};
    Apsalar client;
    client.start(kKey, kSecret);
    // The two steps of the clock are measured separately: "t" runs from the start to the event
    // (12), "lag" from the event to its sending (30). A client that measured both from the start
    // would report a lag of 42.
    host.clock.epoch += 12;
    client.event("fight.result", Json{{"result", "hero.dead"}});
    host.clock.epoch += 30;  // recorded 30 s before it is sent
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));

    const auto seen = test::targetsSeen(*server);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].params.at("t"), "12");
    EXPECT_EQ(seen[1].params.at("lag"), "30");
    EXPECT_EQ(seen[1].params.at("c"), "wwan");  // no Wi-Fi reported
    // The phone's hardware travels with both kinds on Android.
    for (const Target& t : seen) {
        EXPECT_EQ(t.params.at("ab"), "arm64-v8a");
        EXPECT_EQ(t.params.at("ma"), "Pixie Inc");
        EXPECT_EQ(t.params.at("pr"), "p7x");
    }
}

TEST_F(ApsalarTest, WhatTheServiceRefusesStaysFirstAndIsSentByTheNextSession) {
    struct Case {
        const char* what;
        std::function<HttpTestServer::Response()> refusal;
    };
    // Two of the cases answer with status 200, so a record is accepted on the "ok" in the body and
    // not on the HTTP status alone.
    const Case cases[] = {
        {"a failing server", [] { return HttpTestServer::answer(500, "oops"); }},
        {"a status other than ok",
         [] { return HttpTestServer::answer(200, R"({"status":"no"})"); }},
        {"an answer that is not JSON", [] { return HttpTestServer::answer(200, "<html>"); }},
        {"no answer at all", [] { return HttpTestServer::stall(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accept = false;
        auto server = serve(c.refusal);
        {
            Apsalar client;
            // With 0 here a failed record is still tried again and keeps its place, as the second
            // attempt below shows.
            client.MAX_RETRIES = 0;
            client.start(kKey, kSecret);
            client.event("a");
            client.event("b");
            // Two failed attempts, both of the start record.
            ASSERT_TRUE(runUntil([&] { return client.queue().front().attempts == 2; }));
            // The wait is squared by each failure: 4 frames after the first, 4 x 4 = 16 after the
            // second.
            EXPECT_EQ(client.backoff().frames, 16);
            EXPECT_EQ(client.queue().size(), 3u);
            EXPECT_EQ(client.queue().front().name, "start");
            // Ending the session stores the three waiting records. The block then destroys this
            // client before the next one reads them.
            client.endSession();
        }
        // The next run: what was left goes out first, then its own start.
        accept = true;
        // The server goes on counting across both runs, so the failed attempts seen so far are cut
        // off the list before the comparison.
        const std::size_t before = server->heads().size();
        Apsalar next;
        next.start(kKey, kSecret);
        // Three stored records plus the new session's own start, which joins at the end.
        ASSERT_EQ(next.queue().size(), 4u);
        ASSERT_TRUE(runUntil([&] { return next.queue().empty(); }));
        std::vector<std::string> sent = names(*server);
        sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
        EXPECT_EQ(sent, (std::vector<std::string>{"start", "a", "b", "start"}));
        const auto seen = test::targetsSeen(*server);
        // The old start record keeps its own session id.
        EXPECT_EQ(seen[before].params.at("s"), "guid-1");
        EXPECT_EQ(seen.back().params.at("s"), "guid-2");
        // This stores the emptied queue; otherwise the next case would begin with records left by
        // this one. The reset of the counter makes its first session "guid-1" again.
        next.endSession();
        host.env.guids = 0;
    }
}

// The back-off counted in frames, with a network the test answers by hand.
class ApsalarBackoffTest : public ApsalarTest {
  protected:
    ApsalarBackoffTest() { config().Apsalar.host = "service.test"; }
    // Frames until the next request goes out.
    int framesUntilRequest() {
        // Counts the passes up to and including the one that sends. The limit lies above the
        // longest wait, 3601 frames, and ends the loop when no request comes.
        const std::size_t before = host.http.requests.size();
        int frames = 0;
        while (host.http.requests.size() == before && frames < 10000) {
            host.coroutines.runPass();
            ++frames;
        }
        return frames;
    }
    void answerLast(long status, const std::string& body) {
        // Answers the newest request, so one must already have gone out. No frame runs here, which
        // lets a test look at the back-off before the next pass.
        host.http.complete(host.http.requests.size() - 1, status, body);
    }
    // Declared in the derived fixture, so the port is given back before the base fixture's host,
    // which it refers to, is destroyed.
    host::ScopedPort<host::Http> fake{host.http};
};

TEST_F(ApsalarBackoffTest, TheGateOpensLessOftenAfterEachFailureUpToACap) {
    Apsalar client;
    client.MAX_RETRIES = 0;
    client.start(kKey, kSecret);
    EXPECT_EQ(framesUntilRequest(), 1);  // the first check sends at once
    std::vector<long> backoffs;
    for (int failure = 0; failure < 6; ++failure) {
        // The order matters: answer the open request, note the new wait, then run frames until
        // there is another request to answer. The last round leaves one open for the status 0
        // below.
        answerLast(500, "");
        backoffs.push_back(client.backoff().frames);
        framesUntilRequest();
    }
    // Squaring gives 4, 16 and 256; the next step would be 65536, so the cap applies from the
    // fourth failure on.
    EXPECT_EQ(backoffs,
              (std::vector<long>{4, 16, 256, Analytics::kMaxBackoffFrames,
                                 Analytics::kMaxBackoffFrames, Analytics::kMaxBackoffFrames}));
    // While the back-off is 3600 the gate opens every 3601st frame.
    answerLast(0, "");
    EXPECT_EQ(framesUntilRequest(), Analytics::kMaxBackoffFrames + 1);
    // A success sets the wait to 2: the next record goes in the third frame.
    client.event("next");
    // "next" is already waiting when this success removes the start record, so the frames counted
    // below end with its request.
    answerLast(200, R"({"status":"ok"})");
    EXPECT_EQ(client.backoff().frames, 2);
    EXPECT_EQ(framesUntilRequest(), 3);
    EXPECT_NE(host.http.requests.back().request.url.find("event?"), std::string::npos);
}

TEST_F(ApsalarBackoffTest, ARecordThatKeepsFailingIsGivenUpSoTheOthersGoOut) {
    Apsalar client;
    client.start(kKey, kSecret);
    client.event("behind");
    // The same record stays at the front through the whole loop and holds "behind" back; a body
    // that cannot be read counts as a failure even with status 200.
    for (int attempt = 1; attempt <= Analytics::kMaxAttempts; ++attempt) {
        framesUntilRequest();
        EXPECT_NE(host.http.requests.back().request.url.find("start?"), std::string::npos);
        answerLast(200, "garbage");
    }
    EXPECT_TRUE(host.log.contains("Apsalar> Giving up on an event after failed attempts: start"));
    // Giving up removes the start record alone; the event behind it takes the front place and goes
    // out next.
    ASSERT_EQ(client.queue().size(), 1u);
    framesUntilRequest();
    EXPECT_NE(host.http.requests.back().request.url.find("n=behind"), std::string::npos);

    // Attempts are stored with the record and count on in the next run.
    answerLast(500, "");
    client.endSession();
    // Reads the file directly, as a later run would, to see what was stored rather than what the
    // client still holds in memory.
    auto stored = Apsalar::loadEvents(Apsalar::eventsFileName());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    // The count belongs to the record: the single 500 above gives 1, and the failures of the start
    // record are not carried over.
    EXPECT_EQ((*stored)[0].attempts, 1);
}

TEST_F(ApsalarBackoffTest, TheQueueKeepsTheNewestRecordsWhenItIsFull) {
    Apsalar client;
    client.start(kKey, kSecret);
    // With the start record this makes kMaxQueued + 6 records, 6 too many: the start and e0 to e4
    // go, leaving e5 in front and the last event, numbered kMaxQueued + 4, at the back. No frame
    // runs, so nothing leaves by being sent.
    for (std::size_t i = 0; i < Analytics::kMaxQueued + 5; ++i)
        client.event("e" + std::to_string(i));
    EXPECT_EQ(client.queue().size(), Analytics::kMaxQueued);
    EXPECT_EQ(client.queue().back().name, "e" + std::to_string(Analytics::kMaxQueued + 4));
    // The start record and the first five events made room.
    EXPECT_EQ(client.queue().front().name, "e5");
    EXPECT_TRUE(host.log.contains("Apsalar> Too many events waiting; dropped the oldest: start"));
}

TEST_F(ApsalarBackoffTest, AStoredQueueIsReadBackWithoutTrustingIt) {
    const std::string file = Apsalar::eventsFileName();
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> names;  // stored records read back
        const char* logged;
    };
    // In the last case the bare 7 and the entry whose name is a number are the two left out. "a"
    // has no curTime and "b" no url, and both are still kept.
    const Case cases[] = {
        {"not JSON", "{\"data\": [", {}, "Apsalar> Dropped the stored queue"},
        {"no list", R"({"data": 3})", {}, "it holds no list of events"},
        {"broken records",
         R"({"data": [{"name": "a", "query": "n=a", "url": "http://elsewhere/"}, 7,
                      {"name": 1}, {"name": "b", "query": "n=b", "curTime": 5}]})",
         {"a", "b"},
         "Apsalar> Left out stored events that were not whole: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.home.write("apsalar-events.json", c.content);
        // Without this, a message logged for an earlier case could satisfy the check of a later
        // one.
        host.log.lines.clear();
        Apsalar client;
        client.start(kKey, kSecret);
        std::vector<std::string> got;
        for (const auto& r : client.queue())
            got.push_back(r.name);
        std::vector<std::string> expected = c.names;
        expected.push_back("start");
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(host.log.contains(c.logged));
        // A stored record goes to the configured service, wherever the file
        // says it went.
        for (const auto& r : client.queue())
            EXPECT_EQ(r.url.rfind("https://service.test/api/v1/", 0), 0u) << r.url;
    }
}

TEST_F(ApsalarTest, TheSenderLetsTheFrameLoopRestWhileNothingIsToGo) {
    auto server = serve();
    Apsalar client;
    client.start(kKey, kSecret);
    EXPECT_EQ(host.coroutines.nextDue(), kDueNow);  // the start record
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));
    // An empty queue is not yet a resting sender: it needs a few passes to get through its wait
    // after the success.
    runFrames(5);
    // A client that had not started would have nothing due either, so this makes sure the check
    // below is about a sender at rest.
    ASSERT_TRUE(client.started());
    EXPECT_EQ(host.coroutines.nextDue(), kNeverDue);
    // An event wakes it, goes out, and the sender rests again.
    client.event("open.village");
    EXPECT_EQ(host.coroutines.nextDue(), kDueNow);
    ASSERT_TRUE(runUntil([&] { return client.queue().empty(); }));
    runFrames(5);
    EXPECT_EQ(host.coroutines.nextDue(), kNeverDue);
    EXPECT_EQ(names(*server), (std::vector<std::string>{"start", "open.village"}));
}

TEST_F(ApsalarTest, EventsBeforeTheStartAndOffThePhonesAreNeverSent) {
    auto server = serve();
    Apsalar early;
    early.event("too.early");
    early.start(kKey, kSecret);
    ASSERT_TRUE(runUntil([&] { return early.queue().empty(); }));
    // The early event is not held back for later: after the start, the queue and the server see
    // the start record alone.
    EXPECT_EQ(names(*server), (std::vector<std::string>{"start"}));

    // A desktop build, whatever the flags say: no request, no file.
    host.env.phoneApp = false;
    // The first client already reached this server, so the desktop run is judged by the requests
    // added from here on.
    const std::size_t before = server->heads().size();
    Apsalar desktop;
    desktop.start(kKey, kSecret);
    desktop.event("open.village");
    runFrames(20);
    desktop.endSession();
    EXPECT_TRUE(host.log.contains("Cannot Use Apsalar outside of iOS/Android"));
    EXPECT_FALSE(desktop.started());
    EXPECT_EQ(server->heads().size(), before);
}

TEST_F(ApsalarTest, WithoutKeySecretOrHostNothingStarts) {
    auto server = serve();
    struct Case {
        std::string key, secret, host;
        const char* logged;
    };
    // Kept aside because the loop overwrites the configured host. The first two cases need a
    // working one, so that the key or the secret is the single thing missing.
    const std::string served = config().Apsalar.host;
    for (const Case& c :
         {Case{"", kSecret, served, R"(apsalar.start is missing required "apiKey" parameter)"},
          Case{kKey, "", served, R"(apsalar.start is missing required "apiSecret" parameter)"},
          Case{kKey, kSecret, "", "Apsalar> No service host is configured"}}) {
        config().Apsalar.host = c.host;
        Apsalar client;
        client.start(c.key, c.secret);
        client.event("x");
        runFrames(10);
        EXPECT_FALSE(client.started());
        EXPECT_TRUE(host.log.contains(c.logged)) << c.logged;
        client.endSession();
    }
    // The server was listening throughout, so no hits means that no request was made, rather than
    // that one failed to arrive.
    EXPECT_EQ(server->totalHits(), 0);
    // endSession() ran in each case, yet a client that did not start writes no queue file, not
    // even an empty list.
    EXPECT_FALSE(host::fileSystem().exists(Apsalar::eventsFileName()));
}

}  // namespace
}  // namespace cragholm
