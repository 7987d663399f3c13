// The sentence that describes a recurrence description in words.

#include "RecurrenceInfo.h"

#include "CalendarArithmetic.h"
#include "DateHelper.h"
#include "RecurrenceUtils.h"
#include "util/ycDateUtils.h"
#include "util/ycFormat.h"

#include <QLocale>

using namespace recurrence;

namespace {

// Each row holds the wording of one sub-pattern. The placeholders and the list returned by
// SubPatternArguments depend on each other, so a form that gains or loses an argument needs a
// matching change there.
struct TSubPatternForms
{
    // The long forms start with a capital and can stand alone. The short ones are fitted into a
    // longer phrase by GetPatternText.
    const char *monthlyLong;
    const char *monthlyShort;
    // The month takes index 0, so an ordinal that a monthly form reads at 0 is read here at 1.
    // With the arguments May, 3rd and Friday, the short day-of-week form gives "the 3rd Friday of
    // May".
    const char *yearlyLong;
    const char *yearlyShort;
};

// By sub-pattern. Yearly forms take the month name first (%0:s).
const TSubPatternForms SubPatternForms[] = {
    {"The %s of the month", "the %s", "The %1:s of %0:s of the year", "the %1:s of %0:s"},
    {"The last %s of the month", "the last %s", "The last %1:s of %0:s of the year", "the last %1:s of %0:s"},
    {"The %s weekday of the month", "the %s weekday", "The %1:s weekday of %0:s of the year",
     "the %1:s weekday of %0:s"},
    {"The last %s weekday of the month", "the last %s weekday", "The last %1:s weekday of %0:s of the year",
     "the last %1:s weekday of %0:s"},
    {"The %s weekend day of the month", "the %s weekend day", "The %1:s weekend day of %0:s of the year",
     "the %1:s weekend day of %0:s"},
    {"The last %s weekend day of the month", "the last %s weekend day",
     "The last %1:s weekend day of %0:s of the year", "the last %1:s weekend day of %0:s"},
    {"The %0:s %1:s of the month", "the %0:s %1:s", "The %1:s %2:s of %0:s of the year", "the %1:s %2:s of %0:s"},
    {"The last %s of the month", "the last %s", "The last %1:s of %0:s of the year", "the last %1:s of %0:s"},
};

// A description with an empty day set has no position in it; say so rather
// than fail while a list of events is drawn.
QString OrdinalOrZero(int n)
{
    // Zero comes out as "0th"; OrdinalText is given positive numbers only.
    return n > 0 ? OrdinalText(n) : FormatArgs(QStringLiteral("%dth"), n);
}

// The arguments after the month name: the ordinal and, where the form names
// one, the day of the week.
QVariantList SubPatternArguments(TMonthlyAnnuallySubPattern subPattern, const TCalendarArithmetic &calendar,
                                 TWeekdaySet workdays, TDateTime date)
{
    // The position is not stored anywhere: it is worked out from where date lies in its month by
    // the given calendar.
    TDateHelper helper(calendar, date);
    // The weekend is whatever is not a workday, so workdays from Sunday to Thursday make it Friday
    // and Saturday.
    const TWeekdaySet weekend = InvertDaySet(workdays);
    const QString dayName = LongDayName(DayOfWeekISO(date));
    switch (subPattern) {
    case TMonthlyAnnuallySubPattern::NthDay: return {OrdinalOrZero(helper.GetDay())};
    case TMonthlyAnnuallySubPattern::NthLastDay: return {OrdinalOrZero(helper.GetDayOrdinalFromEnd())};
    case TMonthlyAnnuallySubPattern::NthWorkday: return {OrdinalOrZero(helper.GetDayInSetOrdinal(workdays))};
    case TMonthlyAnnuallySubPattern::NthLastWorkday:
        return {OrdinalOrZero(helper.GetDayInSetOrdinalFromEnd(workdays))};
    case TMonthlyAnnuallySubPattern::NthWeekendDay: return {OrdinalOrZero(helper.GetDayInSetOrdinal(weekend))};
    case TMonthlyAnnuallySubPattern::NthLastWeekendDay:
        return {OrdinalOrZero(helper.GetDayInSetOrdinalFromEnd(weekend))};
    case TMonthlyAnnuallySubPattern::NthDayOfWeek: return {OrdinalOrZero(helper.GetDayOfWeekOrdinal()), dayName};
    // The word "last" is already in the form, so there is no ordinal and the day name moves to the
    // front of the list.
    case TMonthlyAnnuallySubPattern::LastDayOfWeek: return {dayName};
    }
    return {};
}

bool IsKnownSubPattern(TMonthlyAnnuallySubPattern subPattern)
{
    // The unsigned cast lets one comparison cover the whole range. A sub-pattern added after
    // LastDayOfWeek needs a new limit here and a new row in SubPatternForms.
    return quint8(subPattern) <= quint8(TMonthlyAnnuallySubPattern::LastDayOfWeek);
}

// A damaged row may hold a day the calendar cannot name: it reads as no date.
QString DateText(const TCalendarArithmetic &calendar, TDateTime date)
{
    // The null test comes first, so the range check and the conversion see real dates only.
    return IsNullDate(date) || !calendar.IsInRange(date) ? QString() : calendar.DateToShortText(date);
}

QString ShortTimeText(TDateTime time)
{
    // QLocale() is the application's default locale, so the clock format follows it while the
    // words around it stay English.
    return TDateUtils::FormatShortTime(time, QLocale());
}

// Pattern texts by period: [by calendar][frequency above 1].
QString PeriodText(const char *const forms[2][2], int frequency, const QString &what,
                   const TCalendarArithmetic &calendar)
{
    // All forms get the same three arguments and pick by index: the plain ones skip the frequency,
    // the Gregorian ones skip the calendar name. Frequency 2 with "the 3rd" gives "the 3rd of
    // every 2 months".
    const bool byCalendar = !calendar.IsGregorian();
    return FormatArgs(QString::fromLatin1(forms[byCalendar][frequency != 1]), frequency, what,
                      calendar.GetCalendarName());
}

const char *const MonthForms[2][2] = {
    {"%1:s of every month", "%1:s of every %0:d months"},
    {"%1:s of every month by %2:s", "%1:s of every %0:d months by %2:s"},
};
const char *const YearForms[2][2] = {
    {"%1:s of every year", "%1:s of every %0:d years"},
    {"%1:s of every year by %2:s", "%1:s of every %0:d years by %2:s"},
};

} // namespace

