#pragma once
// The tasks' record view: completed tasks grey and struck out, overdue ones
// red, rows in the task's colour.

#include "InfoViewBaseForm.h"

#include <memory>

class TTaskViewEventHandler;

class TTaskViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TTaskViewForm(QWidget *parent = nullptr);
    ~TTaskViewForm() override;

private:
    std::unique_ptr<TTaskViewEventHandler> m_rowColours;
};
