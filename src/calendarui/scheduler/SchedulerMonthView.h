#pragma once
// The month view: whole weeks of seven equal day cells (weekends are not
// compressed), the day number right-aligned in each cell's band, items as
// bars that run across the days they cover, a mark where more do not fit.

#include "SchedulerPaint.h"
#include "SchedulerView.h"

class TSchedulerMonthView : public TSchedulerView
{
    Q_OBJECT
public:
    explicit TSchedulerMonthView(TScheduler *owner);

    // The month whose days are drawn as the month's own (others lighter).
    void SetAnchorDay(qint64 day) { m_anchorDay = day; update(); }

    TSchedulerItem *ItemAt(const QPoint &pos) const override;
    bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const override;
    QRect ItemRect(const TSchedulerItem *item) const override;
    void SetDays(const QList<qint64> &days) override;
    void ItemsChanged() override;
    qint64 MoreMarkDayAt(const QPoint &pos) const override;

    int WeekCount() const { return int(Days().size() / 7); }
    QRect DayCell(int index) const;
    // Days whose items did not all fit in their cell at the last paint.
    const QList<qint64> &DaysWithMore() const { return m_daysWithMore; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TBar
    {
        TSchedulerItem *item;
        QRect rect;
        bool continuesLeft, continuesRight;
        SchedulerPaint::TItemLook look;
    };
    int WeekdayHeaderHeight() const;
    int BandHeight() const;
    int BarHeight() const;
    int BarRowsPerCell() const;
    // The bars of the days shown, laid out once until the items, the days or
    // the size change: a repaint only draws them.
    const std::vector<TBar> &Bars() const;
    void PlaceBars() const;
    void PaintCells(QPainter &p);

    qint64 m_anchorDay = 0;
    QList<qint64> m_daysWithMore;
    mutable std::vector<TBar> m_bars;
    mutable QList<qint64> m_barDaysWithMore;
    mutable bool m_barsValid = false;
};
