#include "e2e/support/AccessibilityBus.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/SettingsWindowDriver.h"

#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

using Table = e2e::SettingsWindowTable;

// The numbers that the panel and the settings window show are the total of the moment: after
// Reset, after a change of units, and each time the window is shown.
class CurrentTotalTest : public ::testing::Test {
protected:
    ::testing::AssertionResult labelBecomes(const QString& expected) {
        e2e::StatusNotifierItemClient& item = session.item();
        std::optional<QString> label;
        if (e2e::pollUntil([&] { return (label = item.label()) == expected; }, 2s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the label is " << label.value_or(item.lastError()).toStdString() << ", not "
               << expected.toStdString();
    }

    // Without a window manager, and without a panel: the item is still on the bus.
    e2e::ProgramSession session;
    e2e::SettingsWindowDriver settingsWindow{session};
};

// Without a screen size the pointer's travel adds nothing, so only the window's buttons can
// change the label, and they must do so at once.
TEST_F(CurrentTotalTest, ResetAndAChangeOfUnitsShowInThePanelAtOnce) {
    ASSERT_TRUE(session.writePreferences("DISTANCE = 5000\nWIDTH = 0\nHEIGHT = 0\n"));
    ASSERT_TRUE(session.startProgram());
    EXPECT_TRUE(labelBecomes(QStringLiteral("50.00 meters")));
    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());

    struct Click {
        QPoint control;
        const char* label;
    };
    for (const Click click : {Click{Table::kInchesRadioButton, "416.67 feet"},
                              Click{Table::kResetPushButton, "0.00 feet"},
                              Click{Table::kCentimetersRadioButton, "0.00 meters"}}) {
        settingsWindow.clickAt(click.control);
        EXPECT_TRUE(labelBecomes(QString::fromUtf8(click.label)));
    }
    e2e::expectQuitsWithZeroOn(SIGTERM, session.program());
}

// What the window's distance reads, as a screen reader reads it.
std::optional<QString> distanceIn(const QStringList& texts) {
    static const QRegularExpression form(QStringLiteral("^\\d+\\.\\d\\d meters\\.$"));
    for (const QString& text : texts) {
        if (form.match(text).hasMatch()) {
            return text;
        }
    }
    return std::nullopt;
}

TEST_F(CurrentTotalTest, TheSettingsWindowShowsTheTotalOfTheMomentItIsShown) {
    e2e::AccessibilityBus accessibility(session.environment(), session.bus());
    session.xdotool().movePointer(0, 0);
    ASSERT_TRUE(session.startProgram());
    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    e2e::StatusNotifierItemClient& item = session.item();
    std::optional<QString> shown;
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            return (shown = distanceIn(accessibility.textsOf(session.program().pid()))).has_value();
        },
        5s))
        << accessibility.textsOf(session.program().pid()).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(shown, item.label().value_or(QString()) + QStringLiteral("."));

    session.xdotool().pressKeyIn(settingsWindow.id(), QStringLiteral("Return")); // OK
    ASSERT_TRUE(settingsWindow.waitUntilGone(3s));
    const QSize screen = session.screenSize();
    session.xdotool().movePointer(screen.width() - 1, screen.height() - 1);
    // The pointer rests: the panel's label stops changing.
    std::optional<QString> panel = item.label();
    int unchanged = 0;
    e2e::pollUntil(
        [&] {
            const std::optional<QString> now = item.label();
            unchanged = now == panel ? unchanged + 1 : 0;
            panel = now;
            return unchanged >= 3 && panel != QStringLiteral("0.00 meters");
        },
        3s, 150ms);
    ASSERT_TRUE(panel.has_value() && *panel != QStringLiteral("0.00 meters"))
        << "the travel did not count: " << panel.value_or(item.lastError()).toStdString();

    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    const QString expected = *panel + QStringLiteral(".");
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            return (shown = distanceIn(accessibility.textsOf(session.program().pid()))) == expected;
        },
        3s))
        << "the window shows " << shown.value_or(QStringLiteral("nothing")).toStdString()
        << ", the panel " << panel->toStdString();
    e2e::expectQuitsWithZeroOn(SIGTERM, session.program());
}

} // namespace
