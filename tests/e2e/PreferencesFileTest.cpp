#include "e2e/support/MessageBoxText.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Named after the bundle, without ".app".
constexpr QLatin1String kFileName("PointerOdometer");
// Message boxes are titled with the program's name.
constexpr QLatin1String kMessageBoxName("^PointerOdometer$");
constexpr QLatin1String kFolderMissing("The \"Preferences\" folder does not exist.");
constexpr QLatin1String kNotCreated("The preferences file could not be created.");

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

// The program without a window manager, and without a session bus unless the test asks for
// one.
class PreferencesFileFixture : public ::testing::Test {
protected:
    explicit PreferencesFileFixture(bool sessionBus = false)
        : session({.sessionBus = sessionBus}) {}

    QString preferencesPath() const { return session.preferencesPath(kFileName); }

    std::unique_ptr<e2e::ProgramUnderTest> launch() { return session.launch(); }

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

    // Waits for start-up to write the file, then expects what a first launch on the launch's day
    // writes in the session's language, the kept settings aside. Where the day has changed
    // meanwhile, the test is skipped.
    void expectStartUpWrites(const QString& path, const std::optional<QByteArray>& before,
                             const Settings& kept, QDate launchDay,
                             e2e::ProgramUnderTest& program) {
        const std::optional<QString> written = waitForStartUpFile(path, before);
        ASSERT_TRUE(written.has_value())
            << "start-up wrote nothing to " << path.toStdString() << "\n"
            << program.standardError().toStdString();
        if (QDate::currentDate() != launchDay) {
            GTEST_SKIP() << "the day changed during start-up";
        }
        const QLocale locale =
            localeOf(session.environment().variables().value(QStringLiteral("LANG")));
        EXPECT_EQ(*written, fileText(changed(firstLaunchSettings(locale, launchDay), kept)));
    }

    static void expectQuitsWithZeroOn(int signal, e2e::ProgramUnderTest& program) {
        e2e::expectQuitsWithZeroOn(signal, program);
    }

    // Waits for the program's message box, takes its text as a person would and dismisses it;
    // nothing when no box came.
    std::optional<QString> dismissMessageBox(e2e::ProgramUnderTest& program,
                                             const QString& boxName = kMessageBoxName) {
        e2e::Xdotool& xdotool = session.xdotool();
        const std::optional<e2e::WindowId> box = xdotool.waitForVisibleWindow(boxName, 5s);
        if (!box.has_value()) {
            ADD_FAILURE() << "no message box\n" << program.standardError().toStdString();
            return std::nullopt;
        }
        const QString text =
            e2e::messageBoxText(xdotool, session.display(), *box).value_or(QString());
        xdotool.pressKeyIn(*box, QStringLiteral("Return"));
        EXPECT_TRUE(xdotool.waitUntilNoVisibleWindow(boxName, 2s)) << "the box stayed open";
        return text;
    }

    e2e::ProgramSession session;
};

// The file mode bits of a path (links followed), as stat gives them.
mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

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
    ASSERT_NO_FATAL_FAILURE(expectStartUpWrites(expectedPath, std::nullopt, {}, today, *program));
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
    ASSERT_NO_FATAL_FAILURE(
        expectStartUpWrites(preferencesPath(), contents, edited.kept, today, *program));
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
        // Some editors put a byte-order mark before the first line.
        HandEditedFile{"AByteOrderMarkBeforeTheFirstSetting",
                       "C.UTF-8",
                       "\xEF\xBB\xBFMETERS = False\n"
                       "WIDTH = 40\n",
                       {{QStringLiteral("METERS"), QStringLiteral("False")},
                        {QStringLiteral("WIDTH"), QStringLiteral("40")}}},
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
    ASSERT_NO_FATAL_FAILURE(
        expectStartUpWrites(preferencesPath(), contents, GetParam().kept, today, *program));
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

enum class QuitBy { Signal, MenuQuit };

struct QuitWay {
    const char* name;
    QuitBy by;
    int signal;

    friend void PrintTo(const QuitWay& quitWay, std::ostream* out) { *out << quitWay.name; }
};

class PreferencesAtQuitTest : public PreferencesFileFixture,
                              public ::testing::WithParamInterface<QuitWay> {
protected:
    PreferencesAtQuitTest() : PreferencesFileFixture(true) {}
};

