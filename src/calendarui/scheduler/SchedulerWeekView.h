#pragma once
// The week view: seven day boxes from the first day of the week, three on
// the left, four on the right with the weekend's two sharing the last place;
// each box has its date caption right-aligned and lists the day's items.

#include "SchedulerView.h"

class TSchedulerWeekView : public TSchedulerView
{
    Q_OBJECT
public:
    explicit TSchedulerWeekView(TScheduler *owner);

    TSchedulerItem *ItemAt(const QPoint &pos) const override;
    bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const override;
    QRect ItemRect(const TSchedulerItem *item) const override;
    QRect DayBox(int index) const;
    qint64 MoreMarkDayAt(const QPoint &pos) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TLine
    {
        TSchedulerItem *item;
        QRect rect;
    };
    int LineHeight() const;
    // The items' lines of one box and whether some did not fit.
    std::vector<TLine> BoxLines(int index, const std::vector<TSchedulerItem *> &items, bool &more) const;
};
