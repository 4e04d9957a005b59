/*
 * Returns the build-time host constant as a new string.
 */
#include "services/WebsiteHost.h"

#include "BuildSettings.h"

std::string websiteHost() {
    return build_settings::kWebsiteHost;
}
