/*
 * Checks week numbers and the texts shown for dates, calendar views and week rules. WeekOfYear
 * gets its first weekday and rule as arguments, while GetWeekDayText takes both from the options,
 * which the tests replace for their own scope. The text with a spare calendar also needs a running
 * calendar manager with its calendars loaded.
 */
#include "CalendarTestSupport.h"
#include "HeCalendarUtils.h"
#include "util/ycException.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TDateTime G(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// firstDay is an ISO weekday, 1 for Monday and 7 for Sunday. Rule 1 starts with the week of 1
// January, rule 2 with the first full week, and rule 3 with the first week that has its Thursday
// in the year.
struct WeekCase
{
    int firstDay, rule, year, month, day, week;
};

class WeekOfYear : public ::testing::TestWithParam<WeekCase>
{
};

TEST_P(WeekOfYear, NumbersWeeksByTheRule)
{
    const WeekCase c = GetParam();
    EXPECT_EQ(THeCalendarUtils::WeekOfYear(c.firstDay, c.rule, G(c.year, c.month, c.day)), c.week);
}

// 2008-01-01 is a Tuesday; 2008-12-30 is a Tuesday whose week's Thursday is in
// January. Days before a year's first full week belong to the previous year's
// last week (2007 has 53 Monday weeks under that rule).
INSTANTIATE_TEST_SUITE_P(
    Rules, WeekOfYear,
    ::testing::Values(WeekCase{1, 3, 2008, 12, 30, 1}, WeekCase{1, 1, 2008, 12, 29, 1},
                      WeekCase{1, 2, 2008, 12, 29, 52}, WeekCase{1, 3, 2008, 1, 7, 2},
                      WeekCase{1, 2, 2008, 1, 1, 53}, WeekCase{1, 2, 2008, 1, 7, 1},
                      WeekCase{1, 2, 2008, 1, 14, 2}, WeekCase{7, 1, 2008, 1, 6, 2},
                      WeekCase{7, 1, 2008, 1, 5, 1}));

TEST(HeCalendarUtils, WeekDayTextFollowsTheOptions)
{
    TScopedCalendarOptions scoped;
    scoped.options.firstDayOfWeek = 1;
    scoped.options.firstWeekOfYear = 3;
    // The two numbers may belong to different years: the week is the first of 2009, while the day
    // is counted in 2008, which has 366 days.
    EXPECT_EQ(THeCalendarUtils::GetWeekDayText(G(2008, 12, 30)), QStringLiteral("Week 1 Day 365"));
    // 31 days of January plus 7 make day 38. The first Thursday is 3 January, and 7 February is
    // five weeks later, hence week 6.
    EXPECT_EQ(THeCalendarUtils::GetWeekDayText(G(2008, 2, 7)), QStringLiteral("Week 6 Day 38"));
}

TEST(HeCalendarUtils, DateTextShowsTheSpareCalendarWhereItCoversTheDate)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TScopedCalendarOptions scoped;
    scoped.options.spare = LunarCalendarGUID;
    TCalendarMgr::Startup();
    TCalendarMgr::Instance()->LoadCalendars(StandardCalendarRows());

    const QString text = THeCalendarUtils::GetDateTextWithSpareCalendar(G(2008, 2, 7));
    EXPECT_TRUE(text.contains(QStringLiteral("Thursday"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(" 农历戊子年(鼠)正月初一"))) << text.toStdString();
    // 1900-01-01 lies before the lunar calendar's range, so no lunar part is added.
    EXPECT_FALSE(THeCalendarUtils::GetDateTextWithSpareCalendar(G(1900, 1, 1)).contains(QString::fromUtf8("农历")));

    // The manager is shared by the process and is shut down while the options it was started under
    // are still in place.
    TCalendarMgr::Shutdown();
    QLocale::setDefault(saved);
}

TEST(HeCalendarUtils, PickListTexts)
{
    TTextItemList views;
    THeCalendarUtils::FillCalendarViewStrings(views);
    EXPECT_EQ(views, (TTextItemList{{QStringLiteral("Day Calendar"), cvkDay},
                                    {QStringLiteral("Week Calendar"), cvkWeek},
                                    {QStringLiteral("Month Calendar"), cvkMonth}}));
    // The first lookup goes from list position to view kind, the next one from kind to position.
    EXPECT_EQ(THeCalendarUtils::GetCalendarViewKind(views, 2), cvkMonth);
    EXPECT_EQ(THeCalendarUtils::IndexOfCalendarViewKind(views, cvkWeek), 1);
    EXPECT_THROW(THeCalendarUtils::GetCalendarViewName(3), EAssertionFailed);

    TTextItemList rules;
    THeCalendarUtils::FillFirstWeekOfYearStrings(rules);
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules.first(), (TTextItem{QStringLiteral("Starts on Jan 1"), 1}));
    // Rule 0 has a name although the pick list opens with rule 1; the names end before 4.
    EXPECT_EQ(THeCalendarUtils::GetFirstWeekOfYearName(0), QStringLiteral("Use System Settings"));
    EXPECT_THROW(THeCalendarUtils::GetFirstWeekOfYearName(4), EAssertionFailed);
}

} // namespace
