/*
 * Turns a packed range value into a caption, a pair of dates and an SQL condition. The constructor
 * takes its text from Caption, while Condition calls DateRange and writes the result as a
 * half-open range. The upper bound is excluded so that an entry with a time of day on the last day
 * still matches.
 */
#include "DateRangeTreeNode.h"

#include "db/ycDB.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QLocale>
#include <cmath>

namespace {

// Indexed by TFixedKind, so the order must follow that enum.
const char *const FixedCaptions[TDateRangeTreeNode::FixedKindCount] = {
    "All Diaries", "Today", "Current Month", "Current Year", "Last 7 Days", "Last 30 Days"};

TDateTime FirstOfMonth(int year, int month)
{
    return EncodeDate(year, month, 1);
}

TDateTime FirstOfNextMonth(int year, int month)
{
    // There is no month 13, so December rolls over to January of the next year.
    return month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
}

} // namespace

TDateRangeTreeNode::TDateRangeTreeNode(quint32 value)
    : m_value(value)
{
    setText(0, Caption(value));
}

QString TDateRangeTreeNode::Caption(quint32 value)
{
    const int year = YearOf(value);
    const int low = LowOf(value);
    if (year == 0) {
        YC_ASSERT(low < FixedKindCount);
        return QString::fromLatin1(FixedCaptions[low]);
    }
    if (low == 0)
        return QString::number(year);
    return QLocale::system().standaloneMonthName(low, QLocale::LongFormat);
}

bool TDateRangeTreeNode::DateRange(quint32 value, TDateTime today, TDateTime &first, TDateTime &dayAfterLast)
{
    // The time of day is dropped, or the day bounds below would start in mid-day.
    const TDateTime day = std::floor(today);
    int year = YearOf(value);
    int month = LowOf(value);
    if (year != 0) {
        // For 2024 and month 2 this gives 1 February and 1 March 2024.
        first = month == 0 ? EncodeDate(year, 1, 1) : FirstOfMonth(year, month);
        dayAfterLast = month == 0 ? EncodeDate(year + 1, 1, 1) : FirstOfNextMonth(year, month);
        return true;
    }
    // A fixed range has no year of its own, so year and month are reused for today's.
    int todayDay = 0;
    DecodeDate(day, year, month, todayDay);
    switch (TFixedKind(LowOf(value))) {
    case drkAll:
        return false;
    case drkToday:
        first = day;
        break;
    case drkCurrentMonth:
        first = FirstOfMonth(year, month);
        dayAfterLast = FirstOfNextMonth(year, month);
        return true;
    case drkCurrentYear:
        first = EncodeDate(year, 1, 1);
        dayAfterLast = EncodeDate(year + 1, 1, 1);
        return true;
    case drkLast7Days:
        // Today counts as one of the seven: on the 10th the range runs from the 4th up to, but not
        // including, the 11th.
        first = day - 6;
        break;
    case drkLast30Days:
        first = day - 29;
        break;
    }
    dayAfterLast = day + 1;
    return true;
}

QString TDateRangeTreeNode::Condition(quint32 value, TDateTime today, const TycConnectionBase &connection)
{
    TDateTime first = 0;
    TDateTime dayAfterLast = 0;
    if (!DateRange(value, today, first, dayAfterLast))
        return {};
    return Format(QStringLiteral("C_Date >= %s AND C_Date < %s"),
                  {connection.DateTimeToSQL(first), connection.DateTimeToSQL(dayAfterLast)});
}
