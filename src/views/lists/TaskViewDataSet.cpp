/*
 * Passes its arguments on to TInfoViewDataSet and adds nothing else.
 */
#include "TaskViewDataSet.h"

TTaskViewDataSet::TTaskViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args)
    : TInfoViewDataSet(std::move(query), infoClass, args)
{
}
