#include "support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

enum class Wake { Ready, TimedOut, Stopped };

// Waits for `events` on `fd` (or only for the time to pass, when `fd` is -1), ending early
// once the server is told to stop. Hang-ups and errors count as ready: the next call says so.
Wake waitFor(int fd, short events, int wake, int timeoutMs) {
    // The wake pipe comes first, so a count of one for fd -1 watches it alone and turns the call
    // into a sleep that a stop can interrupt.
    std::array<pollfd, 2> fds{{{wake, POLLIN, 0}, {fd, events, 0}}};
    for (;;) {
        const int ready = ::poll(fds.data(), nfds_t{fd < 0 ? 1U : 2U}, timeoutMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // The wake byte is never read, so after stop every call returns Stopped, even when the
        // socket is ready too.
        if (ready < 0 || fds[0].revents != 0) {
            return Wake::Stopped;
        }
        return ready == 0 ? Wake::TimedOut : Wake::Ready;
    }
}

// The sockets are non-blocking, so these errors only mean wait and try again.
bool retryable() {
    return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
}

// Whether all of `data` went out before the client went away or the server stopped.
bool sendAll(int fd, std::string_view data, int wake) {
    while (!data.empty()) {
        if (waitFor(fd, POLLOUT, wake, -1) != Wake::Ready) {
            return false;
        }
        // MSG_NOSIGNAL makes a write to a closed client fail with EPIPE instead of raising
        // SIGPIPE.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && !retryable()) {
            return false;
        }
        // With 100000 bytes and 65536 sent, 34464 are left; a retryable error drops nothing.
        data.remove_prefix(sent < 0 ? 0 : static_cast<std::size_t>(sent));
    }
    return true;
}

// The request line and headers, through the CRLF of the last header; nothing if the client
// went away first or sent more than a request should have.
std::optional<std::string> readRequestHead(int fd, int wake) {
    // The blank line is looked for only while the total is under 64 KiB, so a head that never ends
    // is refused.
    constexpr std::size_t kMaxHead = std::size_t{64} * 1024;
    std::string received;
    std::array<char, 4096> chunk{};
    while (received.size() < kMaxHead) {
        // Taking end + 2 keeps the last header's CRLF but not the blank line or anything after it.
        if (const auto end = received.find("\r\n\r\n"); end != std::string::npos) {
            return received.substr(0, end + 2);
        }
        if (waitFor(fd, POLLIN, wake, -1) != Wake::Ready) {
            return std::nullopt;
        }
        const ssize_t count = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && !retryable())) {
            return std::nullopt;
        }
        received.append(chunk.data(), count < 0 ? 0 : static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

// Reads and drops whatever arrives until the client closes or the server stops.
void holdUntilClosed(int fd, int wake) {
    std::array<char, 4096> chunk{};
    while (waitFor(fd, POLLIN, wake, -1) == Wake::Ready) {
        const ssize_t count = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && !retryable())) {
            return;
        }
    }
}

// Without a length, as for Trickle and Endless, the client can find the body's end only when the
// connection closes.
std::string head(const LocalHttpServer::Reply& reply, bool withLength) {
    std::string text = "HTTP/1.1 " + reply.status + "\r\n";
    if (withLength) {
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : reply.headers) {
        text.append(name).append(": ").append(value).append("\r\n");
    }
    return text + "Connection: close\r\n\r\n";
}

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    return address;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Reads errno when it throws, so the caller must leave the failing call's errno in place.
[[noreturn]] void fail(const std::string& what, std::uint16_t port) {
    throw std::runtime_error("LocalHttpServer: cannot " + what + " on 127.0.0.1:" +
                             std::to_string(port) + ": " + std::system_category().message(errno));
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

LocalHttpServer::Reply
LocalHttpServer::Reply::respond(std::string status, std::string body,
                                std::vector<std::pair<std::string, std::string>> headers) {
    Reply reply;
    reply.status = std::move(status);
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

LocalHttpServer::Reply LocalHttpServer::Reply::silent() {
    Reply reply;
    reply.kind = Kind::Silent;
    return reply;
}

LocalHttpServer::Reply LocalHttpServer::Reply::trickle(std::string body,
                                                       std::chrono::milliseconds interval) {
    Reply reply;
    reply.kind = Kind::Trickle;
    reply.body = std::move(body);
    reply.interval = interval;
    return reply;
}

LocalHttpServer::Reply LocalHttpServer::Reply::endless() {
    Reply reply;
    reply.kind = Kind::Endless;
    return reply;
}

// Returns the trimmed value of the first line whose whole text before the colon matches name, so
// "Host :" does not match Host, and "Host:  a " gives "a".
std::optional<std::string> LocalHttpServer::Request::header(std::string_view name) const {
    std::string_view rest = headerText;
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && sameName(line.substr(0, colon), name)) {
            return std::string(trimmed(line.substr(colon + 1)));
        }
    }
    return std::nullopt;
}

