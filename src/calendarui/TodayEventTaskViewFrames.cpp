/*
 * Fills two concrete Today lists, one for events and one for tasks. Each names its columns in the
 * constructor, makes its data set for the range the base asks for, and builds cell texts and
 * colours from field values when the tree asks for them. Events also supply a start day and a
 * heading for grouping; tasks add a popup command that marks the focused one complete. Loading,
 * rereading and input handling stay in the base class.
 */
#include "TodayEventTaskViewFrames.h"

#include "DateRangeViewDataSets.h"
#include "EventRecord.h"
#include "EventTaskCodes.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "pages/EventViewForm.h"
#include "TaskRecord.h"
#include "pages/TaskViewForm.h"
#include "util/ycDateUtils.h"
#include "ycFileOptions.h"
#include "util/ycFormat.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QMenu>

namespace {

// The values are column positions and must follow the order of the captions given to SetColumns: 0
// for the time, 1 for the content.
enum TEventColumn { ecTime, ecContent };
enum TTaskColumn { tcDueDate, tcContent };

TDateTime DateTimeValue(const QVariant &value)
{
    // An empty field reads as NullDate, which the task list tests for before it writes a due date.
    return value.isNull() ? NullDate : value.toDouble();
}

bool IsMidnight(TDateTime value)
{
    return TDateUtils::SameTime(TDateUtils::TimeOf(value), 0);
}

// In the program's language, as the record grids write their dates.
QString ShortDateText(TDateTime day)
{
    return QLocale().toString(DateTimeToQDate(day), QLocale::ShortFormat);
}

QString ShortTimeText(TDateTime value)
{
    return TDateUtils::FormatShortTime(value, QLocale());
}

} // namespace

// --- events ---

TTodayEventViewFrame::TTodayEventViewFrame(QWidget *parent) : TTodayEventTaskViewBaseFrame(parent)
{
    setObjectName(QStringLiteral("TodayEventViewFrame"));
    SetColumns({tr("Time"), tr("Content")});
}

const TInfoClass &TTodayEventViewFrame::GetInfoClass() const
{
    return TEvent::StaticInfoClass();
}

std::unique_ptr<TInfoViewDataSet> TTodayEventViewFrame::CreateDataSet(TDateTime from, TDateTime to)
{
    return TDateRangeEventViewDataSet::Create(from, to);
}

QString TTodayEventViewFrame::DayGroupText(TDateTime day, TDateTime today)
{
    // Times are cut off first so that only days are compared. If today is a Tuesday, the next day
    // reads Tomorrow (Wednesday); days other than these two show their short date with the
    // weekday.
    day = TDateUtils::DateOf(day);
    today = TDateUtils::DateOf(today);
    QString text;
    if (TDateUtils::SameDate(day, today))
        text = tr("Today");
    else if (TDateUtils::SameDate(day, today + 1))
        text = tr("Tomorrow");
    else
        text = ShortDateText(day);
    return FormatArgs(QStringLiteral("%0:s (%1:s)"), text,
                      QLocale().dayName(TCalendarUtils::DayOfTheWeek(day), QLocale::LongFormat));
}

QString TTodayEventViewFrame::TimeText(TDateTime start, TDateTime end, bool wholeDay)
{
    // Either the flag or two midnight ends are enough: an event from 0:00 to 0:00 the next day
    // reads as all day without the flag.
    if (wholeDay || (IsMidnight(start) && IsMidnight(end)))
        return tr("All Day Event");
    return FormatArgs(QStringLiteral("%0:s - %1:s"), ShortTimeText(start), ShortTimeText(end));
}

QString TTodayEventViewFrame::ContentText(const QString &content, const QString &place)
{
    return place.isEmpty() ? content : FormatArgs(QStringLiteral("%0:s (%1:s)"), content, place);
}

QString TTodayEventViewFrame::CellText(int dataRow, int column) const
{
    if (column == ecTime)
        return TimeText(DateTimeValue(Value(dataRow, QStringLiteral("C_StartTime"))),
                        DateTimeValue(Value(dataRow, QStringLiteral("C_EndTime"))),
                        Value(dataRow, QStringLiteral("C_WholeDayFlag")).toBool());
    return ContentText(Value(dataRow, QStringLiteral("C_Content")).toString(),
                       Value(dataRow, QStringLiteral("C_Place")).toString());
}

QVariant TTodayEventViewFrame::RowStyle(int dataRow, int role) const
{
    if (role == Qt::BackgroundRole)
        return EventTaskRowBackground(Value(dataRow, QStringLiteral("C_Color")));
    return {};
}

