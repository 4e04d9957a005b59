#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kList = "GetPathsOfLoginItemsScript.scpt";
constexpr const char* kAdd = "AddPathToLoginItemsScript.scpt";
constexpr const char* kRemove = "RemoveNameFromLoginItemsScript.scpt";

struct ScriptResult {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// A string value with its escapes undone: \s \n \t \r \\; any other escape fails it.
std::optional<std::string> unescapeValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) {
            return std::nullopt;
        }
        switch (value[i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// %% read as %; any other % starts a field code, which a login item's program path must not hold.
std::optional<std::string> expandPercent(const std::string& argument) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] == '%' && (++i == argument.size() || argument[i] != '%')) {
            return std::nullopt;
        }
        out += argument[i];
    }
    return out;
}

// An unescaped Exec value split into its arguments as a launcher does, strictly: a reserved
// character outside quotes, another escape inside them or an open quote fails it.
std::optional<std::vector<std::string>> execArguments(const std::string& line) {
    const std::string reserved = "\t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false;
    bool quoted = false;
    const auto finish = [&]() -> bool {
        const auto expanded = expandPercent(argument);
        if (expanded) {
            arguments.push_back(*expanded);
        }
        argument.clear();
        inArgument = false;
        return expanded.has_value();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
                continue;
            }
            if (c == '\\') {
                if (++i == line.size() ||
                    std::string("\"`$\\").find(line[i]) == std::string::npos) {
                    return std::nullopt;
                }
                c = line[i];
            }
        } else if (c == ' ') {
            if (inArgument && !finish()) {
                return std::nullopt;
            }
            continue;
        } else if (c == '"') {
            quoted = true;
            inArgument = true;
            continue;
        } else if (reserved.find(c) != std::string::npos) {
            return std::nullopt;
        }
        argument += c;
        inArgument = true;
    }
    if (quoted || (inArgument && !finish())) {
        return std::nullopt;
    }
    return arguments;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// The raw value of a key in an entry's [Desktop Entry] group.
std::optional<std::string> rawValue(const QString& entry, const std::string& key) {
    bool inGroup = false;
    for (const QByteArray& line : readFile(entry).split('\n')) {
        if (line.startsWith('[')) {
            inGroup = line == "[Desktop Entry]";
        } else if (inGroup && line.startsWith(key + '=')) {
            return line.mid(static_cast<qsizetype>(key.size()) + 1).toStdString();
        }
    }
    return std::nullopt;
}

class LoginItemScripts : public testing::Test {
protected:
    LoginItemScripts() {
        environment.insert("HOME", home());
        environment.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
    }

    QString home() const { return tmp.filePath("home"); }
    QString autostart() const { return tmp.filePath("config/autostart"); }

