/*
 * Runs one program under test with QProcess and inspects it. Its output goes to files in a
 * temporary folder that standardOutput and standardError read back. Readiness for a signal is read
 * from /proc: waitUntilHandlesSignal polls handlesSignal, which tests one bit of the caught and
 * blocked masks. waitForExit turns QProcess's exit status into a ProgramExit.
 */
#include "e2e/support/ProgramUnderTest.h"

#include "e2e/support/Polling.h"
#include "e2e/support/ProgramEnvironment.h"

#include <QFile>
#include <csignal>
#include <stdexcept>

namespace e2e {
namespace {

const QString kStandardOutputFile = QStringLiteral("stdout.log");
const QString kStandardErrorFile = QStringLiteral("stderr.log");

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The signals that the process catches or blocks, from /proc/<pid>/status; none once it is gone.
quint64 caughtOrBlockedSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    quint64 mask = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Both lines hold hexadecimal masks; a caught or a blocked signal each mean the default
        // action no longer applies, so the two are ORed.
        if (line.startsWith("SigCgt:") || line.startsWith("SigBlk:")) {
            mask |= line.mid(line.indexOf(':') + 1).trimmed().toULongLong(nullptr, 16);
        }
    }
    return mask;
}

} // namespace

ProgramUnderTest::ProgramUnderTest(const QString& executable, const ProgramEnvironment& environment,
                                   const QStringList& arguments) {
    if (!outputFolder_.isValid()) {
        throw std::runtime_error("The folder for the program's output could not be created.");
    }
    process_.setProcessEnvironment(environment.variables());
    // The working folder is the private home, so relative paths resolve there and not in the
    // test's folder.
    process_.setWorkingDirectory(environment.variables().value(QStringLiteral("HOME")));
    process_.setStandardOutputFile(outputFolder_.filePath(kStandardOutputFile));
    process_.setStandardErrorFile(outputFolder_.filePath(kStandardErrorFile));
    // Reading stdin gives end-of-file at once, so the program never waits for input.
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(executable, arguments);
    if (!process_.waitForStarted(10000)) {
        throw std::runtime_error(QStringLiteral("%1 did not start: %2")
                                     .arg(executable, process_.errorString())
                                     .toStdString());
    }
    // Kept here because processId() gives 0 once the process has ended.
    pid_ = process_.processId();
}

// Only a running program is killed, and the wait is bounded so that a hanging process cannot stop
// the test.
ProgramUnderTest::~ProgramUnderTest() {
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool ProgramUnderTest::isRunning() {
    if (process_.state() != QProcess::NotRunning) {
        // Collects the exit, if there is one, without waiting.
        process_.waitForFinished(0);
    }
    return process_.state() != QProcess::NotRunning;
}

void ProgramUnderTest::sendSignal(int signal) {
    // isRunning is checked first so the signal is not sent to a pid whose process has already
    // ended.
    if (!isRunning() || ::kill(static_cast<pid_t>(pid_), signal) != 0) {
        throw std::runtime_error("The signal could not be sent: the program is not running.");
    }
}

bool ProgramUnderTest::handlesSignal(int signal) const {
    // Signal n is bit n - 1 of the mask: SIGTERM, 15, is bit 14, or 0x4000. A missing /proc entry
    // gives 0, so every signal reads as not handled.
    return ((caughtOrBlockedSignals(pid_) >> (signal - 1)) & 1U) != 0;
}

bool ProgramUnderTest::waitUntilHandlesSignal(int signal, std::chrono::milliseconds timeout) const {
    return pollUntil([this, signal] { return handlesSignal(signal); }, timeout);
}

std::optional<ProgramExit> ProgramUnderTest::waitForExit(std::chrono::milliseconds timeout) {
    // An exit that has already happened is reported without waiting; otherwise the program gets up
    // to timeout to end.
    if (process_.state() != QProcess::NotRunning &&
        !process_.waitForFinished(static_cast<int>(timeout.count()))) {
        return std::nullopt;
    }
    // On a crash, QProcess gives the signal's number as the exit code.
    return process_.exitStatus() == QProcess::CrashExit
               ? ProgramExit::killedBy(process_.exitCode())
               : ProgramExit::exitedWith(process_.exitCode());
}

QString ProgramUnderTest::standardOutput() const {
    return readText(outputFolder_.filePath(kStandardOutputFile));
}

QString ProgramUnderTest::standardError() const {
    return readText(outputFolder_.filePath(kStandardErrorFile));
}

} // namespace e2e
