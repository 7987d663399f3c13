#pragma once
// The day view: the selected days side by side, an all-day band under the
// date headers, and 48 half-hour rows of wall-clock time (a day of a clock
// change has 48 rows like any other), work hours shaded.

#include "SchedulerView.h"

class QScrollBar;

class TSchedulerDayView : public TSchedulerView
{
    Q_OBJECT
public:
    static constexpr int RowsPerDay = 48;

    explicit TSchedulerDayView(TScheduler *owner);

    int RowCount() const { return RowsPerDay; }
    int RowHeight() const;
    int FirstVisibleRow() const;
    void ScrollToRow(int row);
    // Scrolls so that the row of the moment is on screen.
    void EnsureVisible(TDateTime moment);
    // The row an item's top is drawn in (-1 when not in the time rows).
    int RowOfItem(const TSchedulerItem *item) const;

    TSchedulerItem *ItemAt(const QPoint &pos) const override;
    bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const override;
    QRect ItemRect(const TSchedulerItem *item) const override;
    bool SelectsTimeSlots() const override { return true; }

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
    int AllDayRows() const;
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

    QScrollBar *m_scrollBar;
};
