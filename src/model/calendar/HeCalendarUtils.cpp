#include "HeCalendarUtils.h"

#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "ycException.h"
#include "ycFormat.h"

#include <QLocale>

namespace {

// clang-format off
const char *const CalendarViewNames[] = {"Day Calendar", "Week Calendar", "Month Calendar"};
const char *const FirstWeekOfYearNames[] = {
    "Use System Settings", "Starts on Jan 1", "First full week", "First 4-day week",
};
// clang-format on

// Qt does not tell the locale's first-week rule; the week of January 1 is
// the rule of most locales.
constexpr int LocaleFirstWeekRule = 1;

// The day on or before the given day whose weekday is firstDayOfWeek.
QDate WeekStart(const QDate &day, int firstDayOfWeek)
{
    return day.addDays(-((day.dayOfWeek() - firstDayOfWeek + 7) % 7));
}

} // namespace

void THeCalendarUtils::FillCalendarViewStrings(TTextItemList &items)
{
    items = {{GetCalendarViewName(cvkDay), cvkDay},
             {GetCalendarViewName(cvkWeek), cvkWeek},
             {GetCalendarViewName(cvkMonth), cvkMonth}};
}

QString THeCalendarUtils::GetCalendarViewName(int kind)
{
    YC_ASSERT(kind >= cvkDay && kind <= cvkMonth);
    return QString::fromLatin1(CalendarViewNames[kind]);
}

TCalendarViewKind THeCalendarUtils::GetCalendarViewKind(const TTextItemList &items, int index)
{
    YC_ASSERT(index >= 0 && index < items.size());
    return TCalendarViewKind(items.at(index).value);
}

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
    YC_ASSERT(firstDayOfWeek >= 1 && firstDayOfWeek <= 7);
    YC_ASSERT(rule >= 0 && rule <= 3);
    if (rule == 0)
        rule = LocaleFirstWeekRule;
    const QDate day = DateTimeToQDate(date);
    QDate start = WeekStart(QDate(day.year(), 1, 1), firstDayOfWeek);
    if ((rule == 2 && start.year() < day.year()) || (rule == 3 && start.addDays(3).year() < day.year()))
        start = start.addDays(7);
    if (day.month() == 12) {
        const QDate ownWeek = WeekStart(day, firstDayOfWeek);
        if ((rule == 1 && ownWeek.addDays(6).month() == 1) || (rule == 3 && ownWeek.addDays(3).month() == 1))
            return 1;
    }
    // Days before the first week still count as week 1.
    return int(start.daysTo(day) / 7) + 1;
}

int THeCalendarUtils::DayOfTheYear(TDateTime date)
{
    return DateTimeToQDate(date).dayOfYear();
}

QString THeCalendarUtils::GetWeekDayText(TDateTime date)
{
    const ICalendarOptions *options = TCalendarOptionsFactory::GetCalendarOptions();
    const int week = WeekOfYear(options->GetFirstDayOfWeek(), options->GetFirstWeekOfYear(), date);
    return FormatArgs(QStringLiteral("Week %0:d Day %1:d"), week, DayOfTheYear(date));
}

QString THeCalendarUtils::GetDateTextWithSpareCalendar(TDateTime date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    if (!format.contains(QLatin1String("dddd")))
        format += QLatin1String(" dddd");
    QString text = locale.toString(DateTimeToQDate(date), format);
    const TCalendar *spare = TCalendarMgr::Instance(true)->GetCurrentSpareCalendar();
    const TCalendarArithmetic *arithmetic = spare ? spare->GetCalendarArithmetic() : nullptr;
    if (arithmetic && arithmetic->IsInRange(date))
        text = FormatArgs(QStringLiteral("%s %s"), text,
                          arithmetic->DecorateWithName(arithmetic->DateToLongText(date, true)));
    return text;
}
