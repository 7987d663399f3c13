#pragma once
// The tasks' record view rows. Completing a recurring task in the grid
// makes its completed copy inside the row's own save; the base data set
// holds that copy's insertion notice back until the row's post is over, so
// the new row never moves the cursor off the row being posted.

#include "InfoViewDataSet.h"

class TTaskViewDataSet : public TInfoViewDataSet
{
public:
    TTaskViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args);
};
