#pragma once
// The real network port over libcurl's multi interface: every transfer is
// moved on by poll() on the calling thread, so nothing runs behind the
// game's back.
//
// Each transfer follows redirects (at most `maxRedirects`), speaks only http
// and https (redirects included), verifies TLS peers and host names, sends
// no user-agent, and gives up after the connect and total time-outs.
#include <map>
#include <memory>
#include <vector>

#include "host/base/http_port.hpp"

namespace cragholm::host {

struct HttpLimits {
    double connectSeconds = 10;
    double totalSeconds = 30;
    int maxRedirects = 5;
};

class CurlHttp final : public Http {
  public:
    explicit CurlHttp(HttpLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Requests still running when the port goes away are dropped; their
    // completions do not run.
    void get(const HttpRequest& request, Completion done) override;
    void poll() override;
    std::size_t pending() const override { return transfers_.size() + refused_.size(); }

  private:
    struct Transfer;
    // Makes the multi handle on first use.
    bool ensureMulti();
    void finish(Transfer& transfer, int curlResult, HttpTask& task);

    HttpLimits limits_;
    void* multi_ = nullptr;                                 // CURLM*
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by easy handle
    // Requests refused before starting; completed by the next poll().
    std::vector<std::pair<HttpTask, Completion>> refused_;
};

}  // namespace cragholm::host
