#include "e2e/support/MessageBoxText.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/ProgramWindows.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/SettingsWindowDriver.h"
#include "e2e/support/TestArtifacts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
constexpr QLatin1String
    kAdded("PointerOdometer was added to the Login Items so that it will be automatically launched "
           "each time you turn your Macintosh on.");
constexpr QLatin1String kNotAdded(
    "PointerOdometer could not be added to the Login Items. You must add it manually if you "
    "want it to be automatically launched each time you turn your Macintosh on.");
constexpr QLatin1String
    kRemoved("PointerOdometer was removed from the Login Items so that it won't be automatically "
             "launched each time you turn your Macintosh on.");

// The program under openbox with a panel's watcher, its settings window at hand, and the
// user's autostart folder.
class LoginItemsTest : public ::testing::Test {
protected:
    QString autostartPath(const QString& file = {}) const {
        const QString folder = session.home().filePath(QStringLiteral(".config/autostart"));
        return file.isEmpty() ? folder : folder + QLatin1Char('/') + file;
    }

    // Starts the program and opens the settings window from the status item's menu, as a person
    // does in the panel.
    void openSettingsWindow() {
        ASSERT_TRUE(session.startProgram());
        ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    }

    // Clicks the login-items box and gives the text of the message box that answers it, once
    // the person has dismissed it, and how long after the click the message came.
    struct Answer {
        QString text;
        qint64 afterMilliseconds = 0;
    };
    Answer clickLoginItemsBox() {
        QElapsedTimer timer;
        timer.start();
        settingsWindow.clickAt(e2e::SettingsWindowTable::kLoginItemsCheckBox);
        e2e::ProgramWindows windows(session.xdotool(), session.program().pid());
        const std::optional<e2e::WindowId> box =
            windows.waitForVisibleOtherThan({settingsWindow.id()}, 15s);
        if (!box.has_value()) {
            ADD_FAILURE() << "no message\n" << session.program().standardError().toStdString();
            return {};
        }
        Answer answer{{}, timer.elapsed()};
        e2e::captureScreen(
            session.display(),
            e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR), QStringLiteral(".png")));
        answer.text =
            e2e::messageBoxText(session.xdotool(), session.display(), *box).value_or(QString());
        session.xdotool().pressKeyIn(*box, QStringLiteral("Return"));
        EXPECT_TRUE(windows.waitUntilGone(*box, 2s)) << "the message stayed open";
        return answer;
    }

    static void writeFile(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }

    e2e::ProgramSession session{
        {.windowManager = e2e::WindowManager::Openbox, .panel = e2e::Panel::TestWatcher}};
    e2e::SettingsWindowDriver settingsWindow{session};
};

// Ticking the box makes the program start at login through an autostart entry; unticking it
// takes the entry away. Each time a message tells the person so.
TEST_F(LoginItemsTest, TheBoxAddsAndRemovesTheAutostartEntry) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    const QString entryPath = autostartPath(QStringLiteral("PointerOdometer.desktop"));
    ASSERT_FALSE(QFileInfo::exists(entryPath));

    EXPECT_TRUE(clickLoginItemsBox().text.contains(kAdded));
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "no autostart entry";
    const QString exec = QStringLiteral("Exec=\"") + kExecutable + QStringLiteral("\"");
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')).contains(exec))
        << exec.toStdString();

    EXPECT_TRUE(clickLoginItemsBox().text.contains(kRemoved));
    EXPECT_FALSE(QFileInfo::exists(entryPath)) << "the entry is still there";
    e2e::expectQuitsWithZeroOn(SIGTERM, session.program());
}

// Another program's entry with a line of 800 KB holds up neither the box's opening nor its
// clicks: each click's three script runs end well within the scripts' time limit, and the
// other entry stays as it was.
TEST_F(LoginItemsTest, AnotherProgramsLongEntryDoesNotHoldUpTheBox) {
    ASSERT_TRUE(QDir().mkpath(autostartPath()));
    const QByteArray other = "[Desktop Entry]\nType=Application\nName=PointerOdometer\n"
                             "Exec=/usr/bin/other --option=" +
                             QByteArray(800 * 1024, 'a') + "\n";
    const QString otherPath = autostartPath(QStringLiteral("other.desktop"));
    ASSERT_NO_FATAL_FAILURE(writeFile(otherPath, other));

    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());

    const Answer added = clickLoginItemsBox();
    EXPECT_TRUE(added.text.contains(kAdded)) << added.text.toStdString();
    EXPECT_LT(added.afterMilliseconds, 3000);
    const Answer removed = clickLoginItemsBox();
    EXPECT_TRUE(removed.text.contains(kRemoved)) << removed.text.toStdString();
    EXPECT_LT(removed.afterMilliseconds, 3000);

    QFile otherEntry(otherPath);
    ASSERT_TRUE(otherEntry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(otherEntry.readAll() == other) << "the other program's entry changed";
    e2e::expectQuitsWithZeroOn(SIGTERM, session.program());
}

// Where no autostart entry can be written (here a file stands where the folder belongs, which
// holds for the super-user too), the script fails; the person is told that the program could
// not be added, with no exception report, and the program goes on.
TEST_F(LoginItemsTest, AnAutostartFolderThatCannotBeWrittenIsToldAsNotAdded) {
    ASSERT_NO_FATAL_FAILURE(writeFile(autostartPath(), "not a folder\n"));
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());

    const QString told = clickLoginItemsBox().text;
    EXPECT_TRUE(told.contains(kNotAdded)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("exception"), Qt::CaseInsensitive))
        << told.toStdString();
    EXPECT_TRUE(
        session.program().standardError().contains(QStringLiteral("AddPathToLoginItemsScript")))
        << "why the script failed is not on stderr\n"
        << session.program().standardError().toStdString();
    EXPECT_TRUE(QFileInfo(autostartPath()).isFile());
    e2e::expectQuitsWithZeroOn(SIGTERM, session.program());
}

} // namespace