    ScriptResult run(const char* script, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(tmp.path());
        process.start(QString(LOGIN_ITEM_SCRIPTS_DIR) + '/' + script, arguments);
        if (!process.waitForStarted() || !process.waitForFinished(10000) ||
            process.exitStatus() != QProcess::NormalExit) {
            return {-1, {}, process.errorString().toUtf8()};
        }
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // The processor time, user and system, that the child processes which `work` started and
    // waited for used.
    template <typename Work> static double childProcessorSeconds(Work work) {
        const auto used = [] {
            rusage usage{};
            getrusage(RUSAGE_CHILDREN, &usage);
            const auto seconds = [](const timeval& time) {
                return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
            };
            return seconds(usage.ru_utime) + seconds(usage.ru_stime);
        };
        const double before = used();
        work();
        return used() - before;
    }

    // The program paths the listing prints; fails the test when the listing fails.
    QStringList listed() const {
        const ScriptResult result = run(kList, {});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        return QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    }

    // <tmp>/<dir>/<name>.app with an executable Contents/MacOS/<program>.
    QString makeBundle(const QString& dir, const QString& name, const QString& program = {}) const {
        QString bundle = tmp.filePath(dir + '/' + name + ".app");
        const QString macos = bundle + "/Contents/MacOS";
        EXPECT_TRUE(QDir().mkpath(macos));
        const QString executable = macos + '/' + (program.isEmpty() ? name : program);
        writeFile(executable, "#!/bin/sh\n");
        QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return bundle;
    }

    static QString executableOf(const QString& bundle, const QString& name) {
        return bundle + "/Contents/MacOS/" + name;
    }

    // Every file in the autostart folder, temporary ones included.
    QStringList autostartFiles() const {
        return QDir(autostart()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir tmp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(LoginItemScripts, AddListAndRemoveRoundTrip) {
    EXPECT_TRUE(listed().isEmpty()) << "no autostart folder yet";
    const QString odo = makeBundle("Apps", "Odo");
    const QString odometer = makeBundle("Apps", "Odometer");

    for (const QString& bundle : {odo, odometer}) {
        const ScriptResult added = run(kAdd, {bundle});
        EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
        EXPECT_TRUE(added.out.isEmpty());
    }
    EXPECT_EQ(listed(),
              QStringList({executableOf(odo, "Odo"), executableOf(odometer, "Odometer")}));

    const ScriptResult removed = run(kRemove, {"Odo"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.isEmpty());
    EXPECT_EQ(listed(), QStringList({executableOf(odometer, "Odometer")}));

    EXPECT_EQ(run(kRemove, {"Odometer"}).exitCode, 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(autostartFiles().isEmpty());
}

// The program names itself after its bundle folder without the first ".app"; removal by that
// name finds the entry that adding wrote.
TEST_F(LoginItemScripts, RemovalFindsTheEntryByTheNameTheProgramGoesBy) {
    const QString bundle = makeBundle("Apps", "Foo.apple", "Foo");
    ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
    EXPECT_EQ(listed(), QStringList({executableOf(bundle, "Foo")}));
    EXPECT_EQ(run(kRemove, {"Foole.app"}).exitCode, 0);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(LoginItemScripts, AddingReplacesTheEntryOfThatName) {
    const QString bundle = makeBundle("Apps", "Odo");
    ASSERT_TRUE(QDir().mkpath(autostart()));
    // A copy the user switched off, of a bundle since moved, is made a login item again.
    writeFile(autostart() + "/Odo.desktop", "[Desktop Entry]\nType=Application\nName=Odo\n"
                                            "Exec=/old/Odo.app/Contents/MacOS/Odo\nHidden=true\n");

    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(run(kAdd, {bundle}).exitCode, 0);
        EXPECT_EQ(autostartFiles(), QStringList({"Odo.desktop"}));
        EXPECT_EQ(listed(), QStringList({executableOf(bundle, "Odo")}));
    }
}

// Another program's entry may have the file name that ours would get (the name alone, or the
// name that a leading dot turns into): it stays as it is, through adding and removal, and ours
// takes the next free name, which adding again replaces.
TEST_F(LoginItemScripts, AddingLeavesAnotherProgramsEntryOfThatFileName) {
    struct CollisionCase {
        const char* name;
        QStringList others; // files of another program
        const char* ours;
    };
    const QByteArray other = "[Desktop Entry]\nType=Application\nName=Pointer tool\n"
                             "Exec=/usr/bin/other-tool\n";
    const auto sorted = [](QStringList files) {
        files.sort();
        return files.join(' ').toStdString();
    };
    for (const CollisionCase& c :
         {CollisionCase{"Odo", {"Odo.desktop"}, "Odo-2.desktop"},
          CollisionCase{"Odo", {"Odo.desktop", "Odo-2.desktop"}, "Odo-3.desktop"},
          CollisionCase{".Odo", {"_Odo.desktop"}, "_Odo-2.desktop"}}) {
        SCOPED_TRACE(c.ours);
        QDir(autostart()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(autostart()));
        for (const QString& file : c.others) {
            writeFile(autostart() + '/' + file, other);
        }
        const QString bundle = makeBundle("Apps", c.name);

        for (int time = 0; time < 2; ++time) {
            ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
            EXPECT_EQ(sorted(autostartFiles()), sorted(QStringList(c.others) << c.ours));
            EXPECT_TRUE(listed().contains(executableOf(bundle, c.name)));
        }
        EXPECT_EQ(run(kRemove, {c.name}).exitCode, 0);
        EXPECT_EQ(sorted(autostartFiles()), sorted(c.others));
        for (const QString& file : c.others) {
            EXPECT_EQ(readFile(autostart() + '/' + file), other) << file.toStdString();
        }
    }
}

struct BundleCase {
    const char* dir;
    const char* name;
};

class LoginItemBundlePath : public LoginItemScripts,
                            public testing::WithParamInterface<BundleCase> {};

// Whatever the path holds, the entry is valid and starts exactly the bundle's executable.
TEST_P(LoginItemBundlePath, EntryIsValidAndStartsOnlyTheExecutable) {
    const QString dir = QString::fromUtf8(GetParam().dir);
    const QString name = QString::fromUtf8(GetParam().name);
    SCOPED_TRACE(dir.toStdString() + " / " + name.toStdString());
    const QString bundle = makeBundle(dir, name);
    const QString executable = executableOf(bundle, name);

    const ScriptResult added = run(kAdd, {bundle});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const QString entry = autostart() + '/' + name + ".desktop";
    ASSERT_TRUE(QFile::exists(entry));

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is needed";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {entry});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "") << readFile(entry).toStdString();

    const auto exec = rawValue(entry, "Exec");
    ASSERT_TRUE(exec.has_value());
    const auto unescaped = unescapeValue(*exec);
    ASSERT_TRUE(unescaped.has_value()) << *exec;
    EXPECT_EQ(execArguments(*unescaped), std::vector<std::string>({executable.toStdString()}))
        << *exec;

    const QStringList paths = listed();
    EXPECT_EQ(paths, QStringList({executable}));
    EXPECT_TRUE(paths.join('\n').contains(bundle));

    EXPECT_EQ(run(kRemove, {name}).exitCode, 0);
    EXPECT_TRUE(listed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LoginItemBundlePath,
    testing::Values(BundleCase{"My Apps", "Pointer Odometer"},
                    BundleCase{"say \"hi\"", "It's \"Odo\""}, BundleCase{"$HOME", "$(touch x) $1"},
                    BundleCase{"`id`", "a`touch x`b"}, BundleCase{"back\\slash", "a\\\\b\\"},
                    BundleCase{"100%", "%u %% %f %"}, BundleCase{"-rf", "-Odometer"},
                    BundleCase{";&|<>", "a;b&c|d *?#~()"}, BundleCase{"Übersicht", "Zähler ✓"},
                    BundleCase{"edges", " Odo "}, BundleCase{"x=y", "[Desktop Entry]"}));

TEST_F(LoginItemScripts, FallsBackOnTheOnlyExecutable) {
    const QString bundle = makeBundle("Apps", "Odo", "odo-bin");
    writeFile(bundle + "/Contents/MacOS/Odo", "not executable");
    writeFile(bundle + "/Contents/MacOS/README", "not executable");

    ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
    EXPECT_EQ(listed(), QStringList({executableOf(bundle, "odo-bin")}));
}

// A refused path leaves the autostart folder as it was, even when the bundle exists. The refusal
// is no error: the program then finds no login item and says that it could not be added.
TEST_F(LoginItemScripts, RefusesPathsThatCannotBeALoginItem) {
    const QString noExecutable = tmp.filePath("Apps/Odo.app");
    ASSERT_TRUE(QDir().mkpath(noExecutable + "/Contents/MacOS"));
    writeFile(noExecutable + "/Contents/MacOS/Odo", "not executable");

    const QStringList refused = {makeBundle("line\nbreak", "Odo"),
                                 makeBundle("carriage\rreturn", "Odo"),
                                 makeBundle("Odd", "Line\nBreak"),
                                 "",
                                 "relative/Odo.app",
                                 noExecutable};
    makeBundle("relative", "Odo");
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        const ScriptResult result = run(kAdd, {path});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.err.isEmpty());
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(autostartFiles().isEmpty()) << autostartFiles().join(", ").toStdString();
    }
}

// Only [Desktop Entry] keys of *.desktop files count, and Hidden=true switches an entry off.
TEST_F(LoginItemScripts, ListingReadsEntriesAsALauncherDoes) {
    ASSERT_TRUE(QDir().mkpath(autostart()));
    writeFile(autostart() + "/escaped.desktop", R"x([Desktop Entry]
Exec[de]=/wrong/localised
Exec = "/opt/back\\\\slash\s/%%a" --flag %U
Exec=/wrong/second
)x");
    writeFile(autostart() + "/groups.desktop", R"x([Desktop Entry]
Name=Groups
Exec=/opt/plain
[Desktop Action Quit]
Exec=/wrong/action
Hidden=true
)x");
    writeFile(autostart() + "/no-program.desktop",
              "[Desktop Entry]\nName=None\n[Desktop Action Open]\nExec=/wrong/action\n");
    writeFile(autostart() + "/hidden.desktop",
              "[Desktop Entry]\nExec=/wrong/hidden\nHidden=true\n");
    writeFile(autostart() + "/notes.txt", "[Desktop Entry]\nExec=/wrong/not-an-entry\n");

    QStringList paths = listed();
    paths.sort();
    EXPECT_EQ(paths, QStringList({"/opt/back\\slash /%a", "/opt/plain"}));
}

// Only the application's own entries go: those whose Exec starts the executable of a bundle
// that gives the name, wherever it lies. Another program's entry that shares the Name stays.
TEST_F(LoginItemScripts, RemovesOnlyTheEntriesOfTheApplicationOfThatName) {
    struct EntryCase {
        const char* file;
        const char* keys; // of [Desktop Entry]
        bool removed;
    };
    const std::vector<EntryCase> cases{
        {"added", R"(Name=Odo
Exec="/opt/My Apps/Odo.app/Contents/MacOS/Odo")",
         true},
        {"with-arguments", "Name=Odo\nExec=/home/u/Odo.app/Contents/MacOS/Odo --hidden %U", true},
        {"other-executable", "Name=Odo\nExec=/Odo.app/Contents/MacOS/odo-bin", true},
        {"switched-off", "Name=Odo\nExec=/opt/Odo.app/Contents/MacOS/Odo\nHidden=true", true},
        {"another-program", "Name=Odo\nExec=/usr/bin/odo", false},
        {"another-bundle", "Name=Odo\nExec=/opt/Odometer.app/Contents/MacOS/Odo", false},
        {"renamed-bundle", "Name=Odo\nExec=/opt/Odo.app.old/Contents/MacOS/Odo", false},
        {"resources", "Name=Odo\nExec=/opt/Odo.app/Contents/Resources/Odo", false},
        {"relative", "Name=Odo\nExec=Odo.app/Contents/MacOS/Odo", false},
        {"folder", "Name=Odo\nExec=/opt/Odo.app/Contents/MacOS/", false},
        {"through-a-shell", "Name=Odo\nExec=sh -c \"/opt/Odo.app/Contents/MacOS/Odo\"", false},
        {"no-exec", "Name=Odo", false},
        {"other-name", "Name=Odometer\nExec=/opt/Odo.app/Contents/MacOS/Odo", false},
        {"localised-name", "Name[de]=Odo\nName=Other\nExec=/opt/Odo.app/Contents/MacOS/Odo", false},
    };
    ASSERT_TRUE(QDir().mkpath(autostart()));
    for (const EntryCase& c : cases) {
        writeFile(autostart() + '/' + c.file + ".desktop",
                  QByteArray("[Desktop Entry]\nType=Application\n") + c.keys + '\n');
    }

    const ScriptResult nothing = run(kRemove, {"Nothing"});
    EXPECT_EQ(nothing.exitCode, 0) << nothing.err.toStdString();
    EXPECT_EQ(autostartFiles().size(), cases.size());

    const ScriptResult removed = run(kRemove, {"Odo"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    const QStringList left = autostartFiles();
    for (const EntryCase& c : cases) {
        EXPECT_EQ(left.contains(QString(c.file) + ".desktop"), !c.removed) << c.file;
    }
}

// A line over 64 KiB is skipped, and the rest of the file is read in time in proportion to it:
// another program's entry with a line of 800 KB neither hides the program's own entry nor holds
// up the listing and the removal.
TEST_F(LoginItemScripts, LongLinesAreSkippedWithoutHoldingUpTheScripts) {
    const QString bundle = makeBundle("Apps", "Odo");
    ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
    const QByteArray huge(800 * 1024, 'a');
    writeFile(autostart() + "/long-exec.desktop",
              "[Desktop Entry]\nName=Odo\nExec=/usr/bin/other --option=" + huge + '\n');
    writeFile(autostart() + "/long-comment.desktop",
              "[Desktop Entry]\nComment=" + huge + "\nExec=/usr/bin/commented\n");
    // A line of exactly 64 KiB still counts. Its escapes make decoding it the most work: each
    // four backslashes in the file are one in the path.
    const auto execLine = [](int length) {
        const int escaped = length - 7;
        return "Exec=/x" + QByteArray(escaped / 4 * 4, '\\') + QByteArray(escaped % 4, 'y');
    };
    writeFile(autostart() + "/longest.desktop", "[Desktop Entry]\n" + execLine(65536) + "\n");
    writeFile(autostart() + "/too-long.desktop", "[Desktop Entry]\n" + execLine(65537) + "\n");

    // The scripts' own processor time: what a busy machine adds to the wall clock is not theirs.
    QStringList paths;
    EXPECT_LT(childProcessorSeconds([&] { paths = listed(); }), 1.0);
    QStringList expected{executableOf(bundle, "Odo"), "/usr/bin/commented",
                         "/x" + QString(65529 / 4, '\\') + "y"};
    paths.sort();
    expected.sort();
    EXPECT_EQ(paths, expected);

    EXPECT_LT(childProcessorSeconds([&] { EXPECT_EQ(run(kRemove, {"Odo"}).exitCode, 0); }), 1.0);
    EXPECT_EQ(autostartFiles().size(), 4);
    EXPECT_FALSE(listed().contains(executableOf(bundle, "Odo")));
}

// A name that starts with "." would give a hidden file, which the listing and the removal never
// see; the file's name is made visible, and the entry is found by its content.
TEST_F(LoginItemScripts, ANameStartingWithADotGivesAVisibleFile) {
    const std::vector<std::pair<QString, QString>> cases{{".Odo", "_Odo.desktop"},
                                                         {"..Odo", "__Odo.desktop"}};
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString bundle = makeBundle("Apps", name);
        ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
        EXPECT_EQ(autostartFiles(), QStringList({file}));
        EXPECT_EQ(rawValue(autostart() + '/' + file, "Name"), name.toStdString());
        EXPECT_EQ(listed(), QStringList({executableOf(bundle, name)}));
        EXPECT_EQ(run(kRemove, {name}).exitCode, 0);
        EXPECT_TRUE(autostartFiles().isEmpty());
    }
}

// Where the autostart folder cannot be made (a file stands in its place), the addition fails
// and the listing still finds nothing, so the program tells that it could not be added.
TEST_F(LoginItemScripts, AnAutostartFolderThatCannotBeMadeFailsTheAddition) {
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("config")));
    writeFile(autostart(), "a file, not a folder\n");
    const ScriptResult added = run(kAdd, {makeBundle("Apps", "Odo")});
    EXPECT_NE(added.exitCode, 0);
    EXPECT_FALSE(added.err.isEmpty());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(readFile(autostart()), "a file, not a folder\n");
}

TEST_F(LoginItemScripts, ReportsAnEntryThatCannotBeRemoved) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the super-user can remove from a read-only folder";
    }
    ASSERT_EQ(run(kAdd, {makeBundle("Apps", "Odo")}).exitCode, 0);
    QFile::setPermissions(autostart(), QFile::ReadOwner | QFile::ExeOwner);
    const ScriptResult removed = run(kRemove, {"Odo"});
    QFile::setPermissions(autostart(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NE(removed.exitCode, 0);
    EXPECT_FALSE(removed.err.isEmpty());
}

TEST_F(LoginItemScripts, MissingFolderIsNoError) {
    for (const char* script : {kList, kRemove}) {
        const ScriptResult result =
            run(script, script == kList ? QStringList() : QStringList({"Odo"}));
        EXPECT_EQ(result.exitCode, 0) << script << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << script;
    }
    EXPECT_FALSE(QDir(autostart()).exists());
}

// Without a usable XDG_CONFIG_HOME the login items live in ~/.config/autostart.
TEST_F(LoginItemScripts, FallsBackOnTheHomeConfigFolder) {
    const QString bundle = makeBundle("Apps", "Odo");
    const QString entry = home() + "/.config/autostart/Odo.desktop";
    for (const std::optional<QString>& config :
         {std::optional<QString>(), std::optional<QString>(""),
          std::optional<QString>("relative/config")}) {
        SCOPED_TRACE(config ? config->toStdString() : "unset");
        environment.remove("XDG_CONFIG_HOME");
        if (config) {
            environment.insert("XDG_CONFIG_HOME", *config);
        }
        ASSERT_EQ(run(kAdd, {bundle}).exitCode, 0);
        EXPECT_TRUE(QFile::exists(entry));
        EXPECT_EQ(listed(), QStringList({executableOf(bundle, "Odo")}));
        EXPECT_EQ(run(kRemove, {"Odo"}).exitCode, 0);
        EXPECT_FALSE(QFile::exists(entry));
    }
    EXPECT_FALSE(QDir(tmp.filePath("relative")).exists());
    EXPECT_FALSE(QDir(autostart()).exists());
}

TEST_F(LoginItemScripts, WrongArgumentCountIsRefused) {
    const std::vector<std::pair<const char*, QStringList>> calls = {{kList, {"extra"}},
                                                                    {kAdd, {}},
                                                                    {kAdd, {"/a.app", "/b.app"}},
                                                                    {kRemove, {}},
                                                                    {kRemove, {"Odo", "Odometer"}}};
    for (const auto& [script, arguments] : calls) {
        const ScriptResult result = run(script, arguments);
        EXPECT_NE(result.exitCode, 0) << script << " " << arguments.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << script;
        EXPECT_TRUE(result.out.isEmpty()) << script;
    }
}

} // namespace
