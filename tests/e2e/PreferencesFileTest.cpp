#include "e2e/support/DesktopSession.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/StatusNotifierItemClient.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
// Named after the bundle, without ".app".
constexpr QLatin1String kFileName("PointerOdometer");
// Message boxes are titled with the program's name.
constexpr QLatin1String kMessageBoxName("^PointerOdometer$");

using Settings = QMap<QString, QString>;

// What a first launch writes, on the day and in the language of the user's locale.
Settings firstLaunchSettings(const QLocale& locale, QDate today) {
    return {{QStringLiteral("APPLICATIONNAME"), QStringLiteral("PointerOdometer")},
            {QStringLiteral("APPLICATIONVERSION"), QStringLiteral("1.0")},
            {QStringLiteral("MAINWINDOWLEFT"), QStringLiteral("-1")},
            {QStringLiteral("MAINWINDOWTOP"), QStringLiteral("-1")},
            {QStringLiteral("METERS"), QStringLiteral("True")},
            {QStringLiteral("WIDTH"), QStringLiteral("32")},
            {QStringLiteral("HEIGHT"), QStringLiteral("24")},
            {QStringLiteral("DISTANCE"), QStringLiteral("0")},
            {QStringLiteral("RESETDAY"),
             QStringLiteral("( %1 )").arg(locale.toString(today, QLocale::LongFormat))},
            {QStringLiteral("CHECKFORUPDATE"), QStringLiteral("False")}};
}

Settings changed(Settings settings, const Settings& changes) {
    settings.insert(changes);
    return settings;
}

// The file as the program writes it: its ten settings, always in this order.
QString fileText(const Settings& settings) {
    static const QStringList order{
        QStringLiteral("APPLICATIONNAME"), QStringLiteral("APPLICATIONVERSION"),
        QStringLiteral("MAINWINDOWLEFT"),  QStringLiteral("MAINWINDOWTOP"),
        QStringLiteral("METERS"),          QStringLiteral("WIDTH"),
        QStringLiteral("HEIGHT"),          QStringLiteral("DISTANCE"),
        QStringLiteral("RESETDAY"),        QStringLiteral("CHECKFORUPDATE")};
    QString text;
    for (const QString& key : order) {
        text += key + QStringLiteral(" = ") + settings.value(key) + QLatin1Char('\n');
    }
    return text;
}

// The locale that LANG stands for, as Qt reads it.
QLocale localeOf(const QString& language) {
    return QLocale(language.section(QLatin1Char('.'), 0, 0));
}

std::optional<QByteArray> fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
}

class PreferencesFileFixture : public ::testing::Test {
protected:
    QString preferencesPath() const {
        return QDir(session.home().configFolder()).filePath(kFileName);
    }

    std::unique_ptr<e2e::ProgramUnderTest> launch() {
        return std::make_unique<e2e::ProgramUnderTest>(kExecutable, session.environment());
    }

    static void writeFile(const QString& path, const QByteArray& contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
            << path.toStdString();
    }

    // Start-up ends by writing the file: waits until it holds something else than before (or,
    // with nothing before, until it is there) and gives its text.
    static std::optional<QString> waitForStartUpFile(const QString& path,
                                                     const std::optional<QByteArray>& before) {
        std::optional<QByteArray> now;
        e2e::pollUntil(
            [&] {
                now = fileContents(path);
                return now.has_value() && now != before;
            },
            5s);
        return now.has_value() && now != before ? std::optional(QString::fromUtf8(*now))
                                                : std::nullopt;
    }

    static void expectQuitsWithZeroOn(int signal, e2e::ProgramUnderTest& program) {
        e2e::expectQuitsWithZeroOn(signal, program);
    }

    e2e::DesktopSession session;
};

// ---------------------------------------------------------------------------------------------

enum class ConfigHome { Unset, Absolute, Relative };

struct FirstLaunch {
    const char* name;
    ConfigHome configHome;
    const char* language; // LANG

    // Failure messages name the case rather than dump its bytes.
    friend void PrintTo(const FirstLaunch& firstLaunch, std::ostream* out) {
        *out << firstLaunch.name;
    }
};

class PreferencesFirstLaunchTest : public PreferencesFileFixture,
                                   public ::testing::WithParamInterface<FirstLaunch> {};

