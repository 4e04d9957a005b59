#pragma once

#include <string>

// The maker's web site: its host alone (a "host:port" reaches another port), without scheme or
// path. Fixed when the program is built.
std::string websiteHost();
