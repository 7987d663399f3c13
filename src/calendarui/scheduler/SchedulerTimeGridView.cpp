/*
 * Draws a run of days left to right under a caption strip, with items as horizontal bars placed by
 * their start and finish. Painting, ItemAt and ItemRect all take their bars from PlaceBars, so a
 * hit test agrees with what is drawn. The bars are worked out afresh on each call from the current
 * days, items, font and width.
 */
#include "SchedulerTimeGridView.h"

#include "Scheduler.h"
#include "SchedulerItem.h"
#include "SchedulerLayout.h"
#include "SchedulerPaint.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

TSchedulerTimeGridView::TSchedulerTimeGridView(TScheduler *owner) : TSchedulerView(owner)
{
    setObjectName(QStringLiteral("TimeGridView"));
}

int TSchedulerTimeGridView::ScaleHeight() const
{
    return fontMetrics().height() + 8;
}

// Turns a moment into its share of the shown span; moments outside it are pinned to the widget's
// edges. With seven days in 700 pixels, noon of the third day is 2.5 / 7 and lands at 250. The
// days must be ascending, as the span comes from the first and the last.
int TSchedulerTimeGridView::XOf(TDateTime moment) const
{
    if (Days().isEmpty())
        return 0;
    const double span = double(Days().last() - Days().first() + 1);
    const double fraction = std::clamp((moment - TDateTime(Days().first())) / span, 0.0, 1.0);
    return int(std::lround(fraction * width()));
}

std::vector<TSchedulerTimeGridView::TBar> TSchedulerTimeGridView::PlaceBars() const
{
    std::vector<TBar> bars;
    if (Days().isEmpty())
        return bars;
    const int h = fontMetrics().height() + 6;
    const auto placed = SchedulerLayout::PlaceBars(VisibleItems(), Days().first(), int(Days().last() - Days().first() + 1));
    for (const TBarPlacement &bar : placed) {
        const int y = ScaleHeight() + 4 + bar.row * h;
        // At least 6 pixels wide, so that an item without length can still be seen and clicked.
        const int x1 = XOf(bar.item->Start()), x2 = std::max(x1 + 6, XOf(bar.item->Finish()));
        bars.push_back({bar.item, QRect(QPoint(x1, y), QPoint(x2 - 1, y + h - 3))});
    }
    return bars;
}

TSchedulerItem *TSchedulerTimeGridView::ItemAt(const QPoint &pos) const
{
    for (const TBar &bar : PlaceBars())
        if (bar.rect.contains(pos))
            return bar.item;
    return nullptr;
}

bool TSchedulerTimeGridView::SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const
{
    if (Days().isEmpty() || width() <= 0)
        return false;
    // The clamp gives a pointer dragged past an edge the first or last day.
    const int index = std::clamp(int(pos.x() * Days().size() / width()), 0, int(Days().size()) - 1);
    start = TDateTime(Days()[index]);
    finish = start + 1;
    return true;
}

QRect TSchedulerTimeGridView::ItemRect(const TSchedulerItem *item) const
{
    for (const TBar &bar : PlaceBars())
        if (bar.item == item)
            return bar.rect;
    return QRect();
}

void TSchedulerTimeGridView::paintEvent(QPaintEvent *)
{
    ClearDrawnTexts();
    QPainter p(this);
    const auto &c = SchedulerPaint::Colors();
    p.fillRect(rect(), c.monthCell);
    const QLocale locale;
    for (qint64 day : Days()) {
        const QRect cell(QPoint(XOf(TDateTime(day)), 0), QPoint(XOf(TDateTime(day + 1)) - 1, ScaleHeight() - 1));
        p.fillRect(cell, c.header);
        p.setPen(c.headerLine);
        p.drawRect(cell.adjusted(0, 0, 0, 0));
        p.drawLine(cell.right(), cell.bottom(), cell.right(), height());
        const QString caption = SchedulerPaint::TimeGridDayCaption(
            TDateTime(day), locale.toString(DateTimeToQDate(TDateTime(day)), QStringLiteral("ddd d MMM")));
        p.setPen(c.headerText);
        p.drawText(cell, int(Qt::AlignCenter), p.fontMetrics().elidedText(caption, Qt::ElideRight, cell.width()));
        // The whole caption is recorded, even where the painted one was elided.
        AddDrawnText(day, caption, Qt::AlignCenter, cell);
    }
    for (const TBar &bar : PlaceBars())
        SchedulerPaint::DrawItem(p, bar.rect, *bar.item, Owner()->SelectedItems().contains(bar.item), QString());
}
