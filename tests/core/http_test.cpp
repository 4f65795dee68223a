#include "core/http.hpp"

#include <gtest/gtest.h>

#include "host/base/curl_http.hpp"
#include "support/fakes.hpp"
#include "support/http_test_server.hpp"

namespace cragholm {
namespace {

using test::HttpTestServer;

constexpr const char* kRetrying = "HTTPGet> No Result - Retrying";

// The real network, counting the attempts made.
class CountingHttp final : public host::Http {
  public:
    explicit CountingHttp(double totalSeconds = 10) : curl(host::HttpLimits{5, totalSeconds, 5}) {}
    void get(const host::HttpRequest& request, Completion done) override {
        ++attempts;
        curl.get(request, std::move(done));
    }
    void poll() override { curl.poll(); }
    std::size_t pending() const override { return curl.pending(); }
    host::CurlHttp curl;
    int attempts = 0;
};

struct HttpGET : ::testing::Test {
    test::HostFixture host;
    CountingHttp net;
    host::ScopedPort<host::Http> netPort{net};
    int calls = 0;
    host::HttpTask last;

    HttpGETCallback callback() {
        return [this](const host::HttpTask& task) {
            ++calls;
            last = task;
        };
    }
    // Polls until the callback ran, then a little more to catch a second call.
    void finish() {
        ASSERT_TRUE(test::pollHttpUntil(net, [&] { return calls > 0; }));
        for (int i = 0; i < 5; ++i)
            net.poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(net.pending(), 0u);
    }
    int retryLines() const {
        int n = 0;
        for (const auto& line : host.log.trimmed())
            n += line == std::string(kRetrying) + "\t" ? 1 : 0;
        return n;
    }
};

HttpTestServer::Response routes(const std::string& request, int hit) {
    const std::string target = request.substr(0, request.find('?'));
    if (target == "/ok") return HttpTestServer::answer(200, R"({"status":"ok"})");
    if (target == "/fail") return HttpTestServer::answer(500, "oops");
    if (target == "/missing") return HttpTestServer::answer(404, "");
    // Hangs up on the first request, answers the next.
    if (target == "/flaky")
        return hit == 1 ? HttpTestServer::close() : HttpTestServer::answer(200, "second time");
    if (target == "/silent") return HttpTestServer::stall();
    if (target.rfind("/loop", 0) == 0) return HttpTestServer::redirect(target + "x");
    return HttpTestServer::answer(404, "");
}

TEST_F(HttpGET, AnAnswerWithAStatusIsHandedOverAtOnceWithoutRetrying) {
    HttpTestServer server(routes);
    struct Case {
        std::string target;
        long status;
        std::string body;
    };
    for (const Case& c : {Case{"/ok", 200, R"({"status":"ok"})"}, Case{"/fail", 500, "oops"},
                          Case{"/missing", 404, ""}}) {
        calls = 0;
        net.attempts = 0;
        doHttpGET(server.url(c.target), 3, false, callback(), "session_start");
        EXPECT_EQ(calls, 0) << "the callback runs later, not inside doHttpGET";
        finish();
        EXPECT_EQ(net.attempts, 1) << c.target;
        EXPECT_EQ(last.responseCode, c.status) << c.target;
        EXPECT_EQ(last.body, c.body) << c.target;
        EXPECT_EQ(last.name, "session_start");
    }
    EXPECT_EQ(retryLines(), 0);
}

TEST_F(HttpGET, AnUnreachableServerIsTriedRetriesPlusOneTimes) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/event?k=v";
    for (int retries : {3, 1, 0}) {
        calls = 0;
        net.attempts = 0;
        host.log.lines.clear();
        doHttpGET(url, retries, false, callback(), "evt");
        finish();
        EXPECT_EQ(net.attempts, retries + 1);
        EXPECT_EQ(retryLines(), retries);
        EXPECT_EQ(host.log.lines.size(), static_cast<std::size_t>(retries));
        EXPECT_EQ(last.responseCode, 0);
        EXPECT_EQ(last.name, "evt");
        EXPECT_EQ(last.url, url);
    }
}

TEST_F(HttpGET, AHangUpIsRetriedAndTheNextAnswerReachesTheCallback) {
    HttpTestServer server(routes);
    doHttpGET(server.url("/flaky"), 3, false, callback());
    finish();
    EXPECT_EQ(net.attempts, 2);
    EXPECT_EQ(server.hits("/flaky"), 2);
    EXPECT_EQ(retryLines(), 1);
    EXPECT_EQ(last.responseCode, 200);
    EXPECT_EQ(last.body, "second time");
}

TEST_F(HttpGET, AStallPastTheTimeOutCountsAsNoAnswer) {
    HttpTestServer server(routes);
    CountingHttp quick(0.25);
    host::ScopedPort<host::Http> quickPort(quick);
    doHttpGET(server.url("/silent"), 1, false, callback());
    ASSERT_TRUE(test::pollHttpUntil(quick, [&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(quick.attempts, 2);
    EXPECT_EQ(server.hits("/silent"), 2);
    EXPECT_EQ(retryLines(), 1);
    EXPECT_EQ(last.responseCode, 0);
    EXPECT_EQ(last.body, "");
}

TEST_F(HttpGET, ARedirectLoopEndsAtTheCapWithOneCallback) {
    HttpTestServer server(routes);
    doHttpGET(server.url("/loop"), 3, false, callback());
    finish();
    EXPECT_EQ(net.attempts, 1);
    EXPECT_EQ(server.totalHits(), 6);  // the first request and five redirects
    EXPECT_EQ(last.responseCode, 302);
    EXPECT_EQ(retryLines(), 0);
}

TEST_F(HttpGET, ARefusedSchemeIsNeitherFetchedNorRetried) {
    HttpTestServer server(routes);
    const std::string url = "file:///etc/passwd";
    doHttpGET(url, 3, false, callback(), "evt");
    EXPECT_EQ(calls, 0);
    finish();
    EXPECT_EQ(net.attempts, 1);
    EXPECT_EQ(retryLines(), 0);
    EXPECT_TRUE(host.log.contains("HTTPGet> Refused: only http and https urls are fetched"));
    EXPECT_FALSE(host.log.contains("passwd"));
    EXPECT_TRUE(last.refused);
    EXPECT_EQ(last.responseCode, 0);
}

TEST_F(HttpGET, DebugLogsTheTransferWithoutTheQuery) {
    HttpTestServer server(routes);
    doHttpGET(server.url("/ok?a=APIKEY&h=SIGNATURE&u=UDID123"), 3, true, callback());
    finish();
    EXPECT_EQ(last.responseCode, 200);
    EXPECT_TRUE(host.log.contains("HTTPGet> > GET /ok?**** HTTP/1.1"));
    EXPECT_TRUE(host.log.contains("HTTPGet> < HTTP/1.1 200 OK"));
    for (const char* secret : {"APIKEY", "SIGNATURE", "UDID123"})
        EXPECT_FALSE(host.log.contains(secret)) << secret;

    // Without debug, nothing of the transfer is logged.
    host.log.lines.clear();
    calls = 0;
    doHttpGET(server.url("/ok"), 3, false, callback());
    finish();
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(HttpGETRetries, EachAttemptCarriesTheSameRequestAndNoCallbackIsMissing) {
    // Scripted answers: no answer twice, then a status.
    test::HostFixture host;
    int calls = 0;
    long status = -1;
    doHttpGET(
        "https://collector.example/e", 2, false,
        [&](const host::HttpTask& t) {
            ++calls;
            status = t.responseCode;
        },
        "name");
    ASSERT_EQ(host.http.requests.size(), 1u);
    host.http.complete(0, 0);
    ASSERT_EQ(host.http.requests.size(), 2u);
    EXPECT_EQ(host.http.requests[1].request.url, "https://collector.example/e");
    EXPECT_EQ(host.http.requests[1].request.name, "name");
    EXPECT_FALSE(host.http.requests[1].request.verboseLog);
    host.http.complete(1, 0);
    EXPECT_EQ(calls, 0);
    host.http.complete(2, 204);
    EXPECT_EQ(host.http.requests.size(), 3u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, 204);
}

}  // namespace
}  // namespace cragholm