TDateTime TTodayEventViewFrame::GroupDay(int dataRow) const
{
    // An event that began on an earlier day is grouped under that day, not under today.
    return TDateUtils::DateOf(DateTimeValue(Value(dataRow, QStringLiteral("C_StartTime"))));
}

QString TTodayEventViewFrame::GroupText(TDateTime day) const
{
    // Compares with the day stored by Rebuild, which is also the start of the requested range, so
    // headings and rows agree even after midnight has passed.
    return DayGroupText(day, GetToday());
}

// --- tasks ---

TTodayTaskViewFrame::TTodayTaskViewFrame(QWidget *parent) : TTodayEventTaskViewBaseFrame(parent)
{
    setObjectName(QStringLiteral("TodayTaskViewFrame"));
    SetColumns({tr("Due Date"), tr("Content")});
    m_actMarkAsCompleted = PopupMenu()->addAction(tr("Mark Complete"));
    m_actMarkAsCompleted->setObjectName(QStringLiteral("actMarkAsCompleted"));
    connect(m_actMarkAsCompleted, &QAction::triggered, this, &TTodayTaskViewFrame::MarkFocusedComplete);
}

const TInfoClass &TTodayTaskViewFrame::GetInfoClass() const
{
    return TTask::StaticInfoClass();
}

std::unique_ptr<TInfoViewDataSet> TTodayTaskViewFrame::CreateDataSet(TDateTime from, TDateTime to)
{
    // With no file open there is no option to read, and showNoEndTime is true.
    const bool showNoEndTime = !TFileOptions::Instance().IsFileOpen()
                               || TFileOptions::Instance().GetGeneralFileOptions().ShowNoEndTimeTaskInTodayTaskView;
    return TDateRangeTaskViewDataSet::Create(showNoEndTime, from, to);
}

QString TTodayTaskViewFrame::CellText(int dataRow, int column) const
{
    if (column == tcContent)
        return Value(dataRow, QStringLiteral("C_Content")).toString();
    const TDateTime due = DateTimeValue(Value(dataRow, QStringLiteral("C_EndTime")));
    if (TDateUtils::IsNullDate(due))
        return {};
    // A due time of exactly midnight is shown as a date alone, even without the whole-day flag.
    if (Value(dataRow, QStringLiteral("C_WholeDayFlag")).toBool() || IsMidnight(due))
        return ShortDateText(due);
    return FormatArgs(QStringLiteral("%0:s %1:s"), ShortDateText(due), ShortTimeText(due));
}

QVariant TTodayTaskViewFrame::RowStyle(int dataRow, int role) const
{
    if (role == Qt::BackgroundRole)
        return EventTaskRowBackground(Value(dataRow, QStringLiteral("C_Color")));
    const bool completed = Value(dataRow, QStringLiteral("C_State")).toInt() == int(TTaskState::Completed);
    if (role == Qt::FontRole) {
        if (!completed)
            return {};
        QFont font = Grid()->font();
        font.setStrikeOut(true);
        return font;
    }
    if (role != Qt::ForegroundRole)
        return {};
    // Completed is tested before overdue, so a finished task past its due date is grey, not red.
    if (completed)
        return QColor(128, 128, 128);
    const TDateTime due = DateTimeValue(Value(dataRow, QStringLiteral("C_EndTime")));
    // Now() is read whenever the view asks for the colour, so a task can turn red at a repaint
    // without a rebuild.
    if (TTaskViewEventHandler::IsOverdue(due, Value(dataRow, QStringLiteral("C_WholeDayFlag")).toBool(), Now()))
        return QColor(255, 0, 0);
    return {};
}

// Runs on selection changes, after each reread and before the popup opens, so the command is
// enabled only when there is a record to act on.
void TTodayTaskViewFrame::UpdateActions()
{
    TTodayEventTaskViewBaseFrame::UpdateActions();
    if (m_actMarkAsCompleted)
        m_actMarkAsCompleted->setEnabled(FocusedRecordID() != NoneID);
}

void TTodayTaskViewFrame::MarkFocusedComplete()
{
    const int id = FocusedRecordID();
    if (id == NoneID)
        return;
    TTask::TPtr task = TTask::Create(id, true);
    // A task already completed is not saved again.
    if (task->GetState() == TTaskState::Completed)
        return;
    task->SetState(TTaskState::Completed);
    // No reread is requested here: the rows are read again when the data set reports a change.
    task->Save();
}
