#pragma once
// The task list beside the scheduler: all tasks, today's, the selected
// days', the next seven days', the overdue ones or those completed on the
// selected days, as the data file's options say. Tasks are ticked off in
// the check column or with "Mark Complete", opened, deleted and created
// from the popup; the layout and sort of the list live in the file options.

#include "CalendarEditors.h"
#include "util/ycDateTime.h"
#include "ycFileOptions.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class ICalendarViewAction;
class TInfoViewController;
class TTaskViewDataSet;
class TTaskViewEventHandler;
class TycGridView;

class TCalendarTaskPaneFrame : public QWidget, public ICalendarTaskPane
{
    Q_OBJECT

public:
    // The first and last day selected in the calendar page's date navigator.
    using TSelectedRange = std::function<void(TDateTime &first, TDateTime &last)>;

    TCalendarTaskPaneFrame(QWidget *owner, ICalendarViewAction *viewAction, TSelectedRange selectedRange);
    ~TCalendarTaskPaneFrame() override;

    // ICalendarTaskPane
    QWidget *Widget() override { return this; }
    void Refilter() override;
    bool DependsOnSelectedDays() const override;

    // The layout of a fresh pane, which a new data file stores as its default.
    static QString DefaultGridViewSettingXML();

    // The filter text of a view kind (empty: every task), today and the
    // selected days given.
    QString FilterText(int viewKind, bool showNoEndTime) const;

    TycGridView *Grid() const { return m_grid; }
    TTaskViewDataSet *DataSet() const { return m_dataSet.get(); }
    QMenu *PopupMenu() const { return m_pmList; }
    QAction *Action(const QString &objectName) const;

    void NewTask();
    void EditSelected();
    void DeleteSelected();
    void MarkAsCompleted();

private:
    struct TNoData
    {
    };
    TCalendarTaskPaneFrame(QWidget *owner, TNoData);
    void BuildGrid();
    void BuildActions();
    void CreateData();
    void OptionsChanged(quint8 kinds);
    void ApplyListFont();
    void SortingChanged();
    void UpdateActions();
    void StoreLayout();
    QString OrderByOfSetting() const;
    void MarkOneCompleted(int id);

    ICalendarViewAction *m_viewAction = nullptr;
    TSelectedRange m_selectedRange;
    TycGridView *m_grid = nullptr;
    QMenu *m_pmList = nullptr;
    std::unique_ptr<TTaskViewDataSet> m_dataSet;
    std::unique_ptr<TInfoViewController> m_controller;
    std::unique_ptr<TTaskViewEventHandler> m_rowColours;
    bool m_withData = false;
};
