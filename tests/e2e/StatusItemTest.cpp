#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The amount in a label such as "12.34 meters", when it is in that unit and form.
std::optional<double> amountIn(const QString& label, const QString& unit) {
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d\\d) (meters|feet)$"));
    const QRegularExpressionMatch match = form.match(label);
    if (!match.hasMatch() || match.captured(2) != unit) {
        return std::nullopt;
    }
    return match.captured(1).toDouble();
}

// The program without a window manager, on a bus where each test starts what shows status
// items, if anything.
class StatusItemFixture : public ::testing::Test {
protected:
    static void expectQuitsWithZeroOnSigterm(e2e::ProgramUnderTest& program) {
        e2e::expectQuitsWithZeroOn(SIGTERM, program);
    }

    // The test's own connection plays the host (the panel that draws items), under a name of
    // its own, registered with the session's watcher.
    void registerHost() {
        QDBusConnection host = session.bus().connection();
        ASSERT_TRUE(host.registerService(kHostName));
        const QDBusMessage reply =
            host.call(QDBusMessage::createMethodCall(e2e::StatusNotifierWatcherProcess::kName,
                                                     QStringLiteral("/StatusNotifierWatcher"),
                                                     e2e::StatusNotifierWatcherProcess::kName,
                                                     QStringLiteral("RegisterStatusNotifierHost"))
                      << QString(kHostName));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    bool unregisterHost() { return session.bus().connection().unregisterService(kHostName); }

    static constexpr QLatin1String kHostName{"org.kde.StatusNotifierHost-test"};
    e2e::ProgramSession session;
};

// ---------------------------------------------------------------------------------------------

struct WatcherOrder {
    const char* name;
    bool watcherFirst;

    // Failure messages name the case rather than dump its bytes.
    friend void PrintTo(const WatcherOrder& watcherOrder, std::ostream* out) {
        *out << watcherOrder.name;
    }
};

class StatusItemRegistrationTest : public StatusItemFixture,
                                   public ::testing::WithParamInterface<WatcherOrder> {};

// The panel may start before the program or after it, and may be restarted while the program
// runs: the item has to reach every watcher that takes the name.
TEST_P(StatusItemRegistrationTest, RegistersWithEachWatcherThatAppears) {
    if (GetParam().watcherFirst) {
        session.startWatcher();
    }
    const auto program = session.launch();
    ASSERT_TRUE(session.itemAppears(*program));
    const QString item = e2e::statusItemServiceOf(*program);
    EXPECT_EQ(session.bus().ownerProcessId(item), program->pid());
    if (!GetParam().watcherFirst) {
        session.startWatcher();
    }

    EXPECT_TRUE(session.watcher().waitForRegistration(item, 5s))
        << "registered: " << session.watcher().registrations().join(QLatin1Char(' ')).toStdString()
        << "\n"
        << program->standardError().toStdString();
    for (const QString& registered : session.watcher().registrations()) {
        EXPECT_EQ(registered, item);
    }

    // The panel restarts.
    session.endWatcher();
    session.startWatcher();
    EXPECT_TRUE(session.watcher().waitForRegistration(item, 5s))
        << "not registered again\n"
        << program->standardError().toStdString();

    expectQuitsWithZeroOnSigterm(*program);
}

INSTANTIATE_TEST_SUITE_P(WatcherOrders, StatusItemRegistrationTest,
                         ::testing::Values(WatcherOrder{"WatcherBeforeTheProgram", true},
                                           WatcherOrder{"WatcherAfterTheProgram", false}),
                         [](const auto& order) { return std::string(order.param.name); });

// ---------------------------------------------------------------------------------------------

using StatusItemTest = StatusItemFixture;

// What a panel draws: the tooltip, the item's status, its icon and the menu it opens.
TEST_F(StatusItemTest, ExportsItsToolTipAndMenu) {
    session.startWatcher();
    ASSERT_TRUE(session.startProgram());
    e2e::ProgramUnderTest& program = session.program();
    e2e::StatusNotifierItemClient& item = session.item();

    const auto toolTip = item.toolTip();
    ASSERT_TRUE(toolTip.has_value()) << item.lastError().toStdString();
    EXPECT_EQ(toolTip->title, QStringLiteral("PointerOdometer 1.0"));
    // Its text is the total, for panels that show the icon alone.
    EXPECT_EQ(toolTip->description, QStringLiteral("0.00 meters"));
    // A panel hides a passive item.
    EXPECT_EQ(item.property(QStringLiteral("Status")).value_or(QVariant()).toString(),
              QStringLiteral("Active"));
    EXPECT_EQ(item.menuPath(), QStringLiteral("/MenuBar")) << item.lastError().toStdString();

    // Panels that take the icon's pixels get it at their common sizes, alpha first: the dial
    // is opaque in its middle and clear in its corners.
    const auto pixmaps = item.iconPixmaps();
    ASSERT_TRUE(pixmaps.has_value()) << item.lastError().toStdString();
    std::vector<int> sizes;
    for (const auto& pixmap : *pixmaps) {
        sizes.push_back(pixmap.width);
        ASSERT_EQ(pixmap.height, pixmap.width);
        ASSERT_EQ(pixmap.pixels.size(), qsizetype{4} * pixmap.width * pixmap.height);
        const auto alphaAt = [&](int x, int y) {
            return static_cast<unsigned char>(pixmap.pixels[4 * (y * pixmap.width + x)]);
        };
        EXPECT_EQ(alphaAt(pixmap.width / 2, pixmap.height / 2), 0xFF) << pixmap.width;
        EXPECT_EQ(alphaAt(0, 0), 0) << pixmap.width;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 22, 32, 48}));

    const auto menu = item.menuLayout();
    ASSERT_TRUE(menu.has_value()) << item.lastError().toStdString();
    std::vector<int> ids;
    QStringList entries;
    for (const auto& entry : menu->children) {
        ids.push_back(entry.id);
        entries.append(entry.properties.value(QStringLiteral("type")) == QStringLiteral("separator")
                           ? QStringLiteral("----")
                           : entry.properties.value(QStringLiteral("label")).toString());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(entries, (QStringList{QStringLiteral("About..."), QStringLiteral("Preferences..."),
                                    QStringLiteral("----"), QStringLiteral("Quit")}));

    expectQuitsWithZeroOnSigterm(program);
}

