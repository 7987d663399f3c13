/*
 * Switches a tree between normal scrolling and a fixed view at its top left corner. SetNoScroll
 * sets the bars and the flag that scrollTo and wheelEvent check.
 */
#include "ycTreeView.h"

#include <QScrollBar>
#include <QWheelEvent>

TycTreeView::TycTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void TycTreeView::SetNoScroll(bool value)
{
    m_noScroll = value;
    const Qt::ScrollBarPolicy policy = value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    setAutoScroll(!value);
    if (value) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    viewport()->update();
}

void TycTreeView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_noScroll)
        QTreeWidget::scrollTo(index, hint);
}

// An ignored wheel event goes on to the parent, so a scrolling area around the tree can still
// move.
void TycTreeView::wheelEvent(QWheelEvent *event)
{
    if (m_noScroll)
        event->ignore();
    else
        QTreeWidget::wheelEvent(event);
}
