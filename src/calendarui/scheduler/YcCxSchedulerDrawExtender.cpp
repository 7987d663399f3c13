/*
 * Holds one replaceable procedure pointer and calls it to fill a date's extra text.
 */
#include "YcCxSchedulerDrawExtender.h"

#include <atomic>

namespace {

std::atomic<TSchedulerDrawExtenderProc> g_drawExtender{nullptr};

} // namespace

void SetSchedulerDrawExtender(TSchedulerDrawExtenderProc proc)
{
    g_drawExtender = proc;
}

void GetSchedulerDrawExtenderText(bool flag1, bool flag2, bool flag3, QString &text, TDateTime date)
{
    // One load, so the null test and the call use the same pointer.
    const TSchedulerDrawExtenderProc proc = g_drawExtender;
    text.clear();
    if (proc)
        proc(flag1, flag2, flag3, text, date);
}
