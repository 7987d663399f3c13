/*
 * Runs a packaged call synchronously; its exceptions reach the caller.
 */
#include "ycProcCaller.h"

#include "ycException.h"

void TProcCaller::Call(const TCallProcInfo &info)
{
    YC_ASSERT(info.proc != nullptr);
    info.proc();
}
