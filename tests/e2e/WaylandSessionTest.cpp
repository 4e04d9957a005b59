/*
 * Launches the program with one Wayland marker variable set, checks the wording and timing of the
 * single message box it shows, dismisses it, then moves the pointer to show that the status item's
 * label stays put. Each parameter gives a display name, the variable and its value. PrintTo and
 * the instantiation's name generator both use the display name, so test reports read "SessionType"
 * or "WaylandDisplay".
 */
#include "e2e/support/MessageBoxText.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kBoxName("^PointerOdometer$");

struct WaylandVariable {
    const char* name;
    const char* variable;
    const char* value;

    friend void PrintTo(const WaylandVariable& variable, std::ostream* out) {
        *out << variable.name;
    }
};

class WaylandSessionTest : public ::testing::TestWithParam<WaylandVariable> {
protected:
    // Default options, since the test later reaches the status item through session.bus().
    e2e::ProgramSession session;
};

// Either variable marks a Wayland session, even with the program on X (XWayland): the person is
// told once, after start-up has saved, that the travel is not measured there, and the program
// runs on without counting.
TEST_P(WaylandSessionTest, SaysOnceThatThePointerCannotBeMeasured) {
    session.environment().set(QLatin1String(GetParam().variable), QLatin1String(GetParam().value));
    const auto program = session.launch();
    e2e::Xdotool& xdotool = session.xdotool();

    const std::optional<e2e::WindowId> box = xdotool.waitForVisibleWindow(kBoxName, 5s);
    ASSERT_TRUE(box.has_value()) << "no message\n" << program->standardError().toStdString();
    // The preferences file already existing when the box is visible shows that the message came
    // after start-up saved.
    EXPECT_TRUE(QFile::exists(session.preferencesPath())) << "shown before start-up saved";
    const QString text = e2e::messageBoxText(xdotool, session.display(), *box).value_or("");
    EXPECT_EQ(text, QStringLiteral("In a Wayland session the pointer's travel cannot be "
                                   "measured. Log in with an X11 session to measure it."));

    xdotool.pressKeyIn(*box, QStringLiteral("Return"));
    ASSERT_TRUE(xdotool.waitUntilNoVisibleWindow(kBoxName, 2s)) << "the message stayed open";

    e2e::StatusNotifierItemClient item(session.bus().connection(),
                                       e2e::statusItemServiceOf(*program));
    // Taken before the pointer moves, as the baseline for the comparison below.
    const std::optional<QString> label = item.label();
    ASSERT_TRUE(label.has_value()) << item.lastError().toStdString();
    // The leg from (10,10) to (1000,700) spans 990 by 690 pixels, about 1207 pixels of travel that
    // would change the label if the program counted.
    xdotool.movePointer(10, 10);
    xdotool.movePointer(1000, 700);
    // The one-second wait also gives the program time to count before the label is read again.
    EXPECT_FALSE(xdotool.waitForVisibleWindow(kBoxName, 1s).has_value()) << "said again";
    EXPECT_EQ(item.label(), label) << "counted";
    // An empty list means the item sent no label change at all, not just that the final label
    // matches.
    EXPECT_EQ(item.announcedLabels(), QStringList());
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, WaylandSessionTest,
    ::testing::Values(WaylandVariable{"SessionType", "XDG_SESSION_TYPE", "wayland"},
                      WaylandVariable{"WaylandDisplay", "WAYLAND_DISPLAY", "wayland-0"}),
    [](const auto& variable) { return std::string(variable.param.name); });

} // namespace
