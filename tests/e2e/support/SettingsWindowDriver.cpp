/*
 * Drives the program's settings window through xdotool and the status item. open finds the window,
 * measures it, and from the table's known content size derives a scale and the menu bar's height.
 * Every later click or typing uses those two values to turn table points into window points. open
 * must succeed before any other call, since the others rely on the window_, scale_ and contentTop_
 * that it sets.
 */
#include "e2e/support/SettingsWindowDriver.h"

#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QRect>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace e2e {
namespace {

// The id of the Preferences entry in the status item's menu, passed as it is to the menu's Event.
constexpr int kPreferencesEntry = 2;
// A line of menu titles at most, where the desktop has no global menu.
constexpr int kMenuBarAtMost = 30;

} // namespace

void SettingsWindowDriver::open() {
    StatusNotifierItemClient& item = session_.item();
    ASSERT_TRUE(item.clickMenuEntry(kPreferencesEntry)) << item.lastError().toStdString();
    const std::optional<WindowId> found = session_.xdotool().waitForVisibleWindow(kName, 5s);
    ASSERT_TRUE(found.has_value()) << "the settings window did not open\n"
                                   << session_.program().standardError().toStdString();
    window_ = *found;

    // The content fills the window below the menu bar, the table at one scale in both
    // directions.
    const std::optional<QRect> geometry = session_.xdotool().windowGeometry(window_);
    ASSERT_TRUE(geometry.has_value());
    size_ = geometry->size();
    // The width alone fixes the scale. A window 465 pixels wide gives 465 / 310 = 1.5; with a
    // height of 630, the content takes 400 * 1.5 = 600 pixels, which leaves contentTop_ at 30 for
    // the menu bar.
    scale_ = static_cast<double>(size_.width()) / SettingsWindowTable::kContentSize.width();
    contentTop_ = size_.height() - scaled(SettingsWindowTable::kContentSize.height());
    // The fields are set before these checks, so a failure message can show the measured size and
    // scale. A scale below 1, or a top outside 0 to 30, means the content is not the table at one
    // scale.
    ASSERT_GE(scale_, 1.0) << ::testing::PrintToString(size_);
    ASSERT_TRUE(contentTop_ >= 0 && contentTop_ <= kMenuBarAtMost)
        << ::testing::PrintToString(size_) << " at scale " << scale_;
}

int SettingsWindowDriver::scaled(int tableLength) const {
    return qRound(tableLength * scale_);
}

QPoint SettingsWindowDriver::inWindow(QPoint inTable) const {
    return QPoint(scaled(inTable.x()), scaled(inTable.y()) + contentTop_);
}

QPoint SettingsWindowDriver::contentOrigin() {
    const std::optional<QRect> geometry = session_.xdotool().windowGeometry(window_);
    // Asks for the geometry again, so a window that has moved since open is reported where it is
    // now. A failed query gives (0, 0) plus the menu bar's height.
    return geometry.value_or(QRect()).topLeft() + QPoint(0, contentTop_);
}

bool SettingsWindowDriver::waitUntilGone(std::chrono::milliseconds timeout) {
    return session_.xdotool().waitUntilNoVisibleWindow(kName, timeout);
}

void SettingsWindowDriver::clickAt(QPoint inTable) {
    session_.xdotool().clickIn(window_, inWindow(inTable));
}

void SettingsWindowDriver::typeInto(QPoint field, const QString& text) {
    Xdotool& xdotool = session_.xdotool();
    clickAt(field);
    // Selecting all first makes the typed text replace the field's old contents instead of adding
    // to them.
    xdotool.pressKeyIn(window_, QStringLiteral("ctrl+a"));
    // windowfocus --sync waits until the window has focus before type sends the keys, so the keys
    // go to this window.
    ASSERT_TRUE(xdotool
                    .run({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                          QString::number(window_), QStringLiteral("type"), text})
                    .has_value());
}

} // namespace e2e
