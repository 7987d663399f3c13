// The diary's date ranges: what each node of the tree covers seen from a
// given day, and the condition that filters the view by it.
#include "navigators/DateRangeTreeNode.h"
#include "ViewTestSupport.h"

#include "db/ycDB.h"

namespace {

// A case expects a half-open range: first belongs to it, dayAfterLast no longer does. A single day
// such as 15 March is therefore the pair 15 and 16 March, both at midnight.
struct TRangeCase
{
    const char *name;
    quint32 value;
    QDate first;
    QDate dayAfterLast;
};

// Sunday 15 March 2026, in the afternoon: the time of day must not shift a range.
const TDateTime Afternoon = EncodeDateTime(2026, 3, 15, 15, 30, 0, 0);

class DiaryDateRange : public ::testing::TestWithParam<TRangeCase>
{
};

TEST_P(DiaryDateRange, CoversWholeDaysUpToTheDayAfterItsLast)
{
    // Both are output parameters. The assertion on the result comes first, because they only carry
    // a range when DateRange returns true.
    TDateTime first = 0;
    TDateTime dayAfterLast = 0;
    ASSERT_TRUE(TDateRangeTreeNode::DateRange(GetParam().value, Afternoon, first, dayAfterLast));
    EXPECT_EQ(first, QDateToDateTime(GetParam().first));
    EXPECT_EQ(dayAfterLast, QDateToDateTime(GetParam().dayAfterLast));
}

using Node = TDateRangeTreeNode;
// The day the range is seen from counts as one of the last N: 9 to 15 March are 7 days, and 14 to
// 28 February (15 days) plus 1 to 15 March make 30. December has to roll over into January of the
// next year, and February 2024 has to take in the 29th. The name becomes the suffix of the test's
// name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Nodes, DiaryDateRange,
    ::testing::Values(
        TRangeCase{"Today", Node::FixedValue(Node::drkToday), {2026, 3, 15}, {2026, 3, 16}},
        TRangeCase{"Last7Days", Node::FixedValue(Node::drkLast7Days), {2026, 3, 9}, {2026, 3, 16}},
        TRangeCase{"Last30Days", Node::FixedValue(Node::drkLast30Days), {2026, 2, 14}, {2026, 3, 16}},
        TRangeCase{"CurrentMonth", Node::FixedValue(Node::drkCurrentMonth), {2026, 3, 1}, {2026, 4, 1}},
        TRangeCase{"CurrentYear", Node::FixedValue(Node::drkCurrentYear), {2026, 1, 1}, {2027, 1, 1}},
        TRangeCase{"Year", Node::YearValue(2024), {2024, 1, 1}, {2025, 1, 1}},
        TRangeCase{"February", Node::MonthValue(2024, 2), {2024, 2, 1}, {2024, 3, 1}},
        TRangeCase{"December", Node::MonthValue(2025, 12), {2025, 12, 1}, {2026, 1, 1}}),
    [](const ::testing::TestParamInfo<TRangeCase> &info) { return std::string(info.param.name); });

TEST(DiaryDateRangeNode, ValueCarriesYearAndMonthOrTheFixedKind)
{
    // The year sits above bit 16 and the month in the low 16 bits, so a low part of 0 stands for
    // the whole year.
    EXPECT_EQ(Node::MonthValue(2026, 3), (2026u << 16) | 3u);
    EXPECT_EQ(Node::YearOf(Node::MonthValue(2026, 3)), 2026);
    EXPECT_EQ(Node::LowOf(Node::YearValue(2026)), 0);
    const QStringList captions = {Node::Caption(Node::FixedValue(Node::drkAll)),
                                  Node::Caption(Node::FixedValue(Node::drkLast30Days)),
                                  Node::Caption(Node::YearValue(2026))};
    EXPECT_EQ(captions, QStringList({"All Diaries", "Last 30 Days", "2026"}));
    TDateTime first = 0;
    TDateTime dayAfterLast = 0;
    // The node for all diaries has no bounds, which DateRange reports by returning false.
    EXPECT_FALSE(Node::DateRange(Node::FixedValue(Node::drkAll), Afternoon, first, dayAfterLast));
}

class DiaryDateCondition : public ViewFileTest
{
};

TEST_F(DiaryDateCondition, SelectsTheEntriesOfTheRangeOnly)
{
    TycConnectionBase &connection = *GetCurrentConnection();
    // No range gives an empty condition, not one that is true for every row.
    EXPECT_TRUE(Node::Condition(Node::FixedValue(Node::drkAll), Afternoon, connection).isEmpty());
    const QString condition = Node::Condition(Node::FixedValue(Node::drkLast7Days), Afternoon, connection);
    EXPECT_EQ(condition, QStringLiteral("C_Date >= %1 AND C_Date < %2")
                             .arg(connection.DateTimeToSQL(EncodeDate(2026, 3, 9)),
                                  connection.DateTimeToSQL(EncodeDate(2026, 3, 16))));
    // Runs the condition in the database itself over four made-up entries. The subquery names its
    // column C_Date so that the condition can refer to it.
    const auto count = [&](const QString &where) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS C_Date UNION ALL SELECT %2 "
                                     "UNION ALL SELECT %3 UNION ALL SELECT %4) WHERE %5")
                          .arg(connection.DateTimeToSQL(EncodeDate(2026, 3, 8)),
                               connection.DateTimeToSQL(EncodeDate(2026, 3, 9)),
                               connection.DateTimeToSQL(EncodeDateTime(2026, 3, 15, 23, 59, 0, 0)),
                               connection.DateTimeToSQL(EncodeDate(2026, 3, 16)), where))
            .toInt();
    };
    // 9 March 00:00 and 15 March 23:59 match. 8 March lies before the range, and 16 March 00:00 is
    // its excluded end.
    EXPECT_EQ(count(condition), 2);
}

} // namespace
