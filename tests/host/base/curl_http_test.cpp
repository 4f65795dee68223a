/*
 * Runs CurlHttp against a scripted server on this machine and checks what arrives in the finished
 * HttpTask. get() only starts a request and must return before its completion runs; repeated
 * poll() calls then move the transfers on and deliver the completions. Outcome records a delivery,
 * and fetch() wraps the whole cycle for one request, while tests with concurrent requests or
 * verbose lines poll for themselves. routes() decides the answers, and the server's hit counts and
 * request heads show what was really sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "host/base/curl_http.hpp"
#include "support/http_test_server.hpp"

namespace cragholm::host {
namespace {

using test::HttpTestServer;
using test::pollHttpUntil;

// The one finished task of a request, counting its completions.
struct Outcome {
    int calls = 0;
    HttpTask task;
    Http::Completion completion() {
        // The callback keeps a bare pointer to this Outcome, so the object must stay alive and in
        // place until the request has completed.
        return [this](const HttpTask& t) {
            ++calls;
            task = t;
        };
    }
};

// Fetches one url to its end and checks the completion ran exactly once.
HttpTask fetch(CurlHttp& http, const std::string& url, std::string name = "") {
    Outcome out;
    http.get({url, std::move(name), {}}, out.completion());
    EXPECT_EQ(out.calls, 0) << "completion ran inside get()";
    EXPECT_TRUE(pollHttpUntil(http, [&] { return out.calls > 0; }));
    // More polls never call it again.
    for (int i = 0; i < 5; ++i)
        http.poll();
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(http.pending(), 0u);
    return out.task;
}

HttpTestServer::Response routes(const std::string& target, int) {
    if (target == "/hello") return HttpTestServer::answer(200, "hello body");
    if (target == "/boom") return HttpTestServer::answer(500, "broken");
    // "/hop/N": N redirects to go before the answer.
    if (target.rfind("/hop/", 0) == 0) {
        // std::stoi stops at the first character that is no digit, so "/hop/1?key=x" counts as 1
        // and redirects to "/hop/0" without the query.
        const int left = std::stoi(target.substr(5));
        if (left == 0) return HttpTestServer::answer(200, "arrived");
        return HttpTestServer::redirect("/hop/" + std::to_string(left - 1));
    }
    if (target == "/to-file") return HttpTestServer::redirect("file:///etc/passwd");
    if (target == "/hangup") return HttpTestServer::close();
    if (target == "/silent") return HttpTestServer::stall();
    return HttpTestServer::answer(404, "no such page");
}

TEST(CurlHttp, AnswersCarryStatusAndBodyAndTheRequestSendsNoUserAgent) {
    HttpTestServer server(routes);
    CurlHttp http;
    struct Case {
        std::string target;
        long status;
        std::string body;
    };
    for (const Case& c : {Case{"/hello", 200, "hello body"}, Case{"/missing", 404, "no such page"},
                          Case{"/boom", 500, "broken"}}) {
        const HttpTask task = fetch(http, server.url(c.target), "event-" + c.target);
        EXPECT_EQ(task.responseCode, c.status) << c.target;
        EXPECT_EQ(task.body, c.body) << c.target;
        EXPECT_EQ(task.error, "") << c.target;
        EXPECT_FALSE(task.refused);
        EXPECT_EQ(task.url, server.url(c.target));
        EXPECT_EQ(task.name, "event-" + c.target);
    }
    ASSERT_EQ(server.heads().size(), 3u);
    for (const auto& head : server.heads()) {
        EXPECT_EQ(head.rfind("GET ", 0), 0u) << head;
        EXPECT_EQ(head.find("User-Agent"), std::string::npos) << head;
    }
}

TEST(CurlHttp, FollowsUpToFiveRedirectsAndStopsAtTheSixth) {
    HttpTestServer server(routes);
    CurlHttp http;

    // Requests go to /hop/5, 4, 3, 2, 1 and 0: five redirects and one answer, hence six hits.
    const HttpTask five = fetch(http, server.url("/hop/5"));
    EXPECT_EQ(five.responseCode, 200);
    EXPECT_EQ(five.body, "arrived");
    EXPECT_EQ(server.totalHits(), 6);

    const HttpTask six = fetch(http, server.url("/hop/6"));
    // The sixth redirect is not followed: the answer is that redirect.
    EXPECT_EQ(six.responseCode, 302);
    EXPECT_EQ(six.body, "");
    // An error can come with a real status, so a nonzero code alone does not mean success.
    EXPECT_NE(six.error, "");
    EXPECT_EQ(server.hits("/hop/0"), 1);  // only the first chain arrived
    // The second chain asks for /hop/6 down to /hop/1, six more requests, and gives up on the
    // redirect to /hop/0.
    EXPECT_EQ(server.totalHits(), 6 + 6);
}

TEST(CurlHttp, NoAnswerWhenTheServerHangsUpOrIsNotThere) {
    HttpTestServer server(routes);
    CurlHttp http;

    const HttpTask hangup = fetch(http, server.url("/hangup"));
    EXPECT_EQ(hangup.responseCode, 0);
    EXPECT_EQ(hangup.body, "");
    EXPECT_NE(hangup.error, "");

    const HttpTask nobody =
        fetch(http, "http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/x");
    EXPECT_EQ(nobody.responseCode, 0);
    EXPECT_NE(nobody.error, "");
    // refused is for urls that are never tried; a connection that fails leaves it false and
    // reports through error.
    EXPECT_FALSE(nobody.refused);
}

TEST(CurlHttp, AServerThatStallsIsGivenUpAfterTheTotalTimeOut) {
    HttpTestServer server(routes);
    CurlHttp http(HttpLimits{5.0, 0.3, 5});
    const auto start = std::chrono::steady_clock::now();
    const HttpTask stalled = fetch(http, server.url("/silent"));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(stalled.responseCode, 0);
    EXPECT_NE(stalled.error, "");
    // The lower bound sits just under the 0.3 limit and catches a request that fails at once; the
    // upper bound catches one that the limit did not cut short.
    EXPECT_GE(spent.count(), 0.25);
    EXPECT_LT(spent.count(), 5.0);
}

TEST(CurlHttp, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
    HttpTestServer server(routes);
    CurlHttp http;
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    // The fourth entry is a host and port with no scheme, which is refused instead of being taken
    // as http. Refusals go through fetch() too, so they must also arrive from poll() and not
    // inside get().
    for (const std::string& url : std::vector<std::string>{
             "file:///etc/passwd", "ftp://" + hostPort + "/hello",
             "gopher://" + hostPort + "/hello", hostPort + "/hello", "javascript:alert(1)", ""}) {
        const HttpTask task = fetch(http, url);
        EXPECT_TRUE(task.refused) << url;
        EXPECT_EQ(task.responseCode, 0) << url;
        EXPECT_EQ(task.body, "") << url;
    }
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_TRUE(isFetchableUrl("HTTPS://example.org/"));
    EXPECT_TRUE(isFetchableUrl("Http://example.org/"));

    // A redirect to another scheme is not followed.
    const HttpTask bounced = fetch(http, server.url("/to-file"));
    // The first url was allowed, so this is a failed transfer and not a refusal. The code is 0,
    // unlike the chain stopped by the redirect count, which keeps its 302.
    EXPECT_FALSE(bounced.refused);
    EXPECT_EQ(bounced.responseCode, 0);
    EXPECT_EQ(bounced.body, "");
}

TEST(CurlHttp, SeveralRequestsInFlightEachCompleteOnceAndACompletionMayStartAnother) {
    HttpTestServer server(routes);
    CurlHttp http;
    Outcome a, b, chained;
    http.get({server.url("/hello"), "a", {}}, a.completion());
    http.get({server.url("/missing"), "b", {}}, [&](const HttpTask& t) {
        b.completion()(t);
        // This calls get() from inside a completion, so the client must bear a new request being
        // added while it is delivering a finished one.
        http.get({server.url("/hop/1"), "c", {}}, chained.completion());
    });
    EXPECT_EQ(http.pending(), 2u);
    ASSERT_TRUE(pollHttpUntil(http, [&] { return a.calls && b.calls && chained.calls; }));
    for (int i = 0; i < 5; ++i)
        http.poll();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(chained.calls, 1);
    EXPECT_EQ(a.task.body, "hello body");
    EXPECT_EQ(b.task.responseCode, 404);
    EXPECT_EQ(chained.task.body, "arrived");
}

TEST(CurlHttp, VerboseLinesShowTheTransferWithQueriesMasked) {
    HttpTestServer server(routes);
    CurlHttp http;
    std::vector<std::string> lines;
    Outcome out;
    http.get({server.url("/hop/1?key=SECRETKEY&u=DEVICE-ID"), "",
              [&](std::string_view line) { lines.emplace_back(line); }},
             out.completion());
    ASSERT_TRUE(pollHttpUntil(http, [&] { return out.calls > 0; }));
    EXPECT_EQ(out.task.responseCode, 200);

    bool sawRequest = false, sawStatus = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.rfind("HTTPGet> ", 0), 0u) << line;
        EXPECT_EQ(line.find("SECRETKEY"), std::string::npos) << line;
        EXPECT_EQ(line.find("DEVICE-ID"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The first arrow belongs to the line prefix, the second gives the direction: > for sent,
        // < for received.
        if (line == "HTTPGet> > GET /hop/1?**** HTTP/1.1") sawRequest = true;
        if (line == "HTTPGet> < HTTP/1.1 302 Found") sawStatus = true;
    }
    EXPECT_TRUE(sawRequest);
    EXPECT_TRUE(sawStatus);
}

TEST(CurlHttp, MaskQueriesHidesEveryQueryString) {
    struct Case {
        std::string in, out;
    };
    // A query runs from the question mark to the next space, quote or end of the text, and a mark
    // with nothing behind it stays as it is. The mask has a fixed length: k=1&s=2 and c both
    // become four asterisks, so the length of a value does not show.
    for (const Case& c : {
             Case{"GET /a?k=1&s=2 HTTP/1.1", "GET /a?**** HTTP/1.1"},
             Case{"Location: http://h/x?id=7", "Location: http://h/x?****"},
             Case{"to 'http://h/?a=b' and \"http://i/?c\"",
                  "to 'http://h/?****' and \"http://i/?****\""},
             Case{"no query here", "no query here"},
             Case{"ends with ?", "ends with ?"},
             Case{"two /a?x /b?y", "two /a?**** /b?****"},
         }) {
        EXPECT_EQ(maskQueries(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace cragholm::host
