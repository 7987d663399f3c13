/*
 * Checks the SQL that search conditions produce, first as text and then by running it on rows of a
 * real data file. A condition turns a value, a kind and a list of columns into one expression, and
 * a composite joins such expressions with AND or OR. The tests that run a condition store near
 * misses beside the wanted rows, so a count that is too high shows a condition that is too wide.
 * The last test covers the pick lists and the columns behind their entries.
 */
#include "RecordTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "ycFindCondition.h"

namespace {

struct TTextCase
{
    TFindTextConditionKind kind;
    const char *text;
    const char *expected;
};

class FindTextSQLTest : public RecordFileTest, public ::testing::WithParamInterface<TTextCase>
{
};

} // namespace

TEST_P(FindTextSQLTest, RendersTheComparisonOfEachColumn)
{
    const TTextCase &c = GetParam();
    // Two columns, so that the expected text also shows the OR between them. O'a_ gets its quote
    // doubled, its underscore escaped and a percent sign added at the end, while equality leaves
    // 50% as it is because = knows no wildcards.
    TFindTextCondition condition(Connection(), QString::fromUtf8(c.text), c.kind,
                                 {QStringLiteral("C_Title"), QStringLiteral("C_Comment")});
    EXPECT_EQ(condition.GetSQL(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FindTextSQLTest,
    ::testing::Values(
        TTextCase{ftckContains, "50%", R"(C_Title LIKE '%50\%%' ESCAPE '\' OR C_Comment LIKE '%50\%%' ESCAPE '\')"},
        TTextCase{ftckStartsWith, "O'a_", R"(C_Title LIKE 'O''a\_%' ESCAPE '\' OR C_Comment LIKE 'O''a\_%' ESCAPE '\')"},
        TTextCase{ftckEqualTo, "50%", "C_Title = '50%' OR C_Comment = '50%'"}));

TEST_F(RecordFileTest, TextConditionsMatchTypedWildcardsLiterallyAndIgnoreCase)
{
    // 500 and axb are the near misses: an unescaped LIKE '%50%%' would also match 500, and 'a_%'
    // would also match axb.
    for (const char *title : {"500", "50%", "a_b", "axb", "Ärger"})
        NewRecord<TNote>(QString::fromUtf8(title));
    const auto matches = [this](TFindTextConditionKind kind, const QString &text) {
        TFindTextCondition condition(Connection(), text, kind, {QStringLiteral("C_Title")});
        return Count(QStringLiteral("T_Note"), condition.GetSQL());
    };
    EXPECT_EQ(matches(ftckContains, QStringLiteral("50%")), 1);
    EXPECT_EQ(matches(ftckStartsWith, QStringLiteral("a_")), 1);
    // Case must be ignored beyond ASCII too. The SQL for equality carries no case clause, so the
    // ärger match below rests on how the database compares C_Title.
    EXPECT_EQ(matches(ftckContains, QStringLiteral("ÄRG")), 1);
    EXPECT_EQ(matches(ftckEqualTo, QStringLiteral("ärger")), 1);
}

// Texts as a pasted or imported text may bring them, each beside a decoy
// that differs only in the awkward character.
const QString AwkwardTexts[] = {
    QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
    QChar(0xFEFF) + QStringLiteral("Name"),
    QStringLiteral("O'Brien"),
    QStringLiteral("100%"),
    QStringLiteral("a_b"),
    QStringLiteral("C:\\dir\\"),
    // Past the engine's expression depth if each NUL were an operator.
    QStringLiteral("a") + QString(498, QChar(0)),
    QStringLiteral("O'") + QString(2000, QChar(0)) + QStringLiteral("%"),
};
// The decoys stand in the order of the texts they imitate. The seventh has 497 NULs against 498,
// so a comparison that stops at the first NUL would take it for a match. The decoys are not
// searched for themselves: Name would rightly be found inside the text with U+FEFF before it.
const QString DecoyTexts[] = {QStringLiteral("ab"),
                              QStringLiteral("Name"),
                              QStringLiteral("OBrien"),
                              QStringLiteral("1000"),
                              QStringLiteral("axb"),
                              QStringLiteral("C:dir"),
                              QStringLiteral("a") + QString(497, QChar(0)),
                              QStringLiteral("O") + QString(2000, QChar(0))};

class AwkwardTextTest : public RecordFileTest, public ::testing::WithParamInterface<TFindTextConditionKind>
{
};

TEST_P(AwkwardTextTest, EachTextFindsItsOwnRecordOnly)
{
    std::vector<int> ids;
    for (const QString &text : AwkwardTexts)
        ids.push_back(NewRecord<TNote>(text)->GetID());
    for (const QString &text : DecoyTexts)
        NewRecord<TNote>(text);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QString &text = AwkwardTexts[i];
        SCOPED_TRACE(text.toUtf8().toHex().toStdString());
        // Read back exactly as written, a leading U+FEFF included.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(ids[i])).toString(), text);
        const TFindTextCondition condition(Connection(), text, GetParam(), {QStringLiteral("C_Title")});
        // The count comes first, because Scalar gives a single value and the ID check alone could
        // miss a decoy among the matches.
        EXPECT_EQ(Count(QStringLiteral("T_Note"), condition.GetSQL()), 1) << condition.GetSQL().toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ID FROM T_Note WHERE ") + condition.GetSQL()).toInt(), ids[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AwkwardTextTest, ::testing::Values(ftckEqualTo, ftckContains, ftckStartsWith));

TEST_F(RecordFileTest, DateEqualToCoversTheWholeDayOnly)
{
    const TDateTime day = EncodeDate(2008, 5, 1);
    TFindDateCondition condition(Connection(), day, fdckEqualTo, {QStringLiteral("C_Value")});
    Exec(QStringLiteral("CREATE TEMP TABLE Times (C_Value REAL)"));
    for (TDateTime t : {day - EncodeTime(0, 0, 0, 1), day, day + EncodeTime(23, 59, 0, 0),
                        day + EncodeTime(23, 59, 59, 999), day + 1})
        Exec(QStringLiteral("INSERT INTO Times VALUES (%1)").arg(Connection().DateTimeToSQL(t)));
    // The range is half-open: 23:59:59.999 falls inside and the next midnight outside, which
    // leaves three of the five rows.
    EXPECT_EQ(condition.GetSQL(), QStringLiteral("(C_Value >= %1) AND (C_Value < %2)")
                                      .arg(Connection().DateTimeToSQL(day), Connection().DateTimeToSQL(day + 1)));
    EXPECT_EQ(Count(QStringLiteral("Times"), condition.GetSQL()), 3);

    const auto count = [&](TFindDateConditionKind kind) {
        return Count(QStringLiteral("Times"),
                     TFindDateCondition(Connection(), day, kind, {QStringLiteral("C_Value")}).GetSQL());
    };
    // These kinds go by whole days as well. Earlier finds the row 1 ms before midnight, and "or
    // equal" adds the day's three rows to make 4. Later starts at day + 1, so 23:59 on the day
    // itself does not count.
    EXPECT_EQ(count(fdckEarlierThan), 1);
    EXPECT_EQ(count(fdckEarlierThanOrEqualTo), 4);
    EXPECT_EQ(count(fdckLaterThan), 1);
    EXPECT_EQ(count(fdckLaterThanOrEqualTo), 4);
    EXPECT_THROW(TFindDateCondition(Connection(), day + 0.5, fdckEqualTo, {QStringLiteral("C_Value")}),
                 EAssertionFailed);
    // fdckAny ends in an assertion instead of SQL, so a caller must leave such a condition out.
    EXPECT_THROW(TFindDateCondition(Connection(), day, fdckAny, {QStringLiteral("C_Value")}).GetSQL(),
                 EAssertionFailed);
}

TEST_F(RecordFileTest, CompositeParenthesisesOnlyWhenItJoins)
{
    TFindConditionComposite composite(Connection(), fcoAnd);
    // An empty composite gives empty text, so a caller must test for that before writing a WHERE.
    EXPECT_EQ(composite.GetSQL(), "");
    composite.AddText({QStringLiteral("C1"), QStringLiteral("C2")}, ftckEqualTo, QStringLiteral("x"));
    EXPECT_EQ(composite.GetSQL(), "C1 = 'x' OR C2 = 'x'");
    composite.AddSQL(QStringLiteral("B"));
    // AND binds tighter than OR: without parentheses this would mean C1 = 'x' OR (C2 = 'x' AND B).
    // A lone condition stays bare, as above, so code that joins the result to more SQL must add
    // them itself.
    EXPECT_EQ(composite.GetSQL(), "(C1 = 'x' OR C2 = 'x') AND (B)");

    TFindConditionComposite either(Connection(), fcoOr);
    either.AddSQL(QStringLiteral("A"));
    either.AddSQL(QStringLiteral("B"));
    either.AddSQL(QStringLiteral("C"));
    EXPECT_EQ(either.GetSQL(), "(A) OR (B) OR (C)");
    EXPECT_EQ(TFindUtils::Combine(fcoAnd, QStringLiteral("A"), QStringLiteral("B")), "(A) AND (B)");
    EXPECT_THROW(TFindUtils::Combine(TFindConditionOperator(2), QStringLiteral("A"), QStringLiteral("B")),
                 EAssertionFailed);
}

TEST_F(RecordFileTest, PickListsAndSearchableFields)
{
    TFindListItems items;
    TFindUtils::FillDateConditionKinds(items);
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[5].Caption, "Equal to");
    EXPECT_EQ(TFindUtils::GetDateConditionKind(items, TFindUtils::IndexOfDateConditionKind(items, fdckLaterThan)),
              fdckLaterThan);
    // The same list is filled again, and 4 entries instead of 10 show that filling replaces the
    // old ones.
    TFindUtils::FillTextConditionKinds(items);
    EXPECT_EQ(items.size(), 4);
    EXPECT_EQ(TFindUtils::GetTextConditionKindCaption(ftckStartsWith), "Starts with");

    const TFindFieldInfoDynArray notes = TFindFieldGroupInfo::GetFieldInfos(Connection(), TNote::StaticInfoClass(), false);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].Caption, "[Any]");
    EXPECT_TRUE(notes[0].FieldNames.contains(QStringLiteral("C_Title")));
    EXPECT_FALSE(notes[0].FieldNames.contains(QStringLiteral("C_ID")));
    EXPECT_TRUE(TFindFieldGroupInfo::GetFieldInfos(Connection(), TNote::StaticInfoClass(), true).isEmpty());

    const TFindFieldInfoDynArray contacts =
        TFindFieldGroupInfo::GetFieldInfos(Connection(), TContact::StaticInfoClass(), false);
    // Entry 0 must hold the columns of the seven groups after it, which the loop below checks.
    ASSERT_EQ(contacts.size(), 8);
    EXPECT_EQ(contacts[7].Caption, "IM Address Fields");
    EXPECT_EQ(contacts[1].FieldNames.first(), "C_Title");
    // Every grouped column exists in the contact table.
    for (int group = 1; group < contacts.size(); ++group)
        for (const QString &column : contacts[group].FieldNames)
            EXPECT_TRUE(contacts[0].FieldNames.contains(column)) << column.toStdString();
    TFindUtils::FillFieldInfos(contacts, items);
    EXPECT_EQ(TFindUtils::GetFieldInfoIndex(items, 3), 3);
}
