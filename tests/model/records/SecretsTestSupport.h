#pragma once
// A new data file with the record model, for the tests of the password-type,
// diary and desktop-note records. Settings go to the temporary folder.

#include "OptionsTestSupport.h"
#include "domain/ycDomainBase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SecretsFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TycConnectionBase &Connection() const;
    QVariant Scalar(const QString &sql) const;
    void Exec(const QString &sql) const;

    QTemporaryDir dir;
    std::unique_ptr<ScopedEnv> home;
};
