// The calendar page's commands: new items from the selection, opening,
// in-place renaming and deleting of events, occurrences and series.
#include "CalendarEditors.h"
#include "CalendarForm.h"
#include "Diary.h"
#include "EventRecord.h"
#include "HeCxSchedulerStorage.h"
#include "domain/HeDataMapperBase.h"
#include "QueryEventKindForm.h"
#include "RecurrenceInfo.h"
#include "ReloadEventParas.h"
#include "ShellServices.h"
#include "TaskRecord.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerItem.h"
#include "scheduler/SchedulerStorage.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"

#include <QAction>
#include <QMenu>
#include <cmath>
#include <exception>

namespace {

// Drops the time of day, so 3 March 14:30 becomes 3 March 0:00.
TDateTime DayOf(TDateTime value)
{
    return TDateUtils::DateOf(value);
}

// Asks the data rather than the screen. With two occurrences of one series selected, deleting the
// whole series at the first leaves nothing to load for the second.
bool EventExists(int id)
{
    return THeDataGateway::FindByKey(QStringLiteral("T_Event"), QStringLiteral("C_ID"), id, ckReadOnly)
               ->GetDataSet()
               .RecordCount() > 0;
}

} // namespace

// --- new items ---

void TCalendarForm::NewInfo(const QString &className, void (TCalendarForm::*init)(TInfoObject &))
{
    const auto &editor = TShellServices::NewInfoEditor();
    const TInfoClass *infoClass = TInfoClass::FindByClassName(className);
    // Without a registered editor or a known class the command quietly does nothing; UpdateActions
    // disables the actions in the first case.
    if (!editor || !infoClass)
        return;
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(infoClass->GetInfoTypeID());
    // The editor gets a callback instead of a finished record, so the selection is read when the
    // callback runs.
    editor(*infoClass, root, [this, init](TInfoObject &record) { (this->*init)(record); });
}

void TCalendarForm::NewEventOfKind(TNewEventKind kind)
{
    // Must come before NewInfo, because InitNewEvent may run inside that call.
    m_newEventKind = kind;
    NewInfo(TEvent::StaticClassName(), &TCalendarForm::InitNewEvent);
}

void TCalendarForm::NewEvent()
{
    NewEventOfKind(nekOrdinary);
}

void TCalendarForm::NewAllDayEvent()
{
    NewEventOfKind(nekAllDay);
}

void TCalendarForm::NewRecurringEvent()
{
    NewEventOfKind(nekRecurring);
}

void TCalendarForm::NewTask()
{
    NewInfo(TTask::StaticClassName(), &TCalendarForm::InitNewTask);
}

void TCalendarForm::NewDiary()
{
    NewInfo(TDiary::StaticClassName(), &TCalendarForm::InitNewDiary);
}

// Works out the times in three ways. The day view takes the selected span as it is; elsewhere a
// span of two days or more becomes a whole-day event, and a shorter one a half-hour event on the
// first selected day. The all-day command gives whole days in each view.
void TCalendarForm::InitNewEvent(TInfoObject &record)
{
    auto *event = dynamic_cast<TEvent *>(&record);
    YC_ASSERT(event != nullptr);
    YC_ASSERT(m_newEventKind >= nekOrdinary && m_newEventKind <= nekRecurring);
    const TDateTime selStart = m_scheduler->SelStart(), selFinish = m_scheduler->SelFinish();
    TDateTime start = selStart, end = selFinish;
    bool wholeDay = false;
    if (GetViewKind() != cvkDay || m_newEventKind == nekAllDay) {
        // The difference counts days. Selecting 3 to 5 March ends at 6 March 0:00, which gives 3
        // and a whole-day event; one selected day gives 1 and takes the half-hour branch.
        if (std::floor(selFinish - selStart) > 1 || m_newEventKind == nekAllDay) {
            // The end of a whole-day event is exclusive: the day after the
            // last selected day, and never the start day itself.
            wholeDay = true;
            // From 9:00 to 10:00 on 3 March, both ends first become 3 March 0:00. The finish had a
            // time, so the end moves on to 4 March. A finish already at midnight is exclusive and
            // stays.
            start = DayOf(selStart);
            end = DayOf(selFinish);
            if (!TDateUtils::SameDateTime(end, selFinish))
                end += 1;
            end = std::max(end, start + 1);
        } else {
            // Takes the day from the selection and only the time of day from the clock, so the
            // event lands on the selected day and not on today.
            start = DayOf(selStart) + TDateUtils::TimeOf(TDateUtils::NextHalfHour());
            end = start + 30 * OneMinute;
        }
    }
    if (m_newEventKind == nekRecurring) {
        // A recurring event gets its length in minutes and its start; the whole-day flag worked
        // out above is not passed on.
        TRecurrenceInfo::SetDefaults(*event, TDateUtils::MinutesDiff(end, start), start);
    } else {
        event->SetStartTime(start);
        event->SetEndTime(end);
        event->SetWholeDayFlag(wholeDay);
    }
    // Reads the flag back from the event, since the recurring branch does not set it from
    // wholeDay. The 1440 minutes put the reminder a full day ahead.
    if (event->GetWholeDayFlag())
        event->SetRemindBeforeMinutes(1440);
}

