// Record ids: one above the highest stored key, then counted in memory.
#include "DomainTestSupport.h"

namespace {

// The length of expected also decides how many keys the test asks for.
struct TKeyCase
{
    const char *name;
    std::vector<int> stored;
    std::vector<int> expected; // successive NewKey results
};

class KeyGeneratorTest : public DomainFileTest, public ::testing::WithParamInterface<TKeyCase>
{
protected:
    // Fills just the key column; the others accept NULL.
    void Store(const std::vector<int> &ids)
    {
        for (int id : ids)
            connection->ExecSQL(QStringLiteral("INSERT INTO T_Plain (C_ID) VALUES (%1)").arg(id));
    }
    // Passing true creates the generator on demand, so a test needs no setup call for it.
    static int NewKey(const QString &table)
    {
        return TKeyGeneratorBase::Instance(true)->NewKey(table, QStringLiteral("C_ID"));
    }
};

TEST_P(KeyGeneratorTest, CountsFromTheHighestStoredKey)
{
    Store(GetParam().stored);
    std::vector<int> keys;
    for (size_t i = 0; i < GetParam().expected.size(); ++i)
        keys.push_back(NewKey(QStringLiteral("T_Plain")));
    EXPECT_EQ(keys, GetParam().expected);
}

// Gap shows that holes are not filled: with 1, 2 and 7 stored the next keys are 8 and 9, not 3.
// Negative shows that the count does not start at a floor of 1 once a row exists: -5 is followed
// by -4.
INSTANTIATE_TEST_SUITE_P(Tables, KeyGeneratorTest,
                         ::testing::Values(TKeyCase{"Empty", {}, {1, 2}},
                                           TKeyCase{"Gap", {1, 2, 7}, {8, 9}},
                                           TKeyCase{"Negative", {-5}, {-4}}),
                         [](const ::testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.name); });

TEST_F(KeyGeneratorTest, TableNamesDifferingInCaseShareACounter)
{
    EXPECT_EQ(NewKey(QStringLiteral("T_Plain")), 1);
    // The same table in another spelling goes on from 1 to 2, while T_Sample below still starts at
    // 1.
    EXPECT_EQ(NewKey(QStringLiteral("t_plain")), 2);
    EXPECT_EQ(NewKey(QStringLiteral("T_Sample")), 1);
}

TEST_F(KeyGeneratorTest, ReopenedFileCountsFromTheStoredKeysAgain)
{
    Store({1, 2, 3});
    EXPECT_EQ(NewKey(QStringLiteral("T_Plain")), 4);
    EXPECT_EQ(NewKey(QStringLiteral("T_Plain")), 5); // given out, never stored
    Reopen();
    // The highest stored id is 3, so 4 is given again; the 4 and 5 handed out before lived in
    // memory only.
    EXPECT_EQ(NewKey(QStringLiteral("T_Plain")), 4);
}

TEST_F(KeyGeneratorTest, InstanceNeedsARegisteredClass)
{
    // An empty factory stands for no registered class, so asking for an instance must assert.
    TKeyGeneratorBase::RegisterClass({});
    EXPECT_THROW(TKeyGeneratorBase::Instance(true), EAssertionFailed);
    TKeyGeneratorBase::RegisterClass<TKeyGenerator>();
    // Registering alone creates nothing: Instance(false) only looks, and Instance(true) creates.
    EXPECT_EQ(TKeyGeneratorBase::Instance(false), nullptr);
    EXPECT_NE(TKeyGeneratorBase::Instance(true), nullptr);
}

} // namespace
