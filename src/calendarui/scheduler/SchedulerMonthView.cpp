/*
 * Lays out whole weeks as a grid of day cells and turns the items into bars across them. The
 * layout is cached: new days, changed items, a resize or a font change only mark it stale, and the
 * next call that needs bars rebuilds it. Painting, hit tests and item rectangles all read that one
 * list, so a click finds what was drawn. Items that find no row in a week get no bar there, and
 * their days are listed for the "more" mark instead.
 */
#include "SchedulerMonthView.h"

#include "Scheduler.h"
#include "SchedulerDates.h"
#include "SchedulerItem.h"
#include "SchedulerLayout.h"
#include "SchedulerPaint.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QWheelEvent>

TSchedulerMonthView::TSchedulerMonthView(TScheduler *owner) : TSchedulerView(owner)
{
    setObjectName(QStringLiteral("MonthView"));
}

int TSchedulerMonthView::WeekdayHeaderHeight() const
{
    return fontMetrics().height() + 6;
}

int TSchedulerMonthView::BandHeight() const
{
    return fontMetrics().height() + 4;
}

int TSchedulerMonthView::BarHeight() const
{
    return fontMetrics().height() + 4;
}

QRect TSchedulerMonthView::DayCell(int index) const
{
    const int weeks = std::max(1, WeekCount());
    const int top = WeekdayHeaderHeight();
    const int row = index / 7, column = index % 7;
    // Multiplying before dividing makes neighbouring cells share their edges and spreads the
    // leftover pixels: at width 100, columns 0 to 2 are 14 wide and column 3, from 42 to 56, is
    // 15.
    const int x1 = width() * column / 7, x2 = width() * (column + 1) / 7;
    const int y1 = top + (height() - top) * row / weeks, y2 = top + (height() - top) * (row + 1) / weeks;
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

int TSchedulerMonthView::BarRowsPerCell() const
{
    const QRect cell = DayCell(0);
    // The rows end above the cell's "more" mark.
    const int space = SchedulerPaint::MoreMarkRect(cell).top() - (cell.top() + BandHeight() + 2);
    // A bar is one pixel shorter than its row, so the last one does not need its gap: with rows of
    // 20, a space of 59 holds three. A cell too low for any bar gives 0, and all its items count
    // as hidden.
    return std::max(0, (space + 1) / BarHeight());
}

void TSchedulerMonthView::SetDays(const QList<qint64> &days)
{
    m_barsValid = false;
    TSchedulerView::SetDays(days);
}

void TSchedulerMonthView::ItemsChanged()
{
    m_barsValid = false;
    update();
}

void TSchedulerMonthView::resizeEvent(QResizeEvent *event)
{
    m_barsValid = false;
    TSchedulerView::resizeEvent(event);
}

void TSchedulerMonthView::changeEvent(QEvent *event)
{
    // Row heights come from the font metrics, and each bar keeps text already cut to its width in
    // the old font.
    if (event->type() == QEvent::FontChange)
        m_barsValid = false;
    TSchedulerView::changeEvent(event);
}

const std::vector<TSchedulerMonthView::TBar> &TSchedulerMonthView::Bars() const
{
    if (!m_barsValid)
        PlaceBars();
    return m_bars;
}

void TSchedulerMonthView::PlaceBars() const
{
    std::vector<TBar> &bars = m_bars;
    bars.clear();
    m_barDaysWithMore.clear();
    // Set before the early return, so that a view without days also counts as laid out.
    m_barsValid = true;
    const int weeks = WeekCount();
    if (weeks == 0)
        return;
    // Each item goes to the weeks it covers, so that a week places only its own.
    const qint64 viewFirst = Days().first();
    std::vector<std::vector<TSchedulerItem *>> byWeek(static_cast<size_t>(weeks));
    for (TSchedulerItem *item : VisibleItems()) {
        // An item on days 5 to 8 of the view goes to weeks 0 and 1. Division truncates towards
        // zero, so one that ended a few days before the view also lands in week 0, where the
        // layout's own range check drops it. One starting after the view has w1 above w2 and goes
        // nowhere.
        const qint64 w1 = std::max<qint64>(0, item->FirstDay() - viewFirst) / 7;
        const qint64 w2 = std::min<qint64>(weeks - 1, (item->LastDay() - viewFirst) / 7);
        for (qint64 w = w1; w <= w2; ++w)
            byWeek[size_t(w)].push_back(item);
    }
    const int rows = BarRowsPerCell();
    for (int week = 0; week < weeks; ++week) {
        const qint64 first = Days()[week * 7];
        std::vector<int> hidden(7, 0);
        for (const TBarPlacement &bar : SchedulerLayout::PlaceBars(byWeek[size_t(week)], first, 7, rows)) {
            // The layout gives row = rows to a bar without room. It is then hidden on all its days
            // of this week, even those with space left, and each of them gets the mark.
            if (bar.row >= rows) {
                for (int c = bar.firstColumn; c <= bar.lastColumn; ++c)
                    ++hidden[size_t(c)];
                continue;
            }
            const QRect a = DayCell(week * 7 + bar.firstColumn), b = DayCell(week * 7 + bar.lastColumn);
            const int y = a.top() + BandHeight() + 2 + bar.row * BarHeight();
            const QRect rect(QPoint(a.left() + 2, y), QPoint(b.right() - 2, y + BarHeight() - 2));
            // Compares the item's real days with the part shown this week. In a week from Monday,
            // an item from Friday to Tuesday continues right from columns 4 to 6, and next week
            // continues left into columns 0 and 1.
            const bool left = bar.item->FirstDay() < first + bar.firstColumn, right = bar.item->LastDay() > first + bar.lastColumn;
            const int ends = (left ? SchedulerPaint::ContinuesLeft : 0) | (right ? SchedulerPaint::ContinuesRight : 0);
            const QString prefix = bar.item->IsAllDayOrLonger() ? QString() : SchedulerPaint::StartTimePrefix(bar.item->Start());
            bars.push_back({bar.item, rect, left, right, SchedulerPaint::LookOf(font(), rect, *bar.item, prefix, ends)});
        }
        for (int c = 0; c < 7; ++c)
            if (hidden[size_t(c)])
                m_barDaysWithMore.append(first + c);
    }
}

qint64 TSchedulerMonthView::MoreMarkDayAt(const QPoint &pos) const
{
    // Called for its effect: the list read below is filled together with the bars.
    Bars();
    for (qint64 day : m_barDaysWithMore)
        if (SchedulerPaint::MoreMarkRect(DayCell(int(Days().indexOf(day)))).contains(pos))
            return day;
    return -1;
}

void TSchedulerMonthView::wheelEvent(QWheelEvent *event)
{
    if (const int steps = WheelSteps(event))
        Owner()->ScrollWeeks(-steps);
}

TSchedulerItem *TSchedulerMonthView::ItemAt(const QPoint &pos) const
{
    for (const TBar &bar : Bars())
        if (bar.rect.contains(pos))
            return bar.item;
    return nullptr;
}

bool TSchedulerMonthView::SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const
{
    for (int i = 0; i < Days().size(); ++i)
        if (DayCell(i).contains(pos)) {
            // A slot here is a whole day, as adding 1 to a TDateTime gives the same time on the
            // next day. The weekday header belongs to no cell, so a position there gives false.
            start = TDateTime(Days()[i]);
            finish = start + 1;
            return true;
        }
    return false;
}

QRect TSchedulerMonthView::ItemRect(const TSchedulerItem *item) const
{
    // An item running over several weeks has a bar in each; this returns the earliest one shown,
    // or an empty rectangle if it has none.
    for (const TBar &bar : Bars())
        if (bar.item == item)
            return bar.rect;
    return QRect();
}

void TSchedulerMonthView::paintEvent(QPaintEvent *)
{
    // The texts are collected again while the cells are painted, so those of the last paint must
    // go first.
    ClearDrawnTexts();
    QPainter p(this);
    PaintCells(p);
    // Asked for before the copy below, because laying out the bars may refill the list being
    // copied.
    const std::vector<TBar> &bars = Bars();
    m_daysWithMore = m_barDaysWithMore;
    for (const TBar &bar : bars)
        SchedulerPaint::PaintItem(p, bar.look, Owner()->SelectedItems().contains(bar.item));
    for (qint64 day : m_daysWithMore)
        SchedulerPaint::DrawMoreMark(p, DayCell(int(Days().indexOf(day))));
}

void TSchedulerMonthView::PaintCells(QPainter &p)
{
    const auto &c = SchedulerPaint::Colors();
    const QLocale locale;
    const QRect header(0, 0, width(), WeekdayHeaderHeight());
    p.fillRect(header, c.header);
    p.setPen(c.headerText);
    // The names are read from the first week's days, so they follow whichever weekday the view
    // starts on; the size check covers a view without days.
    for (int col = 0; col < 7 && col < Days().size(); ++col) {
        const QRect cell = DayCell(col);
        const QString name = locale.dayName(SchedulerDates::WeekdayOf(Days()[col]), QLocale::LongFormat);
        p.drawText(QRect(cell.left(), 0, cell.width(), header.height()), int(Qt::AlignCenter), name);
    }
    const qint64 today = SchedulerDates::DayOf(Today());
    const qint64 monthFirst = SchedulerDates::FirstDayOfMonth(m_anchorDay), monthLast = SchedulerDates::LastDayOfMonth(m_anchorDay);
    const TDateTime selStart = Owner()->SelStart(), selFinish = Owner()->SelFinish();
    for (int i = 0; i < Days().size(); ++i) {
        const qint64 day = Days()[i];
        const QRect cell = DayCell(i);
        // A cell is tinted only while no item is selected. Both ranges exclude their end, so a
        // selection from 00:00 of day 5 to 00:00 of day 6 tints day 5 alone.
        const bool selected = Owner()->SelectedItems().isEmpty() && selFinish > TDateTime(day) && selStart < TDateTime(day + 1);
        p.fillRect(cell, selected ? c.allDayBand : (day >= monthFirst && day <= monthLast ? c.monthCell : c.monthOtherMonth));
        const QDate date = DateTimeToQDate(TDateTime(day));
        // The month is named on its first day and in the view's first cell, which may lie in the
        // middle of a month.
        const QString number = date.day() == 1 || i == 0 ? locale.toString(date, QStringLiteral("MMM d")) : QString::number(date.day());
        const QRect band(cell.left() + 1, cell.top() + 1, cell.width() - 2, BandHeight());
        SchedulerPaint::DrawMonthDayBand(p, band, TDateTime(day), number, day == today,
                                         [&](const QString &t, Qt::Alignment a, const QRect &r) { AddDrawnText(day, t, a, r); });
        p.setPen(c.headerLine);
        p.drawRect(cell.adjusted(0, 0, 0, 0));
    }
}