// A person who never presses OK still keeps the day's travel: however the program is asked to
// end, from its menu or by the session with a signal, the file then holds the total that the
// panel showed last.
TEST_P(PreferencesAtQuitTest, QuittingKeepsTheTravel) {
    const auto program = launch();
    const std::optional<QString> atStartUp = waitForStartUpFile(preferencesPath(), std::nullopt);
    ASSERT_TRUE(atStartUp.has_value()) << program->standardError().toStdString();
    ASSERT_TRUE(atStartUp->contains(QStringLiteral("\nDISTANCE = 0\n")))
        << atStartUp->toStdString();

    ASSERT_TRUE(session.itemAppears(*program));
    e2e::StatusNotifierItemClient item(session.bus().connection(),
                                       e2e::statusItemServiceOf(*program));
    session.xdotool().movePointer(0, 0);
    QString label;
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            label = item.label().value_or(QStringLiteral("0.00 meters"));
            return label != QStringLiteral("0.00 meters");
        },
        3s))
        << "the total did not grow: " << item.label().value_or(item.lastError()).toStdString();
    // The pointer rests from here on: the last label is the total that quitting must keep.
    ASSERT_TRUE(e2e::pollUntil([&] { return item.label() == label; }, 1s));
    const QRegularExpressionMatch meters =
        QRegularExpression(QStringLiteral("^(\\d+\\.\\d\\d) meters$")).match(label);
    ASSERT_TRUE(meters.hasMatch()) << label.toStdString();

    switch (GetParam().by) {
    case QuitBy::Signal:
        expectQuitsWithZeroOn(GetParam().signal, *program);
        break;
    case QuitBy::MenuQuit:
        item.clickMenuEntry(4);
        EXPECT_EQ(program->waitForExit(2s), e2e::ProgramExit::exitedWith(0))
            << program->standardError().toStdString();
        break;
    }
    const QString saved = QString::fromUtf8(fileContents(preferencesPath()).value_or("(no file)"));
    const QRegularExpressionMatch distance =
        QRegularExpression(QStringLiteral("\nDISTANCE = (\\d+)\n")).match(saved);
    ASSERT_TRUE(distance.hasMatch()) << saved.toStdString();
    // The label is in metres with two decimals, the file in whole centimetres.
    EXPECT_LE(std::abs(distance.captured(1).toDouble() - meters.captured(1).toDouble() * 100), 1.0)
        << label.toStdString() << " shown, but the file holds\n"
        << saved.toStdString();
    EXPECT_EQ(program->standardError(), QString());
}

INSTANTIATE_TEST_SUITE_P(QuitWays, PreferencesAtQuitTest,
                         ::testing::Values(QuitWay{"Sigterm", QuitBy::Signal, SIGTERM},
                                           QuitWay{"Sigint", QuitBy::Signal, SIGINT},
                                           // The session ending.
                                           QuitWay{"Sighup", QuitBy::Signal, SIGHUP},
                                           QuitWay{"MenuQuit", QuitBy::MenuQuit, 0}),
                         [](const auto& way) { return std::string(way.param.name); });

using PreferencesFileTest = PreferencesFileFixture;

// A launch whose start-up failed while loading never got the file's values: quitting it must
// not put its own in their place.
TEST_F(PreferencesFileTest, QuittingAfterAFailedLoadLeavesTheFileAlone) {
    const QString file = session.preferencesPath(QStringLiteral("LoadFailingOdometer"));
    const QByteArray contents("METERS = False\nDISTANCE = 123456\n");
    ASSERT_NO_FATAL_FAILURE(writeFile(file, contents));
    const auto program = session.launch(QStringLiteral(LOAD_FAILING_ODOMETER_EXECUTABLE));

    const std::optional<QString> report =
        dismissMessageBox(*program, QStringLiteral("^LoadFailingOdometer$"));
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->startsWith(QStringLiteral("Unhandled exception"))) << report->toStdString();
    expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_EQ(fileContents(file), contents);
}

// ---------------------------------------------------------------------------------------------

struct MissingFolder {
    const char* name;
    const char* configHome; // XDG_CONFIG_HOME within the home; empty: unset, ~/.config is used
    const char* made;       // the folders that the program has to make, within the home