// A first launch leaves the file with every default and today as the reset day, in the XDG
// configuration folder: XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
TEST_P(PreferencesFirstLaunchTest, WritesTheDefaultsWhereTheUserKeepsSettings) {
    const FirstLaunch launchCase = GetParam();
    e2e::ProgramEnvironment& environment = session.environment();
    const QDir home(session.home().path());
    QString expectedPath = preferencesPath();
    QString wrongPath;
    switch (launchCase.configHome) {
    case ConfigHome::Unset:
        break;
    case ConfigHome::Absolute:
        ASSERT_TRUE(home.mkpath(QStringLiteral("settings")));
        environment.set(QStringLiteral("XDG_CONFIG_HOME"),
                        home.filePath(QStringLiteral("settings")));
        expectedPath = home.filePath(QStringLiteral("settings/") + kFileName);
        wrongPath = preferencesPath();
        break;
    case ConfigHome::Relative:
        // The program runs in its home, where this relative path would lead.
        ASSERT_TRUE(home.mkpath(QStringLiteral("settings")));
        environment.set(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("settings"));
        wrongPath = home.filePath(QStringLiteral("settings/") + kFileName);
        break;
    }
    const QString language = QString::fromUtf8(launchCase.language);
    environment.set(QStringLiteral("LANG"), language);

    const QDate today = QDate::currentDate();
    const auto program = launch();
    const std::optional<QString> written = waitForStartUpFile(expectedPath, std::nullopt);
    ASSERT_TRUE(written.has_value()) << "no " << expectedPath.toStdString() << "\n"
                                     << program->standardError().toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during start-up";
    }
    EXPECT_EQ(*written, fileText(firstLaunchSettings(localeOf(language), today)));
    if (!wrongPath.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(wrongPath)) << wrongPath.toStdString();
    }
    expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(
    FirstLaunches, PreferencesFirstLaunchTest,
    ::testing::Values(FirstLaunch{"InTheHomesConfigFolder", ConfigHome::Unset, "C.UTF-8"},
                      FirstLaunch{"InXdgConfigHome", ConfigHome::Absolute, "C.UTF-8"},
                      FirstLaunch{"InTheHomesConfigFolderWhenXdgConfigHomeIsRelative",
                                  ConfigHome::Relative, "C.UTF-8"},
                      FirstLaunch{"WithTheResetDayInTheUsersLanguage", ConfigHome::Unset,
                                  "de_DE.UTF-8"}),
    [](const auto& launchCase) { return std::string(launchCase.param.name); });

// ---------------------------------------------------------------------------------------------

struct HandEditedFile {
    const char* name;
    const char* language; // LANG
    const char* contents;
    Settings kept; // what differs from a first launch afterwards

    friend void PrintTo(const HandEditedFile& handEditedFile, std::ostream* out) {
        *out << handEditedFile.name;
    }
};

class PreferencesHandEditedTest : public PreferencesFileFixture,
                                  public ::testing::WithParamInterface<HandEditedFile> {};

// A file that a person edited comes back, after start-up, in the program's own form: the ten
// settings in their order, the total as a whole number, comments and unknown keys gone.
TEST_P(PreferencesHandEditedTest, ComesBackInTheProgramsOwnForm) {
    const HandEditedFile edited = GetParam();
    const QString language = QString::fromUtf8(edited.language);
    session.environment().set(QStringLiteral("LANG"), language);
    const QByteArray contents(edited.contents);
    ASSERT_NO_FATAL_FAILURE(writeFile(preferencesPath(), contents));

    const QDate today = QDate::currentDate();
    const auto program = launch();
    const std::optional<QString> written = waitForStartUpFile(preferencesPath(), contents);
    ASSERT_TRUE(written.has_value()) << "the file was not written\n"
                                     << program->standardError().toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during start-up";
    }
    EXPECT_EQ(*written,
              fileText(changed(firstLaunchSettings(localeOf(language), today), edited.kept)));
    expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(
    HandEditedFiles, PreferencesHandEditedTest,
    ::testing::Values(
        HandEditedFile{"CommentsOtherOrderFractionAndUnknownKey",
                       "C.UTF-8",
                       "# Measured with a ruler\n"
                       "CHECKFORUPDATE = False\n"
                       "DISTANCE = 12.6\n"
                       "FAVOURITECOLOUR = blue\n"
                       "METERS = False\n"
                       "\n"
                       "RESETDAY = ( Monday, 1 June 2026 )\n"
                       "#WIDTH = 99\n"
                       "WIDTH = 40\n"
                       "HEIGHT = 30\n"
                       "MAINWINDOWTOP = 25\n"
                       "MAINWINDOWLEFT = 15\n"
                       "APPLICATIONVERSION = 0.9\n"
                       "APPLICATIONNAME = SomethingElse\n",
                       {{QStringLiteral("MAINWINDOWLEFT"), QStringLiteral("15")},
                        {QStringLiteral("MAINWINDOWTOP"), QStringLiteral("25")},
                        {QStringLiteral("METERS"), QStringLiteral("False")},
                        {QStringLiteral("WIDTH"), QStringLiteral("40")},
                        {QStringLiteral("HEIGHT"), QStringLiteral("30")},
                        {QStringLiteral("DISTANCE"), QStringLiteral("13")},
                        {QStringLiteral("RESETDAY"), QStringLiteral("( Monday, 1 June 2026 )")}}},
        HandEditedFile{"EmptyValuesTakeDefaults",
                       "C.UTF-8",
                       "METERS = \n"
                       "WIDTH = 20\n"
                       "DISTANCE = \n"
                       "RESETDAY = \n",
                       {{QStringLiteral("WIDTH"), QStringLiteral("20")}}},
        HandEditedFile{"WindowsLineEndings",
                       "C.UTF-8",
                       "METERS = False\r\n"
                       "DISTANCE = 2.5\r\n"
                       "RESETDAY = ( Friday, 1 May 2026 )\r\n",
                       {{QStringLiteral("METERS"), QStringLiteral("False")},
                        {QStringLiteral("DISTANCE"), QStringLiteral("3")},
                        {QStringLiteral("RESETDAY"), QStringLiteral("( Friday, 1 May 2026 )")}}},
        // The file's numbers have a point whatever the user's language.
        HandEditedFile{"APointInAnotherLanguage",
                       "de_DE.UTF-8",
                       "DISTANCE = 12.6\n"
                       "RESETDAY = ( Montag, 1. Juni 2026 )\n",
                       {{QStringLiteral("DISTANCE"), QStringLiteral("13")},
                        {QStringLiteral("RESETDAY"), QStringLiteral("( Montag, 1. Juni 2026 )")}}}),
    [](const auto& edited) { return std::string(edited.param.name); });

