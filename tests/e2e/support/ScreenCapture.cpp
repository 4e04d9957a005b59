/*
 * Takes a screenshot of an X display by running ImageMagick's import on the root window, with
 * DISPLAY set only in the child's environment. It reports success only when import exits normally
 * with code 0.
 */
#include "e2e/support/ScreenCapture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace e2e {

bool captureScreen(const QString& display, const QString& filePath) {
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (import.isEmpty()) {
        return false;
    }
    QProcess capture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    capture.setProcessEnvironment(environment);
    capture.setProcessChannelMode(QProcess::MergedChannels);
    capture.start(import, {QStringLiteral("-window"), QStringLiteral("root"), filePath});
    // A hung import is killed after ten seconds and then reaped, so a picture never holds the test
    // up longer than that.
    if (!capture.waitForFinished(10000)) {
        capture.kill();
        capture.waitForFinished();
        return false;
    }
    return capture.exitStatus() == QProcess::NormalExit && capture.exitCode() == 0;
}

} // namespace e2e
