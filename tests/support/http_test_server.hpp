#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: it listens on
// a port of its own, serves each connection on a thread of its own (one
// request, then the connection is closed) and answers as the test's handler
// says: an answer, a closed connection without an answer, or silence until
// the client gives up. Stopped and joined when it goes away.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/base/http_port.hpp"

namespace cragholm::test {

class HttpTestServer {
  public:
    enum class Act { Answer, Close, Stall };
    struct Response {
        Act act = Act::Answer;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // The response to a request of `target` (path and query), which the
    // server has now seen `hit` times (1 for the first).
    using Handler = std::function<Response(const std::string& target, int hit)>;

    static Response answer(int status, std::string body = "");
    static Response redirect(std::string location, int status = 302);
    static Response close() { return {Act::Close, 0, "", {}}; }
    static Response stall() { return {Act::Stall, 0, "", {}}; }

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + target.
    std::string url(const std::string& target) const;
    // Requests seen of one target, and of all.
    int hits(const std::string& target) const;
    int totalHits() const;
    // The head of every request seen, in order.
    std::vector<std::string> heads() const;

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, int> hits_;
    std::vector<std::string> heads_;
};

// Polls the network port until `done` answers true or `maxSeconds` of real
// time have passed; true when done.
bool pollHttpUntil(host::Http& http, const std::function<bool()>& done, double maxSeconds = 10);

}  // namespace cragholm::test