LocalHttpServer::LocalHttpServer(std::uint16_t port) {
    // Non-blocking, so an accept4 after poll cannot hang if the waiting connection has gone.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) {
        fail("open a socket", port);
    }
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = loopback(port);
    std::array<int, 2> wake{};
    // On failure errno is saved across close, so fail reports the error from bind, listen or
    // pipe2.
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(listener_);
        errno = error;
        fail("listen", port);
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    port_ = boundPort(listener_);
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

std::string LocalHttpServer::address(std::string_view path) const {
    return "127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Applies from the next request recorded; a connection already being answered keeps its own copy.
void LocalHttpServer::setReply(Reply reply) {
    const std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LocalHttpServer::requestCount() const {
    const std::lock_guard lock(mutex_);
    return requests_.size();
}

// Returns true at once if any request was recorded before the call, and false if none arrives by
// the timeout.
bool LocalHttpServer::waitForRequest(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [this] { return !requests_.empty(); });
}

void LocalHttpServer::stop() {
    // A second call, such as the destructor's after an explicit stop, does nothing.
    if (!thread_.joinable()) {
        return;
    }
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, "x", 1);
    // Joined before the descriptors close, so the thread never waits on a closed one.
    thread_.join();
    for (int* fd : {&listener_, &wakeRead_, &wakeWrite_}) {
        ::close(*fd);
        *fd = -1;
    }
}

// Bound to port 0 and closed without listening, so a connection to the port it returns is refused.
std::uint16_t LocalHttpServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        fail("bind a socket", 0);
    }
    const std::uint16_t port = boundPort(fd);
    ::close(fd);
    return port;
}

void LocalHttpServer::serve() {
    // Each client is handled to the end before the next accept; later ones wait in the listen
    // backlog of 16.
    while (waitFor(listener_, POLLIN, wakeRead_, -1) == Wake::Ready) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client >= 0) {
            handle(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::handle(int client) {
    const std::optional<std::string> raw = readRequestHead(client, wakeRead_);
    if (!raw) {
        return;
    }
    // The head ends in CRLF, so lineEnd is always found; a request with no headers leaves
    // headerText empty.
    const auto lineEnd = raw->find("\r\n");
    Reply reply;
    {
        // One lock for both recording and copying ties each request to the reply set when it was
        // recorded.
        const std::lock_guard lock(mutex_);
        requests_.push_back({raw->substr(0, lineEnd), raw->substr(lineEnd + 2)});
        reply = reply_;
    }
    arrived_.notify_all();

    switch (reply.kind) {
    case Reply::Kind::Respond:
        // The write side is shut only once the whole reply has gone out, marking the end before
        // serve closes the socket.
        if (sendAll(client, head(reply, true) + reply.body, wakeRead_)) {
            ::shutdown(client, SHUT_WR);
        }
        break;
    case Reply::Kind::Silent:
        holdUntilClosed(client, wakeRead_);
        break;
    case Reply::Kind::Trickle:
        if (!sendAll(client, head(reply, false), wakeRead_)) {
            return;
        }
        for (const char byte : reply.body) {
            // With fd -1 this only sleeps, and a stop cuts it short; a 3-byte body at 100 ms takes
            // about 300 ms after the head.
            if (waitFor(-1, 0, wakeRead_, static_cast<int>(reply.interval.count())) !=
                    Wake::TimedOut ||
                !sendAll(client, std::string_view(&byte, 1), wakeRead_)) {
                return;
            }
        }
        break;
    case Reply::Kind::Endless: {
        // reply.body is unused here; the 64 KiB filler repeats until a send fails or the server
        // stops.
        const std::string chunk(std::size_t{64} * 1024, 'x');
        if (sendAll(client, head(reply, false), wakeRead_)) {
            while (sendAll(client, chunk, wakeRead_)) {
            }
        }
        break;
    }
    }
}
