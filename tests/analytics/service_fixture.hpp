#pragma once
// What the analytics client tests share: the host fakes with the phone
// flags switched on, the real network with short time-outs, a local
// server's requests taken apart, and a frame loop of coroutines and
// network polling.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/config.hpp"
#include "host/base/curl_http.hpp"
#include "support/fakes.hpp"
#include "support/http_test_server.hpp"

namespace cragholm::test {

// "a=1&b=x+y" as {a: "1", b: "x y"}; repeated names keep the last value.
inline std::string urlDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A request target taken apart.
struct Target {
    std::string path;                                        // before "?"
    std::string query;                                       // after "?", as sent
    std::vector<std::pair<std::string, std::string>> pairs;  // decoded, in order
    std::map<std::string, std::string> params;               // decoded

    explicit Target(const std::string& target) {
        const auto mark = target.find('?');
        path = target.substr(0, mark);
        if (mark == std::string::npos) return;
        query = target.substr(mark + 1);
        std::size_t start = 0;
        while (start <= query.size()) {
            std::size_t end = query.find('&', start);
            if (end == std::string::npos) end = query.size();
            const std::string pair = query.substr(start, end - start);
            const auto eq = pair.find('=');
            const std::string name = urlDecode(pair.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : urlDecode(pair.substr(eq + 1));
            pairs.emplace_back(name, value);
            params[name] = value;
            start = end + 1;
        }
    }
    bool has(const std::string& name) const { return params.count(name) != 0; }
};

// The targets of the requests a server has seen, in order.
inline std::vector<Target> targetsSeen(const HttpTestServer& server) {
    std::vector<Target> out;
    for (const std::string& head : server.heads()) {
        const auto a = head.find(' ');
        const auto b = head.find(' ', a + 1);
        out.emplace_back(head.substr(a + 1, b - a - 1));
    }
    return out;
}

// The clients reach their services over https only; the local test servers
// speak plain http. This network sends a request for https on 127.0.0.1 to
// the same place over http, and keeps the urls as the clients asked them.
class LocalPlainHttp final : public host::Http {
  public:
    explicit LocalPlainHttp(host::Http& network) : network_(network) {}
    void get(const host::HttpRequest& request, Completion done) override {
        asked.push_back(request.url);
        host::HttpRequest plain = request;
        static const std::string secure = "https://127.0.0.1:";
        if (plain.url.rfind(secure, 0) == 0)
            plain.url = "http://127.0.0.1:" + plain.url.substr(secure.size());
        network_.get(plain, std::move(done));
    }
    void poll() override { network_.poll(); }
    std::size_t pending() const override { return network_.pending(); }

    std::vector<std::string> asked;

  private:
    host::Http& network_;
};

// The phone flags switched on over a host fixture, the real network with
// short time-outs (reaching the local servers as LocalPlainHttp does), and
// the frame loop.
class PhoneNetwork {
  public:
    explicit PhoneNetwork(HostFixture& fixture) : host(fixture) {
        host.env.phoneApp = true;
        host.env.brand = "Android";
        config().isDevice = true;
        config().environment.osBrand = "Android";
        config().environment.osVersion = "13";
        config().environment.appId = "com.cragholm.app";
        config().environment.appDisplayName = "Cragholm";
        config().environment.appVersion = "1.4";
    }

    // One pass of the frame loop: coroutines, then the network.
    void frame() {
        host.coroutines.runPass();
        net.poll();
    }
    // Runs frames until `done` (false after `maxSeconds` of real time). The
    // loop waits a moment only while a request is out, so frames of back-off
    // pass at once.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            if (spent.count() > maxSeconds) return false;
            frame();
            if (net.pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    HostFixture& host;
    // Short time-outs: a stalled answer fails in a fifth of a second.
    host::CurlHttp curl{host::HttpLimits{1, 0.2, 5}};
    LocalPlainHttp net{curl};
    host::ScopedPort<host::Http> netPort{net};
};

struct OwnHostFixture {
    HostFixture ownHost;
};

// A host fixture of its own with the phone network over it.
class ServiceFixture : public OwnHostFixture, public PhoneNetwork {
  public:
    ServiceFixture() : PhoneNetwork(ownHost) {}
};

}  // namespace cragholm::test
