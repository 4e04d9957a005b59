#pragma once

#include <string>

// What the launch-time update check asks and how it reads the answer, free of any thread or
// socket so that it can be tested on its own.
namespace UpdateCheck {

// "host/<name>/version.txt": the name without its spaces, in lower case, with anything that
// would change what the address means (such as "?" or "#") percent-encoded.
std::string versionAddress(const std::string& host, const std::string& applicationName);

// A newer version is announced when the reply names the application (exactly, spaces and
// capitals included) and does not hold the running version text anywhere. Versions are not
// compared: any other version named counts as newer.
bool announcesNewerVersion(const std::string& reply, const std::string& applicationName,
                           const std::string& runningVersionText);

} // namespace UpdateCheck
