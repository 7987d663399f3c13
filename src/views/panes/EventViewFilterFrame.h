#pragma once
// The events' filter pane: all, today, the next 7 or 30 days, not overdue,
// overdue, high importance.

#include "InfoViewFilterFrame.h"

#include <QList>

class QRadioButton;

enum TEventFilterKind { efkAll, efkToday, efkLater7Days, efkLater30Days, efkNotOverdue, efkOverdue, efkHighPriority };

class TEventViewFilter : public TInfoViewFilter
{
public:
    int FilterKind = efkAll;
    QString GetCondition() const override;
    const TPropertyTable &Properties() const override;
};

class TEventViewFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    explicit TEventViewFilterFrame(QWidget *parent = nullptr);
    int GetPreferredHeight() const override;

protected:
    std::unique_ptr<TInfoViewFilter> CreateFilter() override { return std::make_unique<TEventViewFilter>(); }
    void RegisterChangeHandlers(TOnChangedEventManager &manager) override;
    void ShowFilter() override;

private:
    void rbAllClick();

    QList<QRadioButton *> m_buttons; // by filter kind
};
