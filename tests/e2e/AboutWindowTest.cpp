#include "e2e/support/Monitors.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/ProgramWindows.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/TestArtifacts.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr int kAboutEntry = 1;

// A frameless box, centred on the main screen; it has no title to find it by. This is its size
// at the default font, which the test display has.
constexpr QSize kAboutSize(300, 100);
// On the name, which leaves presses to the window, well clear of the address below it.
constexpr QPoint kAwayFromTheAddress(20, 20);
constexpr QPoint kOnTheAddress(150, 80);

// The whole show: fade in (about 0.55 s), hold 10 s, fade out (about 0.6 s).
constexpr milliseconds kFadedInBy = 1500ms;
constexpr milliseconds kHoldLastsAtLeast = 10s;
constexpr milliseconds kClosedBy = 13s;
// A press during the hold starts the fade-out, which takes about 0.6 s.
constexpr milliseconds kFadeOutAtLeast = 250ms;
constexpr milliseconds kFadeOutAtMost = 2s;

bool isOpaque(double opacity) {
    return opacity >= 0.999;
}

bool isMidFade(double opacity) {
    return opacity > 0.0 && opacity < 0.999;
}

milliseconds since(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The window's opacity at a time since some start.
struct Sample {
    milliseconds at;
    double opacity;
};

// Each change of opacity, and the last sample: " 40ms:0.2 90ms:0.3 ... 11000ms:1".
std::string describe(const std::vector<Sample>& samples) {
    std::ostringstream text;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i == 0 || i + 1 == samples.size() || samples[i].opacity != samples[i - 1].opacity) {
            text << ' ' << samples[i].at.count() << "ms:" << samples[i].opacity;
        }
    }
    return text.str();
}

class AboutWindowTest : public ::testing::Test {
protected:
    explicit AboutWindowTest(QSize screen = e2e::XvfbSession::kDefaultScreen,
                             const QList<e2e::Monitor>& monitors = {})
        : session({.windowManager = e2e::WindowManager::Openbox,
                   .screen = screen,
                   .monitors = monitors,
                   .panel = e2e::Panel::TestWatcher}) {}

    void startProgram() {
        ASSERT_TRUE(session.startProgram());
        windows = std::make_unique<e2e::ProgramWindows>(session.xdotool(), session.program().pid());
    }

    // Chooses About in the panel's menu, as a person does, and waits for its window.
    void chooseAbout() {
        ASSERT_TRUE(session.item().clickMenuEntry(kAboutEntry))
            << session.item().lastError().toStdString();
        chosenAt = Clock::now();
        const std::optional<e2e::WindowId> found = windows->waitForVisibleOfSize(kAboutSize, 3s);
        ASSERT_TRUE(found.has_value()) << "no About window\n"
                                       << session.program().standardError().toStdString();
        window = *found;
    }

    // -1 once the window has been destroyed.
    double opacity() { return session.xprop().windowOpacity(window).value_or(-1.0); }

