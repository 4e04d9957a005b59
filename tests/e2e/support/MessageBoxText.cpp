/*
 * Reads a message box's text the way a user copies it: a click into the text, then select-all and
 * copy keys, after which the clipboard is read with xclip on the given X display. The clipboard is
 * polled for up to 3 seconds, since the copy may land a moment after the keys.
 */
#include "e2e/support/MessageBoxText.h"

#include "e2e/support/Polling.h"

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>

using namespace std::chrono_literals;

namespace e2e {
namespace {

std::optional<QString> clipboardText(const QString& display) {
    QProcess xclip;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    xclip.setProcessEnvironment(environment);
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    // An xclip run that fails or takes longer than 5 seconds gives nothing, so the poll tries
    // again.
    if (!xclip.waitForFinished(5000) || xclip.exitCode() != 0) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(xclip.readAllStandardOutput());
    // An empty clipboard counts as not yet copied.
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

std::optional<QString> messageBoxText(Xdotool& xdotool, const QString& display, WindowId box) {
    // The text's first line stands at the box's top left, within 15 to 28 pixels from its top;
    // a click there gives it the keyboard.
    xdotool.clickIn(box, QPoint(60, 20));
    xdotool.pressKeyIn(box, QStringLiteral("ctrl+a"));
    xdotool.pressKeyIn(box, QStringLiteral("ctrl+c"));
    std::optional<QString> text;
    pollUntil(
        [&] {
            text = clipboardText(display);
            return text.has_value();
        },
        3s);
    return text;
}

} // namespace e2e
