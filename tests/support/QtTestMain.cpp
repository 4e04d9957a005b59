#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Test programs run with a Qt application object (offscreen), so that timers, posted work and
// the desktop's Qt services behave as in the program; numbers are formatted as in the C locale.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    return RUN_ALL_TESTS();
}
