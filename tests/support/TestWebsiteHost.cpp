#include "support/TestWebsiteHost.h"

#include "services/WebsiteHost.h"

#include <utility>

// Linked into a test program in place of the built-in host.
namespace {
std::string& configuredHost() {
    static std::string host = "lumibrook.example";
    return host;
}
} // namespace

std::string websiteHost() {
    return configuredHost();
}

void useWebsiteHost(std::string host) {
    configuredHost() = std::move(host);
}
