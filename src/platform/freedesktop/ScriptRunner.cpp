/*
 * Runs a script as a child process through QProcess and waits for it. It checks that the file
 * exists, starts it with separate output channels, waits up to the time limit, and turns each
 * failure into a RuntimeException that names the script. On a timeout it kills the whole process
 * group the child leads, and it throws only after the child has been reaped.
 */
#include "platform/freedesktop/ScriptRunner.h"

#include "platform/RuntimeException.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void fail(const std::string& scriptPath, const std::string& why) {
    throw RuntimeException("The script \"" + scriptPath + "\" " + why);
}

// What the script said on its standard error, for the report; empty when nothing.
std::string errorOutput(QProcess& process) {
    const QByteArray said = process.readAllStandardError().trimmed();
    // The leading ": " lets the result follow the exit code directly, as in "failed with exit code
    // 2: no such option".
    return said.isEmpty() ? std::string() : ": " + said.toStdString();
}

} // namespace

std::string RunScriptFile(const std::string& scriptPath, const std::vector<std::string>& parameters,
                          std::chrono::milliseconds timeLimit) {
    if (!QFileInfo(QString::fromStdString(scriptPath)).isFile()) {
        fail(scriptPath, "does not exist.");
    }
    QStringList arguments;
    for (const std::string& parameter : parameters) {
        arguments << QString::fromStdString(parameter);
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    // In a process group of its own, so that a script that hangs goes with what it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // Opened ReadOnly: the program never writes to the script's input.
    process.start(QString::fromStdString(scriptPath), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        fail(scriptPath, "could not be started: " + process.errorString().toStdString());
    }
    if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        // The child's id is its group id, and the negative id sends SIGKILL to every process in
        // that group.
        const auto group = static_cast<pid_t>(process.processId());
        if (group > 0) {
            ::kill(-group, SIGKILL);
        }
        // Waits with no limit for the killed child to be reaped before throwing.
        process.waitForFinished();
        fail(scriptPath, "did not finish in time.");
    }
    // A crash counts as a failure even when the exit code reads 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(scriptPath,
             "failed with exit code " + std::to_string(process.exitCode()) + errorOutput(process));
    }
    return process.readAllStandardOutput().toStdString();
}

} // namespace platform
