/*
 * Joins the major and minor numbers with a dot, so 2 and 5 give "2.5".
 */
#include "core/VersionText.h"

#include "platform/Application.h"

std::string versionText(const platform::Application& application) {
    return std::to_string(application.MajorVersion()) + "." +
           std::to_string(application.MinorVersion());
}
