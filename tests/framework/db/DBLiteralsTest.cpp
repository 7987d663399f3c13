/*
 * Checks the text that the SQLite layer produces: literals for values, escaped LIKE patterns and
 * ORDER BY clauses that are built, replaced in a statement or stripped to their keys. The literal
 * tests compare exact strings and also read numbers back, since a date is stored as a fractional
 * day count and must not lose digits. The last test leaves SQL and copies fields between two data
 * sets, using change handlers to see which fields were written.
 */
#include "DataSetFixtures.h"
#include "db/ycSQLiteDB.h"

#include <QLocale>
#include <QPoint>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct LiteralCase
{
    QVariant value;
    const char *sql;
};

// GoogleTest finds this overload by argument type and prints the expected SQL for a case instead
// of its raw bytes.
void PrintTo(const LiteralCase &c, std::ostream *os) { *os << c.sql; }

class Literals : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(Literals, VariantToSQLWritesTheDialect)
{
    TycSQLiteConnection db; // literals need no open file
    EXPECT_EQ(db.VariantToSQL(GetParam().value), QString::fromUtf8(GetParam().sql));
}

// Real numbers with no fraction keep ".0", so SQL reads them as reals, not integers. Dates are day
// counts with the time as a fraction: 14:05 is 845 of 1440 minutes, or 0.586805..., which gives
// 45366.586805555555. A quote inside text is doubled.
INSTANTIATE_TEST_SUITE_P(
    Dialect, Literals,
    ::testing::Values(LiteralCase{QVariant(true), "1"}, LiteralCase{QVariant(false), "0"},
                      LiteralCase{QVariant(42), "42"}, LiteralCase{QVariant(qlonglong(-9000000000)), "-9000000000"},
                      LiteralCase{QVariant(2.0), "2.0"}, LiteralCase{QVariant(2.5), "2.5"},
                      LiteralCase{QVariant(0.1), "0.1"}, LiteralCase{QVariant(-3.125), "-3.125"},
                      LiteralCase{QVariant(1.0 / 3), "0.3333333333333333"},
                      LiteralCase{QVariant(3000000.0), "3000000.0"}, LiteralCase{QVariant(1e20), "1e+20"},
                      LiteralCase{QVariant("O'Neil"), "'O''Neil'"},
                      LiteralCase{QVariant(QString::fromUtf8("张伟 Ärger")), "'张伟 Ärger'"},
                      LiteralCase{QVariant(QDate(2024, 3, 15)), "45366.0"},
                      LiteralCase{QVariant(QDateTime(QDate(2024, 3, 15), QTime(14, 5))), "45366.586805555555"},
                      LiteralCase{QVariant(QByteArray("\x01\xff", 2)), "X'01ff'"}));

// An invalid QVariant is refused, not written as NULL, so a caller has to handle NULL before
// asking for a literal. QPoint stands for a valid variant whose type has no SQL form.
TEST(Literals, NullAndUnknownTypesAreAssertionFailures)
{
    TycSQLiteConnection db;
    EXPECT_THROW(db.VariantToSQL(QVariant()), EAssertionFailed);
    EXPECT_THROW(db.VariantToSQL(QVariant(QPoint(1, 2))), EAssertionFailed);
    EXPECT_THROW(db.FloatToSQL(std::nan("")), EAssertionFailed);
}

TEST(Literals, FloatsRoundTripWhateverTheLocale)
{
    TycSQLiteConnection db;
    // German writes a decimal comma, which SQL would take as a separator between two values; the
    // text must keep the point and still parse back to the identical double.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (double v : {45366.586805555555, 0.1 + 0.2, 1e-7, -123456.789012345, 1.0 / 86400000, 9.87654321e15}) {
        const QString text = db.FloatToSQL(v);
        EXPECT_FALSE(text.contains(u',')) << text.toStdString();
        EXPECT_EQ(text.toDouble(), v) << text.toStdString();
    }
    // The default locale belongs to the whole process, so later tests would inherit the German
    // one. The loop uses EXPECT, not ASSERT, so a failed comparison still gets here.
    QLocale::setDefault(QLocale::c());
}

TEST(Literals, DatesKeepWholeMilliseconds)
{
    TycSQLiteConnection db;
    const TDateTime t = EncodeDateTime(2024, 3, 15, 14, 5, 7, 123);
    EXPECT_EQ(db.DateTimeToSQL(t).toDouble(), t);
    // A day has 86400000 milliseconds, so the added amount is 0.3 ms and both calls must give the
    // same text.
    EXPECT_EQ(db.DateTimeToSQL(t + 0.3 / 86400000), db.DateTimeToSQL(t)) << "below a millisecond is rounded away";
    // NullDate is written as an ordinary number, not as SQL NULL.
    EXPECT_EQ(db.DateTimeToSQL(NullDate), "3000000.0");
}

TEST(Literals, LikeEscapingMakesWildcardsMatchThemselves)
{
    TycSQLiteConnection db;
    // The backslash is the escape character, so it is doubled itself; the star is no LIKE wildcard
    // and stays as it is.
    EXPECT_EQ(db.EscapeLikePattern("50%_a\\b*", 0), "50\\%\\_a\\\\b*");
    EXPECT_EQ(db.EscapeLikePattern("x%", 1), "x\\%");
    EXPECT_THROW(db.EscapeLikePattern("x", 2), EAssertionFailed);
    EXPECT_EQ(db.GetIsNullText(), "IS NULL");
    EXPECT_EQ(db.GetAnyCharsWildcard() + db.GetOneCharWildcard(), "%_");
    // SQLite's LIKE has no escape character by default, so an escaped pattern works only with this
    // clause behind it.
    EXPECT_EQ(db.GetLikeEscapeClause(), " ESCAPE '\\'");
}

