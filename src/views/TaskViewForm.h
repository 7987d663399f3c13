#pragma once
// The tasks' record view: completed tasks grey and struck out, overdue ones
// red, rows in the task's colour.

#include "InfoViewBaseForm.h"

class TTaskViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TTaskViewForm(QWidget *parent = nullptr);

    // A whole-day task is overdue from the day after its due date.
    static bool IsOverdue(TDateTime due, bool wholeDay, TDateTime now);

private:
    QVariant CellData(int row, int column, int role) const;
};
