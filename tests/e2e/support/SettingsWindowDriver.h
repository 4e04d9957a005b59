#pragma once

#include "e2e/support/Xdotool.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <chrono>

namespace e2e {

class ProgramSession;

// The settings window's table: its content at the 12-point system font, and where its controls
// are in it.
struct SettingsWindowTable {
    static constexpr QSize kContentSize{310, 400};
    static constexpr QPoint kCentimetersRadioButton{30, 40};
    static constexpr QPoint kInchesRadioButton{170, 40};
    static constexpr QPoint kWidthTextField{105, 100};
    static constexpr QPoint kHeightTextField{245, 100};
    static constexpr QPoint kResetPushButton{250, 190};
    static constexpr QPoint kLoginItemsCheckBox{20, 265};
    static constexpr QPoint kCheckForUpdateCheckBox{20, 305};
    static constexpr QPoint kResetPreferencesCheckBox{20, 345};
    static constexpr QPoint kOKPushButton{275, 380};
};

// The settings window of the session's program, as a person opens and uses it: Preferences in
// the status item's menu brings it up, and its content is the table drawn at one scale for the
// desktop's font, below a menu bar where the desktop has no global menu. Points are given in
// the table's units.
class SettingsWindowDriver {
public:
    // The window is titled with the program's name.
    static inline const QString kName = QStringLiteral("^PointerOdometer$");

    explicit SettingsWindowDriver(ProgramSession& session) : session_(session) {}

    // Chooses Preferences in the status item's menu, waits for the window and learns its scale;
    // a fatal failure where it does not come, or its content is not the table at one scale.
    void open();

    WindowId id() const { return window_; }
    QSize size() const { return size_; }
    double scale() const { return scale_; }
    // The menu bar's height.
    int contentTop() const { return contentTop_; }

    int scaled(int tableLength) const;
    // Where the table's point is in the window.
    QPoint inWindow(QPoint inTable) const;
    // Where the content stands on the screen.
    QPoint contentOrigin();

    // Whether the window has gone (hidden or minimised) when the time is up.
    bool waitUntilGone(std::chrono::milliseconds timeout);

    void clickAt(QPoint inTable);
    // Replaces the field's text as a person does: click into it, select all, type. A fatal
    // failure where xdotool cannot type.
    void typeInto(QPoint field, const QString& text);

private:
    ProgramSession& session_;
    WindowId window_ = 0;
    QSize size_;
    double scale_ = 1.0;
    int contentTop_ = 0;
};

} // namespace e2e
