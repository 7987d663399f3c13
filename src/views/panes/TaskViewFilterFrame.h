#pragma once
// The tasks' filter pane: all, current week or month, not overdue, overdue,
// not completed, completed, high priority.

#include "InfoViewFilterFrame.h"

#include <QList>

class QRadioButton;

enum TTaskFilterKind {
    tfkAll,
    tfkCurrentWeek,
    tfkCurrentMonth,
    tfkNotOverdue,
    tfkOverdue,
    tfkNotCompleted,
    tfkCompleted,
    tfkHighPriority
};

class TTaskViewFilter : public TInfoViewFilter
{
public:
    int FilterKind = tfkAll;
    QString GetCondition() const override;
    const TPropertyTable &Properties() const override;
};

class TTaskViewFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    explicit TTaskViewFilterFrame(QWidget *parent = nullptr);
    int GetPreferredHeight() const override;

protected:
    std::unique_ptr<TInfoViewFilter> CreateFilter() override { return std::make_unique<TTaskViewFilter>(); }
    void RegisterChangeHandlers(TOnChangedEventManager &manager) override;
    void ShowFilter() override;

private:
    void rbAllClick();

    QList<QRadioButton *> m_buttons; // by filter kind
};
