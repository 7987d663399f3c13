#pragma once
// Fixture files under tests/data, for the test programs that define QV_TEST_DATA.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QString TestDataPath(const QString &relative)
{
    return QStringLiteral(QV_TEST_DATA "/") + relative;
}

// The whole file; a fixture that cannot be read fails the test that asked for it.
inline QByteArray ReadTestData(const QString &relative)
{
    QFile file(TestDataPath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}
