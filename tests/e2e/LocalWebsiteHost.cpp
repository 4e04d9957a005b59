#include "services/WebsiteHost.h"

// This build of the program asks a server of the end-to-end tests for its version text.
std::string websiteHost() {
    return LOCAL_WEBSITE_HOST;
}