// Clicking an entry in the panel's menu: only Quit ends the program, with code 0.
TEST_F(StatusItemTest, OnlyTheQuitEntryEndsTheProgram) {
    session.startWatcher();
    ASSERT_TRUE(session.startProgram());
    e2e::ProgramUnderTest& program = session.program();
    e2e::StatusNotifierItemClient& item = session.item();

    for (const int entry : {1, 2, 3}) {
        EXPECT_TRUE(item.clickMenuEntry(entry)) << entry << ": " << item.lastError().toStdString();
    }
    // The item answers after the clicks have been handled: the program is still there.
    EXPECT_TRUE(item.label().has_value()) << item.lastError().toStdString();
    EXPECT_TRUE(program.isRunning()) << program.standardError().toStdString();

    // The program may end before its answer has gone out: the reply does not matter here.
    item.clickMenuEntry(4);
    EXPECT_EQ(program.waitForExit(2s), e2e::ProgramExit::exitedWith(0))
        << program.standardError().toStdString();
}

// No session bus at all (a bare X session): the program falls back to the tray icon, keeps
// running with the pointer on the move, and still quits cleanly.
TEST_F(StatusItemTest, RunsAndQuitsWithoutASessionBus) {
    session.environment().setSessionBusAddress(QStringLiteral("unix:path=") +
                                               session.home().filePath(QStringLiteral("no-bus")));
    const auto program = session.launch();
    ASSERT_TRUE(program->waitUntilHandlesSignal(SIGTERM, 5s));
    for (const QPoint corner : {QPoint(0, 0), QPoint(800, 600), QPoint(20, 700)}) {
        session.xdotool().movePointer(corner.x(), corner.y());
    }
    // A few samples later it is still there, without a message box.
    EXPECT_EQ(program->waitForExit(500ms), std::nullopt) << program->standardError().toStdString();
    EXPECT_EQ(session.xdotool().findVisibleWindow(QStringLiteral("^PointerOdometer$")),
              std::nullopt);
    expectQuitsWithZeroOnSigterm(*program);
}

// ---------------------------------------------------------------------------------------------

struct StoredTotal {
    const char* name;
    const char* preferences; // nothing: the first launch
    const char* label;

