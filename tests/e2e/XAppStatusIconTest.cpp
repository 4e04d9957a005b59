#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/ProgramWindows.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/SettingsWindowDriver.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QRegularExpression>
#include <climits>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

using Icon = e2e::XAppStatusIconMonitor::Icon;

constexpr QLatin1String kIconInterface("org.x.StatusIcon");

// The amount in a label such as "12.34 meters".
std::optional<double> metersIn(const QString& label) {
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d\\d) meters$"));
    const QRegularExpressionMatch match = form.match(label);
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

// The program on a bus where Cinnamon's status applet (libxapp's own monitor of XApp status
// icons) shows icons, and the icon as the applet sees it.
class XAppStatusIconTest : public ::testing::Test {
protected:
    std::optional<Icon> waitForIcon(const std::function<bool(const Icon&)>& condition) {
        return session.xappMonitor().waitForIconOf(program->pid(), condition, 5s);
    }
    static bool any(const Icon& /*icon*/) { return true; }

    // Calls the icon as the applet does.
    QDBusMessage callIcon(const Icon& icon, const QString& interface, const QString& method,
                          const QList<QVariant>& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(icon.owner, icon.path, interface, method);
        call.setArguments(arguments);
        return session.bus().connection().call(call, QDBus::Block, 5000);
    }
    QDBusMessage setIconSize(const Icon& icon, const QVariant& size) {
        return callIcon(
            icon, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {kIconInterface, QStringLiteral("IconSize"), QVariant::fromValue(QDBusVariant(size))});
    }

    std::string failureContext() {
        return (program->standardError() + session.xappMonitor().standardError()).toStdString();
    }

    e2e::ProgramSession session;
    std::unique_ptr<e2e::ProgramUnderTest> program;
};

// One icon, whose label is the total and grows as the pointer moves, while the applet is there;
// the status-notifier item stays away from the panel's watcher meanwhile, so that the applet,
// which shows such items too, does not show the program twice. The applet may end and come
// back (Cinnamon restarts): the item comes to the watcher, and is passive once the icon is back.
TEST_F(XAppStatusIconTest, ShowsTheTotalAsTheLabelOfOneIconWhileTheAppletIsThere) {
    const e2e::StatusNotifierWatcherProcess& watcher = session.startWatcher();
    session.startXAppMonitor();
    e2e::Xdotool& xdotool = session.xdotool();
    xdotool.movePointer(0, 0);
    program = session.launch();

    std::optional<Icon> icon =
        waitForIcon([](const Icon& shown) { return shown.label == QStringLiteral("0.00 meters"); });
    ASSERT_TRUE(icon.has_value()) << failureContext();
    EXPECT_TRUE(icon->visible);
    EXPECT_EQ(icon->name, QStringLiteral("PointerOdometer"));
    EXPECT_EQ(icon->toolTip, QStringLiteral("PointerOdometer 1.0\n0.00 meters"));
    // The applet takes a picture's file where it finds a slash in the name.
    EXPECT_TRUE(QFileInfo(icon->iconName).isAbsolute()) << icon->iconName.toStdString();
    EXPECT_TRUE(QFileInfo(icon->iconName).isFile()) << icon->iconName.toStdString();

    const QSize screen = session.screenSize();
    double total = 0.0;
    for (const QPoint corner : {QPoint(screen.width() - 1, 0),
                                QPoint(screen.width() - 1, screen.height() - 1), QPoint(0, 0)}) {
        xdotool.movePointer(corner.x(), corner.y());
        const std::optional<Icon> grown = waitForIcon([&](const Icon& shown) {
            const std::optional<double> meters = metersIn(shown.label);
            return meters.has_value() && *meters > total &&
                   shown.toolTip == QStringLiteral("PointerOdometer 1.0\n") + shown.label;
        });
        ASSERT_TRUE(grown.has_value())
            << "after the leg to " << corner.x() << "," << corner.y() << " the label is "
            << session.xappMonitor().iconsOf(program->pid()).value(0).label.toStdString()
            << ", not past " << total << " meters\n"
            << failureContext();
        total = *metersIn(grown->label);
        icon = grown;
    }
    EXPECT_EQ(session.xappMonitor().iconsOf(program->pid()).size(), 1);
    const QString item = e2e::statusItemServiceOf(*program);
    EXPECT_TRUE(watcher.registrations().isEmpty())
        << watcher.registrations().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(session.bus().isOwned(item));

    // The applet goes: the item comes to the watcher, with the total.
    session.endXAppMonitor();
    ASSERT_TRUE(watcher.waitForRegistration(item, 5s)) << program->standardError().toStdString();
    e2e::StatusNotifierItemClient notifierItem(session.bus().connection(), item);
    EXPECT_EQ(notifierItem.label(), icon->label) << notifierItem.lastError().toStdString();
    EXPECT_EQ(notifierItem.property(QStringLiteral("Status")), QVariant(QStringLiteral("Active")));

    // The applet comes back: the icon again, and the item is passive, which panels hide.
    session.startXAppMonitor();
    EXPECT_TRUE(waitForIcon([&](const Icon& shown) { return shown.label == icon->label; }))
        << failureContext();
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            return notifierItem.property(QStringLiteral("Status")) ==
                   QVariant(QStringLiteral("Passive"));
        },
        5s));

    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_EQ(program->standardError(), QString());
}

