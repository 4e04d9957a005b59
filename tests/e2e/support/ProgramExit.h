#pragma once

#include <ostream>

namespace e2e {

// How a program ended: with an exit code, or killed by a signal.
struct ProgramExit {
    bool bySignal = false;
    int code = 0; // the exit code, or the signal's number

    static ProgramExit exitedWith(int exitCode) { return {false, exitCode}; }
    static ProgramExit killedBy(int signal) { return {true, signal}; }

    friend bool operator==(const ProgramExit&, const ProgramExit&) = default;
};

inline void PrintTo(const ProgramExit& exit, std::ostream* out) {
    *out << (exit.bySignal ? "killed by signal " : "exit code ") << exit.code;
}

} // namespace e2e
