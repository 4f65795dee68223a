/*
 * An accept thread polls the listening socket and hands each accepted descriptor to serve() on a
 * new thread, which reads the request head, records it, asks the handler and acts on the response.
 * The mutex guards the counts, the heads and the list of connection threads. Shutdown rests on
 * stopping_, which the waiting loops check between short polls. On the client side,
 * pollHttpUntil() drives the port under test from the calling thread.
 */
#include "support/http_test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace cragholm::test {

namespace {

// Milliseconds of one poll: about how long a waiting thread takes to notice stopping_.
constexpr int kTickMs = 10;

int listenOnLoopback(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname() then reads back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

// Waits up to one tick for the socket to be readable.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    // A hang-up or socket error also counts as readable, so the caller's recv() gets to report it.
    return ::poll(&p, 1, kTickMs) > 0;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // One send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to
        // a departed client into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

HttpTestServer::Response HttpTestServer::answer(int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpTestServer::Response HttpTestServer::redirect(std::string location, int status) {
    Response r = answer(status, "moved");
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

HttpTestServer::HttpTestServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = listenOnLoopback(&port_);
    // Thrown before the accept thread starts, so no joinable thread is left behind.
    if (listenFd_ < 0) throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    // The acceptor goes first: once it has ended, no further thread can be added to connections_.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Moved out so that the joins run without the lock, since a serve() still at work needs
        // the mutex to finish.
        connections = std::move(connections_);
    }
    for (auto& t : connections)
        t.join();
    ::close(listenFd_);
}

std::string HttpTestServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

int HttpTestServer::hits(const std::string& target) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(target);
    // A lookup with find() adds no entry for a target not yet requested.
    return it == hits_.end() ? 0 : it->second;
}

int HttpTestServer::totalHits() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [target, n] : hits_)
        total += n;
    return total;
}

std::vector<std::string> HttpTestServer::heads() const {
    std::lock_guard lock(mutex_);
    return heads_;
}

int HttpTestServer::closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(&port);
    // Closing the socket frees the port just assigned, so a connection there is refused while
    // nobody else takes it. If listening failed, the result is 0.
    if (fd >= 0) ::close(fd);
    return port;
}

void HttpTestServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listenFd_)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpTestServer::serve(int fd) {
    std::string head;
    char buffer[4096];
    // Reads until the blank line that ends the head, which may arrive in several pieces. A stop, a
    // hang-up or 64 KiB without that line ends the wait, and the connection then closes uncounted.
    while (!stopping_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        if (!readable(fd)) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = head.find("\r\n\r\n");
    if (end == std::string::npos) {
        ::close(fd);
        return;
    }
    head.resize(end);
    // "GET <target> HTTP/1.1"
    const std::size_t a = head.find(' ');
    // Without a first space, a + 1 wraps to 0 and this search fails too, so the target is empty.
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1".
    const std::size_t b = head.find(' ', a + 1);
    const std::string target =
        a == std::string::npos || b == std::string::npos ? "" : head.substr(a + 1, b - a - 1);
    Response response;
    {
        std::lock_guard lock(mutex_);
        heads_.push_back(head);
        // Counted before anything is sent, so a client holding its answer already finds the
        // request in hits() and heads().
        const int hit = ++hits_[target];
        // Runs with the mutex held: handlers never overlap, but one that calls hits(), totalHits()
        // or heads() would deadlock.
        response = handler_(target, hit);
    }
    switch (response.act) {
        case Act::Answer: {
            std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                              reason(response.status) + "\r\n";
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            out += "Connection: close\r\n";
            for (const auto& [key, value] : response.headers)
                out += key + ": " + value + "\r\n";
            out += "\r\n" + response.body;
            sendAll(fd, out);
            ::shutdown(fd, SHUT_WR);
            break;
        }
        case Act::Close:
            break;
        case Act::Stall:
            // Silent until the client hangs up or the server stops.
            while (!stopping_) {
                if (!readable(fd)) continue;
                // Bytes that still arrive are dropped; 0 or an error means that the client has
                // gone.
                if (::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
            }
            break;
    }
    ::close(fd);
}

bool pollHttpUntil(host::Http& http, const std::function<bool()>& done, double maxSeconds) {
    const auto start = std::chrono::steady_clock::now();
    // The condition is tested before the time, so one already true succeeds even with maxSeconds
    // 0.
    while (!done()) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() > maxSeconds) return false;
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace cragholm::test
