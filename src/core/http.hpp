#pragma once
// The program's one HTTP request: a GET with redirects followed, retried at
// once while no answer arrives. It runs through the network port
// (host/base/http_port.hpp), so its callback runs on the game's thread,
// from the frame loop's HTTP step.
#include <functional>
#include <string>

#include "host/base/http_port.hpp"

namespace cragholm {

using HttpGETCallback = std::function<void(const host::HttpTask& task)>;

// Starts a GET of `url` and returns at once. When an attempt brings no
// answer (response code 0) and `retries` is above 0, it logs
// "HTTPGet> No Result - Retrying" and starts again with one retry less;
// otherwise the callback gets the finished task: any answer with a status
// (errors included), or code 0 once the retries are used up. So the
// callback runs exactly once, after at most retries + 1 attempts. A url
// whose scheme is not http or https is not fetched (logged, not retried):
// the callback gets code 0. `debug` writes the transfer's progress and
// headers to the log, query strings masked.
void doHttpGET(const std::string& url, int retries, bool debug, HttpGETCallback callback = {},
               const std::string& name = "");

}  // namespace cragholm
