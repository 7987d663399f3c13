#pragma once
// The two lists of the Today page: the events of the shown days grouped by
// day, and the tasks due (or overdue) by then.

#include "TodayEventTaskViewBaseFrame.h"

class TTodayEventViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT
public:
    explicit TTodayEventViewFrame(QWidget *parent = nullptr);

    const TInfoClass &GetInfoClass() const override;

    // "Today", "Tomorrow" or the short date, with the long day name.
    static QString DayGroupText(TDateTime day, TDateTime today);
    // "All Day Event" for a whole-day row or one from midnight to midnight,
    // else "start - end".
    static QString TimeText(TDateTime start, TDateTime end, bool wholeDay);
    static QString ContentText(const QString &content, const QString &place);

protected:
    std::unique_ptr<TInfoViewDataSet> CreateDataSet(TDateTime from, TDateTime to) override;
    QString CellText(int dataRow, int column) const override;
    QVariant RowStyle(int dataRow, int role) const override;
    bool IsGrouped() const override { return true; }
    TDateTime GroupDay(int dataRow) const override;
    QString GroupText(TDateTime day) const override;
};

class TTodayTaskViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT
public:
    explicit TTodayTaskViewFrame(QWidget *parent = nullptr);

    const TInfoClass &GetInfoClass() const override;
    QAction *MarkCompleteAction() const { return m_actMarkAsCompleted; }
    // The focused task completed and saved, unless it already was.
    void MarkFocusedComplete();

protected:
    std::unique_ptr<TInfoViewDataSet> CreateDataSet(TDateTime from, TDateTime to) override;
    QString CellText(int dataRow, int column) const override;
    QVariant RowStyle(int dataRow, int role) const override;
    void UpdateActions() override;

private:
    QAction *m_actMarkAsCompleted = nullptr;
};