// ---------------------------------------------------------------------------------------------

struct UnreadableFile {
    const char* name;
    QByteArray (*contents)();
    Settings kept; // what the program still finds in it

    friend void PrintTo(const UnreadableFile& unreadableFile, std::ostream* out) {
        *out << unreadableFile.name;
    }
};

QByteArray binaryJunk() {
    QByteArray junk;
    for (int round = 0; round < 64; ++round) {
        for (int byte = 0; byte < 256; ++byte) {
            junk.append(static_cast<char>(byte));
        }
    }
    return junk;
}

QByteArray veryLongLine() {
    return QByteArray(qsizetype{8} * 1024 * 1024, 'x');
}

QByteArray settingAfterAVeryLongLine() {
    return veryLongLine() + "\nMETERS = False\n";
}

class PreferencesUnreadableTest : public PreferencesFileFixture,
                                  public ::testing::WithParamInterface<UnreadableFile> {};

// Whatever the file holds, the program starts, puts a good file in its place and quits
// cleanly.
TEST_P(PreferencesUnreadableTest, StartsAndWritesAGoodFile) {
    const QByteArray contents = GetParam().contents();
    ASSERT_NO_FATAL_FAILURE(writeFile(preferencesPath(), contents));

    const QDate today = QDate::currentDate();
    const auto program = launch();
    const std::optional<QString> written = waitForStartUpFile(preferencesPath(), contents);
    ASSERT_TRUE(written.has_value()) << "the file was not written\n"
                                     << program->standardError().toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during start-up";
    }
    EXPECT_EQ(*written,
              fileText(changed(firstLaunchSettings(QLocale::c(), today), GetParam().kept)));
    EXPECT_EQ(session.xdotool().findVisibleWindow(kMessageBoxName), std::nullopt);
    expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(UnreadableFiles, PreferencesUnreadableTest,
                         ::testing::Values(UnreadableFile{"BinaryJunk", &binaryJunk, {}},
                                           UnreadableFile{"AVeryLongLine", &veryLongLine, {}},
                                           UnreadableFile{"ASettingAfterAVeryLongLine",
                                                          &settingAfterAVeryLongLine,
                                                          {{QStringLiteral("METERS"),
                                                            QStringLiteral("False")}}}),
                         [](const auto& unreadable) { return std::string(unreadable.param.name); });

// ---------------------------------------------------------------------------------------------

enum class QuitBy { Sigterm, Sigint, MenuQuit };

struct QuitWay {
    const char* name;
    QuitBy by;

    friend void PrintTo(const QuitWay& quitWay, std::ostream* out) { *out << quitWay.name; }
};

class PreferencesAtQuitTest : public PreferencesFileFixture,
                              public ::testing::WithParamInterface<QuitWay> {
protected:
    PreferencesAtQuitTest() { session.environment().setSessionBusAddress(bus.address()); }

    e2e::SessionBus bus;
};

