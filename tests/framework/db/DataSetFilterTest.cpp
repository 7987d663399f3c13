/*
 * Tests the filter language of a data set on one table of seven rows. The table-driven cases set a
 * filter text, switch filtering on and compare the ids that stay visible. The other tests show
 * that SetFilter checks its text at once, so malformed or too deeply nested input throws there and
 * not at the first row, and that the Find methods use the same text as a search condition while
 * all rows remain visible.
 */
#include "DataSetFixtures.h"
#include "db/ycDataSetFilter.h"

#include <gtest/gtest.h>

namespace {

// Dates are day counts: 45366.5 is 2024-03-15 12:00.
std::unique_ptr<TDataSet> People()
{
    // The rows come in telling pairs: 1 and 2 differ only in the case of the name, 5 has a NULL
    // name and 7 an empty one, and the notes of 4 and 5 tell a literal percent sign from the
    // wildcard.
    return MakeDataSet(
        {Def("C_ID", TFieldType::Integer), Def("C_Name", TFieldType::String, 50), Def("C_Amount", TFieldType::Float),
         Def("C_Flag", TFieldType::Boolean), Def("C_Date", TFieldType::DateTime), Def("C_Note", TFieldType::Memo)},
        {
            {1, "Anna", 10.5, true, 45366.5, "first"},
            {2, "anna", 20.0, false, 45367.0, QVariant()},
            {3, "Ärger", QVariant(), false, QVariant(), "Ä-note"},
            {4, "O'Neil", -3, true, 45000.25, "100% sure"},
            {5, QVariant(), 0, QVariant(), 45366.5, "1000 sure"},
            {6, "Zoë_x", 7.25, true, 50000.0, "a\\b"},
            {7, "", QVariant(), QVariant(), QVariant(), QVariant()},
        });
}

struct FilterCase
{
    const char *filter;
    QList<int> ids;
};

void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.filter; }

class FilterEvaluation : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterEvaluation, KeepsExactlyTheMatchingRows)
{
    auto ds = People();
    // The text alone hides nothing; rows disappear once SetFiltered switches it on.
    ds->SetFilter(QString::fromUtf8(GetParam().filter));
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), GetParam().ids);
}

// A comparison with NULL is plain false, not unknown, so NOT turns it into true: "NOT C_Flag = 1
// AND C_ID > 2" keeps rows 5 and 7, whose flag is NULL. NOT LIKE is an operator of its own and
// still drops the NULL name of row 5. BETWEEN includes both ends, so 0 and 10.5 pass. The C++ text
// '100\\%%' reaches the filter as 100\%%, a literal percent sign followed by anything, which fits
// "100% sure" but not "1000 sure".
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterEvaluation,
    ::testing::Values(
        // comparisons, text without case, Unicode folding
        FilterCase{"C_Name = 'ANNA'", {1, 2}},
        FilterCase{"C_Name = 'ärger'", {3}},
        FilterCase{"C_Name <> 'anna'", {3, 4, 6, 7}}, // NULL compares false
        FilterCase{"C_Amount > 7.25", {1, 2}},
        FilterCase{"C_Amount >= 7.25", {1, 2, 6}},
        FilterCase{"C_Amount < 0", {4}},
        FilterCase{"C_Amount <= -3", {4}},
        FilterCase{"C_Amount = -3.0", {4}},
        FilterCase{"C_ID != 1 AND C_ID < 3", {2}},
        FilterCase{"C_Name = 'O''Neil'", {4}},
        // booleans and dates are numbers
        FilterCase{"C_Flag = 1", {1, 4, 6}},
        FilterCase{"C_Flag = 0", {2, 3}},
        FilterCase{"C_Flag = TRUE", {1, 4, 6}},
        FilterCase{"C_Date >= 45366.5 AND C_Date < 45367", {1, 5}},
        FilterCase{"C_Date = 45366.5", {1, 5}},
        // NULL
        FilterCase{"C_Amount IS NULL", {3, 7}},
        FilterCase{"C_Note IS NOT NULL", {1, 3, 4, 5, 6}},
        FilterCase{"C_Name = NULL", {}},
        // LIKE: % and _, no case, escapes with \ or an ESCAPE clause
        FilterCase{"C_Name LIKE 'an%'", {1, 2}},
        FilterCase{"C_Name LIKE '%E__'", {4}},
        FilterCase{"C_Name LIKE '%E_'", {3}},
        FilterCase{"C_Name LIKE 'ä%'", {3}},
        FilterCase{"C_Note LIKE '100\\%%'", {4}},
        FilterCase{"C_Note LIKE '100!%%' ESCAPE '!'", {4}},
        FilterCase{"C_Name LIKE 'Zoë\\_%'", {6}},
        FilterCase{"C_Note LIKE 'a\\\\b'", {6}},
        FilterCase{"C_Name NOT LIKE 'a%'", {3, 4, 6, 7}},
        FilterCase{"C_ID LIKE '1'", {1}},
        // precedence: NOT over AND over OR; parentheses
        FilterCase{"C_ID = 1 OR C_ID = 2 AND C_Flag = 1", {1}},
        FilterCase{"(C_ID = 1 OR C_ID = 2) AND C_Flag = 0", {2}},
        FilterCase{"NOT C_Flag = 1 AND C_ID > 2", {3, 5, 7}},
        FilterCase{"NOT (C_Flag = 1 OR C_ID > 2)", {2}},
        FilterCase{"((C_ID = 4))", {4}},
        // IN, BETWEEN, qualified and bracketed names, lower-case keywords
        FilterCase{"C_ID IN (2, 4, 9)", {2, 4}},
        FilterCase{"C_ID NOT IN (2, 4)", {1, 3, 5, 6, 7}},
        FilterCase{"C_Amount BETWEEN 0 AND 10.5", {1, 5, 6}},
        FilterCase{"T_Person.C_ID = 3 or [C_ID] = 5", {3, 5}},
        FilterCase{"c_name like 'ANNA' and not c_flag = 1", {2}},
        // literals on both sides, numbers as text
        FilterCase{"1 = 1", {1, 2, 3, 4, 5, 6, 7}},
        FilterCase{"C_Name = ''", {7}},
        FilterCase{"1 <> 1", {}},
        FilterCase{"C_ID = '3'", {3}}));

