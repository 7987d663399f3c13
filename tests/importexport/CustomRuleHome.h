#pragma once
// A home folder of the test's own, so that the custom import rule file the
// tests write and learn into is never the user's.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CustomRuleHome : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("QUORVANE_HOME", m_home.path().toUtf8()); }
    void TearDown() override { qunsetenv("QUORVANE_HOME"); }

    QString CustomFile() const { return m_home.filePath(QStringLiteral("CustomImportRule/Contact.ini")); }

    void WriteCustom(const QByteArray &text)
    {
        QDir().mkpath(m_home.filePath(QStringLiteral("CustomImportRule")));
        QFile file(CustomFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray ReadCustom() const
    {
        QFile file(CustomFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
};
