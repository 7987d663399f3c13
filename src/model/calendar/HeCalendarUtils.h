#pragma once
// Small calendar texts for the calendar pages and the option pages.

#include "util/ycDateTime.h"

#include <QList>
#include <QString>

enum TCalendarViewKind { cvkDay = 0, cvkWeek = 1, cvkMonth = 2 };

// An entry of a pick list: the text shown and the value it stands for.
struct TTextItem
{
    QString text;
    int value = 0;
    bool operator==(const TTextItem &) const = default;
};
using TTextItemList = QList<TTextItem>;

class THeCalendarUtils
{
public:
    static void FillCalendarViewStrings(TTextItemList &items);
    static QString GetCalendarViewName(int kind);
    static TCalendarViewKind GetCalendarViewKind(const TTextItemList &items, int index);
    static int IndexOfCalendarViewKind(const TTextItemList &items, TCalendarViewKind kind);

    // Rules 1-3; rule 0 (the locale's) is not offered.
    static void FillFirstWeekOfYearStrings(TTextItemList &items);
    static QString GetFirstWeekOfYearName(int rule);

    // "Week <n> Day <n>" by the options' first day of week and first-week rule.
    static QString GetWeekDayText(TDateTime date);
    // The long date with its day name and, when the spare calendar covers the
    // date, the date in the spare calendar.
    static QString GetDateTextWithSpareCalendar(TDateTime date);

    // Week of the year as the calendar pages number it: weeks start on
    // firstDayOfWeek (1-7); rule 0 the locale's, 1 the week of January 1,
    // 2 the first full week, 3 the first week with four days.
    static int WeekOfYear(int firstDayOfWeek, int rule, TDateTime date);
    static int DayOfTheYear(TDateTime date);
};
