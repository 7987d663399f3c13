/*
 * Checks how a recurrence description gets its defaults and is copied, compared, validated and put
 * into words. The tests mostly build a TRecurrenceInfo with Series from the shared fixture, change
 * the fields under test, and compare getters or whole sentences. Expected texts come partly from
 * the same locale and calendar objects that the descriptions use, so they rely on the English
 * locale and the two calendars set up by the fixture. Weekday sets are bit masks in which Monday
 * is bit 1, Friday bit 5 and Saturday bit 6.
 */
#include "RecurrenceTestSupport.h"

#include "RecurrenceUtils.h"

#include <functional>

namespace {

// Formats through the default locale at the moment of the call, so the expected text follows Qt's
// own short time format and not a fixed spelling. The fixture must have set the locale first.
QString ShortTime(int hour, int minute)
{
    return QLocale().toString(QTime(hour, minute), QLocale::ShortFormat);
}

// Runs the action and turns its exception into text, so that one comparison covers both the throw
// and its wording. An exception of another type passes through and fails the test.
QString ExceptionMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EInvalidRecurrenceInfoException &error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

} // namespace

using RecurrenceInfoTest = RecurrenceTest;

// The defaults hang together: the range end lies 63 days after March 1, which is nine weekly
// steps, so ten occurrences fit when both ends count.
TEST_F(RecurrenceInfoTest, NewDescriptionStartsWeeklyAtTheNextHalfHour)
{
    const TRecurrenceInfo info; // the clock reads Saturday 2008-03-01 10:15
    EXPECT_EQ(info.GetPattern(), TRecurrencePatternType::Weekly);
    EXPECT_TRUE(recurrence::SameTimeOfDay(info.GetStartTimeOfDay(), EncodeTime(10, 30, 0, 0)));
    EXPECT_EQ(info.GetDuration(), 60);
    EXPECT_EQ(Iso(info.GetRangeStartDate()), "2008-03-01");
    EXPECT_EQ(Iso(info.GetRangeEndDate()), "2008-05-03");
    EXPECT_EQ(info.GetOccurrenceCount(), 10);
    EXPECT_EQ(info.GetCalendarID(), GregorianID);
    // Bit 6 is Saturday, the weekday of the date on the fixed clock.
    EXPECT_EQ(info.GetWeeklySubPattern(), TWeekdaySet(1 << 6));
    EXPECT_EQ(info.GetFestivalID(), -1);

    // One second before the half hour still rounds up to 10:30. At 23:45 the next half hour is
    // midnight, so the date has to move on to March 2 as well.
    SetNowProvider([] { return EncodeDateTime(2008, 3, 1, 10, 29, 59, 0); });
    EXPECT_EQ(TRecurrenceInfo::NextHalfHour(), EncodeDateTime(2008, 3, 1, 10, 30, 0, 0));
    SetNowProvider([] { return EncodeDateTime(2008, 3, 1, 23, 45, 0, 0); });
    EXPECT_EQ(TRecurrenceInfo::NextHalfHour(), D(2008, 3, 2));
}

// The source is monthly, so its monthly sub-pattern is copied while its yearly one is left behind.
// Equals must still hold afterwards, although the two yearly sub-patterns differ.
TEST_F(RecurrenceInfoTest, CopyTakesOnlyTheActiveSubPattern)
{
    TRecurrenceInfo source = Series(TRecurrencePatternType::Monthly, D(2008, 1, 31), 3, LunarID);
    source.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::LastDayOfWeek);
    source.SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthWorkday);
    TRecurrenceInfo target = Series(TRecurrencePatternType::Daily, D(2000, 1, 1));
    target.Assign(source);
    EXPECT_TRUE(target.Equals(source));
    EXPECT_EQ(target.GetMonthlySubPattern(), TMonthlyAnnuallySubPattern::LastDayOfWeek);
    EXPECT_EQ(target.GetYearlySubPattern(), TMonthlyAnnuallySubPattern::NthDay);

    // A source without a pattern hands over nothing but that fact: frequency 3 and the start of
    // 2008-01-31 survive from the earlier Assign, not 7 and 1999-09-09.
    const TRecurrenceInfo none = Series(TRecurrencePatternType::None, D(1999, 9, 9), 7);
    target.Assign(none);
    EXPECT_EQ(target.GetPattern(), TRecurrencePatternType::None);
    EXPECT_EQ(target.GetFrequency(), 3);
    EXPECT_EQ(Iso(target.GetRangeStartDate()), "2008-01-31");
}