    friend void PrintTo(const StoredTotal& storedTotal, std::ostream* out) {
        *out << storedTotal.name;
    }
};

class StatusItemLabelTest : public StatusItemFixture,
                            public ::testing::WithParamInterface<StoredTotal> {};

// The label shows the stored total from the start, in the unit of the preferences file.
TEST_P(StatusItemLabelTest, ShowsTheStoredTotalInItsUnit) {
    if (GetParam().preferences != nullptr) {
        ASSERT_TRUE(session.writePreferences(GetParam().preferences));
    }
    ASSERT_TRUE(session.startProgram());
    e2e::ProgramUnderTest& program = session.program();
    e2e::StatusNotifierItemClient& item = session.item();
    EXPECT_EQ(item.label(), QString::fromUtf8(GetParam().label)) << item.lastError().toStdString();
    expectQuitsWithZeroOnSigterm(program);
}

INSTANTIATE_TEST_SUITE_P(
    StoredTotals, StatusItemLabelTest,
    ::testing::Values(StoredTotal{"FirstLaunch", nullptr, "0.00 meters"},
                      StoredTotal{"Meters", "METERS = True\nDISTANCE = 1234\n", "12.34 meters"},
                      StoredTotal{"Feet", "METERS = False\nDISTANCE = 120\n", "10.00 feet"}),
    [](const auto& total) { return std::string(total.param.name); });

// ---------------------------------------------------------------------------------------------

struct Travel {
    const char* name;
    bool withWatcher;
    bool meters;
    int screenWidth; // centimetres or inches, as the preferences file has them
    int screenHeight;

    friend void PrintTo(const Travel& travel, std::ostream* out) { *out << travel.name; }
};

class StatusItemTravelTest : public StatusItemFixture,
                             public ::testing::WithParamInterface<Travel> {};

// The pointer goes round the screen's corners; after each leg the label and the tool tip's text
// (and their announcements to the panel) show the total of the legs so far, in physical length:
// the screen's physical size over its pixels. Without a watcher the item is still on the bus
// and still counts.
TEST_P(StatusItemTravelTest, LabelAddsUpThePointersPath) {
    const Travel travel = GetParam();
    ASSERT_TRUE(session.writePreferences(
        QStringLiteral("METERS = %1\nWIDTH = %2\nHEIGHT = %3\n")
            .arg(travel.meters ? QStringLiteral("True") : QStringLiteral("False"))
            .arg(travel.screenWidth)
            .arg(travel.screenHeight)
            .toUtf8()));
    if (travel.withWatcher) {
        session.startWatcher();
    }
    e2e::Xdotool& xdotool = session.xdotool();
    QPoint pointer(0, 0);
    xdotool.movePointer(pointer.x(), pointer.y());

    ASSERT_TRUE(session.startProgram());
    e2e::ProgramUnderTest& program = session.program();
    e2e::StatusNotifierItemClient& item = session.item();
    const QString unit = travel.meters ? QStringLiteral("meters") : QStringLiteral("feet");
    EXPECT_EQ(item.label(), QStringLiteral("0.00 ") + unit) << item.lastError().toStdString();
    // Those of the start may have gone out before the test listened.
    const qsizetype labelsAtStart = item.announcedLabels().size();
    const qsizetype toolTipsAtStart = item.announcedToolTips();

    const QSize screen = session.screenSize();
    const double perPixelWidth = travel.screenWidth / static_cast<double>(screen.width());
    const double perPixelHeight = travel.screenHeight / static_cast<double>(screen.height());
    const double unitLength = travel.meters ? 100.0 : 12.0;
    const QPoint farCorner(screen.width() - 1, screen.height() - 1);
    double expected = 0.0;
    std::optional<QString> label;
    for (const QPoint corner : {QPoint(farCorner.x(), 0), farCorner, QPoint(0, 0), farCorner}) {
        xdotool.movePointer(corner.x(), corner.y());
        const QPoint leg = corner - pointer;
        expected += std::hypot(leg.x() * perPixelWidth, leg.y() * perPixelHeight) / unitLength;
        pointer = corner;
        // Shown with two decimals.
        const bool shown = e2e::pollUntil(
            [&] {
                label = item.label();
                const auto amount = label.has_value() ? amountIn(*label, unit) : std::nullopt;
                return amount.has_value() && std::abs(*amount - expected) < 0.0051;
            },
            3s);
        ASSERT_TRUE(shown) << "after the leg to " << corner.x() << "," << corner.y()
                           << " the label is " << label.value_or(item.lastError()).toStdString()
                           << ", not about " << expected << " " << unit.toStdString();
        const auto toolTip = item.toolTip();
        ASSERT_TRUE(toolTip.has_value()) << item.lastError().toStdString();
        EXPECT_EQ(toolTip->title, QStringLiteral("PointerOdometer 1.0"));
        EXPECT_EQ(toolTip->description, *label);
    }
    // A panel learns of the new label from the announcement, not by asking.
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            const QStringList announced = item.announcedLabels();
            return label.has_value() && !announced.isEmpty() && announced.last() == *label;
        },
        2s))
        << "announced: " << item.announcedLabels().join(QStringLiteral(" | ")).toStdString();
    // The tool tip changes with the label, and only then.
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            return item.announcedToolTips() - toolTipsAtStart ==
                   item.announcedLabels().size() - labelsAtStart;
        },
        2s))
        << item.announcedToolTips() - toolTipsAtStart << " tool tips for "
        << item.announcedLabels().size() - labelsAtStart << " labels";

    expectQuitsWithZeroOnSigterm(program);
}