// A click on the icon, as the applet passes it on, opens the item's menu at the pointer, where
// Preferences opens the settings window. The applet hears when the menu opens and closes.
TEST_F(XAppStatusIconTest, AClickOpensTheMenuAtThePointer) {
    session.startXAppMonitor();
    program = session.launch();
    const std::optional<Icon> icon = waitForIcon(any);
    ASSERT_TRUE(icon.has_value()) << failureContext();

    const QPoint pointer(300, 200);
    session.xdotool().movePointer(pointer.x(), pointer.y());
    e2e::ProgramWindows windows(session.xdotool(), program->pid());
    const QList<e2e::WindowId> before = windows.visible();
    // Where the icon is on the panel, the button, the time and the panel's edge (bottom).
    const QList<QVariant> click{280, 740, 1U, 0U, 3};
    ASSERT_EQ(callIcon(*icon, kIconInterface, QStringLiteral("ButtonPress"), click).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_EQ(callIcon(*icon, kIconInterface, QStringLiteral("ButtonRelease"), click).type(),
              QDBusMessage::ReplyMessage);
    const std::optional<e2e::WindowId> menu = windows.waitForVisibleOtherThan(before, 3s);
    ASSERT_TRUE(menu.has_value()) << "no menu\n" << failureContext();
    EXPECT_EQ(session.xdotool().windowGeometry(*menu).value_or(QRect()).topLeft(), pointer);
    EXPECT_TRUE(waitForIcon([](const Icon& shown) { return shown.primaryMenuIsOpen; }));

    // About..., Preferences...
    session.xdotool().pressKey(QStringLiteral("Down"));
    session.xdotool().pressKey(QStringLiteral("Down"));
    session.xdotool().pressKey(QStringLiteral("Return"));
    EXPECT_TRUE(session.xdotool().waitForVisibleWindow(e2e::SettingsWindowDriver::kName, 5s))
        << "no settings window\n"
        << failureContext();
    EXPECT_TRUE(windows.waitUntilGone(*menu, 3s));
    EXPECT_TRUE(waitForIcon([](const Icon& shown) { return !shown.primaryMenuIsOpen; }));

    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

struct IconSize {
    const char* name;
    int size;
    const char* picture; // the folder of the picture that the icon names
};

// Any process may call the icon: each call is answered, whatever it asks. The applet writes the
// size at which it draws the icon, and the icon names the picture's file for it: the smallest
// at least that size, else (and for no size) the largest. No status-notifier host is there: the
// item stands in elsewhere (in GNOME's top bar, for one) until the applet comes, and then
// nowhere but in the icon.
TEST_F(XAppStatusIconTest, AnswersEveryCallerAndNamesThePictureForTheSize) {
    const QString topBarItem = QStringLiteral(SHELL_TOP_BAR_ITEM_BUS_NAME);
    program = session.launch();
    ASSERT_TRUE(session.bus().waitUntilOwned(topBarItem, 5s))
        << program->standardError().toStdString();
    session.startXAppMonitor();
    const std::optional<Icon> icon = waitForIcon(any);
    ASSERT_TRUE(icon.has_value()) << failureContext();
    EXPECT_TRUE(session.bus().waitUntilNotOwned(topBarItem, 5s));

    const IconSize sizes[] = {
        {"Exact", 22, "22x22"},    {"Between", 23, "24x24"},   {"None", 0, "64x64"},
        {"Negative", -5, "64x64"}, {"Huge", INT_MAX, "64x64"}, {"Smallest", 1, "16x16"},
    };
    for (const IconSize& size : sizes) {
        EXPECT_EQ(setIconSize(*icon, size.size).type(), QDBusMessage::ReplyMessage) << size.name;
        const QString picture = QStringLiteral("/%1/apps/PointerOdometer-statusitem.png")
                                    .arg(QLatin1String(size.picture));
        EXPECT_TRUE(waitForIcon([&](const Icon& shown) {
            return shown.iconName.endsWith(picture) && QFileInfo(shown.iconName).isFile();
        })) << size.name;
    }

    const QList<QVariant> odd{INT_MIN, INT_MAX, 99U, UINT_MAX, -7};
    for (const QString& method : {QStringLiteral("ButtonPress"), QStringLiteral("ButtonRelease")}) {
        EXPECT_EQ(callIcon(*icon, kIconInterface, method, odd).type(), QDBusMessage::ReplyMessage)
            << method.toStdString();
    }
    EXPECT_EQ(callIcon(*icon, kIconInterface, QStringLiteral("Scroll"), {INT_MIN, 9, 0U}).type(),
              QDBusMessage::ReplyMessage);
    // A size that is no number, and a property that only the icon sets.
    EXPECT_EQ(setIconSize(*icon, QStringLiteral("big")).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(callIcon(*icon, QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("Set"),
                       {kIconInterface, QStringLiteral("Label"),
                        QVariant::fromValue(QDBusVariant(QStringLiteral("x")))})
                  .type(),
              QDBusMessage::ErrorMessage);
    // Where monitors read the icon.
    Icon manager = *icon;
    manager.path = QStringLiteral("/org/x/StatusIcon");
    const QDBusMessage objects =
        callIcon(manager, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                 QStringLiteral("GetManagedObjects"), {});
    EXPECT_EQ(objects.signature(), QStringLiteral("a{oa{sa{sv}}}"))
        << objects.errorMessage().toStdString();

    // Still there, with its label.
    EXPECT_TRUE(waitForIcon([](const Icon& shown) {
        return shown.label == QStringLiteral("0.00 meters");
    })) << failureContext();
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

} // namespace
