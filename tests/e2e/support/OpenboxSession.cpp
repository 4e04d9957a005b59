/*
 * Starts openbox on a test's display with a fixed configuration and waits until it manages
 * windows. The constructor writes rc.xml into a temporary folder, starts openbox with its combined
 * output going to a log in the same folder, then polls the root window's _NET_SUPPORTING_WM_CHECK
 * property until it names a window or openbox has ended. Any failure along the way goes through
 * failToStart, which kills openbox and throws with the log's tail. The destructor asks openbox to
 * end and kills it if it has not ended within 5 s.
 */
#include "e2e/support/OpenboxSession.h"

#include "e2e/support/Polling.h"
#include "e2e/support/Xprop.h"

#include <QFile>
#include <stdexcept>

namespace e2e {
namespace {

// What the tests rely on, and nothing of a user's own: smart placement, focus for new windows,
// the title bar's buttons, a drag on the title bar to move, and Alt+F4 to close.
constexpr char kConfiguration[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Iconify">
      <mousebind button="Left" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

} // namespace

OpenboxSession::OpenboxSession(const QString& display, const QProcessEnvironment& environment,
                               std::chrono::milliseconds startTimeout) {
    // The QTemporaryDir member is created before this body runs; it is invalid when the folder
    // could not be made, and nothing else can be written without it.
    if (!folder_.isValid()) {
        throw std::runtime_error("No folder for openbox's configuration.");
    }
    const QString configuration = folder_.filePath(QStringLiteral("rc.xml"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfiguration) < 0) {
        throw std::runtime_error("Openbox's configuration could not be written.");
    }
    // Closing flushes the file, so openbox reads the whole configuration when --config-file names
    // it.
    file.close();

    // Works on a copy, so DISPLAY is changed only for openbox and not in the caller's environment.
    QProcessEnvironment openboxEnvironment = environment;
    openboxEnvironment.insert(QStringLiteral("DISPLAY"), display);
    openbox_.setProcessEnvironment(openboxEnvironment);
    // It talks on stderr; a pipe nobody reads would stall it.
    openbox_.setProcessChannelMode(QProcess::MergedChannels);
    // With merged channels, this one file gets both streams, and failToStart reads it back.
    openbox_.setStandardOutputFile(folder_.filePath(QStringLiteral("openbox.log")));
    openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), configuration,
                                               QStringLiteral("--sm-disable")});
    // This only shows that the process was launched; whether it manages windows is checked below.
    if (!openbox_.waitForStarted(static_cast<int>(startTimeout.count()))) {
        failToStart(openbox_.errorString());
    }
    // It names its check window on the root once it has taken the display's windows over.
    Xprop xprop(display);
    // The condition also holds once openbox has ended, so a crash stops the wait at once instead
    // of using up the whole timeout.
    const bool managing = pollUntil(
        [&] {
            const std::optional<QString> check =
                xprop.rootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            // Until the property is set, rootProperty gives nothing or text without a window id.
            return (check && check->contains(QStringLiteral("window id"))) ||
                   openbox_.state() == QProcess::NotRunning;
        },
        startTimeout);
    // managing can be true only because openbox ended, so the state is checked again. If openbox
    // exits at once, the condition holds, managing is true and the state is NotRunning, so the
    // reason is "it ended".
    if (!managing || openbox_.state() == QProcess::NotRunning) {
        failToStart(managing ? QStringLiteral("it ended") : QStringLiteral("not ready in time"));
    }
}

OpenboxSession::~OpenboxSession() {
    if (openbox_.state() == QProcess::NotRunning) {
        return;
    }
    // terminate asks openbox to quit; kill follows only if it is still running after 5 s.
    openbox_.terminate();
    if (!openbox_.waitForFinished(5000)) {
        openbox_.kill();
        openbox_.waitForFinished(5000);
    }
}

void OpenboxSession::failToStart(const QString& reason) {
    // Killing and waiting first means the log is complete and nothing writes to it while it is
    // read.
    openbox_.kill();
    openbox_.waitForFinished(5000);
    QFile log(folder_.filePath(QStringLiteral("openbox.log")));
    // Only the log's last 2000 bytes are kept, so the message stays short; if the log cannot be
    // opened, the error carries the reason alone.
    const QString printed = log.open(QIODevice::ReadOnly)
                                ? QString::fromLocal8Bit(log.readAll().right(2000))
                                : QString();
    throw std::runtime_error(
        QStringLiteral("openbox did not start: %1\n%2").arg(reason, printed).toStdString());
}

} // namespace e2e