// Two descriptions without a pattern count as the same whatever their other fields hold, here a
// different start, frequency and calendar.
TEST_F(RecurrenceInfoTest, SameRecurrenceInfoLooksAtTheActiveFieldsOnly)
{
    TRecurrenceInfo a = Series(TRecurrencePatternType::None, D(2008, 1, 1));
    TRecurrenceInfo b = Series(TRecurrencePatternType::None, D(2010, 5, 5), 9, LunarID);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(a, b));

    a = Series(TRecurrencePatternType::Weekly, D(2008, 1, 1));
    b = a;
    // None of these three changes may matter: the monthly sub-pattern is inactive in a weekly
    // series, half a millisecond is within the tolerance for times, and 0.75 is only a time of day
    // (18:00) on the same start date.
    b.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::LastDayOfWeek);
    b.SetStartTimeOfDay(a.GetStartTimeOfDay() + OneMillisecond / 2);
    b.SetRangeStartDate(D(2008, 1, 1) + 0.75);
    EXPECT_TRUE(a.IsSameAs(b));

    // Each of these changes touches a field that counts for a weekly series, so one alone must be
    // enough to make the descriptions differ.
    const std::function<void(TRecurrenceInfo &)> changes[] = {
        [](TRecurrenceInfo &i) { i.SetWeeklySubPattern(TWeekdaySet(1 << 3)); },
        [](TRecurrenceInfo &i) { i.SetCalendarID(LunarID); },
        [](TRecurrenceInfo &i) { i.SetRangeEndDate(NullDate); },
        [](TRecurrenceInfo &i) { i.SetDuration(-1); },
        [](TRecurrenceInfo &i) { i.SetFirstDayOfWeek(7); },
        [](TRecurrenceInfo &i) { i.SetPattern(TRecurrencePatternType::Daily); },
    };
    // Gives the original a real end date, so that the change to NullDate has something to remove.
    a.SetRangeEndDate(D(2008, 2, 1));
    for (const auto &change : changes) {
        // A fresh copy for each change keeps the differences from adding up, which would hide a
        // field that the comparison ignores.
        TRecurrenceInfo changed = a;
        change(changed);
        EXPECT_FALSE(a.IsSameAs(changed));
    }
}

// Tries values on and just outside the limits: 0 is refused as a frequency but accepted as a
// duration, and 32767 is the last number allowed.
TEST_F(RecurrenceInfoTest, LimitsRaiseTheirMessages)
{
    EXPECT_EQ(ExceptionMessage([] { TRecurrenceInfo::CheckFrequency(0); }),
              "Please input valid frequency which must be between 1 to 32767.");
    EXPECT_EQ(ExceptionMessage([] { TRecurrenceInfo::CheckFrequency(32767); }), "no error");
    EXPECT_EQ(ExceptionMessage([] { TRecurrenceInfo::CheckDuration(32768); }),
              "Please input valid duration which must be between 0 to 32767.");
    EXPECT_EQ(ExceptionMessage([] { TRecurrenceInfo::CheckDuration(0); }), "no error");
    EXPECT_EQ(ExceptionMessage([] { TRecurrenceInfo::CheckOccurrences(-5); }),
              "Please input valid occurrences which must be between 1 to 32767.");
    TRecurrenceInfo noDays = Series(TRecurrencePatternType::Weekly, D(2008, 1, 1));
    // A weekly series with an empty weekday set can have no occurrence. CheckValid reports this
    // with its general message, not with one of the range messages above.
    noDays.SetWeeklySubPattern(0);
    EXPECT_EQ(ExceptionMessage([&] { noDays.CheckValid(); }), "The recurrence info is not valid.");
}

// 23:30 plus 60 minutes is 24:30, and only the part within the day, 00:30, may come back. The
// comparison allows a millisecond because times are fractions of a day.
TEST_F(RecurrenceInfoTest, EndTimeWrapsPastMidnight)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Daily, D(2008, 1, 1));
    info.SetStartTimeOfDay(EncodeTime(23, 30, 0, 0));
    EXPECT_NEAR(info.GetEndTimeOfDay(), EncodeTime(0, 30, 0, 0), OneMillisecond);
    // A duration of -1 stands for no duration, so the end equals the start and no minute is
    // subtracted.
    info.SetDuration(-1);
    EXPECT_EQ(info.GetEndTimeOfDay(), info.GetStartTimeOfDay());
}

