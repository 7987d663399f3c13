/*
 * Tests the conversions between Qt dates and TDateTime, a double that counts days from 30 December
 * 1899 with the time of day as its fraction. Tables of cases run each value through several
 * conversions, covering negative days, rounding at midnight and the limits of the calendar. Values
 * outside the supported years must raise a conversion error. The replaceable clock and the text of
 * assertion failures are checked as well.
 */
#include "util/ycDateTime.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct DateCase
{
    TDateTime value;
    QDateTime expected;
};

class DateTimeConversion : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeConversion, ConvertsBothWays)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(DateTimeToQDateTime(c.value), c.expected);
    // The way back must give the same number, so negative values have to be encoded by the same
    // rule by which they were decoded.
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(c.expected), c.value);
}

// For a negative value the whole part picks the day and the size of the fraction gives the time:
// -2.75 is day -2, 28 December, at 0.75 of a day, 18:00. Plain floor arithmetic would give 27
// December at 06:00.
INSTANTIATE_TEST_SUITE_P(
    AroundDayZero, DateTimeConversion,
    ::testing::Values(
        DateCase{0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        DateCase{0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0))},
        DateCase{-1.0, QDateTime(QDate(1899, 12, 29), QTime(0, 0))},
        // Before day 0 the fraction still counts forward into the day.
        DateCase{-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        DateCase{-2.75, QDateTime(QDate(1899, 12, 28), QTime(18, 0))},
        DateCase{39448.5, QDateTime(QDate(2008, 1, 1), QTime(12, 0))},
        DateCase{2.0, QDateTime(QDate(1900, 1, 1), QTime(0, 0))}));

TEST(DateTime, FractionRoundingUpToMidnightMovesToTheNextDay)
{
    // The missing 0.0000000001 of a day is about 9 microseconds, less than the millisecond a QTime
    // can hold, so the time rounds up to a full day and the date must move with it.
    const TDateTime almost = 39448.0 + 0.9999999999; // 23:59:59.99999...
    EXPECT_EQ(DateTimeToQDateTime(almost), QDateTime(QDate(2008, 1, 2), QTime(0, 0)));
    // Day -1 is 29 December and its fraction rounds up to a whole day, so the result is the later
    // day 0, not day -2.
    const TDateTime negative = -1.9999999999;
    EXPECT_EQ(DateTimeToQDateTime(negative), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST(DateTime, MillisecondsSurviveTheRoundTrip)
{
    const QDateTime t(QDate(2024, 3, 4), QTime(9, 15, 30, 123));
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(t)), t);
    int h, m, s, ms;
    // The last millisecond of a day: rounding too coarsely would carry into the next day, and
    // cutting off would lose a millisecond.
    DecodeTime(EncodeDateTime(2024, 3, 4, 23, 59, 59, 999), h, m, s, ms);
    EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{23, 59, 59, 999}));
}

TEST(DateTime, EncodeDateRaisesOnDatesThatDoNotExist)
{
    EXPECT_THROW(EncodeDate(2009, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2008, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2008, 4, 31), EConvertError);
    // 1 January 2008 is day 39448, and 31 days of January plus 28 of February lead to 39507.
    EXPECT_DOUBLE_EQ(EncodeDate(2008, 2, 29), 39507.0);
    int y, m, d;
    // The time fraction must not round the date up to 1 March.
    DecodeDate(39507.75, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2008, 2, 29}));
}

// Day counts a damaged row or an imported file may hold: refused with a
// conversion error, never computed with.
class DayCountsOutOfRange : public ::testing::TestWithParam<TDateTime> {};

TEST_P(DayCountsOutOfRange, AreRefusedByEveryCalendarConversion)
{
    const TDateTime value = GetParam();
    // Callers can ask first; the conversions below must refuse the same values by themselves.
    EXPECT_FALSE(IsDateInRange(value));
    int year = 0, month = 0, day = 0;
    EXPECT_THROW(DecodeDate(value, year, month, day), EConvertError);
    EXPECT_THROW(DateTimeToQDate(value), EConvertError);
    EXPECT_THROW(DateTimeToQDateTime(value), EConvertError);
    EXPECT_THROW(DayOfWeekISO(value), EConvertError);
}

// -693594 and 2958466 lie one day outside the supported years. The larger values and infinity
// would overflow an integer day count, and NaN makes each ordered comparison false, so a test for
// being too small or too large would let it through.
INSTANTIATE_TEST_SUITE_P(Table, DayCountsOutOfRange,
                         ::testing::Values(-2147483648.0, 2147483647.0, -693594.0, 2958466.0, 1e300, -1e19,
                                           std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()));

TEST(DateTime, SupportedYearsEndAtTheirFirstAndLastDays)
{
    EXPECT_EQ(DateTimeToQDate(double(MinDateDay)), QDate(1, 1, 1));
    // The last day counts up to its end, so the upper limit must be compared with the whole day
    // and not with the full value.
    EXPECT_EQ(DateTimeToQDate(MaxDateDay + 0.999), QDate(9999, 12, 31));
    EXPECT_TRUE(IsDateInRange(double(MinDateDay)));
    // A time of day far outside 0..1 is a day count like any other.
    EXPECT_THROW(DateTimeToQTime(-1e300), EConvertError);
    // The time needs only the fraction, so 0.75 gives 18:00 although this day has no calendar
    // date.
    EXPECT_EQ(DateTimeToQTime(-2147483648.75), QTime(18, 0));
    // Qt's dates reach far beyond the model's.
    EXPECT_THROW(QDateToDateTime(QDate(-5000000, 1, 1)), EConvertError);
    EXPECT_THROW(QDateToDateTime(QDate(10000, 1, 1)), EConvertError);
    // A default QDateTime is invalid and has no day count to return.
    EXPECT_THROW(QDateTimeToDateTime(QDateTime()), EConvertError);
}

TEST(DateTime, ClockCanBeReplacedAndRestored)
{
    SetNowProvider([] { return 40000.5; });
    EXPECT_DOUBLE_EQ(Now(), 40000.5);
    EXPECT_DOUBLE_EQ(Today(), 40000.0);
    // An empty provider brings back the system clock; without this the fixed time would leak into
    // later tests.
    SetNowProvider({});
    // Day 45000 falls in March 2023, so a real clock is past it while the replaced one, at
    // 40000.5, is not.
    EXPECT_GT(Now(), 45000.0);
}

TEST(Assertion, ThrowsWithUnitAndLine)
{
    try {
        YC_ASSERT(1 + 1 == 3);
        FAIL() << "no exception";
    } catch (const EAssertionFailed &e) {
        // The unit name is this source file's name without its extension; the line number is left
        // out of the comparison.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Assertion failure (DateTimeTest, line ")))
            << e.Message().toStdString();
    }
}

} // namespace

TEST(DateTime, DayZeroIsTheThirtiethOfDecember1899)
{
    EXPECT_DOUBLE_EQ(QDateToDateTime(QDate(1899, 12, 30)), 0.0);
}
