#include "platform/freedesktop/ShellExtensionInstaller.h"

#include "platform/PointerSourceChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Folders the program creates in the user's data home are the user's alone, as XDG asks.
bool makeFolders(const QString& path) {
    const QFileInfo folder(path);
    if (folder.isDir()) {
        return true;
    }
    return makeFolders(folder.absolutePath()) &&
           ::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

// Removes what stands at the path; a link goes, never what it leads to.
bool removeEntry(const QString& path) {
    const QFileInfo entry(path);
    if (entry.isSymLink() || entry.isFile()) {
        return QFile::remove(path);
    }
    return !entry.exists() || QDir(path).removeRecursively();
}

bool sameContents(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

// Whether the folder holds exactly the variant's files with the same contents.
bool holdsVariant(const QDir& installed, const QDir& variant) {
    const QStringList files = variant.entryList(QDir::Files, QDir::Name);
    if (installed.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name) != files) {
        return false;
    }
    for (const QString& file : files) {
        if (!sameContents(installed.filePath(file), variant.filePath(file))) {
            return false;
        }
    }
    return true;
}

} // namespace

ShellExtensionInstaller::ShellExtensionInstaller(const QString& resourcesFolder, QString uuid)
    : variantsFolder_(QDir(resourcesFolder).filePath(QStringLiteral("gnome-shell-extension"))),
      uuid_(std::move(uuid)) {}

QString ShellExtensionInstaller::InstalledFolder() const {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("gnome-shell/extensions/") + uuid_);
}

bool ShellExtensionInstaller::Install(int shellMajorVersion) const {
    const QDir variants(variantsFolder_);
    std::vector<int> firstVersions;
    for (const QString& name : variants.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int version = name.toInt(&isNumber);
        if (isNumber) {
            firstVersions.push_back(version);
        }
    }
    const std::optional<int> chosen = ShellExtensionVariant(shellMajorVersion, firstVersions);
    if (!chosen) {
        return false;
    }
    const QDir variant(variants.filePath(QString::number(*chosen)));
    const QString target = InstalledFolder();
    if (holdsVariant(QDir(target), variant)) {
        return true;
    }

    // Written beside the target and renamed into place.
    const QString extensionsFolder = QFileInfo(target).absolutePath();
    if (!makeFolders(extensionsFolder)) {
        return false;
    }
    QTemporaryDir staged(QDir(extensionsFolder).filePath(uuid_ + QStringLiteral(".new-XXXXXX")));
    if (!staged.isValid()) {
        return false;
    }
    for (const QString& file : variant.entryList(QDir::Files)) {
        if (!QFile::copy(variant.filePath(file), staged.filePath(file))) {
            return false;
        }
    }
    if (!removeEntry(target) || !QDir().rename(staged.path(), target)) {
        return false;
    }
    staged.setAutoRemove(false);
    return true;
}

} // namespace platform
