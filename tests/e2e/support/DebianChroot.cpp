#include "e2e/support/DebianChroot.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>
#include <utility>

namespace e2e {
namespace {

const QString kScript = QStringLiteral(DEBIAN_CHROOT_SCRIPT);
// The script's answer where chroots cannot be made here.
constexpr int kUnavailableExit = 77;

// The folders that programs inside must see at their own paths: the build folder (the bundles,
// the extension's sources) and the temporary folder where it is not the bound /tmp.
QStringList boundFolders() {
    QStringList folders{QStringLiteral(TEST_BUILD_FOLDER)};
    const QString temporary = QDir(QDir::tempPath()).canonicalPath();
    if (temporary != QStringLiteral("/tmp") && !temporary.startsWith(QStringLiteral("/tmp/"))) {
        folders.append(temporary);
    }
    return folders;
}

} // namespace

DebianChroot DebianChroot::debianUnstableWithGnomeShell() {
    return make(
        QStringLiteral("sid"),
        QStringLiteral(DEBIAN_UNSTABLE_SHELL_PACKAGES).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

DebianChroot DebianChroot::make(const QString& suite, const QStringList& packages) {
    // What apt and debootstrap print goes to a file: a cold start prints a lot.
    QTemporaryFile log;
    if (!log.open()) {
        throw std::runtime_error("The chroot maker's log could not be created.");
    }
    QProcess maker;
    maker.setStandardInputFile(QProcess::nullDevice());
    maker.setStandardErrorFile(log.fileName());
    maker.start(kScript, QStringList{QStringLiteral("root"), suite} + packages);
    // A cold start downloads and installs a desktop: minutes, however long CTest allows.
    maker.waitForFinished(-1);
    const QString root = QString::fromLocal8Bit(maker.readAllStandardOutput()).trimmed();
    const QString said = QString::fromLocal8Bit(log.readAll().right(3000)).trimmed();
    if (maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == kUnavailableExit) {
        throw Unavailable(said.toStdString());
    }
    if (maker.error() == QProcess::FailedToStart || maker.exitStatus() != QProcess::NormalExit ||
        maker.exitCode() != 0 || root.isEmpty()) {
        throw std::runtime_error(QStringLiteral("The %1 chroot could not be made (%2):\n%3")
                                     .arg(suite, maker.errorString(), said)
                                     .toStdString());
    }
    return DebianChroot(suite, root);
}

DebianChroot::DebianChroot(QString suite, QString root)
    : suite_(std::move(suite)), root_(std::move(root)) {}

LaunchCommand DebianChroot::command(const QString& program, const QStringList& arguments) const {
    QStringList wrapped{QStringLiteral("run"), root_};
    for (const QString& folder : boundFolders()) {
        wrapped << QStringLiteral("--bind") << folder;
    }
    wrapped << QStringLiteral("--") << program;
    return {kScript, wrapped + arguments};
}

} // namespace e2e
