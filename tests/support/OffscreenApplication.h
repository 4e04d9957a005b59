#pragma once

#include <QApplication>

// A Qt application for test programs without a main of their own (a fuzzer, a helper program):
// the program's start-up builds menus and windows, which need one. Call it before anything
// that uses Qt, so that it outlives them.
inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "odometer-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication application(argc, argv);
    return application;
}
