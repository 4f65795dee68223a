#pragma once
// The network: HTTP GET requests that run in the background and finish on
// the game's one thread. A request is started with get() and returns at
// once; its completion is called exactly once, from a later poll(), which
// the frame loop calls every frame in its HTTP step. A completion may start
// new requests.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "host/base/port.hpp"

namespace cragholm::host {

struct HttpRequest {
    std::string url;
    // The caller's name for the request; it travels with the task.
    std::string name;
    // When set, the transfer's progress and headers are written through it,
    // one line at a time, with every query string masked.
    std::function<void(std::string_view line)> verboseLog;
};

// A finished request: what the completion reads.
struct HttpTask {
    std::string url;
    std::string name;
    // The HTTP status of the answer; 0 when no answer arrived (or it broke
    // off). After too many redirects, the status of the last redirect.
    long responseCode = 0;
    // The answer's body; empty unless the transfer completed.
    std::string body;
    // Why the transfer did not complete (empty when it did).
    std::string error;
    // The url was never fetched: its scheme is not http or https.
    bool refused = false;
};

class Http {
  public:
    using Completion = std::function<void(const HttpTask&)>;
    virtual ~Http() = default;
    // Starts a GET of the url. The completion runs once, from poll(), never
    // from inside get().
    virtual void get(const HttpRequest& request, Completion done) = 0;
    // Moves the running transfers on and runs the completions of the ones
    // that finished. Never blocks.
    virtual void poll() = 0;
    // Requests started whose completion has not run yet.
    virtual std::size_t pending() const = 0;
};

// True when the url starts with "http://" or "https://" (any case).
bool isFetchableUrl(std::string_view url);

// The text with every query string ("?" up to the next blank or quote)
// replaced by "?****", so that keys, signatures and ids carried in urls
// never reach the log.
std::string maskQueries(std::string_view text);

inline Http& http() {
    return port<Http>();
}

}  // namespace cragholm::host