    // Centred on the main screen (the whole of the test's 1365×768 screen unless it has
    // monitors), in pixels.
    ::testing::AssertionResult
    opensCentred(QRect mainScreen = QRect(QPoint(0, 0), e2e::XvfbSession::kDefaultScreen)) {
        const QRect centred(mainScreen.topLeft() +
                                QPoint((mainScreen.width() - kAboutSize.width()) / 2,
                                       (mainScreen.height() - kAboutSize.height()) / 2),
                            kAboutSize);
        std::optional<QRect> geometry;
        // It is placed as it opens, which may come just after it is first mapped.
        if (e2e::pollUntil(
                [&] {
                    geometry = session.xdotool().windowGeometry(window);
                    return geometry == centred;
                },
                2s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the window is at " << ::testing::PrintToString(geometry);
    }

    ::testing::AssertionResult becomesOpaque() {
        if (e2e::pollUntil([&] { return isOpaque(opacity()); }, 2s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window is still at opacity " << opacity();
    }

    // Samples the window's opacity until it has gone, or until `atMost` after `start`; gives
    // how long after `start` it went, if it did.
    std::optional<milliseconds> watchUntilGone(Clock::time_point start, milliseconds atMost,
                                               std::vector<Sample>& samples) {
        while (since(start) < atMost) {
            if (!windows->isVisible(window)) {
                return since(start);
            }
            samples.push_back({since(start), opacity()});
            std::this_thread::sleep_for(40ms);
        }
        return windows->isVisible(window) ? std::nullopt : std::optional(since(start));
    }

    // Presses the window while it is still well short of opaque; false when it was never seen
    // so, and then it is left to reach its hold.
    bool pressWhileFadingIn() {
        const bool fadingIn = e2e::pollUntil(
            [&] {
                const double now = opacity();
                return now >= 0.0 && now < 0.5;
            },
            1s);
        if (fadingIn) {
            session.xdotool().clickIn(window, kAwayFromTheAddress);
        } else {
            EXPECT_TRUE(becomesOpaque());
        }
        return fadingIn;
    }

    // A press on the opaque window makes it fade out and close soon.
    void expectPressInTheHoldFadesItOut() {
        session.xdotool().clickIn(window, kAwayFromTheAddress);
        const Clock::time_point pressedAt = Clock::now();
        std::vector<Sample> samples;
        const std::optional<milliseconds> closedAfter =
            watchUntilGone(pressedAt, kFadeOutAtMost, samples);
        ASSERT_TRUE(closedAfter.has_value()) << "still open " << kFadeOutAtMost.count()
                                             << " ms after the press:" << describe(samples);
        EXPECT_GE(*closedAfter, kFadeOutAtLeast) << "it went without fading:" << describe(samples);
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                                [](const Sample& s) { return isMidFade(s.opacity); }))
            << "it went without fading:" << describe(samples);
    }

    void expectQuitsWithZeroOnSigterm() { e2e::expectQuitsWithZeroOn(SIGTERM, session.program()); }

    e2e::ProgramSession session;
    std::unique_ptr<e2e::ProgramWindows> windows;
    e2e::WindowId window = 0;
    Clock::time_point chosenAt;
};

// Left alone, the window comes up in the middle of the screen, fades in, stays fully there for
// the hold and then fades out and closes by itself.
TEST_F(AboutWindowTest, OpensCentredAndClosesItselfAfterTheHold) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(chooseAbout());
    EXPECT_TRUE(opensCentred());
    EXPECT_TRUE(becomesOpaque());
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));

    // Choosing About while it is open brings up that window, not a second one.
    ASSERT_TRUE(session.item().clickMenuEntry(kAboutEntry))
        << session.item().lastError().toStdString();
    EXPECT_FALSE(
        e2e::pollUntil([&] { return windows->visibleOfSize(kAboutSize).size() > 1; }, 500ms))
        << "a second About window opened";

    std::vector<Sample> samples;
    const std::optional<milliseconds> closedAfter = watchUntilGone(chosenAt, kClosedBy, samples);
    ASSERT_TRUE(closedAfter.has_value())
        << "still open " << kClosedBy.count() << " ms after it opened:" << describe(samples);
    EXPECT_GE(*closedAfter, kHoldLastsAtLeast) << "closed early:" << describe(samples);

    const bool opaqueThroughTheHold =
        std::all_of(samples.begin(), samples.end(), [](const Sample& s) {
            return s.at < kFadedInBy || s.at > kHoldLastsAtLeast || isOpaque(s.opacity);
        });
    EXPECT_TRUE(opaqueThroughTheHold) << describe(samples);
    const bool fadedOut = std::any_of(samples.begin(), samples.end(), [](const Sample& s) {
        return s.at > kHoldLastsAtLeast && isMidFade(s.opacity);
    });
    EXPECT_TRUE(fadedOut) << "it went without fading:" << describe(samples);

    expectQuitsWithZeroOnSigterm();
}

