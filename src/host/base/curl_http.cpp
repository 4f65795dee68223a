/*
 * Runs HTTP GET requests side by side on one libcurl multi handle, without a thread of its own.
 * get() either sets up a transfer or queues a refusal, and in neither case calls the completion.
 * poll() moves the transfers on, turns the finished ones into tasks and then runs their
 * completions together with those of the queued refusals. A caller therefore hears back only from
 * within poll(), which has to be called repeatedly for anything to progress.
 */
#include "host/base/curl_http.hpp"

#include <curl/curl.h>

#include <mutex>

namespace cragholm::host {

// Everything libcurl points into during a transfer: the body, the error buffer and the log
// function. It is held by unique_ptr so that these addresses stay the same while the owner moves
// between containers.
struct CurlHttp::Transfer {
    ~Transfer() {
        // Runs before the members are destroyed, so the handle is gone before the buffers it
        // points to.
        if (easy) curl_easy_cleanup(easy);
    }
    CURL* easy = nullptr;
    HttpRequest request;
    Completion done;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Any count other than the one received would make libcurl abort the transfer with a write
    // error.
    return size * count;
}

// Verbose transfer lines: curl's own notes, and the headers sent and
// received, each line masked. Bodies and TLS records are not written.
int writeVerbose(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    const char* mark = nullptr;
    switch (type) {
        case CURLINFO_TEXT:
            mark = "* ";
            break;
        case CURLINFO_HEADER_OUT:
            mark = "> ";
            break;
        case CURLINFO_HEADER_IN:
            mark = "< ";
            break;
        default:
            return 0;
    }
    const auto& log = *static_cast<std::function<void(std::string_view)>*>(user);
    std::string_view block(data, size);
    // One block may hold several lines: "A: 1\r\nB: 2\r\n" is logged as "A: 1" and "B: 2". The
    // empty line that ends the headers is left out.
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        std::string_view line = block.substr(0, end);
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (!line.empty()) log("HTTPGet> " + std::string(mark) + maskQueries(line));
    }
    return 0;
}

long milliseconds(double seconds) {
    // Rounds to the nearest millisecond, so 0.25 gives 250. Zero or less gives 0, which libcurl
    // takes as its default connect time-out, or as no limit for the total.
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L;
}

}  // namespace

CurlHttp::CurlHttp(HttpLimits limits) : limits_(limits) {}

CurlHttp::~CurlHttp() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Easy handles have to leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [easy, transfer] : transfers_)
        curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

bool CurlHttp::ensureMulti() {
    if (multi_) return true;
    initCurlOnce();
    multi_ = curl_multi_init();
    return multi_ != nullptr;
}

void CurlHttp::get(const HttpRequest& request, Completion done) {
    HttpTask refusedTask{request.url, request.name, 0, "", "", false};
    if (!isFetchableUrl(request.url)) {
        // Marks only a url turned down for its scheme; the set-up failures below carry an error
        // with this flag still false.
        refusedTask.refused = true;
        refusedTask.error = "only http and https urls are fetched";
        refused_.emplace_back(std::move(refusedTask), std::move(done));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->done = std::move(done);
    CURL* easy = ensureMulti() ? curl_easy_init() : nullptr;
    if (!easy) {
        refusedTask.error = "the transfer could not be set up";
        refused_.emplace_back(std::move(refusedTask), std::move(transfer->done));
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits_.totalSeconds));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, as those would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    if (transfer->request.verboseLog) {
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, writeVerbose);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &transfer->request.verboseLog);
    }
    // On failure the transfer is still owned here, so returning cleans up its easy handle.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        refusedTask.error = "the transfer could not be started";
        refused_.emplace_back(std::move(refusedTask), std::move(transfer->done));
        return;
    }
    transfers_.emplace(easy, std::move(transfer));
}

void CurlHttp::finish(Transfer& transfer, int curlResult, HttpTask& task) {
    const auto result = static_cast<CURLcode>(curlResult);
    task.url = transfer.request.url;
    task.name = transfer.request.name;
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    // Means the exchange completed, whatever the status: a 404 arrives here with its code and
    // body.
    if (result == CURLE_OK) {
        task.responseCode = code;
        task.body = std::move(transfer.body);
        return;
    }
    // The buffer starts out empty and libcurl does not fill it for every failure, hence the
    // general text for the result code.
    task.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    // An answer did arrive, but it only sends us on; asking again would go
    // round the same chain.
    if (result == CURLE_TOO_MANY_REDIRECTS) task.responseCode = code;
}

void CurlHttp::poll() {
    // Takes the queue over first, so a request refused while completions run waits for the next
    // poll().
    std::vector<std::pair<HttpTask, Completion>> finished = std::move(refused_);
    refused_.clear();
    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = transfers_.find(msg->easy_handle);
            if (it == transfers_.end()) continue;
            const CURLcode result = msg->data.result;  // msg dies with the removal
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            // Erased before any completion runs, so pending() no longer counts this transfer by
            // then.
            transfers_.erase(it);
            HttpTask task;
            finish(*transfer, result, task);
            curl_multi_remove_handle(multi, transfer->easy);
            finished.emplace_back(std::move(task), std::move(transfer->done));
        }
    }
    // Completions run last: they may start new requests.
    for (auto& [task, done] : finished) {
        // The list is local, so a completion that calls get() cannot disturb this loop. An empty
        // completion is skipped.
        if (done) done(task);
    }
}

template <>
Http& defaultPort<Http>() {
    static CurlHttp curl;
    return curl;
}

}  // namespace cragholm::host