// The festival is one that the lunar calendar lists as Gregorian, so the series counts in calendar
// 1 although its calendar ID is 2. Once the pattern is Monthly the festival ID no longer plays a
// part and the lunar calendar applies again.
TEST_F(RecurrenceInfoTest, SolarTermsCountInTheDefaultCalendar)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Regular, D(2008, 3, 20), 1, LunarID);
    info.SetFestivalID(Lunar().GetGregorianFestivalIDs().value(0));
    EXPECT_EQ(info.GetEffectiveCalendarID(), GregorianID);
    info.SetPattern(TRecurrencePatternType::Monthly);
    EXPECT_EQ(info.GetEffectiveCalendarID(), LunarID);
}

// Goes through the patterns one after another. The wording changes with the frequency (1 gives
// "every day", 4 gives "every 4 day(s)"), the calendar, the duration and the range type.
TEST_F(RecurrenceInfoTest, DescriptionsInWords)
{
    const QString nineToTen = QStringLiteral("from %1 to %2").arg(ShortTime(9, 0), ShortTime(10, 0));
    const QString march1 = Gregorian().DateToShortText(D(2008, 3, 1));
    const TRecurrenceInfo daily = Series(TRecurrencePatternType::Daily, D(2008, 3, 1));
    EXPECT_EQ(daily.GetDescription(), QStringLiteral("every day effective %1 %2.").arg(march1, nineToTen));

    TRecurrenceInfo weekly = Series(TRecurrencePatternType::Weekly, D(2008, 3, 3), 2);
    weekly.SetWeeklySubPattern(TWeekdaySet(1 << 1 | 1 << 5));
    EXPECT_EQ(weekly.GetPatternText(), "every 2 weeks on Monday, Friday");
    // The weekdays are listed from the first day of the week, so a week that starts on Friday (5)
    // names Friday before Monday, though the set is unchanged.
    weekly.SetFirstDayOfWeek(5);
    weekly.SetFrequency(1);
    EXPECT_EQ(weekly.GetPatternText(), "every week on Friday, Monday");

    // A calendar other than the default one is named at the end of the pattern text.
    const TRecurrenceInfo lunar = Series(TRecurrencePatternType::Monthly, Lunar().EncodeDate(2009, 4, 15), 2, LunarID);
    EXPECT_EQ(lunar.GetPatternText(), QStringLiteral("the 15th of every 2 months by %1").arg(Lunar().GetCalendarName()));

    // February 29 is the last day of its month in 2008, so counted from the end it is the 1st.
    TRecurrenceInfo yearly = Series(TRecurrencePatternType::Yearly, D(2008, 2, 29));
    yearly.SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthLastDay);
    EXPECT_EQ(yearly.GetPatternText(), QStringLiteral("the last 1st of %1 of every year").arg(Gregorian().GetMonthName(2)));

    // Easter 2008 falls on March 23. The offset comes from the range start: March 26 is 3 days
    // after it, and March 20, set below, is 3 days before.
    TRecurrenceInfo easter = Series(TRecurrencePatternType::Regular, D(2008, 3, 26), 3);
    easter.SetFestivalID(TGregorianCalendar::EasterFestivalID);
    const QString easterName = Gregorian().GetFestivalName(TGregorianCalendar::EasterFestivalID);
    EXPECT_EQ(easter.GetPatternText(), QStringLiteral("3 day(s) after %1 of every 3 years").arg(easterName));
    easter.SetRangeStartDate(D(2008, 3, 20));
    EXPECT_EQ(easter.GetFestivalText(), QStringLiteral("3 day(s) before %1").arg(easterName));

    TRecurrenceInfo ended = Series(TRecurrencePatternType::Daily, D(2008, 3, 1), 4);
    // Without a duration the "from ... to ..." times disappear, so the "to" in the expected text
    // belongs to the range end date.
    ended.SetDuration(-1);
    ended.SetRangeType(TRecurrenceRangeType::EndByDate);
    ended.SetRangeEndDate(D(2008, 3, 9));
    EXPECT_EQ(ended.GetDescription(), QStringLiteral("every 4 day(s) effective %1 to %2.")
                                          .arg(march1, Gregorian().DateToShortText(D(2008, 3, 9))));
    // Without a pattern the description is empty, with no dates or times either.
    EXPECT_EQ(Series(TRecurrencePatternType::None, D(2008, 1, 1)).GetDescription(), "");
}

