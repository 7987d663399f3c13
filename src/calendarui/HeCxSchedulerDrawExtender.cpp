/*
 * Turns a date and three display flags into the day text of the spare calendar and installs that
 * function as the scheduler's hook.
 */
#include "HeCxSchedulerDrawExtender.h"

#include "CalendarMgr.h"
#include "scheduler/YcCxSchedulerDrawExtender.h"

#include <cmath>

void SpareCalendarDrawExtender(bool flag1, bool flag2, bool flag3, QString &text, TDateTime date)
{
    text.clear();
    // The options are read at every paint, so a new spare calendar shows at once.
    const TCalendar *spare = TCalendarMgr::Instance()->GetSpareCalendar();
    const TCalendarArithmetic *arithmetic = spare ? spare->GetCalendarArithmetic() : nullptr;
    if (!arithmetic)
        return;
    // Drops the time of day, so 45000.75 is looked up as day 45000.
    const TDateTime day = std::floor(date);
    if (!arithmetic->IsInRange(day))
        return;
    // The flags are independent and are combined as bits of one style.
    quint8 style = 0;
    if (flag1)
        style |= TCalendarArithmetic::DayCellMonthBeforeDay;
    if (flag2)
        style |= TCalendarArithmetic::DayCellFestivals;
    if (flag3)
        style |= TCalendarArithmetic::DayCellMonthOnFirstDay;
    text = arithmetic->GetDateCellText(day, style);
}

void InstallSpareCalendarDrawExtender()
{
    SetSchedulerDrawExtender(&SpareCalendarDrawExtender);
}
