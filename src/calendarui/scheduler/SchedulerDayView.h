#pragma once
// The day view: the selected days side by side, an all-day band under the
// date headers, and 48 half-hour rows of wall-clock time (a day of a clock
// change has 48 rows like any other), work hours shaded and the current time
// marked by a line in today's column. The all-day band grows with its rows
// up to a limit and then scrolls.

#include "SchedulerView.h"

#include "SchedulerLayout.h"

class QScrollBar;
class QTimer;

class TSchedulerDayView : public TSchedulerView
{
    Q_OBJECT
public:
    static constexpr int RowsPerDay = 48;

    explicit TSchedulerDayView(TScheduler *owner);

    int RowCount() const { return RowsPerDay; }
    int RowHeight() const;
    int FirstVisibleRow() const;
    // Kept until the user scrolls, the view's height changing meanwhile.
    void ScrollToRow(int row);
    void ScrollToWorkStart();
    // Scrolls so that the row of the moment is on screen.
    void EnsureVisible(TDateTime moment);
    // The row an item's top is drawn in (-1 when not in the time rows).
    int RowOfItem(const TSchedulerItem *item) const;

    TSchedulerItem *ItemAt(const QPoint &pos) const override;
    bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const override;
    QRect ItemRect(const TSchedulerItem *item) const override;
    bool SelectsTimeSlots() const override { return true; }
    void SetDays(const QList<qint64> &days) override;
    void ItemsChanged() override;

    // Rows the all-day items need, and how many of them the band shows.
    int AllDayRowsNeeded() const;
    int AllDayRows() const;
    QScrollBar *AllDayScrollBar() const { return m_allDayScrollBar; }
    // Where the current time's line is drawn; -1 when today is not shown or the time is scrolled away.
    int NowLineY() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TPlacedItem
    {
        TSchedulerItem *item;
        QRect rect;
    };
    int HeaderHeight() const;
    int MaxAllDayRows() const;
    const std::vector<TBarPlacement> &AllDayBars() const;
    void UpdateScrollBars();
    int AllDayBandHeight() const;
    int TimeTop() const;
    int ColumnLeft(int column) const;
    int ColumnRight(int column) const;
    int ColumnAt(int x) const;
    int RowTop(int row) const;
    std::vector<TPlacedItem> PlaceItems() const;
    void PaintHeaders(QPainter &p);
    void PaintRuler(QPainter &p);
    void PaintRows(QPainter &p);
    void PaintSelection(QPainter &p);
    void PaintItems(QPainter &p, const std::vector<TPlacedItem> &items);
    void PaintNowLine(QPainter &p);

    QScrollBar *m_scrollBar;
    QScrollBar *m_allDayScrollBar;
    QTimer *m_nowTimer;
    int m_wantedRow = -1;
    mutable std::vector<TBarPlacement> m_allDayBars;
    mutable int m_allDayRowsNeeded = 1;
    mutable bool m_allDayValid = false;
    bool m_scrollBarsStale = true;
};
