#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.x server on 127.0.0.1 for tests of the update check. It serves one connection
// at a time on its own thread (later ones wait in the listen queue), answers each with the reply
// set at the time its request has been read, and records every request. Stopping is prompt
// whatever the connection is doing.
class LocalHttpServer {
public:
    struct Reply {
        enum class Kind {
            Respond, // status line, Content-Length and body, then close
            Silent,  // nothing at all; holds the connection until the client or the server ends
            Trickle, // headers, then the body a byte at a time, `interval` apart; close at the end
            Endless, // headers, then body bytes as fast as the client reads, until it closes
        };
        Kind kind = Kind::Respond;
        std::string status = "200 OK";
        std::string body;
        // Sent after the status line, e.g. {"Location", "http://..."}.
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds interval{0};

        static Reply respond(std::string status, std::string body,
                             std::vector<std::pair<std::string, std::string>> headers = {});
        static Reply silent();
        static Reply trickle(std::string body, std::chrono::milliseconds interval);
        static Reply endless();
    };

    struct Request {
        std::string requestLine; // e.g. "GET /name/version.txt HTTP/1.1"
        std::string headerText;  // the header lines as received, each ending in CRLF

        // The value of the first header of that name, any case; nothing if there is none.
        std::optional<std::string> header(std::string_view name) const;
    };

    // Listens on `port`, or on a free one for 0. Throws std::runtime_error if it cannot.
    explicit LocalHttpServer(std::uint16_t port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "127.0.0.1:<port>" followed by `path`, as the program's addresses are written.
    std::string address(std::string_view path) const;

    void setReply(Reply reply);

    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    // Whether a request has arrived, waiting up to `timeout` for the first.
    bool waitForRequest(std::chrono::milliseconds timeout) const;

    // Drops the connection in hand and stops listening; the destructor does it too.
    void stop();

    // A port that nothing listened on a moment ago, for a connection that is refused.
    static std::uint16_t unusedPort();

private:
    void serve();
    void handle(int client);

    int listener_ = -1;
    int wakeRead_ = -1; // a byte written to the wake pipe ends every wait of the server thread
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Reply reply_;
    std::vector<Request> requests_;
    std::thread thread_;
};
