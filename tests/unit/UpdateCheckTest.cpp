#include "services/UpdateCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateCheckTest, AnnouncesWhenTheReplyNamesTheProgramButNotTheRunningVersion) {
    struct Case {
        const char* reply;
        const char* name;
        const char* running;
        bool announces;
    };
    for (const Case c : {
             Case{"PointerOdometer 2.6", "PointerOdometer", "2.5", true},
             // No order of versions: an older one named counts too.
             Case{"PointerOdometer 2.4", "PointerOdometer", "2.5", true},
             // The running version anywhere, also inside a longer number, means up to date.
             Case{"PointerOdometer 1.10", "PointerOdometer", "1.1", false},
             Case{"PointerOdometer 2.5", "PointerOdometer", "2.5", false},
             Case{"2.6", "PointerOdometer", "2.5", false},
             Case{"", "PointerOdometer", "2.5", false},
             Case{"My App 2.6", "My App", "2.5", true},
             Case{"MyApp 2.6", "My App", "2.5", false},
             Case{"pointerodometer 2.6", "PointerOdometer", "2.5", false},
         }) {
        EXPECT_EQ(UpdateCheck::announcesNewerVersion(c.reply, c.name, c.running), c.announces)
            << '"' << c.reply << "\" for " << c.name << " " << c.running;
    }
}

TEST(UpdateCheckTest, TheAddressIsTheHostThenTheNameWithoutSpacesInLowerCase) {
    struct Case {
        const char* host;
        const char* name;
        const char* address;
    };
    for (const Case c : {
             Case{"lumibrook.example", "PointerOdometer",
                  "lumibrook.example/pointerodometer/version.txt"},
             Case{"lumibrook.example", "My App", "lumibrook.example/myapp/version.txt"},
             Case{"127.0.0.1:8080", " A  B ", "127.0.0.1:8080/ab/version.txt"},
             Case{"host", "\xC3\x84rger", "host/%C3%A4rger/version.txt"},
             // Nothing in the name may turn into a query, a fragment or another folder.
             Case{"host", "A?b#c/d%", "host/a%3Fb%23c%2Fd%25/version.txt"},
         }) {
        EXPECT_EQ(UpdateCheck::versionAddress(c.host, c.name), c.address) << c.name;
    }
}

} // namespace