// A press while the window fades in changes nothing; one during the hold makes it fade out at
// once; and About opens a new window after that.
TEST_F(AboutWindowTest, PressDuringTheHoldClosesItSoon) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // The fade-in lasts about half a second, which a busy machine may spend before the test
    // sees the window: then the press lands in the hold, and the next window is tried.
    bool pressedWhileFadingIn = false;
    for (int attempt = 0; attempt < 4 && !pressedWhileFadingIn; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(chooseAbout());
        pressedWhileFadingIn = pressWhileFadingIn();
        if (!pressedWhileFadingIn) {
            ASSERT_NO_FATAL_FAILURE(expectPressInTheHoldFadesItOut());
        }
    }
    ASSERT_TRUE(pressedWhileFadingIn) << "no window was ever seen fading in";
    EXPECT_FALSE(windows->waitUntilGone(window, kFadedInBy - since(chosenAt)))
        << "a press during the fade-in closed the window";
    EXPECT_TRUE(becomesOpaque());

    ASSERT_NO_FATAL_FAILURE(expectPressInTheHoldFadesItOut());

    ASSERT_NO_FATAL_FAILURE(chooseAbout());
    EXPECT_TRUE(opensCentred());
    EXPECT_TRUE(becomesOpaque());
    EXPECT_TRUE(windows->isVisible(window)) << "the new window closed at once";

    expectQuitsWithZeroOnSigterm();
}

// The address is a link: a press on it opens the site in the browser and leaves the window to
// its hold.
TEST_F(AboutWindowTest, PressOnTheAddressOpensTheSite) {
    // The desktop's opener of addresses, standing in for the browser: it notes what it is given.
    const QString bin = session.home().filePath(QStringLiteral("bin"));
    const QString opened = session.home().filePath(QStringLiteral("opened.txt"));
    const QString opener = bin + QStringLiteral("/xdg-open");
    ASSERT_TRUE(QDir().mkpath(bin));
    {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(opened).toUtf8());
    }
    ASSERT_TRUE(
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString path = session.environment().variables().value(QStringLiteral("PATH"));
    session.environment().set(QStringLiteral("PATH"), bin + QLatin1Char(':') + path);

    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(chooseAbout());
    ASSERT_TRUE(becomesOpaque());
    session.xdotool().clickIn(window, kOnTheAddress);
    const Clock::time_point pressedAt = Clock::now();

    QString addresses;
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            QFile file(opened);
            addresses =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            return !addresses.isEmpty();
        },
        3s))
        << "the browser was not asked to open anything\n"
        << session.program().standardError().toStdString();
    EXPECT_EQ(addresses, QStringLiteral("https://" WEBSITE_HOST "\n"));
    // Long past the end of the fade-out that a press elsewhere would have started.
    EXPECT_FALSE(windows->waitUntilGone(window, kFadeOutAtMost - since(pressedAt)))
        << "the press on the address closed the window";

    expectQuitsWithZeroOnSigterm();
}

// ---------------------------------------------------------------------------------------------

// A desktop of two monitors, the main one on the right.
const QRect kLeftMonitor(0, 0, 1280, 1024);
const QRect kMainMonitor(1280, 0, 1280, 1024);

class AboutWindowOnTwoMonitorsTest : public AboutWindowTest {
protected:
    AboutWindowOnTwoMonitorsTest()
        : AboutWindowTest(QSize(2560, 1024), {{QStringLiteral("Left"), kLeftMonitor, false},
                                              {QStringLiteral("Main"), kMainMonitor, true}}) {}
};

// The window comes up in the middle of the main screen, wherever that stands, and has no entry
// in the task bar.
TEST_F(AboutWindowOnTwoMonitorsTest, OpensOnTheMainScreenOutOfTheTaskBar) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(chooseAbout());
    EXPECT_TRUE(opensCentred(kMainMonitor));
    const QString state =
        session.xprop().property(window, QStringLiteral("_NET_WM_STATE")).value_or(QString());
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")))
        << state.toStdString();
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));
    expectQuitsWithZeroOnSigterm();
}

} // namespace