    friend void PrintTo(const MissingFolder& missingFolder, std::ostream* out) {
        *out << missingFolder.name;
    }
};

class PreferencesMissingFolderTest : public PreferencesFileFixture,
                                     public ::testing::WithParamInterface<MissingFolder> {};

// A fresh account has no configuration folder yet, and XDG_CONFIG_HOME may name folders that do
// not exist: start-up says nothing, makes the folders only the user may enter, as the XDG
// rules ask, and writes the file there.
TEST_P(PreferencesMissingFolderTest, StartUpMakesTheFoldersQuietly) {
    const MissingFolder& missing = GetParam();
    const QDir home(session.home().path());
    ASSERT_TRUE(QDir(session.home().configFolder()).removeRecursively());
    ASSERT_TRUE(QFile::setPermissions(
        home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QString folder = session.home().configFolder();
    if (*missing.configHome != '\0') {
        folder = home.filePath(QString::fromUtf8(missing.configHome));
        session.environment().set(QStringLiteral("XDG_CONFIG_HOME"), folder);
    }

    const auto program = launch();
    const QString file = QDir(folder).filePath(kFileName);
    ASSERT_TRUE(waitForStartUpFile(file, std::nullopt).has_value())
        << "no " << file.toStdString() << "\n"
        << program->standardError().toStdString();
    EXPECT_EQ(session.xdotool().findVisibleWindow(kMessageBoxName), std::nullopt);
    for (const QString& made :
         QString::fromUtf8(missing.made).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        EXPECT_EQ(modeOf(home.filePath(made)) & 07777, 0700U) << made.toStdString();
    }
    EXPECT_EQ(modeOf(home.path()) & 07777, 0755U) << "the home was there and keeps its mode";
    expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(MissingFolders, PreferencesMissingFolderTest,
                         ::testing::Values(MissingFolder{"NoConfigFolderInTheHome", "", ".config"},
                                           MissingFolder{"XdgConfigHomeSeveralLevelsDown",
                                                         "a/b/settings", "a a/b a/b/settings"}),
                         [](const auto& missing) { return std::string(missing.param.name); });

// ---------------------------------------------------------------------------------------------

enum class Thing { Fifo, LinkToADevice, LinkToAFifo };

struct NotAFile {
    const char* name;
    Thing thing;

    friend void PrintTo(const NotAFile& notAFile, std::ostream* out) { *out << notAFile.name; }
};

class PreferencesNotAFileTest : public PreferencesFileFixture,
                                public ::testing::WithParamInterface<NotAFile> {
protected:
    // Puts the thing at the preferences path; gives what must survive there: the FIFO, or the
    // device or FIFO that the link leads to.
    QString makeThing(Thing thing) const {
        const QString fifo = session.home().filePath(QStringLiteral("a fifo"));
        switch (thing) {
        case Thing::Fifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(preferencesPath()).constData(), 0600), 0);
            return preferencesPath();
        case Thing::LinkToAFifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            EXPECT_TRUE(QFile::link(fifo, preferencesPath()));
            return fifo;
        case Thing::LinkToADevice: {
            // A null device of the test's own where the test may make one (as root), so that a
            // fault could never replace the system's; elsewhere the system's, which a user's
            // program cannot replace anyway.
            QString device = session.home().filePath(QStringLiteral("a device"));
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) !=
                0) {
                device = QStringLiteral("/dev/null");
            }
            EXPECT_TRUE(QFile::link(device, preferencesPath()));
            return device;
        }
        }
        return {};
    }
};

// A FIFO at the preferences path would hang start-up for good, and a save through a link would
// put a file in place of the device or FIFO that it leads to. The program reads no file there,
// starts with the defaults, says at the end of start-up that it could not write the file, and
// leaves the thing as it was, at quit too.
TEST_P(PreferencesNotAFileTest, IsReadAsNoFileAndNeverReplaced) {
    const QString survivor = makeThing(GetParam().thing);
    const mode_t type = modeOf(survivor) & S_IFMT;
    ASSERT_TRUE(type == S_IFIFO || type == S_IFCHR) << survivor.toStdString();

    const auto program = launch();
    EXPECT_EQ(dismissMessageBox(*program), QString(kNotCreated));
    EXPECT_EQ(program->waitForExit(200ms), std::nullopt) << program->standardError().toStdString();
    expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_EQ(session.xdotool().findVisibleWindow(kMessageBoxName), std::nullopt);
    EXPECT_TRUE(program->standardError().contains(kNotCreated))
        << "the save at quit tells of it: " << program->standardError().toStdString();
    EXPECT_EQ(modeOf(survivor) & S_IFMT, type) << survivor.toStdString();
    if (survivor != preferencesPath()) {
        EXPECT_TRUE(QFileInfo(preferencesPath()).isSymLink());
    }
}

