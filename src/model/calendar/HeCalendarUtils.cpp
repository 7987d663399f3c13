/*
 * Builds pick lists, week numbers and date captions for calendar pages. List entries carry their
 * own value, so selection works by value and not by position. The week caption takes its rules
 * from the calendar options, and the long date caption asks the calendar manager for the current
 * spare calendar.
 */
#include "HeCalendarUtils.h"

#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QLocale>

namespace {

// clang-format off
const char *const CalendarViewNames[] = {"Day Calendar", "Week Calendar", "Month Calendar"};
// Indexed directly by the rule number, so the order must not change. Entry 0 can be named although
// the pick list leaves it out.
const char *const FirstWeekOfYearNames[] = {
    "Use System Settings", "Starts on Jan 1", "First full week", "First 4-day week",
};
// clang-format on

} // namespace

void THeCalendarUtils::FillCalendarViewStrings(TTextItemList &items)
{
    items = {{GetCalendarViewName(cvkDay), cvkDay},
             {GetCalendarViewName(cvkWeek), cvkWeek},
             {GetCalendarViewName(cvkMonth), cvkMonth}};
}

QString THeCalendarUtils::GetCalendarViewName(int kind)
{
    // The kind is also the array index, so it is checked before the lookup.
    YC_ASSERT(kind >= cvkDay && kind <= cvkMonth);
    return QString::fromLatin1(CalendarViewNames[kind]);
}

TCalendarViewKind THeCalendarUtils::GetCalendarViewKind(const TTextItemList &items, int index)
{
    YC_ASSERT(index >= 0 && index < items.size());
    return TCalendarViewKind(items.at(index).value);
}

// Compares stored values, so it still works if the list is reordered or filled in part; -1 means
// the kind is not listed.
int THeCalendarUtils::IndexOfCalendarViewKind(const TTextItemList &items, TCalendarViewKind kind)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).value == kind)
            return i;
    }
    return -1;
}

void THeCalendarUtils::FillFirstWeekOfYearStrings(TTextItemList &items)
{
    items.clear();
    // Starts at 1, so list position and rule differ by one: position 0 holds rule 1.
    for (int rule = 1; rule <= 3; ++rule)
        items.append({GetFirstWeekOfYearName(rule), rule});
}

QString THeCalendarUtils::GetFirstWeekOfYearName(int rule)
{
    YC_ASSERT(rule >= 0 && rule <= 3);
    return QString::fromLatin1(FirstWeekOfYearNames[rule]);
}

int THeCalendarUtils::WeekOfYear(int firstDayOfWeek, int rule, TDateTime date)
{
    YC_ASSERT(rule >= 0 && rule <= 3);
    // The time of day is dropped first, so every moment of a day gets the same week.
    return TCalendarUtils::WeekOfYear(firstDayOfWeek, rule, TDateUtils::DateOf(date));
}

int THeCalendarUtils::DayOfTheYear(TDateTime date)
{
    return DateTimeToQDate(date).dayOfYear();
}

QString THeCalendarUtils::GetWeekDayText(TDateTime date)
{
    const ICalendarOptions *options = TCalendarOptionsFactory::GetCalendarOptions();
    // The week depends on both options, whereas the day number always counts from January 1.
    const int week = WeekOfYear(options->GetFirstDayOfWeek(), options->GetFirstWeekOfYear(), date);
    return FormatArgs(QStringLiteral("Week %0:d Day %1:d"), week, DayOfTheYear(date));
}

QString THeCalendarUtils::GetDateTextWithSpareCalendar(TDateTime date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Some locales have no weekday in their long format; it is added only then, to avoid showing
    // it twice.
    if (!format.contains(QLatin1String("dddd")))
        format += QLatin1String(" dddd");
    QString text = locale.toString(DateTimeToQDate(date), format);
    const TCalendar *spare = TCalendarMgr::Instance(true)->GetCurrentSpareCalendar();
    const TCalendarArithmetic *arithmetic = spare ? spare->GetCalendarArithmetic() : nullptr;
    // Without a spare calendar, without its arithmetic or outside its range, the plain Gregorian
    // text is returned.
    if (arithmetic && arithmetic->IsInRange(date))
        text = FormatArgs(QStringLiteral("%s %s"), text,
                          arithmetic->DecorateWithName(arithmetic->DateToLongText(date, true)));
    return text;
}
