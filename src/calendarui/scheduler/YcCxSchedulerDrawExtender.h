#pragma once
// One process-wide hook through which the scheduler's header and day-cell
// drawing asks for an extra text per date (a second calendar's day name).
// The scheduler knows nothing of the program's calendars; the program
// installs the procedure at start-up.

#include "util/ycDateTime.h"

#include <QString>

// Flag1: month name before the day name; Flag2: festival name on a festival
// day; Flag3: month name on the first day of a month.
using TSchedulerDrawExtenderProc = void (*)(bool flag1, bool flag2, bool flag3, QString &text, TDateTime date);

void SetSchedulerDrawExtender(TSchedulerDrawExtenderProc proc);
// Empty text while no procedure is installed.
void GetSchedulerDrawExtenderText(bool flag1, bool flag2, bool flag3, QString &text, TDateTime date);
