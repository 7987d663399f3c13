#pragma once
// The time-grid view: days run left to right on a day scale, items are
// horizontal bars placed by their times. The calendar page never shows it;
// it is kept for its day-scale captions.

#include "SchedulerView.h"

class TSchedulerTimeGridView : public TSchedulerView
{
    Q_OBJECT
public:
    explicit TSchedulerTimeGridView(TScheduler *owner);

    TSchedulerItem *ItemAt(const QPoint &pos) const override;
    bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const override;
    QRect ItemRect(const TSchedulerItem *item) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct TBar
    {
        TSchedulerItem *item;
        QRect rect;
    };
    int ScaleHeight() const;
    int XOf(TDateTime moment) const;
    std::vector<TBar> PlaceBars() const;
};
