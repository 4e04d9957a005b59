#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// Runs a script file as a program of its own, with each parameter as one argument (no shell
// reads them), and returns what it wrote to its standard output. Raises RuntimeException when
// the file is missing or cannot be started, when the script ends with an error, and when it
// runs longer than the time limit (it is then killed).
std::string RunScriptFile(const std::string& scriptPath, const std::vector<std::string>& parameters,
                          std::chrono::milliseconds timeLimit);

} // namespace platform