void TCalendarForm::InitNewTask(TInfoObject &record)
{
    auto *task = dynamic_cast<TTask *>(&record);
    YC_ASSERT(task != nullptr);
    const TDateTime start = DayOf(m_scheduler->SelStart());
    task->SetStartTime(start);
    // A task ends on its last day, inclusive, so the exclusive finish steps back by one: 3 March
    // to 6 March 0:00 ends on 5 March. For a span inside one day that would fall before the start,
    // and max keeps the start day.
    task->SetEndTime(std::max(start, DayOf(m_scheduler->SelFinish()) - 1));
}

void TCalendarForm::InitNewDiary(TInfoObject &record)
{
    auto *diary = dynamic_cast<TDiary *>(&record);
    YC_ASSERT(diary != nullptr);
    diary->SetDate(DayOf(m_scheduler->SelStart()));
}

// --- opening ---

void TCalendarForm::OpenOccurrence(TSchedulerItem *item)
{
    const auto &open = TCalendarEditors::OpenInfo();
    const int id = THeCxSchedulerStorage::GetEventID(item);
    if (!open || id == NoneID)
        return;
    const TInfoClass &infoClass = TEvent::StaticInfoClass();
    // A plain event has no series to ask about and opens directly.
    if (!THeCxSchedulerStorage::IsOccurrence(item)) {
        open(infoClass, id);
        return;
    }
    TEvent::TPtr event = TEvent::Create(id, false);
    bool thisOccurrence = true;
    // Cancelling the question opens nothing, and the answer comes back in thisOccurrence.
    if (!TQueryEditEventKindForm::Execute(event->GetDisplayName(), thisOccurrence, this))
        return;
    const auto &openWithKey = TCalendarEditors::OpenInfoWithKey();
    // The scheduled time is the key that tells one occurrence from the others of the same id. With
    // no keyed opener the choice of one occurrence opens nothing, rather than the whole series.
    if (thisOccurrence && openWithKey)
        openWithKey(infoClass, id, QVariant(THeCxSchedulerStorage::GetScheduledTime(item)));
    else if (!thisOccurrence)
        open(infoClass, id);
}

void TCalendarForm::OpenSelected()
{
    // Iterates over its own copy of the list, so a selection that changes while a question or an
    // editor is up does not disturb the loop.
    const QList<TSchedulerItem *> items = m_scheduler->SelectedItems();
    for (TSchedulerItem *item : items)
        OpenOccurrence(item);
}

void TCalendarForm::OpenSeries()
{
    const auto &open = TCalendarEditors::OpenInfo();
    if (!open)
        return;
    const QList<TSchedulerItem *> items = m_scheduler->SelectedItems();
    // Plain events in a mixed selection are skipped, as they have no series.
    for (TSchedulerItem *item : items)
        if (THeCxSchedulerStorage::IsOccurrence(item))
            open(TEvent::StaticInfoClass(), THeCxSchedulerStorage::GetEventID(item));
}

// --- the scheduler's editing ---

void TCalendarForm::BeforeEditing(TSchedulerItem *item, bool inPlace, bool *allow)
{
    // A caption can be edited in place only when the item already stands for a stored event,
    // because AfterEditing needs an id to save to.
    if (inPlace) {
        *allow = item && THeCxSchedulerStorage::GetEventID(item) != NoneID;
        return;
    }
    // Never the scheduler's own editor: a new slot gets a new event, an item its record.
    *allow = false;
    // An item the storage does not hold is a slot being created, so it is treated like no item at
    // all.
    if (!item || m_adapter->Storage()->IndexOf(item) < 0)
        NewEvent();
    else
        OpenOccurrence(item);
}

void TCalendarForm::AfterEditing(TSchedulerItem *item)
{
    if (m_inAfterEditing)
        return;
    m_inAfterEditing = true;
    // Id and time are taken before the save, so the error path can reload the event without going
    // back to the item.
    const int id = THeCxSchedulerStorage::GetEventID(item);
    const TDateTime scheduledTime = THeCxSchedulerStorage::GetScheduledTime(item);
    try {
        SaveInPlaceCaption(id, scheduledTime, item->Caption());
    } catch (const Exception &error) {
        // The item shows a text that was not saved: show the record as it is.
        TReloadEventParas paras;
        paras.AddReloadID(id);
        m_adapter->ApplyReload(paras);
        // The guard is released before the message box, whose event loop can let the user start
        // another edit.
        m_inAfterEditing = false;
        ShowError(error.Message());
        return;
    }
    m_inAfterEditing = false;
}