QString TRecurrenceInfo::FormatMonthlySubPattern(TMonthlyAnnuallySubPattern subPattern,
                                                 const TCalendarArithmetic &calendar, TWeekdaySet workdays,
                                                 TDateTime date, bool shortForm)
{
    // The value indexes the table below, so an unknown one has to be stopped before the lookup
    // reads past the last row.
    if (!IsKnownSubPattern(subPattern))
        RaiseAssertion(__FILE__, __LINE__);
    const TSubPatternForms &forms = SubPatternForms[quint8(subPattern)];
    return Format(QString::fromLatin1(shortForm ? forms.monthlyShort : forms.monthlyLong),
                  SubPatternArguments(subPattern, calendar, workdays, date));
}

QString TRecurrenceInfo::FormatYearlySubPattern(TMonthlyAnnuallySubPattern subPattern,
                                                const TCalendarArithmetic &calendar, TWeekdaySet workdays,
                                                TDateTime date, bool shortForm)
{
    if (!IsKnownSubPattern(subPattern))
        RaiseAssertion(__FILE__, __LINE__);
    const TSubPatternForms &forms = SubPatternForms[quint8(subPattern)];
    int year = 0, monthValue = 0, day = 0;
    // The month is taken in the given calendar and handed on undivided, since a month value can
    // also stand for a leap month.
    calendar.DecodeDate(date, year, monthValue, day);
    QVariantList args{calendar.GetMonthName(monthValue)};
    args += SubPatternArguments(subPattern, calendar, workdays, date);
    return Format(QString::fromLatin1(shortForm ? forms.yearlyShort : forms.yearlyLong), args);
}

QString TRecurrenceInfo::DescribeMonthlySubPattern(TMonthlyAnnuallySubPattern subPattern, bool shortForm,
                                                   TDateTime date) const
{
    // The recurrence's own calendar and workdays are filled in here; only the date is left to the
    // caller.
    return FormatMonthlySubPattern(subPattern, CalendarOrDefault(GetCalendarArithmetic()), m_workdays, date,
                                   shortForm);
}

QString TRecurrenceInfo::DescribeYearlySubPattern(TMonthlyAnnuallySubPattern subPattern, bool shortForm,
                                                  TDateTime date) const
{
    return FormatYearlySubPattern(subPattern, CalendarOrDefault(GetCalendarArithmetic()), m_workdays, date,
                                  shortForm);
}

QString TRecurrenceInfo::GetMonthlyText(bool shortForm) const
{
    // The range start date fixes the position: a series that starts on the 15th is described by
    // the 15th.
    return DescribeMonthlySubPattern(m_monthlySubPattern, shortForm, m_rangeStartDate);
}

QString TRecurrenceInfo::GetYearlyText(bool shortForm) const
{
    return DescribeYearlySubPattern(m_yearlySubPattern, shortForm, m_rangeStartDate);
}

