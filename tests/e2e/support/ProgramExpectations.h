#pragma once

#include "e2e/support/ProgramExit.h"
#include "e2e/support/ProgramUnderTest.h"

#include <QString>
#include <chrono>
#include <gtest/gtest.h>

namespace e2e {

// The bus name under which a program's status item appears.
inline QString statusItemServiceOf(const ProgramUnderTest& program) {
    return QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(program.pid());
}

// Once the program listens for the signal, sends it and expects a clean exit within 2 s.
inline void expectQuitsWithZeroOn(int signal, ProgramUnderTest& program) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(program.waitUntilHandlesSignal(signal, 5s));
    program.sendSignal(signal);
    EXPECT_EQ(program.waitForExit(2s), ProgramExit::exitedWith(0))
        << program.standardError().toStdString();
}

} // namespace e2e
