#include "e2e/support/AccessibilityBus.h"
#include "e2e/support/DesktopSession.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/StatusNotifierItemClient.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
constexpr QLatin1String kWindowName("^PointerOdometer$");
constexpr int kPreferencesEntry = 2;
// The settings window's content in its table's units, and where its controls are in it.
constexpr int kContentWidth = 310;
constexpr int kContentHeight = 400;
constexpr QPoint kCentimetersRadioButton(30, 40);
constexpr QPoint kInchesRadioButton(170, 40);
constexpr QPoint kResetPushButton(250, 190);

// The numbers that the panel and the settings window show are the total of the moment: after
// Reset, after a change of units, and each time the window is shown.
class CurrentTotalTest : public ::testing::Test {
protected:
    CurrentTotalTest() { session.environment().setSessionBusAddress(bus.address()); }

    void writePreferences(const QByteArray& text) {
        QFile file(QDir(session.home().configFolder()).filePath(QStringLiteral("PointerOdometer")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }

    void launch() {
        program = std::make_unique<e2e::ProgramUnderTest>(kExecutable, session.environment());
        const QString service = e2e::statusItemServiceOf(*program);
        ASSERT_TRUE(bus.waitUntilOwned(service, 5s)) << program->standardError().toStdString();
        item = std::make_unique<e2e::StatusNotifierItemClient>(bus.connection(), service);
    }

    // Chooses Preferences in the item's menu, as a person does in the panel, and finds the
    // window and the scale of its content.
    void openSettingsWindow() {
        ASSERT_TRUE(item->clickMenuEntry(kPreferencesEntry)) << item->lastError().toStdString();
        const std::optional<e2e::WindowId> found =
            session.xdotool().waitForVisibleWindow(kWindowName, 5s);
        ASSERT_TRUE(found.has_value()) << "the settings window did not open\n"
                                       << program->standardError().toStdString();
        window = *found;
        const std::optional<QRect> geometry = session.xdotool().windowGeometry(window);
        ASSERT_TRUE(geometry.has_value());
        scale = geometry->width() / static_cast<double>(kContentWidth);
        // A menu bar may sit above the content.
        contentTop = geometry->height() - static_cast<int>(std::lround(kContentHeight * scale));
    }

    void clickAt(QPoint inContent) {
        session.xdotool().clickIn(window, QPoint(static_cast<int>(inContent.x() * scale),
                                                 static_cast<int>(inContent.y() * scale)) +
                                              QPoint(0, contentTop));
    }

    ::testing::AssertionResult labelBecomes(const QString& expected) {
        std::optional<QString> label;
        if (e2e::pollUntil([&] { return (label = item->label()) == expected; }, 2s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the label is " << label.value_or(item->lastError()).toStdString() << ", not "
               << expected.toStdString();
    }

    e2e::DesktopSession session;
    e2e::SessionBus bus;
    std::unique_ptr<e2e::ProgramUnderTest> program;
    std::unique_ptr<e2e::StatusNotifierItemClient> item;
    e2e::WindowId window = 0;
    double scale = 1.0;
    int contentTop = 0;
};

// Without a screen size the pointer's travel adds nothing, so only the window's buttons can
// change the label, and they must do so at once.
TEST_F(CurrentTotalTest, ResetAndAChangeOfUnitsShowInThePanelAtOnce) {
    ASSERT_NO_FATAL_FAILURE(writePreferences("DISTANCE = 5000\nWIDTH = 0\nHEIGHT = 0\n"));
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_TRUE(labelBecomes(QStringLiteral("50.00 meters")));
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());

    struct Click {
        QPoint control;
        const char* label;
    };
    for (const Click click :
         {Click{kInchesRadioButton, "416.67 feet"}, Click{kResetPushButton, "0.00 feet"},
          Click{kCentimetersRadioButton, "0.00 meters"}}) {
        clickAt(click.control);
        EXPECT_TRUE(labelBecomes(QString::fromUtf8(click.label)));
    }
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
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
    e2e::AccessibilityBus accessibility(session.environment(), bus);
    session.xdotool().movePointer(0, 0);
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    std::optional<QString> shown;
    EXPECT_TRUE(e2e::pollUntil(
        [&] { return (shown = distanceIn(accessibility.textsOf(program->pid()))).has_value(); },
        5s))
        << accessibility.textsOf(program->pid()).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(shown, item->label().value_or(QString()) + QStringLiteral("."));

    session.xdotool().pressKeyIn(window, QStringLiteral("Return")); // OK
    ASSERT_TRUE(session.xdotool().waitUntilNoVisibleWindow(kWindowName, 3s));
    const QSize screen = session.screenSize();
    session.xdotool().movePointer(screen.width() - 1, screen.height() - 1);
    // The pointer rests: the panel's label stops changing.
    std::optional<QString> panel = item->label();
    int unchanged = 0;
    e2e::pollUntil(
        [&] {
            const std::optional<QString> now = item->label();
            unchanged = now == panel ? unchanged + 1 : 0;
            panel = now;
            return unchanged >= 3 && panel != QStringLiteral("0.00 meters");
        },
        3s, 150ms);
    ASSERT_TRUE(panel.has_value() && *panel != QStringLiteral("0.00 meters"))
        << "the travel did not count: " << panel.value_or(item->lastError()).toStdString();

    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    const QString expected = *panel + QStringLiteral(".");
    EXPECT_TRUE(e2e::pollUntil(
        [&] { return (shown = distanceIn(accessibility.textsOf(program->pid()))) == expected; },
        3s))
        << "the window shows " << shown.value_or(QStringLiteral("nothing")).toStdString()
        << ", the panel " << panel->toStdString();
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

} // namespace
