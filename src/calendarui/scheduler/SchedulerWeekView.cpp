/*
 * Shows a week as two columns of day boxes, each with a date header and one line per item. DayBox
 * gives the place of a day and BoxLines the items that fit there. Painting and the item and "more"
 * mark hit tests all go through these two, so a change to the layout there reaches them together.
 * The days are used by their position in the list, the first at the top left.
 */
#include "SchedulerWeekView.h"

#include "Scheduler.h"
#include "SchedulerDates.h"
#include "SchedulerItem.h"
#include "SchedulerPaint.h"

#include <QLocale>
#include <QPainter>
#include <QWheelEvent>

TSchedulerWeekView::TSchedulerWeekView(TScheduler *owner) : TSchedulerView(owner)
{
    setObjectName(QStringLiteral("WeekView"));
}

int TSchedulerWeekView::LineHeight() const
{
    return fontMetrics().height() + 5;
}

// Positions 0 to 2 fill the left column, 3 and 4 the right one, and 5 and 6 split its last place.
// Division remainders go to the last row and the right column, so no strip stays uncovered: a
// height of 305 gives rows of 101, 101 and 103, the last split into 51 and 52.
QRect TSchedulerWeekView::DayBox(int index) const
{
    const int w = width() / 2, h = height() / 3;
    const int lastTop = 2 * h, lastHeight = height() - lastTop;
    if (index < 3)
        return QRect(0, index * h, w, index == 2 ? lastHeight : h);
    const int place = index - 3;
    if (place < 2)
        return QRect(w, place * h, width() - w, h);
    // The last two days of the week share the last place, one half each.
    const int half = lastHeight / 2;
    return place == 2 ? QRect(w, lastTop, width() - w, half)
                      : QRect(w, lastTop + half, width() - w, lastHeight - half);
}

// Lists the lines that fit in one day's box and sets more when some items are left out. The items
// may cover other days as well; an item of several days gets a line in the box of each day it
// touches.
std::vector<TSchedulerWeekView::TLine> TSchedulerWeekView::BoxLines(int index, const std::vector<TSchedulerItem *> &items,
                                                                  bool &more) const
{
    more = false;
    std::vector<TLine> lines;
    if (index >= Days().size())
        return lines;
    const qint64 day = Days()[index];
    const QRect box = DayBox(index);
    // All-day items first, then the timed ones in their order.
    std::vector<TSchedulerItem *> dayItems;
    // Two passes over the same list keep the store's order within each group.
    for (bool allDay : {true, false})
        for (TSchedulerItem *item : items)
            if (item->IsAllDayOrLonger() == allDay && item->FirstDay() <= day && item->LastDay() >= day)
                dayItems.push_back(item);
    const int top = box.top() + LineHeight() + 2;
    // A box too low for even one line would give a negative count, hence the floor of 0. With
    // lines of 20 and a box from 0 to 99, top is 22 and (99 - 22) / 20 leaves room for 3.
    int fit = std::max(0, (box.bottom() - top) / LineHeight());
    more = int(dayItems.size()) > fit;
    // The "more" mark takes the box's bottom right corner for itself.
    if (more)
        fit = std::max(0, (SchedulerPaint::MoreMarkRect(box).top() - top) / LineHeight());
    for (int i = 0; i < fit && i < int(dayItems.size()); ++i)
        lines.push_back({dayItems[size_t(i)], QRect(box.left() + 3, top + i * LineHeight(), box.width() - 7, LineHeight() - 2)});
    return lines;
}

qint64 TSchedulerWeekView::MoreMarkDayAt(const QPoint &pos) const
{
    const auto items = VisibleItems();
    for (int i = 0; i < Days().size(); ++i) {
        // The corner alone is not enough: the mark exists only where BoxLines leaves items out, so
        // a full listing gives -1.
        if (!SchedulerPaint::MoreMarkRect(DayBox(i)).contains(pos))
            continue;
        bool more = false;
        BoxLines(i, items, more);
        return more ? Days()[i] : -1;
    }
    return -1;
}

void TSchedulerWeekView::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel forward gives positive steps, which are negated for the owner. Part of a
    // notch scrolls nothing yet.
    if (const int steps = WheelSteps(event))
        Owner()->ScrollWeeks(-steps);
}

TSchedulerItem *TSchedulerWeekView::ItemAt(const QPoint &pos) const
{
    const auto items = VisibleItems();
    for (int i = 0; i < Days().size(); ++i) {
        bool more = false;
        for (const TLine &line : BoxLines(i, items, more))
            if (line.rect.contains(pos))
                return line.item;
    }
    return nullptr;
}

bool TSchedulerWeekView::SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const
{
    for (int i = 0; i < Days().size(); ++i)
        if (DayBox(i).contains(pos)) {
            start = TDateTime(Days()[i]);
            finish = start + 1;
            return true;
        }
    return false;
}

// Gives the first box that has a line for the item, even if later days show it too. An item hidden
// behind the "more" mark on all its days gets an empty rectangle.
QRect TSchedulerWeekView::ItemRect(const TSchedulerItem *item) const
{
    const auto items = VisibleItems();
    for (int i = 0; i < Days().size(); ++i) {
        bool more = false;
        for (const TLine &line : BoxLines(i, items, more))
            if (line.item == item)
                return line.rect;
    }
    return QRect();
}

void TSchedulerWeekView::paintEvent(QPaintEvent *)
{
    ClearDrawnTexts();
    QPainter p(this);
    const auto &c = SchedulerPaint::Colors();
    const auto items = VisibleItems();
    const qint64 today = SchedulerDates::DayOf(Today());
    const TDateTime selStart = Owner()->SelStart(), selFinish = Owner()->SelFinish();
    const QLocale locale;
    for (int i = 0; i < Days().size(); ++i) {
        const qint64 day = Days()[i];
        const QRect box = DayBox(i);
        // The selection's finish is exclusive: one from day 10 to 11 marks day 10 but not day 11.
        const bool selected = selFinish > TDateTime(day) && selStart < TDateTime(day + 1);
        p.fillRect(box, selected && Owner()->SelectedItems().isEmpty() ? c.allDayBand : c.monthCell);
        const QRect header(box.left(), box.top(), box.width(), LineHeight());
        const QString caption = locale.toString(DateTimeToQDate(TDateTime(day)), QStringLiteral("dddd, MMMM d"));
        SchedulerPaint::DrawDateHeader(p, header, TDateTime(day), caption, Qt::AlignRight, day == today,
                                       [&](const QString &t, Qt::Alignment a, const QRect &r) { AddDrawnText(day, t, a, r); });
        bool more = false;
        // This call also sets more, which is read after the loop.
        for (const TLine &line : BoxLines(i, items, more)) {
            QString prefix;
            if (!line.item->IsAllDayOrLonger())
                prefix = SchedulerPaint::StartTimePrefix(line.item->Start());
            SchedulerPaint::DrawItem(p, line.rect, *line.item, Owner()->SelectedItems().contains(line.item), prefix);
        }
        if (more)
            SchedulerPaint::DrawMoreMark(p, box);
        p.setPen(c.headerLine);
        // An outline drawn by QPainter reaches one pixel beyond the rectangle's size, so the box
        // is shrunk to keep its lines inside.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}