INSTANTIATE_TEST_SUITE_P(Travels, StatusItemTravelTest,
                         ::testing::Values(Travel{"MetersWithAWatcher", true, true, 32, 24},
                                           Travel{"MetersWithoutAWatcher", false, true, 32, 24},
                                           Travel{"FeetWithAWatcher", true, false, 13, 10}),
                         [](const auto& travel) { return std::string(travel.param.name); });

// ---------------------------------------------------------------------------------------------

// The libraries that the process has loaded, from /proc/<pid>/maps.
QString loadedFiles(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// The XFCE and MATE panels draw items through the application-indicator service, which hands
// them the icon's name and theme folder (never its pixels) and the label.
TEST_F(StatusItemTest, TheIndicatorServiceShowsItsIconByNameAndFollowsItsLabel) {
    const e2e::IndicatorApplicationService& service = session.startIndicatorService();
    session.xdotool().movePointer(0, 0);
    const auto program = session.launch();
    ASSERT_TRUE(session.itemAppears(*program));
    const QString itemService = e2e::statusItemServiceOf(*program);
    const auto shown = service.waitForApplication(itemService, 5s);
    ASSERT_TRUE(shown.has_value()) << program->standardError().toStdString();

    // A name of the program's own, found in the folder that it names, at the panels' sizes.
    EXPECT_TRUE(shown->iconName.startsWith(QStringLiteral("PointerOdometer")))
        << shown->iconName.toStdString();
    for (const int size : {16, 22, 24, 32, 48}) {
        const QString file = QStringLiteral("%1/hicolor/%2x%2/apps/%3.png")
                                 .arg(shown->iconThemePath)
                                 .arg(size)
                                 .arg(shown->iconName);
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    EXPECT_EQ(shown->label, QStringLiteral("0.00 meters"));
    // The icon's pictures were read without any image plug-in, and an X11 session has no use
    // for GIO, which only GNOME Shell's settings under Wayland need.
    const QString loaded = loadedFiles(program->pid());
    EXPECT_FALSE(loaded.contains(QStringLiteral("/imageformats/")));
    EXPECT_FALSE(loaded.contains(QStringLiteral("/libgio-2.0"))) << loaded.toStdString();

    e2e::StatusNotifierItemClient item(session.bus().connection(), itemService);
    const QSize screen = session.screenSize();
    session.xdotool().movePointer(screen.width() - 1, screen.height() - 1);
    std::optional<e2e::IndicatorApplicationService::Application> followed;
    EXPECT_TRUE(e2e::pollUntil(
        [&] {
            followed = service.waitForApplication(itemService, 0s);
            return followed.has_value() && followed->label != QStringLiteral("0.00 meters") &&
                   followed->label == item.label();
        },
        3s))
        << "the service shows " << (followed ? followed->label.toStdString() : "nothing")
        << ", the item " << item.label().value_or(item.lastError()).toStdString();
    // One announcement per change of the text, and nothing else.
    const QStringList announced = item.announcedLabels();
    for (qsizetype index = 1; index < announced.size(); ++index) {
        EXPECT_NE(announced[index], announced[index - 1]) << index;
    }
    EXPECT_EQ(item.announcedPropertyChanges(), 0);

    expectQuitsWithZeroOnSigterm(*program);
    EXPECT_EQ(program->standardError(), QString());
}

// Where no host draws status items, the program docks an icon in the XEmbed tray instead. The
// icon has to follow the panel: gone while a host shows the item, back whenever the host goes,
// however often, and without a word on stderr.
TEST_F(StatusItemTest, TheTrayIconStandsInWheneverThePanelsServiceGoes) {
    e2e::XEmbedTray& tray = session.startTray();
    session.startIndicatorService();
    const auto program = session.launch();
    ASSERT_TRUE(session.itemAppears(*program));
    const QString itemService = e2e::statusItemServiceOf(*program);

    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(session.indicatorService().waitForApplication(itemService, 5s).has_value())
            << "round " << round << "\n"
            << program->standardError().toStdString();
        EXPECT_TRUE(tray.iconsOf(program->pid()).isEmpty()) << "round " << round;

        session.endIndicatorService();
        EXPECT_TRUE(tray.waitForIconOf(program->pid(), 5s))
            << "round " << round << "\n"
            << program->standardError().toStdString();

        session.startIndicatorService();
        EXPECT_TRUE(tray.waitUntilNoIconOf(program->pid(), 5s)) << "round " << round;
    }

    expectQuitsWithZeroOnSigterm(*program);
    EXPECT_EQ(program->standardError(), QString());
}

// A watcher may stay while the host behind it (the panel that draws items) comes and goes.
TEST_F(StatusItemTest, TheTrayIconFollowsTheHostBehindTheWatcher) {
    e2e::XEmbedTray& tray = session.startTray();
    session.startWatcher(e2e::StatusNotifierWatcherProcess::Hosts::OnlyRegistered);
    const auto program = session.launch();
    ASSERT_TRUE(session.itemAppears(*program));
    EXPECT_TRUE(tray.waitForIconOf(program->pid(), 5s)) << "a watcher without a host";

    ASSERT_NO_FATAL_FAILURE(registerHost());
    EXPECT_TRUE(tray.waitUntilNoIconOf(program->pid(), 5s)) << "a host came";
    ASSERT_TRUE(unregisterHost());
    EXPECT_TRUE(tray.waitForIconOf(program->pid(), 5s)) << "the host went";
    ASSERT_NO_FATAL_FAILURE(registerHost());
    EXPECT_TRUE(tray.waitUntilNoIconOf(program->pid(), 5s)) << "a host came again";
    session.endWatcher();
    EXPECT_TRUE(tray.waitForIconOf(program->pid(), 5s)) << "the watcher went, the host stayed";
    unregisterHost();

    expectQuitsWithZeroOnSigterm(*program);
    EXPECT_EQ(program->standardError(), QString());
}

// A watcher that refuses the item (it may be going away mid-call) shows it nowhere, even once a
// host has come: the tray icon stays. Nothing marks the moment the program would have let the
// icon go, so the test gives it a while to do so.
TEST_F(StatusItemTest, TheTrayIconStaysWhenTheWatcherRefusedTheItem) {
    e2e::XEmbedTray& tray = session.startTray();
    const e2e::StatusNotifierWatcherProcess& watcher =
        session.startWatcher(e2e::StatusNotifierWatcherProcess::Hosts::OnlyRegistered,
                             e2e::StatusNotifierWatcherProcess::Items::Refused);
    const auto program = session.launch();
    ASSERT_TRUE(session.itemAppears(*program));
    ASSERT_TRUE(watcher.waitForRegistration(e2e::statusItemServiceOf(*program), 5s));
    ASSERT_TRUE(tray.waitForIconOf(program->pid(), 5s)) << program->standardError().toStdString();

    ASSERT_NO_FATAL_FAILURE(registerHost());
    EXPECT_FALSE(tray.waitUntilNoIconOf(program->pid(), 2s)) << "a host came";
    unregisterHost();

    expectQuitsWithZeroOnSigterm(*program);
    EXPECT_EQ(program->standardError(), QString());
}

} // namespace
