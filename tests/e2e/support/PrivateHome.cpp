/*
 * Creates a home folder under the system's temporary folder, containing a .config folder and a
 * .runtime folder that only its owner may use, and gives out their paths. Everything is removed
 * when the object goes.
 */
#include "e2e/support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace e2e {

PrivateHome::PrivateHome() : folder_(QDir::tempPath() + QStringLiteral("/e2e-home-XXXXXX")) {
    if (!folder_.isValid()) {
        throw std::runtime_error("The private home could not be created: " +
                                 folder_.errorString().toStdString());
    }
    const QDir home(folder_.path());
    // mkpath also makes any missing parent folders; the permissions come to mode 0700, and a
    // failure in any of the three steps throws.
    if (!home.mkpath(configFolder()) || !home.mkpath(runtimeFolder()) ||
        !QFile::setPermissions(runtimeFolder(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw std::runtime_error("The private home's folders could not be created.");
    }
}

QString PrivateHome::configFolder() const {
    return folder_.filePath(QStringLiteral(".config"));
}

QString PrivateHome::runtimeFolder() const {
    return folder_.filePath(QStringLiteral(".runtime"));
}

} // namespace e2e