TEST(FilterEvaluation, RejectsMalformedTextWithAMessage)
{
    auto ds = People();
    for (const char *bad : {"C_ID =", "C_Unknown = 1", "C_ID = 1 AND", "(C_ID = 1", "C_Name = 'open",
                            "C_Name LIKE 'a' ESCAPE 'xy'", "C_ID", "C_ID = 1 extra", "C_ID IS 5"}) {
        try {
            ds->SetFilter(QString::fromUtf8(bad));
            // Only an accepted text gets here. Filtering is off throughout, so the exception has
            // to come from SetFilter itself.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const EycDBException &e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Invalid filter"))) << bad;
        }
    }
    EXPECT_TRUE(ds->Filter().isEmpty()) << "a rejected text leaves the old filter";
}

TEST(FilterEvaluation, DeepNestingIsRefusedNotACrash)
{
    // A parser that calls itself for each level could exhaust the stack on 5000 of them, so
    // nesting needs a limit that ends in an ordinary exception. The chain of NOTs nests without
    // any parentheses and has to meet such a limit too.
    auto ds = People();
    const QString deep = QString(5000, u'(') + QStringLiteral("C_ID = 1") + QString(5000, u')');
    EXPECT_THROW(ds->SetFilter(deep), EycDBException);
    const QString nots = QStringLiteral("NOT ").repeated(5000) + QStringLiteral("C_ID = 1");
    EXPECT_THROW(ds->SetFilter(nots), EycDBException);
}

TEST(FilterEvaluation, FindFirstAndNextWalkMatchesWithoutFiltering)
{
    auto ds = People();
    ds->SetFilter(QStringLiteral("C_Flag = 1"));
    // With filtering off, the filter text serves only as the condition the Find methods look for;
    // rows 1, 4 and 6 meet it.
    ASSERT_FALSE(ds->Filtered());
    ASSERT_TRUE(ds->FindFirst());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 1);
    ASSERT_TRUE(ds->FindNext());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 4);
    ASSERT_TRUE(ds->FindNext());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 6);
    EXPECT_FALSE(ds->FindNext());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 6) << "a failed find stays put";
    // Going back from row 6 passes row 5, whose flag is NULL, and stops at 4.
    ASSERT_TRUE(ds->FindPrior());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 4);
    EXPECT_EQ(ds->RecordCount(), 7);
}

} // namespace
