#pragma once
// The date navigator: two months one above the other with week numbers and
// today framed. Clicking a day, dragging over days or clicking a week number
// asks the scheduler to show them; what the scheduler then shows comes back
// through SetSelection, so the two always agree.

#include "SchedulerOptions.h"

#include <QList>
#include <QWidget>
#include <functional>

class TSchedulerDateNavigator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MonthRows = 2;

    explicit TSchedulerDateNavigator(QWidget *parent = nullptr);

    void SetOptions(const TSchedulerOptions &options);
    // The days shown as selected; scrolls so that the first one is visible.
    void SetSelection(const QList<qint64> &days);
    const QList<qint64> &Selection() const { return m_selection; }
    qint64 FirstMonth() const { return m_firstMonth; }
    void ScrollMonths(int months);
    // The day the arrow keys move from; followed from the scheduler's
    // selection while the navigator has no focus.
    qint64 FocusDay() const { return m_focusDay; }
    void SetFocusDay(qint64 day);
    // Days that have items are drawn in bold.
    void SetDayHasItems(std::function<bool(qint64)> test);
    bool DayHasItems(qint64 day) const { return m_dayHasItems && m_dayHasItems(day); }
    int WeekNumberOf(qint64 day) const;

    // -1 when pos is not on a day of a month block.
    qint64 DayAt(const QPoint &pos) const;
    // The first day of the week whose number is at pos, or -1.
    qint64 WeekAt(const QPoint &pos) const;
    QRect DayRect(qint64 day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void SelectionRequested(qint64 first, qint64 last, bool wholeWeek);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int CellWidth() const;
    int CellHeight() const;
    int TitleHeight() const;
    int BlockHeight() const;
    int GridLeft() const;
    qint64 MonthOfBlock(int block) const;
    qint64 FirstCellDay(int block) const;
    void PaintBlock(QPainter &p, int block);
    void PaintDay(QPainter &p, const QRect &cell, qint64 day, bool inMonth, bool selected);
    void MoveFocusDay(int days, bool extend);

    TSchedulerOptions m_options;
    QList<qint64> m_selection;
    qint64 m_firstMonth = 0;
    qint64 m_dragAnchor = -1;
    qint64 m_dragDay = -1;
    qint64 m_focusDay = 0;
    qint64 m_keyAnchor = -1;
    std::function<bool(qint64)> m_dayHasItems;
};
