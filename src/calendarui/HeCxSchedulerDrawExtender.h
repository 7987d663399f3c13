#pragma once
// The program's answer to the scheduler's draw-extender hook: the spare
// calendar's day text for a date, so headers and month cells show the lunar
// day names beside the ordinary ones.

#include "util/ycDateTime.h"

#include <QString>

void SpareCalendarDrawExtender(bool flag1, bool flag2, bool flag3, QString &text, TDateTime date);

// Installs SpareCalendarDrawExtender in the hook; calling it again changes
// nothing, so every owner of a scheduler may call it.
void InstallSpareCalendarDrawExtender();
