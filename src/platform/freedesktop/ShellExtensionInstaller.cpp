#include "platform/freedesktop/ShellExtensionInstaller.h"

#include "platform/PointerSourceChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr QLatin1String kMetadataFile("metadata.json");
constexpr QLatin1String kShellVersionKey("shell-version");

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

// The shell loads an extension only if its metadata lists the shell's major version: the
// installed copy lists the running one beside the variant's own.
QByteArray metadataFor(const QByteArray& metadata, int shellMajorVersion) {
    QJsonDocument document = QJsonDocument::fromJson(metadata);
    if (!document.isObject()) {
        return metadata;
    }
    QJsonObject object = document.object();
    QJsonArray versions = object.value(kShellVersionKey).toArray();
    const QString running = QString::number(shellMajorVersion);
    if (versions.contains(running)) {
        return metadata;
    }
    versions.append(running);
    object.insert(kShellVersionKey, versions);
    return QJsonDocument(object).toJson();
}

// The variant's files as the shell of that version is to find them, by name.
std::optional<std::map<QString, QByteArray>> wantedFiles(const QDir& variant,
                                                         int shellMajorVersion) {
    std::map<QString, QByteArray> files;
    for (const QString& name : variant.entryList(QDir::Files, QDir::Name)) {
        QFile file(variant.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        files[name] =
            name == kMetadataFile ? metadataFor(file.readAll(), shellMajorVersion) : file.readAll();
    }
    return files;
}

bool holdsContents(const QString& path, const QByteArray& contents) {
    // The size first: a file of another size is not read at all, however large.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != contents.size()) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == contents;
}

// Whether the folder holds exactly these files with these contents.
bool holdsFiles(const QDir& installed, const std::map<QString, QByteArray>& files) {
    QStringList names;
    for (const auto& entry : files) {
        names.append(entry.first);
    }
    if (installed.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name) != names) {
        return false;
    }
    return std::all_of(files.begin(), files.end(), [&installed](const auto& entry) {
        return holdsContents(installed.filePath(entry.first), entry.second);
    });
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.flush();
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
    const std::optional<std::map<QString, QByteArray>> files =
        wantedFiles(QDir(variants.filePath(QString::number(*chosen))), shellMajorVersion);
    if (!files) {
        return false;
    }
    const QString target = InstalledFolder();
    if (holdsFiles(QDir(target), *files)) {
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
    for (const auto& [name, contents] : *files) {
        if (!writeFile(staged.filePath(name), contents)) {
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
