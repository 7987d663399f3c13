#include "ycTreeView.h"

#include <QScrollBar>
#include <QWheelEvent>

TycTreeView::TycTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &TycTreeView::ClampScrollRanges);
}

void TycTreeView::SetNoScroll(bool value)
{
    m_noScroll = value;
    // Ranges first: the scroll bars' visibility follows them when the policy changes.
    if (value)
        ClampScrollRanges();
    else
        updateGeometries();
    const Qt::ScrollBarPolicy policy = value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    setAutoScroll(!value);
    viewport()->update();
}

// Without a range nothing can scroll: not the keyboard, the wheel, a drag or
// code that asks for an item to be shown. The view resets the ranges from many
// places, so every new range is taken back.
void TycTreeView::ClampScrollRanges()
{
    if (!m_noScroll)
        return;
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
}

void TycTreeView::wheelEvent(QWheelEvent *event)
{
    if (m_noScroll)
        event->ignore();
    else
        QTreeWidget::wheelEvent(event);
}
