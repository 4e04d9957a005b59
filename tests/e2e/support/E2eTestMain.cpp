#include <QCoreApplication>
#include <gtest/gtest.h>

// The tests drive other processes only; QProcess wants an application object nonetheless.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
