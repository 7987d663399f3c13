/*
 * Turns one chosen task filter kind into an SQL condition and offers the kinds as radio buttons. A
 * click stores the checked kind in the filter object and reports it through FilterChanged, while
 * ShowFilter goes the other way, from object to buttons. A button's position in m_buttons is its
 * enum value, so the constructor's list and TTaskFilterKind must keep the same order.
 */
#include "TaskViewFilterFrame.h"

#include "domain/HeDataMapperBase.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycOptions.h"

#include <QGridLayout>
#include <QRadioButton>

namespace {

constexpr int kCompleted = 2;

QString Literal(TDateTime day)
{
    return THeDataGateway::Connection().DateTimeToSQL(day);
}

QString StartOrEndIn(TDateTime from, TDateTime to)
{
    // The upper bound is exclusive, so a time at the midnight between two periods belongs to the
    // later one only.
    return FormatArgs(QStringLiteral("(C_StartTime >= %0:s AND C_StartTime < %1:s) OR "
                                     "(C_EndTime >= %0:s AND C_EndTime < %1:s)"),
                      Literal(from), Literal(to));
}

// Today walked back to the options' first day of the week.
TDateTime WeekStart(TDateTime today)
{
    const int firstDay = TOptions::Instance().GetFirstDayOfWeek(); // 1 Monday .. 7 Sunday
    const int weekday = DateTimeToQDate(today).dayOfWeek();
    // Adding 7 keeps the dividend from going negative: on a Wednesday (3) with weeks from Sunday
    // (7), (3 - 7 + 7) % 7 is 3 days back. On the first day itself it is 0.
    return today - (weekday - firstDay + 7) % 7;
}

} // namespace

QString TTaskViewFilter::GetCondition() const
{
    const TDateTime today = TDateUtils::DateOf(Now());
    switch (FilterKind) {
    case tfkCurrentWeek:
        return StartOrEndIn(WeekStart(today), WeekStart(today) + 7);
    case tfkCurrentMonth: {
        const QDate date = DateTimeToQDate(today);
        const QDate first(date.year(), date.month(), 1);
        return StartOrEndIn(QDateToDateTime(first), QDateToDateTime(first.addMonths(1)));
    }
    case tfkNotOverdue:
        // Tasks without an end time count as not overdue. The limit is today's midnight, so a task
        // that ended earlier today is still not overdue, and completed tasks are left out of both
        // this kind and the overdue one.
        return FormatArgs(QStringLiteral("(C_State <> %0:d AND C_EndTimeIsNull <> %1:s) OR "
                                         "(C_State <> %0:d AND C_EndTime >= %2:s)"),
                          kCompleted, THeDataGateway::Connection().BoolToSQL(false), Literal(today));
    case tfkOverdue:
        return FormatArgs(QStringLiteral("C_State <> %0:d AND C_EndTime < %1:s"), kCompleted, Literal(today));
    case tfkNotCompleted:
        return FormatArgs(QStringLiteral("C_State <> %d"), kCompleted);
    case tfkCompleted:
        return FormatArgs(QStringLiteral("C_State = %d"), kCompleted);
    case tfkHighPriority:
        return QStringLiteral("C_Priority=") + QString::number(2);
    default:
        return {};
    }
}

const TPropertyTable &TTaskViewFilter::Properties() const
{
    static const TPropertyTable table = TPropertyTable::Of<TTaskViewFilter>(QStringLiteral("TTaskViewFilter"))
                                            .Enumeration(QStringLiteral("FilterKind"), &TTaskViewFilter::FilterKind, 8);
    return table;
}

TTaskViewFilterFrame::TTaskViewFilterFrame(QWidget *parent) : TInfoViewFilterFrame(parent)
{
    setObjectName(QStringLiteral("TTaskViewFilterFrame"));
    // Indexed by filter kind; laid out in two columns.
    m_buttons = AddKindButtons(
        {
            {"rbAll", tr("All"), 0, 0},
            {"rbCurrentWeek", tr("Current Week"), 0, 1},
            {"rbCurrentMonth", tr("Current Month"), 1, 1},
            {"rbNotOverdue", tr("Not Overdue"), 1, 0},
            {"rbOverdue", tr("Overdue"), 2, 0},
            {"rbNotCompleted", tr("Not Completed"), 3, 0},
            {"rbCompleted", tr("Completed"), 4, 0},
            {"rbHighPriority", tr("High Priority"), 5, 0},
        },
        [this] { rbAllClick(); });
    // Comes after m_buttons is filled, because RegisterChangeHandlers and ShowFilter index into
    // that list.
    Initialize();
}

void TTaskViewFilterFrame::RegisterChangeHandlers(TOnChangedEventManager &manager)
{
    QList<const void *> buttons;
    for (const int kind : {tfkAll, tfkNotOverdue, tfkOverdue, tfkNotCompleted, tfkCompleted, tfkHighPriority})
        buttons << m_buttons[kind];
    manager.SetRadioButtons(buttons);
}

void TTaskViewFilterFrame::ShowFilter()
{
    const int kind = static_cast<const TTaskViewFilter &>(Filter()).FilterKind;
    // A stored kind outside the enum checks "All" instead of indexing past the list.
    m_buttons[kind > tfkAll && kind <= tfkHighPriority ? kind : tfkAll]->setChecked(true);
}

int TTaskViewFilterFrame::GetPreferredHeight() const
{
    // The layout's height ends with the last row, the high-priority button,
    // and its margin. The button's own geometry is no guide: right after
    // creation it is the default one of a widget that was never laid out,
    // and the pane would be cut down to its first row.
    return sizeHint().height();
}

void TTaskViewFilterFrame::rbAllClick()
{
    if (ChangesSuspended())
        return;
    const int kind = CheckedKind(m_buttons);
    YC_ASSERT(kind >= 0);
    // The kind must be in the filter object before FilterChanged, since the condition is built
    // from the object and not from the buttons.
    static_cast<TTaskViewFilter &>(Filter()).FilterKind = kind;
    FilterChanged();
}
