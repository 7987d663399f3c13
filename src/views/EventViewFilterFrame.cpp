/*
 * Offers seven radio buttons that narrow the event list and turns the chosen one into an SQL
 * condition on start time or priority. A click stores the button's index as the filter kind and
 * reports the change through the base class, which asks the filter for its condition. ShowFilter
 * goes the other way and checks the button of the stored kind. Both directions rely on button
 * order and filter kind being the same number.
 */
#include "EventViewFilterFrame.h"

#include "HeDataMapperBase.h"
#include "ycDB.h"
#include "ycDateTime.h"
#include "ycDateUtils.h"
#include "ycException.h"
#include "ycFormat.h"

#include <QGridLayout>
#include <QRadioButton>

namespace {

QString DayLiteral(int daysFromToday)
{
    // The time of day is cut off and whole days are added, one day being 1 in a TDateTime. Today
    // is read on each call, so a condition kept past midnight still means the day it was built.
    return THeDataGateway::Connection().DateTimeToSQL(TDateUtils::DateOf(Now()) + daysFromToday);
}

QString StartRange(int days)
{
    // The range includes its first day and excludes its last. With days = 7 on 10 May it runs from
    // 10 May 00:00 up to, but not including, 17 May 00:00, so today is the first of the seven
    // days.
    return FormatArgs(QStringLiteral("C_StartTime >= %0:s AND C_StartTime < %1:s"), DayLiteral(0), DayLiteral(days));
}

} // namespace

QString TEventViewFilter::GetCondition() const
{
    switch (FilterKind) {
    case efkToday:
        return StartRange(1);
    case efkLater7Days:
        return StartRange(7);
    case efkLater30Days:
        return StartRange(30);
    case efkNotOverdue:
        return QStringLiteral("C_StartTime >= ") + DayLiteral(0);
    case efkOverdue:
        // The limit is the start of today, so an event that began earlier today is not overdue
        // yet.
        return QStringLiteral("C_StartTime < ") + DayLiteral(0);
    case efkHighPriority:
        return QStringLiteral("C_Priority = ") + QString::number(2);
    default:
        // The kind for all events, like an unknown number, adds no condition.
        return {};
    }
}

const TPropertyTable &TEventViewFilter::Properties() const
{
    static const TPropertyTable table = TPropertyTable::Of<TEventViewFilter>(QStringLiteral("TEventViewFilter"))
                                            .Enumeration(QStringLiteral("FilterKind"), &TEventViewFilter::FilterKind, 7);
    return table;
}

TEventViewFilterFrame::TEventViewFilterFrame(QWidget *parent) : TInfoViewFilterFrame(parent)
{
    setObjectName(QStringLiteral("TEventViewFilterFrame"));
    // Indexed by filter kind; laid out in two columns.
    const struct
    {
        const char *name;
        const char *caption;
        int row, column;
    } buttons[] = {
        {"rbAll", QT_TR_NOOP("All"), 0, 0},
        {"rbToday", QT_TR_NOOP("Today"), 0, 1},
        {"rbLater7Days", QT_TR_NOOP("In 7 Days"), 1, 1},
        {"rbLater30Days", QT_TR_NOOP("In 30 Days"), 2, 1},
        {"rbNotOverdue", QT_TR_NOOP("Not Overdue"), 1, 0},
        {"rbOverdue", QT_TR_NOOP("Overdue"), 2, 0},
        {"rbHighPriority", QT_TR_NOOP("High Importance"), 3, 0},
    };
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    for (const auto &entry : buttons) {
        auto *button = new QRadioButton(tr(entry.caption), this);
        button->setObjectName(QLatin1String(entry.name));
        layout->addWidget(button, entry.row, entry.column);
        connect(button, &QRadioButton::clicked, this, &TEventViewFilterFrame::rbAllClick);
        m_buttons << button;
    }
    // Must come after the loop, because it calls RegisterChangeHandlers, which indexes m_buttons.
    Initialize();
}

void TEventViewFilterFrame::RegisterChangeHandlers(TOnChangedEventManager &manager)
{
    QList<const void *> buttons;
    for (const int kind : {efkAll, efkNotOverdue, efkOverdue, efkHighPriority})
        buttons << m_buttons[kind];
    manager.SetRadioButtons(buttons);
}

void TEventViewFilterFrame::ShowFilter()
{
    const int kind = static_cast<const TEventViewFilter &>(Filter()).FilterKind;
    // A kind outside the known range, as a stored filter might hold, falls back to the first
    // button instead of indexing past the list. setChecked does not emit clicked, so rbAllClick
    // does not run here.
    m_buttons[kind > efkAll && kind <= efkHighPriority ? kind : efkAll]->setChecked(true);
}

int TEventViewFilterFrame::GetPreferredHeight() const
{
    // The layout's height ends with the last row, the high-priority button,
    // and its margin. The button's own geometry is no guide: right after
    // creation it is the default one of a widget that was never laid out,
    // and the pane would be cut down to its first row.
    return sizeHint().height();
}

void TEventViewFilterFrame::rbAllClick()
{
    if (ChangesSuspended())
        return;
    // The list index of the checked button is the filter kind, so a new button has to take the
    // position of its enum value.
    const int kind = [this] {
        for (int i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i]->isChecked())
                return i;
        return -1;
    }();
    YC_ASSERT(kind >= 0);
    static_cast<TEventViewFilter &>(Filter()).FilterKind = kind;
    FilterChanged();
}