INSTANTIATE_TEST_SUITE_P(NotAFiles, PreferencesNotAFileTest,
                         ::testing::Values(NotAFile{"AFifo", Thing::Fifo},
                                           NotAFile{"ALinkToADevice", Thing::LinkToADevice},
                                           NotAFile{"ALinkToAFifo", Thing::LinkToAFifo}),
                         [](const auto& notAFile) { return std::string(notAFile.param.name); });

// ---------------------------------------------------------------------------------------------

// A configuration folder that cannot be made (a file stands where a folder should be): start-up
// says so once, when it saves, and runs on; quitting then says it on standard error only.
TEST_F(PreferencesFileTest, AFolderThatCannotBeMadeIsToldOnceAndTheProgramRunsOn) {
    const QString aFile = session.home().filePath(QStringLiteral("a file"));
    ASSERT_NO_FATAL_FAILURE(writeFile(aFile, "not a folder\n"));
    session.environment().set(QStringLiteral("XDG_CONFIG_HOME"),
                              aFile + QStringLiteral("/settings"));
    const auto program = launch();

    EXPECT_EQ(dismissMessageBox(*program), QString(kFolderMissing));
    EXPECT_EQ(session.xdotool().waitForVisibleWindow(kMessageBoxName, 500ms), std::nullopt)
        << "a second box";
    EXPECT_EQ(program->waitForExit(200ms), std::nullopt) << program->standardError().toStdString();
    expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_TRUE(program->standardError().contains(kFolderMissing))
        << program->standardError().toStdString();
}

// A configuration folder that no program may add a file to, holding a preferences file that the
// user may write: no temporary file can be made beside it, so the file is rewritten in place.
TEST_F(PreferencesFileTest, AReadOnlyFolderStillGetsItsFileRewritten) {
    const QByteArray contents("METERS = False\nDISTANCE = 5\n");
    ASSERT_NO_FATAL_FAILURE(writeFile(preferencesPath(), contents));
    const QString folder = session.home().configFolder();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(preferencesPath()).constData(), &before), 0);

    // Root may add files to any folder; without its overrides of file permissions, it meets
    // the folder's mode as a user does.
    std::unique_ptr<e2e::ProgramUnderTest> program;
    if (::geteuid() == 0) {
        program =
            session.launch(QStringLiteral("setpriv"),
                           {QStringLiteral("--bounding-set=-dac_override,-dac_read_search,-fowner"),
                            QStringLiteral("--"), e2e::builtProgram()});
    } else {
        program = launch();
    }
    const QDate today = QDate::currentDate();
    const std::optional<QString> written = waitForStartUpFile(preferencesPath(), contents);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(written.has_value()) << "the file was not written\n"
                                     << program->standardError().toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during start-up";
    }
    EXPECT_EQ(*written, fileText(changed(firstLaunchSettings(QLocale::c(), today),
                                         {{QStringLiteral("METERS"), QStringLiteral("False")},
                                          {QStringLiteral("DISTANCE"), QStringLiteral("5")}})));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(preferencesPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{kFileName});
    EXPECT_EQ(session.xdotool().findVisibleWindow(kMessageBoxName), std::nullopt);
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
    ASSERT_NO_FATAL_FAILURE(
        expectStartUpWrites(target, contents,
                            {{QStringLiteral("METERS"), QStringLiteral("False")},
                             {QStringLiteral("DISTANCE"), QStringLiteral("5")}},
                            today, *program));
    EXPECT_TRUE(QFileInfo(preferencesPath()).isSymLink());
    expectQuitsWithZeroOn(SIGTERM, *program);
}

} // namespace
