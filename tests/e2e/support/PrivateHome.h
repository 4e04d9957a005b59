#pragma once

#include <QString>
#include <QTemporaryDir>

namespace e2e {

// A home folder of the test's own, removed afterwards, so that the program under test neither
// reads nor changes the user's preferences. It starts as a desktop user's home does, with
// ~/.config in it. Throws std::runtime_error when it cannot be made.
class PrivateHome {
public:
    PrivateHome();

    QString path() const { return folder_.path(); }
    // Where the program keeps its settings (XDG_CONFIG_HOME's default).
    QString configFolder() const;
    // XDG_RUNTIME_DIR: owned by the user with mode 0700, as Qt expects.
    QString runtimeFolder() const;
    QString filePath(const QString& relativePath) const { return folder_.filePath(relativePath); }

private:
    QTemporaryDir folder_;
};

} // namespace e2e