TEST(DataSetSortInfo, BuildsTheOrderByClause)
{
    TDataSetSortInfo info;
    // Without keys the clause is empty text, so it can be appended to a statement unconditionally.
    EXPECT_EQ(info.GetOrderByClause(), "");
    info.Add("C_Name", sdDescending);
    EXPECT_EQ(info.GetOrderByClause(), " ORDER BY C_Name DESC");
    info.Clear();
    info.Add("C_Name", sdAscending);
    info.Add("C_Company", sdDescending);
    // The new item is filled through the returned reference after it has joined the list. It
    // starts ascending, a direction the clause leaves unwritten.
    TFieldSortInfo &item = info.AddNewItem();
    EXPECT_EQ(item.SortDirection(), sdAscending);
    item.SetFieldName("C_ID");
    EXPECT_EQ(info.GetOrderByClause(), " ORDER BY C_Name,C_Company DESC,C_ID");
    EXPECT_EQ(info.GetCount(), 3);
    EXPECT_THROW(info.GetItem(3), EAssertionFailed);
}

struct ReplaceCase
{
    const char *statement;
    const char *clause;
    const char *expected;
};

void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.statement; }

class ReplaceOrderBy : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceOrderBy, ReplacesOnlyTheTopLevelClause)
{
    EXPECT_EQ(TDataSetSortInfo::ReplaceOrderBy(GetParam().statement, GetParam().clause), GetParam().expected);
}

// Keywords inside quotes, brackets or a parenthesized subquery are not the statement's own clause
// and stay. An empty clause removes the old one, a missing leading blank is supplied, and LIMIT
// keeps its place behind the sort: "T LIMIT 1" becomes "T ORDER BY C_B LIMIT 1".
INSTANTIATE_TEST_SUITE_P(
    Statements, ReplaceOrderBy,
    ::testing::Values(
        ReplaceCase{"SELECT * FROM T ORDER BY C_Name", " ORDER BY C_ID", "SELECT * FROM T ORDER BY C_ID"},
        ReplaceCase{"SELECT * FROM T", " ORDER BY C_ID", "SELECT * FROM T ORDER BY C_ID"},
        ReplaceCase{"SELECT * FROM T order  by C_Name DESC", "", "SELECT * FROM T"},
        ReplaceCase{"SELECT C_Order, C_FullNameOrder FROM T ORDER BY C_Order", " ORDER BY C_ID",
                    "SELECT C_Order, C_FullNameOrder FROM T ORDER BY C_ID"},
        ReplaceCase{"SELECT * FROM T WHERE C_Note = 'ORDER BY x'", "ORDER BY C_ID",
                    "SELECT * FROM T WHERE C_Note = 'ORDER BY x' ORDER BY C_ID"},
        ReplaceCase{"SELECT * FROM T WHERE C_ID IN (SELECT C_ID FROM U ORDER BY C_ID LIMIT 5)", " ORDER BY C_Name",
                    "SELECT * FROM T WHERE C_ID IN (SELECT C_ID FROM U ORDER BY C_ID LIMIT 5) ORDER BY C_Name"},
        ReplaceCase{"SELECT * FROM [ORDER BY] ORDER BY C_A LIMIT 1", " ORDER BY C_B",
                    "SELECT * FROM [ORDER BY] ORDER BY C_B LIMIT 1"},
        ReplaceCase{"SELECT * FROM T LIMIT 1", " ORDER BY C_B", "SELECT * FROM T ORDER BY C_B LIMIT 1"}));

TEST(DataSetSortInfo, StripOrderByLeavesTheKeys)
{
    EXPECT_EQ(TDataSetSortInfo::StripOrderBy(" ORDER BY C_Name,C_Company DESC"), "C_Name,C_Company DESC");
    EXPECT_EQ(TDataSetSortInfo::StripOrderBy("order by C_FullNameOrder"), "C_FullNameOrder");
}

TEST(DataSetUtils, CopyWritesOnlyDifferingValues)
{
    // The two sets differ in column order and in the integer type of C_ID, and each has one column
    // the other lacks, so only matching by name can work.
    auto source = MakeDataSet({Def("C_ID", TFieldType::Integer), Def("C_Name", TFieldType::String, 20),
                               Def("C_Note", TFieldType::Memo), Def("C_Extra", TFieldType::Integer)},
                              {{1, "Anna", QVariant(), 5}});
    auto dest = MakeDataSet({Def("C_Note", TFieldType::Memo), Def("C_Name", TFieldType::String, 20),
                             Def("C_ID", TFieldType::Largeint), Def("C_Own", TFieldType::Integer)},
                            {{"old note", "anna", 1, 7}});
    QStringList changed;
    // The handler runs on assignment, so the list shows what was really written, in the
    // destination's column order.
    for (const auto &f : dest->Fields())
        f->SetOnChange([&](TField &field) { changed << field.FieldName(); });
    dest->Edit();
    TDataSetUtils::CopyFieldsByName(*source, *dest);
    EXPECT_EQ(changed, (QStringList{"C_Note", "C_Name"})) << "equal ids are skipped, a change of case is not";
    // A NULL in the source overwrites a value in the destination.
    EXPECT_TRUE(dest->FieldByName("C_Note").IsNull());
    EXPECT_EQ(dest->FieldByName("C_Name").AsString(), "Anna");
    EXPECT_EQ(dest->FieldByName("C_Own").AsInteger(), 7);
}

} // namespace