void TCalendarForm::SaveInPlaceCaption(int id, TDateTime scheduledTime, const QString &caption)
{
    // Held for the whole save, and released on a throw as well, before AfterEditing handles the
    // error.
    THeCxSchedulerStorageLock lock(*m_adapter);
    TEvent::TPtr event = TEvent::Create(id);
    // A record deleted elsewhere loads as a new one; saving it would make a stray event.
    if (event->IsNew())
        throw Exception(tr("The event no longer exists."));
    // For a series only the occurrence at scheduledTime gets the new text; the others keep theirs.
    if (event->IsRecurring())
        event->EditOccurrence(scheduledTime).SetContent(caption);
    else
        event->SetContent(caption);
    event->Save();
}

// --- deleting ---

void TCalendarForm::Delete()
{
    DeleteSelected();
}

void TCalendarForm::DeleteSelected()
{
    const QList<TSchedulerItem *> items = m_scheduler->SelectedItems();
    if (items.isEmpty())
        return;
    TReloadEventParas paras;
    // Keeps the first failure, which also ends the loop, so the deletions made so far can be
    // applied before it is reported.
    std::exception_ptr failure;
    {
        // The block ends the lock before any error is shown, so the storage is not held while a
        // message box waits.
        THeCxSchedulerStorageLock lock(*m_adapter);
        try {
            for (TSchedulerItem *item : items)
                DeleteSchedulerEvent(item, paras);
        } catch (...) {
            failure = std::current_exception();
        }
        // What was deleted before a failure still leaves the screen.
        m_adapter->ApplyReload(paras);
    }
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const Exception &error) {
        ShowError(error.Message());
    }
}

void TCalendarForm::DeleteSchedulerEvent(TSchedulerItem *item, TReloadEventParas &paras)
{
    const int id = THeCxSchedulerStorage::GetEventID(item);
    // Items without a record, and events already gone, are passed over without a message.
    if (id == NoneID || !EventExists(id))
        return;
    TEvent::TPtr event = TEvent::Create(id);
    if (!event->IsRecurring()) {
        event->Delete();
        paras.AddDeleteID(id);
        return;
    }
    bool thisOccurrence = true;
    // Cancelling skips this item only; the loop in DeleteSelected goes on with the next one.
    if (!TQueryDeleteEventKindForm::Execute(event->GetDisplayName(), thisOccurrence, this))
        return;
    if (!thisOccurrence) {
        event->Delete();
        paras.AddDeleteID(id);
        return;
    }
    const TDateTime t = THeCxSchedulerStorage::GetScheduledTime(item);
    // A changed occurrence is deleted too, not only its change dropped:
    // otherwise the series' own occurrence comes back in its place.
    if (event->IsSpecialOccurrence(t))
        event->RemoveSpecialItem(t);
    // This changes the series record, which is why it needs a Save, while deleting a whole event
    // does not. The pair of id and time then names the one occurrence to take off the screen.
    event->DeleteOccurrence(t);
    event->Save();
    paras.AddPair(id, t);
}

// --- menus and actions ---

void TCalendarForm::ContentMenuPopup()
{
    // In the day view the selected day is already shown, so the command would lead nowhere.
    Action(QStringLiteral("actGotoThisDay"))->setVisible(GetViewKind() != cvkDay);
}

void TCalendarForm::EventMenuPopup()
{
    UpdateActions();
}

// Sets the enabled state from two things: whether an editor is registered for the command, and
// what is selected. Deleting needs no editor, so it depends on the selection alone.
void TCalendarForm::UpdateActions()
{
    const bool canCreate = bool(TShellServices::NewInfoEditor());
    for (const char *name : {"actNewEvent", "actNewWholeDayEvent", "actNewRecurrenceEvent", "actNewTask", "actNewDiary"})
        Action(QString::fromLatin1(name))->setEnabled(canCreate);
    const QList<TSchedulerItem *> &items = m_scheduler->SelectedItems();
    const bool canOpen = bool(TCalendarEditors::OpenInfo());
    // One occurrence in a mixed selection is enough, since OpenSeries skips the plain events.
    const bool anyOccurrence =
        std::any_of(items.begin(), items.end(), [](const TSchedulerItem *i) { return THeCxSchedulerStorage::IsOccurrence(i); });
    Action(QStringLiteral("actEventOpen"))->setEnabled(canOpen && !items.isEmpty());
    Action(QStringLiteral("actEventDelete"))->setEnabled(!items.isEmpty());
    Action(QStringLiteral("actEventOpenSeries"))->setEnabled(canOpen && anyOccurrence);
}

void TCalendarForm::ShowError(const QString &message)
{
    TMsgBoxUtils::ShowWarning(message, this);
}
