/*
 * Checks how the pointer source is chosen for a desktop session. It covers whether the session
 * counts as Wayland, which source and access each combination of session flags leads to, and which
 * extension variant fits a given shell version. Each function is fed a table of cases and compared
 * with the expected result.
 */
#include "platform/PointerSourceChoice.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::PointerAccess;
using platform::PointerSourceKind;
using platform::PointerSourcePlan;

TEST(PointerSourceChoiceTest, AWaylandSessionIsToldByEitherVariable) {
    struct SessionCase {
        const char* sessionType;
        const char* waylandDisplay;
        bool wayland;
    };
    // A session is Wayland when its type says so, or when any Wayland display is named at all,
    // whatever the type.
    for (const SessionCase c :
         {SessionCase{"x11", "", false}, SessionCase{"", "", false}, SessionCase{"tty", "", false},
          SessionCase{"wayland", "", true}, SessionCase{"x11", "wayland-0", true},
          SessionCase{"", "/run/user/1000/wayland-1", true}}) {
        EXPECT_EQ(platform::IsWaylandSession(c.sessionType, c.waylandDisplay), c.wayland)
            << c.sessionType << " / " << c.waylandDisplay;
    }
}

TEST(PointerSourceChoiceTest, EachSessionGetsItsSourceAndWhatToTell) {
    struct PlanCase {
        const char* name;
        platform::PointerSession session;
        PointerSourcePlan plan;
    };
    // The four session flags, as the case names show, are: Wayland, GNOME Shell present,
    // extensions turned off and extension running. The plan's last member is true only in the two
    // cases whose access waits for the next login, and Wayland without the shell gets no source.
    const std::vector<PlanCase> cases{
        {"X11 without GNOME Shell",
         {false, false, false, false},
         {PointerSourceKind::X11, PointerAccess::Readable, false}},
        {"GNOME on X11 with the extension running",
         {false, true, false, true},
         {PointerSourceKind::X11, PointerAccess::Readable, false}},
        {"GNOME on X11 without the extension running: it brings the item to the top bar",
         {false, true, false, false},
         {PointerSourceKind::X11, PointerAccess::AfterNextLogin, true}},
        {"GNOME on X11 with extensions off",
         {false, true, true, false},
         {PointerSourceKind::X11, PointerAccess::Readable, false}},
        {"Wayland without GNOME Shell",
         {true, false, false, false},
         {PointerSourceKind::None, PointerAccess::NotInThisSession, false}},
        {"GNOME with the extension running",
         {true, true, false, true},
         {PointerSourceKind::ShellExtension, PointerAccess::Readable, false}},
        {"GNOME without the extension running",
         {true, true, false, false},
         {PointerSourceKind::ShellExtension, PointerAccess::AfterNextLogin, true}},
        {"GNOME with extensions off",
         {true, true, true, false},
         {PointerSourceKind::ShellExtension, PointerAccess::ShellExtensionsOff, false}},
    };
    for (const PlanCase& c : cases) {
        EXPECT_EQ(platform::PlanPointerSource(c.session), c.plan) << c.name;
    }
}

TEST(PointerSourceChoiceTest, TheExtensionVariantIsTheNewestNotAboveTheShell) {
    // Variants are listed newest first. For shell 44 the newest not above it is 43; below 43, or
    // with an empty list, there is none.
    const std::vector<int> variants{45, 43};
    EXPECT_EQ(platform::ShellExtensionVariant(42, variants), std::nullopt);
    EXPECT_EQ(platform::ShellExtensionVariant(43, variants), 43);
    EXPECT_EQ(platform::ShellExtensionVariant(44, variants), 43);
    EXPECT_EQ(platform::ShellExtensionVariant(45, variants), 45);
    EXPECT_EQ(platform::ShellExtensionVariant(48, variants), 45);
    EXPECT_EQ(platform::ShellExtensionVariant(48, {}), std::nullopt);
}

} // namespace
