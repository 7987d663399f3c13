#pragma once
// Fixture files under tests/data, for the test programs that define QV_TEST_DATA.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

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

// A parameterised case named after its fixture file: gtest takes only
// letters, digits and underscores in a name.
struct FixtureFileCaseName
{
    template <class Info> std::string operator()(const Info &info) const
    {
        std::string name = info.param.file;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
