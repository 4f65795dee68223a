// The urls the two clients build on a phone: every request, the event
// records and the player service's authentication (its key and the player
// id in the query) among them, goes over https.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/apsalar.hpp"
#include "analytics/sogamo.hpp"
#include "core/config.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// Works without a network: the fake http keeps each request until the test completes it by hand.
// The tests can therefore read a url before its reply exists and choose what that reply says.
class ServiceUrlsTest : public ::testing::Test {
  protected:
    ServiceUrlsTest() {
        host.env.phoneApp = true;
        host.env.brand = "Android";
        config().isDevice = true;
        config().environment.osBrand = "Android";
        config().environment.appId = "com.cragholm.app";
    }
    // Frames until the network was asked once more; that request's url.
    std::string nextUrl() {
        // Counts from the moment of the call, so a request already made does not satisfy it. For
        // calls that ask the network at once, the tests read the last request directly instead.
        const std::size_t before = host.http.requests.size();
        for (int frame = 0; frame < 100 && host.http.requests.size() == before; ++frame)
            host.coroutines.runPass();
        // This text starts with no expected url, so a missing request fails the caller's check
        // readably instead of reading the back of what may be an empty list.
        if (host.http.requests.size() == before) return "(no request)";
        return host.http.requests.back().request.url;
    }
    // Completes the newest request, so at least one must have been made, and it must be answered
    // before another one follows it.
    void answerLast(long status, const std::string& body) {
        host.http.complete(host.http.requests.size() - 1, status, body);
    }
    static bool startsWith(const std::string& url, const std::string& start) {
        return url.rfind(start, 0) == 0;
    }

    test::HostFixture host;
};

TEST_F(ServiceUrlsTest, TheEventServiceIsReachedOverHttps) {
    config().Apsalar.host = "events.example:8443";
    Analytics::Apsalar client;
    client.start("key", "secret");
    const std::string start = nextUrl();
    EXPECT_TRUE(startsWith(start, "https://events.example:8443/api/v1/start?")) << start;
    answerLast(200, R"({"status":"ok"})");
    client.event("open.village");
    const std::string event = nextUrl();
    EXPECT_TRUE(startsWith(event, "https://events.example:8443/api/v1/event?")) << event;
    EXPECT_EQ(Analytics::Apsalar::apiBase(), "https://events.example:8443/api/v1/");
    client.endSession();
}

TEST_F(ServiceUrlsTest, ThePlayerServiceIsReachedOverHttpsWhateverItsReplySays) {
    config().Sogamo.testHost = "players.example";
    Analytics::Sogamo client;
    EXPECT_TRUE(client.useHTTPs);
    client.startSession("0123456789abcdef", "device-udid", "test");
    // No frame has run yet, so the authentication request must leave within startSession itself.
    // The assertion stops the test before back() could read an empty list.
    ASSERT_EQ(host.http.requests.size(), 1u);
    const std::string auth = host.http.requests.back().request.url;
    EXPECT_TRUE(startsWith(auth, "https://players.example/?")) << auth;
    EXPECT_NE(auth.find("apiKey=0123456789abcdef"), std::string::npos) << auth;
    // A log base without a scheme and a suggestion base over plain http.
    answerLast(200, R"({"game_id": 7, "session_id": "s-1", "player_id": "p-9",
                        "lc_url": "logs.example/lc", "su_url": "http://suggest.example/su"})");
    EXPECT_EQ(client.lc_url(), "https://logs.example/lc/");
    EXPECT_EQ(client.su_url(), "https://suggest.example/su/");
    // The login goes out from within the completion of the authentication reply, as no frame runs
    // in between.
    const std::string login = host.http.requests.back().request.url;
    EXPECT_TRUE(startsWith(login, "https://logs.example/lc/batch?0=")) << login;
    // An empty body with status 200 is enough for the login to count, and the client is connected
    // straight away.
    answerLast(200, "");
    ASSERT_TRUE(client.isConnected());
    // The callback is empty because this request is never answered; only its url matters, and the
    // session is ended with it still open.
    client.getSuggestions("shop", [](const std::vector<Analytics::ServiceSuggestion>&) {});
    const std::string suggestions = host.http.requests.back().request.url;
    EXPECT_TRUE(startsWith(suggestions, "https://suggest.example/su/?apiKey=")) << suggestions;
    client.endSession();
}

}  // namespace
}  // namespace cragholm
