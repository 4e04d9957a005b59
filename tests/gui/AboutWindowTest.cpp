/*
 * Checks the about window: its timers, size, centred place, opacity and texts when shown, and how
 * its fade-in, hold and fade-out react to presses. It also checks the link label, running without
 * a picture, and the version shown for another application. Each fixture test sets a 1365 by 768
 * screen and a new App, then gets the window from aboutWindow(). Timer ticks are driven by calling
 * the action methods directly, so each step is counted exactly rather than timed.
 */
#include "services/AboutWindow.h"

#include "core/App.h"
#include "core/StartUp.h"
#include "platform/Label.h"
#include "platform/WindowRegistry.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AboutWindowTest : public ::testing::Test {
protected:
    AboutWindowTest() {
        test_.desktop().screen = {1365, 768};
        NewAppInstance();
    }

    // Presses the mouse on the widget, as a click does.
    static void press(QWidget* widget, QPoint at = QPoint(150, 20)) {
        // Only a press is sent, with no release: the window is expected to react to the press
        // alone.
        QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // The window counts as open while the registry still finds it under this name.
    bool open() { return test_.runtime().Windows().Find("AboutWindow.AboutWindow") != nullptr; }

    TestRuntime test_;
};

TEST_F(AboutWindowTest, OpensCentredTransparentWithItsThreeLines) {
    AboutWindow& window = aboutWindow();
    EXPECT_EQ(window.FadeInTimer().Mode(), platform::Timer::ModeMultiple);
    EXPECT_EQ(window.FadeInTimer().Period(), 50);
    EXPECT_EQ(window.AboutTimer().Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(window.AboutTimer().Period(), 10000);
    EXPECT_EQ(window.FadeOutTimer().Mode(), platform::Timer::ModeOff);
    window.Show();
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.Height(), 100);
    // Centred on the 1365 by 768 screen: (1365 − 300) / 2 = 532.5, kept as 532, and (768 − 100) /
    // 2 = 334.
    EXPECT_EQ(window.Left(), 532);
    EXPECT_EQ(window.Top(), 334);
    EXPECT_DOUBLE_EQ(window.Opacity(), 0.0);
    EXPECT_TRUE(window.NativeWidget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.NameLabel().Text(), "PointerOdometer 1.0");
    EXPECT_EQ(window.DevelopedLabel().Text(), "Developed by \"Lumibrook Software\"");
    EXPECT_EQ(window.URLLabel().Text(), "lumibrook.example");
    // Asking again must return the window already shown, not a new one.
    EXPECT_EQ(&aboutWindow(), &window) << "a second request shows the same window";
}

TEST_F(AboutWindowTest, APressOnlyDuringTheHoldStartsTheFadeOut) {
    AboutWindow& window = aboutWindow();
    window.Show();
    QWidget* widget = window.NativeWidget();

    press(widget); // fading in: nothing changes
    EXPECT_EQ(window.FadeInTimer().Mode(), platform::Timer::ModeMultiple);
    EXPECT_EQ(window.FadeOutTimer().Mode(), platform::Timer::ModeOff);

    // Twelve fade-in ticks must keep the opacity within 0 to 1 and end at full opacity. They must
    // also stop the fade-in and start the single-shot hold timer.
    for (int tick = 0; tick < 12; ++tick) {
        window.FadeInTimer_Action(window.FadeInTimer());
        EXPECT_GE(window.Opacity(), 0.0);
        EXPECT_LE(window.Opacity(), 1.0);
    }
    EXPECT_DOUBLE_EQ(window.Opacity(), 1.0);
    EXPECT_EQ(window.timerCounter_, 100);
    EXPECT_EQ(window.FadeInTimer().Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(window.AboutTimer().Mode(), platform::Timer::ModeSingle);

    press(widget); // holding: the fade-out starts
    EXPECT_EQ(window.AboutTimer().Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(window.FadeOutTimer().Mode(), platform::Timer::ModeMultiple);

    // One fade-out tick first, so the next press lands while the window is fading out.
    window.FadeOutTimer_Action(window.FadeOutTimer());
    press(widget); // fading out: nothing changes
    EXPECT_EQ(window.FadeOutTimer().Mode(), platform::Timer::ModeMultiple);
    EXPECT_EQ(window.AboutTimer().Mode(), platform::Timer::ModeOff);

    for (int tick = 0; tick < 10; ++tick) {
        window.FadeOutTimer_Action(window.FadeOutTimer());
    }
    EXPECT_DOUBLE_EQ(window.Opacity(), 0.0);
    EXPECT_TRUE(open());
    // After 1 + 10 fade-out ticks the window is fully transparent but still open; only the twelfth
    // tick closes it.
    window.FadeOutTimer_Action(window.FadeOutTimer());
    EXPECT_FALSE(open()) << "the twelfth fade-out tick closes it";
}

TEST_F(AboutWindowTest, TheAddressIsALink) {
    AboutWindow& window = aboutWindow();
    window.Show();
    QWidget* link = window.URLLabel().NativeWidget();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);

    // The press goes to the link label's own widget. It must open the address and leave the
    // window's fade-in running.
    press(link, QPoint(5, 5));
    EXPECT_EQ(test_.desktop().openedAddresses,
              std::vector<std::string>{"https://lumibrook.example"});
    EXPECT_EQ(window.FadeInTimer().Mode(), platform::Timer::ModeMultiple)
        << "a press on the link is not a press on the window";
}

TEST_F(AboutWindowTest, WithoutItsPictureTheWindowStillWorks) {
    // The test bundle has no resources: no backdrop can be loaded.
    EXPECT_EQ(AboutWindowMetalPicture(), nullptr);
    AboutWindow& window = aboutWindow();
    window.Show();
    window.FadeInTimer_Action(window.FadeInTimer());
    EXPECT_TRUE(window.Visible());
}

// An application built as version 2.10.
class VersionTwoTenApp : public App {
public:
    std::int64_t MajorVersion() const override { return 2; }
    std::int64_t MinorVersion() const override { return 10; }
};

TEST(AboutWindowVersionTest, ShowsTheMinorVersionInFull) {
    // The runtime is given a bundle executable path, and the name label takes the application name
    // from it.
    TestRuntime test("/opt/Sample.app/Contents/MacOS/Sample");
    test.runtime().RegisterApplication(std::make_shared<VersionTwoTenApp>());
    AboutWindow& window = aboutWindow();
    window.Show();
    // The minor version is printed as the whole number 10, so it reads 2.10 and not 2.1.
    EXPECT_EQ(window.NameLabel().Text(), "Sample 2.10");
}

} // namespace
