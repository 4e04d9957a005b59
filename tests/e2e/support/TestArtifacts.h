#pragma once

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

namespace e2e {

// A file in the folder named after the running test ("Suite.Test" plus the suffix), for what a
// test keeps for people to look at: screenshots, logs.
inline QString testArtifactPath(const QString& folder, const QString& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = test != nullptr
                       ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                     QString::fromUtf8(test->name()))
                       : QStringLiteral("outside-a-test");
    // Parameterised tests have "/" in their names.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(folder).filePath(name + suffix);
}

} // namespace e2e
