#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// A plain-HTTP client for one synchronous GET at a time, on libcurl, which the first request of
// the run loads. It never raises: a connection that fails, a host that does not resolve, a
// time-out and a client library that cannot be loaded all end the request with the body received
// so far.
class HTTPSocket {
public:
    // At most this much of a body is kept; a longer reply is cut off there and the rest is not
    // read.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20U;

    HTTPSocket();
    // Requests through the libcurl in the given library file instead of the system's.
    explicit HTTPSocket(std::string curlLibraryFileName);
    ~HTTPSocket();
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;

    // Sets one request header, replacing an earlier value of the same name.
    void SetRequestHeader(const std::string& name, const std::string& value);

    // Whether a request made on the main thread lets the rest of the program go on while it
    // waits. On any other thread the wait holds up nothing else anyway.
    void SetYield(bool yield) { yield_ = yield; }

    // Fetches "host/path" (or "host:port/path") over plain HTTP, port 80 unless one is given,
    // following no redirection. Returns the reply's body whatever its status, "" when none
    // arrived. Gives up after `timeoutSeconds` in which nothing happens; the connection being
    // made and every arrival of data start the count again. A stop requested for the current
    // platform::Thread ends the wait at once and gives "".
    std::string Get(const std::string& address, int timeoutSeconds);

private:
    struct Headers;
    std::unique_ptr<Headers> headers_;
    std::string curlLibraryFileName_;
    bool yield_ = false;
};

} // namespace platform
