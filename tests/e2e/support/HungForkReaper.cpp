#include "e2e/support/HungForkReaper.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <csignal>

namespace e2e {
namespace {

constexpr auto kInterval = std::chrono::milliseconds(50);

QByteArray procFile(pid_t pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field of /proc/<pid>/status, such as "PPid".
QByteArray statusField(const QByteArray& status, const QByteArray& field) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed();
        }
    }
    return {};
}

QString executableOf(pid_t pid) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// The children of every thread of the process.
QList<pid_t> childrenOf(pid_t parent) {
    QList<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(parent);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("%1/%2/children").arg(tasks, task));
        if (!list.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& child : list.readAll().split(' ')) {
            bool isNumber = false;
            const auto pid = static_cast<pid_t>(child.trimmed().toInt(&isNumber));
            if (isNumber) {
                children.append(pid);
            }
        }
    }
    return children;
}

// The parent's children that are still copies of it (forked, not yet running a program of
// their own) with one thread asleep on a lock: nothing is left in them to release it.
QSet<pid_t> hungCopies(pid_t parent, const QString& executable) {
    QSet<pid_t> hung;
    for (const pid_t pid : childrenOf(parent)) {
        const QByteArray status = procFile(pid, "status");
        if (statusField(status, "Threads") == "1" && statusField(status, "State").startsWith('S') &&
            procFile(pid, "wchan").contains("futex") && executableOf(pid) == executable) {
            hung.insert(pid);
        }
    }
    return hung;
}

} // namespace

HungForkReaper::HungForkReaper(pid_t parent)
    : parent_(parent), watcher_([this](const std::stop_token& stop) { watch(stop); }) {}

void HungForkReaper::watch(const std::stop_token& stop) {
    const QString executable = executableOf(parent_);
    if (executable.isEmpty()) {
        return;
    }
    // A child is ended only when it is seen hung twice, a moment apart.
    QSet<pid_t> seenHung;
    QSet<pid_t> killed;
    while (!stop.stop_requested()) {
        const QSet<pid_t> hung = hungCopies(parent_, executable);
        for (const pid_t pid : hung) {
            if (seenHung.contains(pid) && !killed.contains(pid) && ::kill(pid, SIGKILL) == 0) {
                killed.insert(pid);
                ++ended_;
            }
        }
        seenHung = hung;
        std::this_thread::sleep_for(kInterval);
    }
}

} // namespace e2e
