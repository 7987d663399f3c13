#pragma once
// The row drawing shared by every event and task grid: the record's colour
// as the cell background, and for tasks completed rows grey and struck out
// and overdue ones red. A handler chains itself after the grid's cell
// handler in place (which answers first) and puts it back when freed.

#include "util/ycDateTime.h"
#include "grid/ycGridModel.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QVariant>

class TycGridView;

// The background for a stored colour value; none for NULL and for the two
// values that mean no colour and the default colour.
QVariant EventTaskRowBackground(const QVariant &colorValue);

// "Days Left" of an event starting at `start`. The date goes over as ISO
// text: a short date with a two-digit year would read back a century early
// and every event would show as overdue.
QString EventDaysLeftText(TDateTime start, TDateTime reference);
// A time of day in the short time format of the program's locale.
QString EventShortTimeText(TDateTime value);

class TEventTaskViewEventHandlerBase
{
public:
    virtual ~TEventTaskViewEventHandlerBase();
    TEventTaskViewEventHandlerBase(const TEventTaskViewEventHandlerBase &) = delete;
    TEventTaskViewEventHandlerBase &operator=(const TEventTaskViewEventHandlerBase &) = delete;

protected:
    TEventTaskViewEventHandlerBase(TycGridModel &model, int colorColumn);
    void Install();
    virtual QVariant CellData(int row, int column, int role) const;
    QVariant Value(int row, int column) const;

    TycGridModel &m_model;
    int m_colorColumn;

private:
    TycGridModel::TCellHandler m_previous;
};

class TEventViewEventHandler : public TEventTaskViewEventHandlerBase
{
public:
    TEventViewEventHandler(TycGridModel &model, int colorColumn);
    // The columns by their object names in the view.
    TEventViewEventHandler(TycGridView &view, const QString &colorColumn);
};

class TTaskViewEventHandler : public TEventTaskViewEventHandlerBase
{
public:
    TTaskViewEventHandler(TycGridModel &model, int wholeDayColumn, int colorColumn, int endTimeColumn,
                          int stateColumn);
    TTaskViewEventHandler(TycGridView &view, const QString &wholeDayColumn, const QString &colorColumn,
                          const QString &endTimeColumn, const QString &stateColumn);

    // A whole-day task is overdue from the day after its due date, any
    // other once its due moment has passed.
    static bool IsOverdue(TDateTime due, bool wholeDay, TDateTime now);

protected:
    QVariant CellData(int row, int column, int role) const override;

private:
    // The widget whose font a struck-out cell starts from.
    QPointer<QWidget> m_fontSource;
    int m_wholeDayColumn;
    int m_endTimeColumn;
    int m_stateColumn;
};
