#include "EventViewFilterFrame.h"

#include "domain/HeDataMapperBase.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QGridLayout>
#include <QRadioButton>

namespace {

QString DayLiteral(int daysFromToday)
{
    return THeDataGateway::Connection().DateTimeToSQL(TDateUtils::DateOf(Now()) + daysFromToday);
}

QString StartRange(int days)
{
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
        return QStringLiteral("C_StartTime < ") + DayLiteral(0);
    case efkHighPriority:
        return QStringLiteral("C_Priority = ") + QString::number(2);
    default:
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
    m_buttons = AddKindButtons(
        {
            {"rbAll", tr("All"), 0, 0},
            {"rbToday", tr("Today"), 0, 1},
            {"rbLater7Days", tr("In 7 Days"), 1, 1},
            {"rbLater30Days", tr("In 30 Days"), 2, 1},
            {"rbNotOverdue", tr("Not Overdue"), 1, 0},
            {"rbOverdue", tr("Overdue"), 2, 0},
            {"rbHighPriority", tr("High Importance"), 3, 0},
        },
        [this] { rbAllClick(); });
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
    const int kind = CheckedKind(m_buttons);
    YC_ASSERT(kind >= 0);
    static_cast<TEventViewFilter &>(Filter()).FilterKind = kind;
    FilterChanged();
}
