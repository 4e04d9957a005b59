#pragma once

#include <string>

namespace platform {
class Application;
}

// The running version as the program shows and stores it: major "." minor.
std::string versionText(const platform::Application& application);
