#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

const QString kExecutable = e2e::builtProgram();

// The program without a window manager, on a bus with nothing that shows status items.
class SingleInstanceFixture : public ::testing::Test {
protected:
    QString preferences() const {
        QFile file(session.preferencesPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A copy of the built bundle at that path under a folder of the test's; its executable.
    QString copyOfTheBundle(const QString& bundlePath) {
        const std::filesystem::path built = std::filesystem::path(kExecutable.toStdString())
                                                .parent_path()
                                                .parent_path()
                                                .parent_path();
        const std::filesystem::path copy =
            (copies.path() + QLatin1Char('/') + bundlePath).toStdString();
        std::filesystem::create_directories(copy);
        std::filesystem::copy(built, copy, std::filesystem::copy_options::recursive);
        return QString::fromStdString((copy / "Contents" / "MacOS" /
                                       std::filesystem::path(kExecutable.toStdString()).filename())
                                          .string());
    }

    e2e::ProgramSession session;
    QTemporaryDir copies;
};

struct SecondLaunch {
    const char* name;
    const char* bundle; // a copy of the bundle at this path; nullptr for the built one
    bool withoutRuntimeFolder;
    bool runsAlongside;

    friend void PrintTo(const SecondLaunch& launch, std::ostream* out) { *out << launch.name; }
};

class SecondLaunchTest : public SingleInstanceFixture,
                         public ::testing::WithParamInterface<SecondLaunch> {};

// A login item and a launch by hand: one instance per application name counts the pointer and
// owns the preferences; the second launch ends at once and touches nothing of the first.
TEST_P(SecondLaunchTest, EndsAtOnceUnlessTheApplicationNameDiffers) {
    const SecondLaunch second = GetParam();
    if (second.withoutRuntimeFolder) {
        session.environment().unset(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    const QString secondExecutable =
        second.bundle != nullptr ? copyOfTheBundle(QString::fromUtf8(second.bundle)) : kExecutable;

    const auto first = session.launch();
    ASSERT_TRUE(session.itemAppears(*first));
    ASSERT_TRUE(
        e2e::pollUntil([&] { return preferences().contains(QStringLiteral("\nDISTANCE = ")); }, 5s))
        << "start-up saved nothing";
    // Whatever a second start-up would save would show here.
    const QString marker = QStringLiteral("DISTANCE = 777\n");
    {
        QFile file(session.preferencesPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(marker.toUtf8()) > 0);
    }

    const auto other = session.launch(secondExecutable);
    if (second.runsAlongside) {
        EXPECT_TRUE(session.itemAppears(*other));
        e2e::expectQuitsWithZeroOn(SIGTERM, *other);
    } else {
        EXPECT_EQ(other->waitForExit(2s), e2e::ProgramExit::exitedWith(0))
            << other->standardError().toStdString();
        EXPECT_EQ(other->standardError(), QString());
        EXPECT_EQ(preferences(), marker);
    }
    ASSERT_TRUE(first->isRunning());
    EXPECT_TRUE(session.bus().isOwned(e2e::statusItemServiceOf(*first)));
    e2e::StatusNotifierItemClient item(session.bus().connection(),
                                       e2e::statusItemServiceOf(*first));
    EXPECT_EQ(item.label(), QStringLiteral("0.00 meters")) << item.lastError().toStdString();
    e2e::expectQuitsWithZeroOn(SIGTERM, *first);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, SecondLaunchTest,
    ::testing::Values(SecondLaunch{"TheSameBundle", nullptr, false, false},
                      SecondLaunch{"ABundleOfTheSameNameElsewhere", "elsewhere/PointerOdometer.app",
                                   false, false},
                      SecondLaunch{"TheSameBundleWithoutARuntimeFolder", nullptr, true, false},
                      SecondLaunch{"ABundleOfAnotherName", "PointerOdometer Copy.app", false,
                                   true}),
    [](const auto& launch) { return std::string(launch.param.name); });

using SingleInstanceTest = SingleInstanceFixture;

// The kernel lets the lock go with the process, however it ends.
TEST_F(SingleInstanceTest, AfterACrashTheNextLaunchRuns) {
    const auto crashed = session.launch();
    ASSERT_TRUE(session.itemAppears(*crashed));
    crashed->sendSignal(SIGKILL);
    ASSERT_EQ(crashed->waitForExit(5s), e2e::ProgramExit::killedBy(SIGKILL));

    const auto next = session.launch();
    EXPECT_TRUE(session.itemAppears(*next));
    e2e::expectQuitsWithZeroOn(SIGTERM, *next);
}

} // namespace
