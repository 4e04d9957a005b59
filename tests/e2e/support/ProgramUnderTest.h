#pragma once

#include "e2e/support/ProgramExit.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

namespace e2e {

class ProgramEnvironment;

// One run of a program, started in the given environment (working folder: its HOME). Its
// standard output and error go to files, so that a program that writes a lot never blocks on
// a pipe that the test is not reading. A program still running when this goes is killed.
// Throws std::runtime_error when the program cannot be started.
class ProgramUnderTest {
public:
    ProgramUnderTest(const QString& executable, const ProgramEnvironment& environment,
                     const QStringList& arguments = {});
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    qint64 pid() const { return pid_; }
    bool isRunning();

    void sendSignal(int signal);
    // Whether the signal no longer has its default effect on the program (from /proc): it has a
    // handler for it, or blocks it to read it from a signalfd. A test waits for this rather than
    // sleep before it sends the signal.
    bool handlesSignal(int signal) const;
    bool waitUntilHandlesSignal(int signal, std::chrono::milliseconds timeout) const;

    // How the program ended; nothing when it is still running when the time is up.
    std::optional<ProgramExit> waitForExit(std::chrono::milliseconds timeout);

    // What the program has written so far.
    QString standardOutput() const;
    QString standardError() const;

private:
    QTemporaryDir outputFolder_;
    QProcess process_;
    qint64 pid_ = 0;
};

} // namespace e2e
