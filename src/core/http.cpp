/*
 * Starts a GET on the host's network port and decides in its completion handler whether to report
 * the task or try again. Each retry is a new doHttpGET call with the count lowered, so retries = 2
 * allows three attempts.
 */
#include "core/http.hpp"

#include <string_view>

#include "core/log.hpp"

namespace cragholm {

namespace {
const char* const kRetrying = "HTTPGet> No Result - Retrying";
const char* const kRefused = "HTTPGet> Refused: only http and https urls are fetched";
}  // namespace

void doHttpGET(const std::string& url, int retries, bool debug, HttpGETCallback callback,
               const std::string& name) {
    host::HttpRequest request{url, name, {}};
    if (debug) request.verboseLog = [](std::string_view line) { print(line); };
    host::http().get(request, [url, retries, debug, callback = std::move(callback),
                               name](const host::HttpTask& task) {
        // Tested before the retry branch, since asking again cannot change a refusal.
        if (task.refused) {
            print(kRefused);
        } else if (task.responseCode == 0 && retries > 0) {
            print(kRetrying);
            doHttpGET(url, retries - 1, debug, callback, name);
            return;
        }
        if (callback) callback(task);
    });
}

}  // namespace cragholm
