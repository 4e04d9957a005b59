#pragma once

#include <optional>
#include <string>
#include <vector>

// The bundle's three login-item scripts, found in its Resources folder at every call. Each runs
// to its end with the parameters as separate arguments. A missing script, one that fails and
// one that runs too long raise nothing: they count as having had no effect, and the reason goes
// to stderr.

// The path of every login item of the user, as one text; nothing when the listing failed, so
// that the caller decides what an unknown state counts as.
std::optional<std::string> getPathsOfLoginItemsScript(const std::vector<std::string>& parameters);
// Makes the bundle at the path (the one parameter) a login item.
void addPathToLoginItemsScript(const std::vector<std::string>& parameters);
// Removes the login item of the application name (the one parameter).
void removeNameFromLoginItemsScript(const std::vector<std::string>& parameters);