// Gives a phrase without capital or full stop, ready for GetDescription to build on. A pattern of
// None gives an empty string; a value outside the enumeration ends in the assertion.
QString TRecurrenceInfo::GetPatternText() const
{
    switch (m_pattern) {
    case TRecurrencePatternType::None:
        return QString();
    case TRecurrencePatternType::Daily:
        // Workday and weekend patterns have no use for the frequency, so they are settled before
        // it is looked at.
        if (m_dailySubPattern == TDailySubPattern::EveryWorkday)
            return QStringLiteral("every weekday");
        if (m_dailySubPattern == TDailySubPattern::EveryWeekendDay)
            return QStringLiteral("every weekend day");
        if (m_frequency == 1)
            return QStringLiteral("every day");
        return FormatArgs(QStringLiteral("every %d day(s)"), m_frequency);
    case TRecurrencePatternType::Weekly:
        return FormatArgs(m_frequency == 1 ? QStringLiteral("every week on %1:s")
                                           : QStringLiteral("every %0:d weeks on %1:s"),
                          m_frequency, DaySetToText(m_weeklyDays, m_firstDayOfWeek));
    case TRecurrencePatternType::Monthly:
        return PeriodText(MonthForms, m_frequency, GetMonthlyText(true), CalendarOrDefault(GetCalendarArithmetic()));
    case TRecurrencePatternType::Yearly:
        return PeriodText(YearForms, m_frequency, GetYearlyText(true), CalendarOrDefault(GetCalendarArithmetic()));
    case TRecurrencePatternType::Regular:
        // The yearly repeat is worded by the effective calendar, while GetFestivalText looks the
        // festival up through the recurrence's own.
        return PeriodText(YearForms, m_frequency, GetFestivalText(),
                          CalendarOrDefault(GetEffectiveCalendarArithmetic()));
    }
    RaiseAssertion(__FILE__, __LINE__);
}

QString TRecurrenceInfo::GetFestivalText() const
{
    const TCalendarArithmetic &calendar = CalendarOrDefault(GetCalendarArithmetic());
    const QString name = calendar.GetFestivalName(m_festivalID);
    // The festival of the start date's own year is the reference point; the distance to it is the
    // offset put into words.
    const TDateTime festival = calendar.GetFestivalDateInYearOf(m_festivalID, m_rangeStartDate);
    if (IsNullDate(festival) || SameDay(festival, m_rangeStartDate))
        return name;
    // Only day numbers are subtracted, so the time of day plays no part. A festival on day 100 and
    // a start on day 97 give -3, worded as "3 day(s) before".
    const qint64 days = SplitDateTime(m_rangeStartDate).day - SplitDateTime(festival).day;
    if (days < 0)
        return FormatArgs(QStringLiteral("%1:d day(s) before %0:s"), name, int(-days));
    return FormatArgs(QStringLiteral("%1:d day(s) after %0:s"), name, int(days));
}

QString TRecurrenceInfo::FormatTimePart() const
{
    const TDateTime endTime = GetEndTimeOfDay();
    // An event that ends at the same time of day as it starts gets no time part, which
    // JoinDateAndTime then leaves out along with its space.
    if (SameTimeOfDay(endTime, m_startTimeOfDay))
        return QString();
    return FormatArgs(QStringLiteral("from %0:s to %1:s"), ShortTimeText(m_startTimeOfDay), ShortTimeText(endTime));
}

QString TRecurrenceInfo::JoinDateAndTime(const QString &datePart, const QString &timePart)
{
    if (timePart.isEmpty())
        return datePart;
    return FormatArgs(QStringLiteral("%0:s %1:s"), datePart, timePart);
}

QString TRecurrenceInfo::GetRangeText() const
{
    const TCalendarArithmetic &calendar = CalendarOrDefault(GetEffectiveCalendarArithmetic());
    QString datePart = DateText(calendar, m_rangeStartDate);
    // Without an end date the start stands alone; a range limited by date or by count is shown
    // with m_rangeEndDate.
    if (m_rangeType != TRecurrenceRangeType::NoEndDate)
        datePart = FormatArgs(QStringLiteral("%0:s to %1:s"), datePart, DateText(calendar, m_rangeEndDate));
    return JoinDateAndTime(datePart, FormatTimePart());
}

QString TRecurrenceInfo::GetDescription() const
{
    const QString pattern = GetPatternText();
    // An empty pattern text means there is no recurrence, so the range is not described either.
    // Otherwise the parts join up as in "every day effective <start> to <end>."
    if (pattern.isEmpty())
        return QString();
    return FormatArgs(QStringLiteral("%0:s effective %1:s."), pattern, GetRangeText());
}
