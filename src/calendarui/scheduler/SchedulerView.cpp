/*
 * Turns mouse, wheel, key and tooltip events into calls on the owning scheduler. The subclasses
 * supply the geometry through ItemAt, SlotAt, ItemRect and MoreMarkDayAt; the code here decides
 * what a hit means. Selections live in the owner, while the view keeps its days, the drag anchor
 * and the wheel remainder.
 */
#include "SchedulerView.h"

#include "Scheduler.h"
#include "SchedulerPaint.h"
#include "SchedulerStorage.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

TSchedulerView::TSchedulerView(TScheduler *owner) : QWidget(owner), m_owner(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

void TSchedulerView::SetDays(const QList<qint64> &days)
{
    m_days = days;
    update();
}

void TSchedulerView::AddDrawnText(qint64 day, const QString &text, Qt::Alignment alignment, const QRect &rect)
{
    m_drawnTexts.push_back(TDrawnText{day, text, alignment, rect});
}

std::vector<TSchedulerItem *> TSchedulerView::VisibleItems() const
{
    if (!m_owner->Storage() || m_days.isEmpty())
        return {};
    // The days need not be sorted or adjacent. Items lying only in a gap between them are returned
    // too, so a caller showing separate days must filter by day.
    const auto [first, last] = std::minmax_element(m_days.begin(), m_days.end());
    return m_owner->Storage()->ItemsInDays(*first, *last);
}

// Keeps what is left below a whole notch of 120 for the next event. Three turns of 50 give 0, 0
// and 1 step, with 30 left over; backward turns work alike, as the division rounds towards zero.
int TSchedulerView::WheelSteps(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    return steps;
}

bool TSchedulerView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const TSchedulerItem *item = ItemAt(help->pos());
    if (!item) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The item's rectangle makes Qt hide the hint once the pointer leaves it.
    QToolTip::showText(help->globalPos(), SchedulerPaint::ItemHint(*item), this, ItemRect(item));
    return true;
}

void TSchedulerView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // Tested before the items, so a left click on the mark opens the day and selects nothing.
    if (const qint64 day = MoreMarkDayAt(pos); day >= 0 && event->button() == Qt::LeftButton) {
        m_owner->ShowDayInDayView(day);
        return;
    }
    TSchedulerItem *item = ItemAt(pos);
    const bool add = event->modifiers() & Qt::ControlModifier;
    if (item) {
        // A right click on an item that is already selected keeps the selection.
        if (event->button() != Qt::RightButton || !m_owner->SelectedItems().contains(item))
            m_owner->ItemClicked(item, add);
        return;
    }
    if (event->button() == Qt::RightButton) {
        TDateTime start = 0, finish = 0;
        // Right-clicking inside the selection keeps it for the menu's commands.
        if (SlotAt(pos, start, finish) && (start < m_owner->SelStart() || finish > m_owner->SelFinish()))
            SelectSlotsBetween(pos, pos);
        m_owner->ClearItemSelection();
        return;
    }
    m_owner->ClearItemSelection();
    m_dragAnchor = pos;
    m_dragging = true;
    SelectSlotsBetween(pos, pos);
}

void TSchedulerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        SelectSlotsBetween(m_dragAnchor, event->position().toPoint());
}

// Joins both slots whole, so dragging backwards works: an anchor on day 12 and a pointer on day 10
// select from 10 to the end of 12. If either point has no slot, the selection stays as it was.
void TSchedulerView::SelectSlotsBetween(const QPoint &anchor, const QPoint &pos)
{
    TDateTime s1 = 0, f1 = 0, s2 = 0, f2 = 0;
    if (!SlotAt(anchor, s1, f1) || !SlotAt(pos, s2, f2))
        return;
    m_owner->SetTimeSelection(std::min(s1, s2), std::max(f1, f2));
}

void TSchedulerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Ends the drag begun by the first press, so moving with the button still down does not change
    // the selection.
    m_dragging = false;
    if (MoreMarkDayAt(event->position().toPoint()) >= 0)
        return;
    if (TSchedulerItem *item = ItemAt(event->position().toPoint()))
        m_owner->ItemDoubleClicked(item);
    else
        m_owner->SlotDoubleClicked();
}

void TSchedulerView::contextMenuEvent(QContextMenuEvent *event)
{
    m_owner->ContextMenuAt(ItemAt(event->pos()), event->globalPos());
}

void TSchedulerView::keyPressEvent(QKeyEvent *event)
{
    if (!m_owner->HandleKey(event))
        QWidget::keyPressEvent(event);
}