// A damaged row may hold any day count as the range start: the description
// shows no date it cannot name, and the walk starts where the calendar does.
TEST_F(RecurrenceInfoTest, RangeStartFarOutOfRangeIsDescribedAndWalkedSafely)
{
    const TDateTime lunarMin = Lunar().GetMinDate(), lunarMax = Lunar().GetMaxDate();
    // The first two values are the ends of the 32-bit integer range. The last two fit no integer
    // type at all, so they have to be bounded before any conversion to a day number.
    for (const TDateTime start : {-2147483648.0, 2147483647.0, -1e300, 1e300}) {
        for (const TRecurrencePatternType pattern :
             {TRecurrencePatternType::Daily, TRecurrencePatternType::Weekly, TRecurrencePatternType::Monthly,
              TRecurrencePatternType::Yearly}) {
            SCOPED_TRACE(testing::Message() << start << " pattern " << int(pattern));
            const TRecurrenceInfo info = Series(pattern, start, 1, LunarID);
            EXPECT_EQ(info.GetRangeText().trimmed(), QStringLiteral("from %1 to %2").arg(ShortTime(9, 0), ShortTime(10, 0)));
            // The day of the month or year has no answer: a conversion error.
            if (pattern == TRecurrencePatternType::Daily || pattern == TRecurrencePatternType::Weekly)
                EXPECT_FALSE(info.GetDescription().isEmpty());
            else
                EXPECT_THROW(info.GetDescription(), EConvertError);
            // Expand returns ISO text, so each day is parsed back into a date before it is
            // compared with the limits of the calendar.
            for (const QString &day : Expand(info, 3)) {
                const TDateTime date = QDateToDateTime(QDate::fromString(day, Qt::ISODate));
                EXPECT_TRUE(date >= lunarMin && date <= lunarMax) << day.toStdString();
            }
        }
    }
    // A start before the calendar is moved to its first day, which for a daily series is itself
    // the first occurrence.
    EXPECT_EQ(Expand(Series(TRecurrencePatternType::Daily, -2147483648.0, 1, LunarID), 1),
              QStringList{Iso(lunarMin)});
}

// One way of placing a date in its month, with the texts expected for it. The two texts also cover
// both values of the formatter's last argument: false gives the capitalised form, true the
// lower-case one.
struct TSubPatternTextCase
{
    TMonthlyAnnuallySubPattern subPattern;
    int day; // of January 2008
    const char *monthlyLong;
    const char *yearlyShort;
};

// Derives from the fixture as well as the parameter interface, because the formatters need the
// loaded calendars and the English locale.
class SubPatternTextTest : public RecurrenceTest, public ::testing::WithParamInterface<TSubPatternTextCase>
{
};

TEST_P(SubPatternTextTest, NamesThePositionOfTheDate)
{
    const TSubPatternTextCase &c = GetParam();
    EXPECT_EQ(TRecurrenceInfo::FormatMonthlySubPattern(c.subPattern, Gregorian(), MondayToFriday, D(2008, 1, c.day), false),
              c.monthlyLong);
    EXPECT_EQ(TRecurrenceInfo::FormatYearlySubPattern(c.subPattern, Gregorian(), MondayToFriday, D(2008, 1, c.day), true),
              c.yearlyShort);
}

// January 25, 2008 is a Friday. It is the 7th day from the end (31 - 25 + 1), the 19th workday (4
// + 5 + 5 + 5) and the 5th workday from the end (25, 28, 29, 30, 31). The weekend cases need the
// 26th, a Saturday: it follows 5, 6, 12, 13, 19 and 20 as the 7th weekend day, and only the 27th
// comes after it.
INSTANTIATE_TEST_SUITE_P(
    January2008, SubPatternTextTest,
    ::testing::Values(
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthDay, 25, "The 25th of the month", "the 25th of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthLastDay, 25, "The last 7th of the month",
                            "the last 7th of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthWorkday, 25, "The 19th weekday of the month",
                            "the 19th weekday of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthLastWorkday, 25, "The last 5th weekday of the month",
                            "the last 5th weekday of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthWeekendDay, 26, "The 7th weekend day of the month",
                            "the 7th weekend day of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthLastWeekendDay, 26,
                            "The last 2nd weekend day of the month", "the last 2nd weekend day of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::NthDayOfWeek, 25, "The 4th Friday of the month",
                            "the 4th Friday of January"},
        TSubPatternTextCase{TMonthlyAnnuallySubPattern::LastDayOfWeek, 25, "The last Friday of the month",
                            "the last Friday of January"}));

// The cast makes a value that names no position. The formatter must stop with an assertion and not
// return some text for it.
TEST_F(RecurrenceInfoTest, UnknownSubPatternIsAnInternalError)
{
    EXPECT_THROW(TRecurrenceInfo::FormatMonthlySubPattern(TMonthlyAnnuallySubPattern(8), Gregorian(), MondayToFriday,
                                                          D(2008, 1, 1), false),
                 EAssertionFailed);
}
