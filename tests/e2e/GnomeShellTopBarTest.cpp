#include "e2e/support/AccessibleDesktop.h"
#include "e2e/support/GnomeShellSession.h"
#include "e2e/support/Polling.h"
#include "e2e/support/PrivateHome.h"
#include "e2e/support/RemoteDesktopPointer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Role = e2e::AccessibleDesktop::Role;
using Shown = e2e::AccessibleDesktop::Shown;
constexpr QLatin1String kShell = e2e::AccessibleDesktop::kGnomeShell;
// GNOME Shell's top bar, at the top of the screen.
constexpr int kTopBarHeight = 32;

bool inTopBar(const Shown& shown) {
    return shown.extents.top() >= 0 && shown.extents.bottom() < kTopBarHeight;
}

// The harness reads GNOME Shell's top bar as a screen reader does and presses its items as a
// person does, shown on an item of the shell's own that is built as the program's is: the
// keyboard layout's, a label in a top-bar button whose menu lists the layouts. Picking one there
// changes the label.
TEST(GnomeShellTopBarTest, ReadsAnItemAndPressesItAndAnEntryOfItsMenu) {
    if (!e2e::GnomeShellSession::isInstalled()) {
        GTEST_SKIP() << "GNOME Shell is not installed";
    }
    const e2e::PrivateHome home;
    const e2e::GnomeShellSession shell(
        home, {{QStringLiteral("org.gnome.desktop.interface"),
                QStringLiteral("toolkit-accessibility"), QStringLiteral("true")},
               {QStringLiteral("org.gnome.desktop.input-sources"), QStringLiteral("sources"),
                QStringLiteral("[('xkb', 'us'), ('xkb', 'de')]")}});
    // First the pointer: the shell then shows that the screen is shared, in the top bar, which
    // moves the items at its left.
    e2e::RemoteDesktopPointer pointer(shell.bus().connection());
    e2e::AccessibleDesktop desktop(shell.bus());
    const auto layoutShown = [&](const QString& name) {
        return desktop.waitUntilShown(
            kShell, Role::Label,
            [&](const Shown& shown) { return shown.name == name && inTopBar(shown); }, 10s);
    };
    const auto entry = [&](const QString& name) {
        return desktop.waitUntilShown(
            kShell, Role::Label, [&](const Shown& shown) { return shown.name == name; }, 10s);
    };

    const std::optional<Shown> english = layoutShown(QStringLiteral("en"));
    ASSERT_TRUE(english) << shell.log().toStdString();
    EXPECT_TRUE(desktop.shownBy(kShell, Role::MenuItem).isEmpty());
    pointer.moveTo(english->extents.center());
    pointer.click();
    const std::optional<Shown> german = entry(QStringLiteral("German"));
    ASSERT_TRUE(german);
    EXPECT_TRUE(entry(QStringLiteral("English (US)")));
    // The two layouts, a separator and the one to show the keyboard.
    EXPECT_EQ(desktop.shownBy(kShell, Role::MenuItem).size(), 4);

    pointer.moveTo(german->extents.center());
    pointer.click();
    EXPECT_TRUE(layoutShown(QStringLiteral("de")));
    EXPECT_TRUE(e2e::pollUntil([&] { return desktop.shownBy(kShell, Role::MenuItem).isEmpty(); },
                               10s, 100ms));
    EXPECT_FALSE(desktop.shownBy(kShell, Role::Label).contains(*english));
}

} // namespace
