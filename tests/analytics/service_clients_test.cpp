// The facade over the real clients: on a phone its reports reach both
// services and the shop's suggestions come back as entities; a desktop
// build reports nothing, whatever its flags say.
#include "analytics/service_clients.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "analytics/analytics.hpp"
#include "analytics/service_fixture.hpp"
#include "core/settings.hpp"
#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

using test::HttpTestServer;
using test::Target;

// Both services on one local server.
HttpTestServer::Response route(const std::string& target, int port) {
    // Only paths and parameters are looked at, so one handler stands in for both services. The
    // event service's calls are told apart by their prefix, the player service's by exact paths,
    // where "/su/" has to keep its trailing slash to match.
    const Target t(target);
    const std::string host = "127.0.0.1:" + std::to_string(port);
    if (t.path.rfind("/api/v1/", 0) == 0) return HttpTestServer::answer(200, R"({"status":"ok"})");
    if (t.path == "/")
        return HttpTestServer::answer(200, Json{{"game_id", 5},
                                                {"session_id", "s"},
                                                {"player_id", "p"},
                                                {"lc_url", host + "/lc"},
                                                {"su_url", host + "/su"}}
                                               .dump());
    if (t.path == "/lc/batch") return HttpTestServer::answer(200, "");
    if (t.path == "/su/")
        return HttpTestServer::answer(
            200, R"({"suggestions": [{"id": "s1", "item_id": "Weapon:common/sword"},
                                     {"id": "s2", "item_id": "Weapon:common/nothing"}]})");
    return HttpTestServer::answer(404, "");
}

// The order of the bases matters. They are built as listed, so the HostFixture that HeroFixture
// brings is complete before the PhoneNetwork constructor writes its phone flags into it through
// the cast reference.
class ServiceClientsTest : public ::testing::Test,
                           public test::HeroFixture,
                           public test::PhoneNetwork {
  protected:
    // The body runs after every member is built, which is why it can ask `server` for its port
    // although `server` is declared further down.
    ServiceClientsTest() : PhoneNetwork(static_cast<test::HostFixture&>(*this)) {
        const std::string where = "127.0.0.1:" + std::to_string(server.port());
        config().Apsalar = {"abcdefghijk", "0123456789abcdef0123456789abcdef", where};
        config().Sogamo = {"android-key", "", "", "", where};
        settingsSET(setting_keys::UDID, "device-1", true);
    }
    // Gives one label per request: the path, then the event name from "n" or the type of the
    // record in "0". A request for /lc/batch whose record has "_eventType" playerAction becomes
    // "/lc/batch playerAction"; a record without that member is labelled "login".
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const Target& t : test::targetsSeen(server)) {
            std::string what = t.path;
            if (t.has("n")) what += " " + t.params.at("n");
            if (t.has("0"))
                what += " " + Json::parse(t.params.at("0")).value("_eventType", "login");
            out.push_back(what);
        }
        return out;
    }
    // Declared before `server` because the server's handler reads it, so it must exist first and
    // go last. Each test fills it in once the server's port is known; until then the handler would
    // hand out urls with port 0. Being atomic, it can be read by the handler while the test writes
    // it.
    std::atomic<int> port{0};
    HttpTestServer server{[this](const std::string& target, int) { return route(target, port); }};
    Analytics::ServiceClients clients;
    host::ScopedPort<Analytics::Clients> clientsPort{clients};
};

TEST_F(ServiceClientsTest, OnAPhoneReportsReachBothServicesAndSuggestionsBecomeEntities) {
    port = server.port();
    // The facade is built after the fixture has set the phone flags, and the next line checks what
    // it made of them.
    Analytics::Facade phone;  // made as the program makes it
    ASSERT_TRUE(phone.USE_ANALYTICS);
    host::ScopedPort<Analytics::Facade> facade(phone);
    auto hero = newHero("knight");

    Analytics::startSession();
    // Starting the session only sets the exchange going; its replies arrive while frames run, so
    // the test turns the loop until the player client is sending before it reports anything.
    ASSERT_TRUE(runUntil([&] { return clients.sogamo.sending(); }));
    Analytics::onScreenChanged("village", "open", hero.get());
    std::vector<Analytics::Suggestion> offered;
    bool answered = false;
    // The callback runs later, inside the frame loop, and writes to these locals by reference, so
    // they have to outlive the wait below.
    Analytics::getSuggestions("suggestion.shop", [&](auto list) {
        offered = std::move(list);
        answered = true;
    });
    // An answered callback alone is not enough: events may still be queued, and paths() would then
    // miss their requests. The wait ends when both queues are empty too, or fails after ten
    // seconds.
    ASSERT_TRUE(runUntil([&] {
        return answered && clients.apsalar.queue().empty() && clients.sogamo.queue().empty();
    }));
    // The reply lists two suggestions, but "common/nothing" yields no entity and is dropped.
    // "Weapon:common/sword" comes back as the entity whose id is the part after the colon.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].suggestion_id, "s1");
    EXPECT_EQ(offered[0].entity->ent.entityId, "common/sword");

    // Requests to the two services may arrive in either order, so the labels are sorted first.
    // Comparing the whole list also catches a request sent twice or one too many.
    auto seen = paths();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"/", "/api/v1/event open.village", "/api/v1/start Cragholm",
                                        "/lc/batch login", "/lc/batch playerAction", "/su/"}));
    Analytics::endSession();
    EXPECT_TRUE(host::fileSystem().exists(clients.apsalar.eventsFileName()));
    EXPECT_TRUE(host::fileSystem().exists(clients.sogamo.eventsFileName()));
}

TEST_F(ServiceClientsTest, ADesktopBuildReportsNothingWhateverItsFlagsSay) {
    port = server.port();
    // Undoes the phone setting of the fixture before the facade is built, while `isDevice` stays
    // on, so the two disagree on purpose.
    host.env.phoneApp = false;
    host.env.brand = "Linux";
    config().isDevice = true;  // as an override could set it
    Analytics::Facade desktop;
    EXPECT_FALSE(desktop.USE_ANALYTICS);
    host::ScopedPort<Analytics::Facade> facade(desktop);
    Analytics::startSession();
    Analytics::onScreenChanged("village", "open");
    Analytics::onSettingsChanged("lang", "fr");
    // Even the clients asked directly stay silent.
    clients.startEvents("abcdefghijk", "0123456789abcdef0123456789abcdef", false, false);
    clients.startPlayerSession("android-key", "device-1", "live", false, false);
    clients.sendEvent("open.village", Json::object());
    // There is no event to wait for when nothing should happen, so a fixed number of frames gives
    // a wrongly queued request its chance to go out before the hits are counted.
    runFrames(30);
    Analytics::endSession();
    clients.endEvents();
    clients.endPlayerSession();
    EXPECT_EQ(server.totalHits(), 0);
    // The phone test finds both files after ending its session, so their absence here shows that
    // nothing was saved for later either.
    EXPECT_FALSE(host::fileSystem().exists(clients.apsalar.eventsFileName()));
    EXPECT_FALSE(host::fileSystem().exists(clients.sogamo.eventsFileName()));
}

}  // namespace
}  // namespace cragholm
