#pragma once

#include <string>

// Points the program's web-site host at another server (a local one) for the tests of this
// program. Set it before anything reads it.
void useWebsiteHost(std::string host);
