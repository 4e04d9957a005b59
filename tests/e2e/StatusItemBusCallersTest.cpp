#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kMenuInterface("com.canonical.dbusmenu");
const QString kMenuPath = QStringLiteral("/MenuBar");
// Whoever calls gets an answer within this time, whatever was asked: beyond the time that the
// bus takes to carry a large request, which on a busy machine may be longer by itself.
constexpr qint64 kAnswerMilliseconds = 1000;

// A status-area value from /proc/<pid>/status, such as VmRSS in kB.
quint64 processStatus(qint64 pid, const QByteArray& field, int base) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1)
                .trimmed()
                .split(' ')
                .value(0)
                .toULongLong(nullptr, base);
        }
    }
    return 0;
}

// Any process on the session bus may call the item's menu: here one that asks about ids that
// do not exist, and asks for far too much. The panel's service stays the item's watcher, so
// that the test sees whether the item survives.
class StatusItemBusCallersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.startProgram());
        ASSERT_TRUE(session.indicatorService().waitForApplication(itemService(), 5s).has_value())
            << session.program().standardError().toStdString();
    }

    QString itemService() { return e2e::statusItemServiceOf(session.program()); }

    QDBusMessage callMenu(const QString& method, const QList<QVariant>& arguments,
                          qint64 timeout = kAnswerMilliseconds) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(itemService(), kMenuPath, kMenuInterface, method);
        call.setArguments(arguments);
        return session.bus().connection().call(call, QDBus::Block, static_cast<int>(timeout));
    }
    // The time from the call to its answer, in milliseconds.
    qint64 timeOf(const QString& method, const QList<QVariant>& arguments, QDBusMessage& reply) {
        QElapsedTimer answer;
        answer.start();
        reply = callMenu(method, arguments, kLargeRequestMilliseconds);
        return answer.elapsed();
    }

    static constexpr qint64 kLargeRequestMilliseconds = 20'000;

    // Still running, still on the bus with its label, still shown by the panel's service.
    void expectTheItemStillThere() {
        ASSERT_TRUE(session.program().isRunning())
            << session.program().standardError().toStdString();
        e2e::StatusNotifierItemClient& item = session.item();
        EXPECT_EQ(item.label(), QStringLiteral("0.00 meters")) << item.lastError().toStdString();
        EXPECT_TRUE(session.indicatorService().waitForApplication(itemService(), 0s).has_value());
    }

    e2e::ProgramSession session{{.panel = e2e::Panel::IndicatorService}};
};

struct BadCall {
    const char* method;
    QList<QVariant> arguments;
};

TEST_F(StatusItemBusCallersTest, UnknownIdsAndPropertiesAreInvalidArguments) {
    const auto none = QVariant::fromValue(QDBusVariant(0));
    const BadCall calls[] = {
        {"GetLayout", {99, -1, QStringList()}},
        {"GetLayout", {-1, 0, QStringList()}},
        {"GetProperty", {99, QStringLiteral("label")}},
        {"GetProperty", {1, QStringLiteral("no-such-property")}},
        {"GetProperty", {1, QStringLiteral("type")}}, // only a separator has one
        {"Event", {99, QStringLiteral("clicked"), none, 0U}},
        {"AboutToShow", {99}},
    };
    for (const BadCall& bad : calls) {
        const QDBusMessage reply = callMenu(QLatin1String(bad.method), bad.arguments);
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
            << bad.method << " " << bad.arguments.value(0).toInt() << ": "
            << reply.errorMessage().toStdString();
    }
    // The root takes the panel's opened and closed events.
    EXPECT_EQ(callMenu(QStringLiteral("Event"), {0, QStringLiteral("opened"), none, 0U}).type(),
              QDBusMessage::ReplyMessage);
    expectTheItemStillThere();
    EXPECT_EQ(session.program().standardError(), QString());
}

TEST_F(StatusItemBusCallersTest, AMillionIdsGetEachItemOnceQuickly) {
    const quint64 residentBefore = processStatus(session.program().pid(), "VmRSS", 10);
    QList<int> ids;
    for (int index = 0; index < 1'000'000; ++index) {
        ids.append(index % 1000); // 0 to 4 are the items, each asked a thousand times
    }
    const QList<QVariant> request{QVariant::fromValue(ids), QStringList()};
    // The same request to a method that Qt refuses by its name: what carrying it costs.
    QDBusMessage refused;
    const qint64 carried = timeOf(QStringLiteral("NoSuchMethod"), request, refused);
    ASSERT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    QDBusMessage reply;
    const qint64 answered = timeOf(QStringLiteral("GetGroupProperties"), request, reply);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_LT(answered - carried, kAnswerMilliseconds)
        << "answered after " << answered << " ms, carried in " << carried << " ms";

    std::multiset<int> given;
    const auto items = reply.arguments().value(0).value<QDBusArgument>();
    items.beginArray();
    while (!items.atEnd()) {
        int id = 0;
        QVariantMap properties;
        items.beginStructure();
        items >> id >> properties;
        items.endStructure();
        given.insert(id);
    }
    items.endArray();
    EXPECT_EQ(given, (std::multiset<int>{0, 1, 2, 3, 4}));

    const quint64 residentAfter = processStatus(session.program().pid(), "VmRSS", 10);
    EXPECT_LT(residentAfter, residentBefore + 50 * 1024) << residentBefore << " kB before";
    expectTheItemStillThere();
}

// A closed pipe on stderr must not end the program at its next line there. The program's
// stderr is a pipe whose reading end the test closes; a caller on the bus then opens the
// settings, whose login-item listing fails on an autostart entry that cannot be read (one that
// leads to /proc/self/mem) and says so on stderr. The program goes on, and quits cleanly.
TEST(StatusItemStderrTest, OutlivesAClosedStderrPipe) {
    e2e::DesktopSession session;
    e2e::SessionBus bus;
    session.environment().setSessionBusAddress(bus.address());
    const QString autostart = session.home().configFolder() + QStringLiteral("/autostart");
    ASSERT_TRUE(QDir().mkpath(autostart));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), autostart + "/unreadable.desktop"));

    std::array<int, 2> stderrPipe{};
    ASSERT_EQ(::pipe2(stderrPipe.data(), O_CLOEXEC), 0);
    QProcess program;
    program.setProcessEnvironment(session.environment().variables());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setChildProcessModifier(
        [writeEnd = stderrPipe[1]] { ::dup2(writeEnd, STDERR_FILENO); });
    program.start(QStringLiteral(POINTER_ODOMETER_EXECUTABLE), {});
    ::close(stderrPipe[0]);
    ::close(stderrPipe[1]);
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    const QString service =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(program.processId());
    ASSERT_TRUE(bus.waitUntilOwned(service, 5s));

    e2e::StatusNotifierItemClient item(bus.connection(), service);
    EXPECT_TRUE(item.clickMenuEntry(2)) << item.lastError().toStdString(); // Preferences...
    // The item answers after the click has been handled: the program is still there.
    EXPECT_TRUE(item.label().has_value()) << item.lastError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << program.exitCode();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
