#include "services/WebsiteHost.h"

#include <cstdlib>

// This build of the program asks a server of the end-to-end tests for its version text: the
// tests name it in the environment, since its port is only known when it listens.
std::string websiteHost() {
    const char* host = std::getenv("LOCAL_WEBSITE_HOST");
    return host != nullptr ? host : "127.0.0.1:9";
}
