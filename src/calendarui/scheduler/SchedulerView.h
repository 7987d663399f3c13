#pragma once
// What every scheduler view shares: the days it shows, hit tests, the texts
// its last paint drew through the draw-extender hook, and the mouse and key
// handling that hands clicks and edits to the scheduler.

#include "util/ycDateTime.h"

#include <QList>
#include <QRect>
#include <QWidget>
#include <vector>

class TScheduler;
class TSchedulerItem;

// One text a header or day cell drew, kept for tests and accessibility.
struct TDrawnText
{
    qint64 day = 0;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    QRect rect;
};

class TSchedulerView : public QWidget
{
    Q_OBJECT
public:
    explicit TSchedulerView(TScheduler *owner);

    virtual void SetDays(const QList<qint64> &days);
    // The items or the options changed: what was laid out is stale.
    virtual void ItemsChanged() { update(); }
    const QList<qint64> &Days() const { return m_days; }

    virtual TSchedulerItem *ItemAt(const QPoint &pos) const = 0;
    // The time span of the slot under pos (a row in the day view, a whole day elsewhere).
    virtual bool SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const = 0;
    // Where the item is drawn; empty when it is not on screen.
    virtual QRect ItemRect(const TSchedulerItem *item) const = 0;
    // Whether a dragged selection is made of time rows (day view) or whole days.
    virtual bool SelectsTimeSlots() const { return false; }
    // The day whose "more" mark is at pos, or -1.
    virtual qint64 MoreMarkDayAt(const QPoint &) const { return -1; }

    // The texts of headers and day cells the last paint drew.
    const std::vector<TDrawnText> &DrawnTexts() const { return m_drawnTexts; }

protected:
    TScheduler *Owner() const { return m_owner; }
    void ClearDrawnTexts() { m_drawnTexts.clear(); }
    void AddDrawnText(qint64 day, const QString &text, Qt::Alignment alignment, const QRect &rect);
    std::vector<TSchedulerItem *> VisibleItems() const;
    // Whole wheel notches turned, fine-grained wheels adding up.
    int WheelSteps(QWheelEvent *event);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SelectSlotsBetween(const QPoint &anchor, const QPoint &pos);

    TScheduler *m_owner;
    QList<qint64> m_days;
    std::vector<TDrawnText> m_drawnTexts;
    QPoint m_dragAnchor;
    bool m_dragging = false;
    int m_wheelRemainder = 0;
};
