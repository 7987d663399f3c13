/*
 * Declares the page that turns scheduler selections and edits into changes of event, task and
 * diary records. The New commands hand a record initialiser to an editor, and that initialiser
 * reads the selected span back from m_scheduler when the editor calls it. Opening and deleting
 * start from the selected items, whose event id and scheduled time come from the storage adapter.
 * Changes are written to the record first and then reported to the adapter, which brings the
 * screen into line with the data. The page therefore needs both the scheduler and the adapter in
 * place before a command runs.
 */
#pragma once
// The Calendar work page: the scheduler over the events of the data file,
// a caption band with the selected day and range in the default and the
// spare calendar, and the commands that create, open, rename and delete
// events, occurrences and series from the selection.

#include "CalendarViewAction.h"
#include "WorkPageBaseForm.h"
#include "util/ycDateTime.h"

#include <QList>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class TEvent;
class TInfoObject;
class THeCxSchedulerStorage;
class TReloadEventParas;
class TScheduler;
class TSchedulerItem;
class ICalendarTaskPane;

class TCalendarForm : public TWorkPageBaseForm, public ICalendarViewAction, public ICalendarPage
{
    Q_OBJECT
public:
    // The kinds of event NewEventKind stands for.
    enum TNewEventKind { nekOrdinary = 0, nekAllDay = 1, nekRecurring = 2 };

    explicit TCalendarForm(QWidget *parent = nullptr);
    // Defined out of line because the adapter and the task pane are only forward-declared here;
    // their unique_ptr members can be destroyed only where both types are complete.
    ~TCalendarForm() override;

    // ICalendarViewAction
    void NewEvent() override;
    void NewAllDayEvent() override;
    void NewRecurringEvent() override;
    void NewTask() override;
    void NewDiary() override;

    // ICalendarPage
    TCalendarViewKind GetViewKind() const override;
    void SetViewKind(TCalendarViewKind kind) override;
    void GotoToday() override;
    void GotoDateDialog() override;
    void AddViewListener(ICalendarViewListener *listener) override;
    void UpdateTaskPaneVisible() override;
    void RefreshTaskPane() override;

    // TWorkPageBaseForm
    bool IsCalendarPage() const override { return true; }
    void Refresh() override;
    void Delete() override;

    void SetViewKindAndDate(TCalendarViewKind kind, TDateTime date);
    void ApplyOptions();

    // The record initialisers of the new-item commands, with the current selection.
    void InitNewEvent(TInfoObject &record);
    // Like the other initialisers this takes the general record type and casts it down, so it must
    // be paired with the matching class name in NewInfo.
    void InitNewTask(TInfoObject &record);
    void InitNewDiary(TInfoObject &record);
    int NewEventKind() const { return m_newEventKind; }

    void OpenOccurrence(TSchedulerItem *item);
    void OpenSelected();
    void OpenSeries();
    void DeleteSelected();

    // The first and last day selected in the date navigator.
    void GetSelectedDays(TDateTime &first, TDateTime &last) const;
    ICalendarTaskPane *TaskPane() const { return m_taskPane.get(); }

    TScheduler *Scheduler() const { return m_scheduler; }
    THeCxSchedulerStorage *Adapter() const { return m_adapter.get(); }
    QMenu *ContentMenu() const { return m_pmContent; }
    QMenu *EventMenu() const { return m_pmEvent; }
    // The commands use the result without a check, so each name passed must belong to an action
    // that was created beforehand.
    QAction *Action(const QString &objectName) const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildCaptionBand();
    void BuildMenus();
    void ConnectScheduler();
    QAction *AddAction(QMenu *menu, const char *name, const QString &caption, void (TCalendarForm::*slot)());
    void UpdateActions();
    void OptionsChanged(quint8 kinds);
    void SaveViewKind();
    void NotifyViewKindChanged();

    void DateNavigatorSelectionChanged(TDateTime start, TDateTime finish);
    void UpdateDayInfoCaption();
    void UpdateDateRangeCaption(TDateTime start, TDateTime finish);
    void PlaceCaptionLabels();
    void ContentMenuPopup();
    void EventMenuPopup();

    // The init argument is one of the InitNew methods above, called on this page once the editor
    // has a record to fill.
    void NewInfo(const QString &className, void (TCalendarForm::*init)(TInfoObject &));
    void NewEventOfKind(TNewEventKind kind);
    void GotoThisDay();
    // Answers through allow: true lets the scheduler edit the caption in place, false means the
    // page has handled the request itself.
    void BeforeEditing(TSchedulerItem *item, bool inPlace, bool *allow);
    void AfterEditing(TSchedulerItem *item);
    void SaveInPlaceCaption(int id, TDateTime scheduledTime, const QString &caption);
    // Collects into paras what has to leave the screen; the caller applies it once for the whole
    // selection.
    void DeleteSchedulerEvent(TSchedulerItem *item, TReloadEventParas &paras);
    void ShowError(const QString &message);

    TScheduler *m_scheduler = nullptr;
    std::unique_ptr<THeCxSchedulerStorage> m_adapter;
    std::unique_ptr<ICalendarTaskPane> m_taskPane;
    QList<ICalendarViewListener *> m_listeners;
    // Set by NewEventOfKind just before the editor is asked for a record, and read by
    // InitNewEvent, whose signature has room for the record only.
    int m_newEventKind = nekOrdinary;
    bool m_shown = false;
    // True while an in-place caption is being saved, so that a nested end-of-editing call returns
    // at once.
    bool m_inAfterEditing = false;
    QLabel *m_lblWeekYearMonthDayInfo = nullptr;
    QLabel *m_lblWeekNumDayNumInfo = nullptr;
    QLabel *m_lblGregorianDateRangeInfo = nullptr;
    QLabel *m_lblSpareCalendarDateRangeInfo = nullptr;
    QMenu *m_pmContent = nullptr;
    QMenu *m_pmEvent = nullptr;
};