// The file is written at the end of start-up only: however the program ends, the file stays as
// it was, even though the total has grown since.
TEST_P(PreferencesAtQuitTest, QuittingLeavesTheFileAlone) {
    const auto program = launch();
    ASSERT_TRUE(waitForStartUpFile(preferencesPath(), std::nullopt).has_value())
        << program->standardError().toStdString();
    const QByteArray replaced("# Put here while the program runs\nDISTANCE = 777\n");
    ASSERT_NO_FATAL_FAILURE(writeFile(preferencesPath(), replaced));

    const QString service = e2e::statusItemServiceOf(*program);
    ASSERT_TRUE(bus.waitUntilOwned(service, 5s)) << program->standardError().toStdString();
    e2e::StatusNotifierItemClient item(bus.connection(), service);
    session.xdotool().movePointer(0, 0);
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            return item.label().value_or(QStringLiteral("0.00 meters")) !=
                   QStringLiteral("0.00 meters");
        },
        3s))
        << "the total did not grow: " << item.label().value_or(item.lastError()).toStdString();

    switch (GetParam().by) {
    case QuitBy::Sigterm:
        expectQuitsWithZeroOn(SIGTERM, *program);
        break;
    case QuitBy::Sigint:
        expectQuitsWithZeroOn(SIGINT, *program);
        break;
    case QuitBy::MenuQuit:
        item.clickMenuEntry(4);
        EXPECT_EQ(program->waitForExit(2s), e2e::ProgramExit::exitedWith(0))
            << program->standardError().toStdString();
        break;
    }
    EXPECT_EQ(QString::fromUtf8(fileContents(preferencesPath()).value_or("(no file)")),
              QString::fromUtf8(replaced));
}

INSTANTIATE_TEST_SUITE_P(QuitWays, PreferencesAtQuitTest,
                         ::testing::Values(QuitWay{"Sigterm", QuitBy::Sigterm},
                                           QuitWay{"Sigint", QuitBy::Sigint},
                                           QuitWay{"MenuQuit", QuitBy::MenuQuit}),
                         [](const auto& way) { return std::string(way.param.name); });

// ---------------------------------------------------------------------------------------------

using PreferencesFileTest = PreferencesFileFixture;

// Without a configuration folder the program says so when it loads and again when it saves,
// each time in a message box; once both are dismissed it runs on, and has created nothing.
TEST_F(PreferencesFileTest, WithoutAConfigFolderSaysSoTwiceAndRunsOn) {
    ASSERT_TRUE(QDir(session.home().configFolder()).removeRecursively());
    const auto program = launch();
    e2e::Xdotool& xdotool = session.xdotool();

    const std::optional<e2e::WindowId> atLoad = xdotool.waitForVisibleWindow(kMessageBoxName, 5s);
    ASSERT_TRUE(atLoad.has_value()) << "no box at load\n" << program->standardError().toStdString();
    xdotool.pressKeyIn(*atLoad, QStringLiteral("Return"));

    std::optional<e2e::WindowId> atSave;
    e2e::pollUntil(
        [&] {
            atSave = xdotool.findVisibleWindow(kMessageBoxName);
            return atSave.has_value() && atSave != atLoad;
        },
        5s);
    ASSERT_TRUE(atSave.has_value() && atSave != atLoad) << "no second box\n"
                                                        << program->standardError().toStdString();
    xdotool.pressKeyIn(*atSave, QStringLiteral("Return"));
    ASSERT_TRUE(xdotool.waitUntilNoVisibleWindow(kMessageBoxName, 2s)) << "a box stayed open";

    EXPECT_EQ(program->waitForExit(500ms), std::nullopt) << program->standardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(session.home().configFolder()));
    expectQuitsWithZeroOn(SIGTERM, *program);
}

// People who keep their settings in a folder of their own link the file into ~/.config:
// start-up writes through the link and leaves it a link.
TEST_F(PreferencesFileTest, WritesThroughALinkedFile) {
    const QDir home(session.home().path());
    ASSERT_TRUE(home.mkpath(QStringLiteral("dotfiles")));
    const QString target = home.filePath(QStringLiteral("dotfiles/") + kFileName);
    const QByteArray contents("METERS = False\nDISTANCE = 5\n");
    ASSERT_NO_FATAL_FAILURE(writeFile(target, contents));
    ASSERT_TRUE(QFile::link(target, preferencesPath()));

    const QDate today = QDate::currentDate();
    const auto program = launch();
    const std::optional<QString> written = waitForStartUpFile(target, contents);
    ASSERT_TRUE(written.has_value()) << "nothing was written through the link\n"
                                     << program->standardError().toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during start-up";
    }
    EXPECT_TRUE(QFileInfo(preferencesPath()).isSymLink());
    EXPECT_EQ(*written, fileText(changed(firstLaunchSettings(QLocale::c(), today),
                                         {{QStringLiteral("METERS"), QStringLiteral("False")},
                                          {QStringLiteral("DISTANCE"), QStringLiteral("5")}})));
    expectQuitsWithZeroOn(SIGTERM, *program);
}

} // namespace
