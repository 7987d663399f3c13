/*
 * Draws stacked month blocks and turns clicks, drags and arrow keys into ranges of days. The
 * widget only requests a range through SelectionRequested; the marked days change when
 * SetSelection is called with what is really shown. Painting and hit testing share one geometry:
 * m_firstMonth picks each block's month, FirstCellDay its top left cell, and the font gives the
 * sizes, so a change to a size method moves both the drawing and the clickable areas.
 */
#include "SchedulerDateNavigator.h"

#include "SchedulerDates.h"
#include "SchedulerPaint.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

using namespace SchedulerDates;

// A month is set here because painting and hit testing read m_firstMonth even before the first
// SetSelection.
TSchedulerDateNavigator::TSchedulerDateNavigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DateNavigator"));
    m_focusDay = DayOf(Today());
    m_firstMonth = FirstDayOfMonth(m_focusDay);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

// While the widget has focus the arrow keys own m_focusDay, so a call that answers one of its own
// requests cannot move it.
void TSchedulerDateNavigator::SetFocusDay(qint64 day)
{
    if (hasFocus() || day == m_focusDay)
        return;
    m_focusDay = day;
    update();
}

void TSchedulerDateNavigator::SetDayHasItems(std::function<bool(qint64)> test)
{
    m_dayHasItems = std::move(test);
    update();
}

int TSchedulerDateNavigator::WeekNumberOf(qint64 day) const
{
    // The library's week rules need the year before too; the first week of
    // the years shown has none.
    if (day < MinDay() + 7)
        return 1;
    return WeekNumber(day, m_options.FirstDayOfWeek, m_options.FirstWeekOfYear);
}

void TSchedulerDateNavigator::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left: MoveFocusDay(-1, extend); break;
    case Qt::Key_Right: MoveFocusDay(1, extend); break;
    case Qt::Key_Up: MoveFocusDay(-7, extend); break;
    case Qt::Key_Down: MoveFocusDay(7, extend); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

// With Shift the range stays fixed at the day where extending began: from the 10th, Shift+Right
// twice requests 10 to 12, and Shift+Left then 10 to 11. A move without Shift drops the anchor and
// requests a single day.
void TSchedulerDateNavigator::MoveFocusDay(int days, bool extend)
{
    if (!extend)
        m_keyAnchor = -1;
    else if (m_keyAnchor < 0)
        m_keyAnchor = m_focusDay;
    m_focusDay = ClampDay(m_focusDay + days);
    const qint64 anchor = m_keyAnchor < 0 ? m_focusDay : m_keyAnchor;
    emit SelectionRequested(std::min(anchor, m_focusDay), std::max(anchor, m_focusDay), false);
    // The scheduler may show the day elsewhere than where it was.
    const qint64 lastShown = LastDayOfMonth(AddMonths(m_firstMonth, MonthRows - 1));
    if (m_focusDay < m_firstMonth || m_focusDay > lastShown)
        m_firstMonth = FirstDayOfMonth(m_focusDay);
    update();
}

void TSchedulerDateNavigator::focusInEvent(QFocusEvent *event)
{
    // A Shift range begun before the focus was lost is not continued.
    m_keyAnchor = -1;
    QWidget::focusInEvent(event);
    update();
}

void TSchedulerDateNavigator::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TSchedulerDateNavigator::SetOptions(const TSchedulerOptions &options)
{
    m_options = options;
    update();
}

void TSchedulerDateNavigator::SetSelection(const QList<qint64> &days)
{
    m_selection = days;
    if (!days.isEmpty()) {
        // The middle day decides, so a month view's leading days of the
        // previous month do not scroll the navigator away from its month.
        const qint64 middle = days.at(days.size() / 2);
        // With May and June shown, a view of 35 days from June 29 has July 16 in the middle, so
        // July becomes the upper block.
        const qint64 lastShown = LastDayOfMonth(AddMonths(m_firstMonth, MonthRows - 1));
        if (middle < m_firstMonth || middle > lastShown)
            m_firstMonth = FirstDayOfMonth(middle);
    }
    update();
}

void TSchedulerDateNavigator::ScrollMonths(int months)
{
    // The first day is taken again because AddMonths returns the last supported day, a December
    // 31, at the upper limit.
    m_firstMonth = FirstDayOfMonth(AddMonths(m_firstMonth, months));
    update();
}

int TSchedulerDateNavigator::CellWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("000")) + 2;
}

int TSchedulerDateNavigator::CellHeight() const
{
    return fontMetrics().height() + 2;
}

int TSchedulerDateNavigator::TitleHeight() const
{
    return fontMetrics().height() + 6;
}

int TSchedulerDateNavigator::BlockHeight() const
{
    // One row for the weekday names and six for weeks, the most a month can touch. With a font
    // height of 16 this is 22 + 18 * 7 + 6 = 154 pixels.
    return TitleHeight() + CellHeight() * 7 + 6;
}

int TSchedulerDateNavigator::GridLeft() const
{
    return 4 + CellWidth();
}

QSize TSchedulerDateNavigator::sizeHint() const
{
    return QSize(GridLeft() + 7 * CellWidth() + 6, MonthRows * BlockHeight());
}

qint64 TSchedulerDateNavigator::MonthOfBlock(int block) const
{
    return FirstDayOfMonth(AddMonths(m_firstMonth, block));
}

qint64 TSchedulerDateNavigator::FirstCellDay(int block) const
{
    return WeekStart(MonthOfBlock(block), m_options.FirstDayOfWeek);
}

// Finds only the cell in the day's own month, not its grey copy in a neighbouring block. If the
// month begins two cells into the first week, the 10th has index 11 and so lies in row 1, column
// 4. A day in neither month gives a null rectangle.
QRect TSchedulerDateNavigator::DayRect(qint64 day) const
{
    for (int block = 0; block < MonthRows; ++block) {
        const qint64 month = MonthOfBlock(block);
        if (day < month || day > LastDayOfMonth(month))
            continue;
        const qint64 index = day - FirstCellDay(block);
        const int top = block * BlockHeight() + TitleHeight() + CellHeight() * (1 + int(index / 7));
        return QRect(GridLeft() + CellWidth() * int(index % 7), top, CellWidth(), CellHeight());
    }
    return QRect();
}

qint64 TSchedulerDateNavigator::DayAt(const QPoint &pos) const
{
    const int block = pos.y() / BlockHeight();
    // Positions left of the grid are turned away before the division below, which would round a
    // small negative offset to column 0.
    if (block < 0 || block >= MonthRows || pos.x() < GridLeft())
        return -1;
    const int y = pos.y() - block * BlockHeight() - TitleHeight() - CellHeight();
    const int column = (pos.x() - GridLeft()) / CellWidth();
    if (y < 0 || column > 6)
        return -1;
    const int row = y / CellHeight();
    if (row > 5)
        return -1;
    // Grey cells count as days of the neighbouring month; the clamp keeps cells outside the
    // supported years from yielding a day beyond them.
    return ClampDay(FirstCellDay(block) + row * 7 + column);
}

qint64 TSchedulerDateNavigator::WeekAt(const QPoint &pos) const
{
    if (pos.x() >= GridLeft())
        return -1;
    const qint64 day = DayAt(QPoint(GridLeft(), pos.y()));
    return day < 0 ? -1 : WeekStart(day, m_options.FirstDayOfWeek);
}

void TSchedulerDateNavigator::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int block = pos.y() / BlockHeight();
    if (pos.y() - block * BlockHeight() < TitleHeight()) {
        // Each arrow reacts over a quarter of the title, more than its drawn sign: at a width of
        // 200, x below 50 goes back in the top block and x above 150 goes on in the bottom one.
        if (block == 0 && pos.x() < width() / 4)
            ScrollMonths(-1);
        else if (block == MonthRows - 1 && pos.x() > width() * 3 / 4)
            ScrollMonths(1);
        return;
    }
    if (const qint64 week = WeekAt(pos); week >= 0) {
        // A week number acts at the press and starts no drag.
        emit SelectionRequested(week, week + 6, true);
        return;
    }
    // Outside the days both become -1, and the move and release handlers then do nothing.
    m_dragAnchor = m_dragDay = DayAt(pos);
    if (m_dragAnchor >= 0)
        m_focusDay = m_dragAnchor;
}

void TSchedulerDateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragAnchor < 0)
        return;
    const qint64 day = DayAt(event->position().toPoint());
    // Off the days the last day reached is kept, so a drag may leave the grid and return.
    if (day >= 0 && day != m_dragDay) {
        m_dragDay = day;
        update();
    }
}

void TSchedulerDateNavigator::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragAnchor < 0)
        return;
    const qint64 first = std::min(m_dragAnchor, m_dragDay), last = std::max(m_dragAnchor, m_dragDay);
    // Cleared before the signal, so that a repaint caused by the receiver shows the selection
    // rather than the old drag. A plain click arrives here with both days equal and requests one
    // day.
    m_dragAnchor = m_dragDay = -1;
    emit SelectionRequested(first, last, false);
}

void TSchedulerDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (int block = 0; block < MonthRows; ++block)
        PaintBlock(p, block);
}

void TSchedulerDateNavigator::PaintBlock(QPainter &p, int block)
{
    const auto &c = SchedulerPaint::Colors();
    const QLocale locale;
    const int top = block * BlockHeight();
    const qint64 month = MonthOfBlock(block), monthLast = LastDayOfMonth(month);
    const QRect title(0, top, width(), TitleHeight());
    p.fillRect(title, c.header);
    p.setPen(c.headerText);
    p.drawText(title, int(Qt::AlignCenter), locale.toString(DateTimeToQDate(TDateTime(month)), QStringLiteral("MMMM yyyy")));
    if (block == 0)
        p.drawText(title.adjusted(6, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), QStringLiteral("\u25C0"));
    if (block == MonthRows - 1)
        p.drawText(title.adjusted(0, 0, -6, 0), int(Qt::AlignRight | Qt::AlignVCenter), QStringLiteral("\u25B6"));
    const qint64 firstCell = FirstCellDay(block);
    const int namesTop = top + TitleHeight();
    for (int col = 0; col < 7; ++col) {
        QString name = locale.standaloneDayName(WeekdayOf(firstCell + col), QLocale::NarrowFormat);
        // Some locales have digits for narrow names; the short name's initial reads better.
        if (name.isEmpty() || name.at(0).isDigit())
            name = locale.dayName(WeekdayOf(firstCell + col), QLocale::ShortFormat).left(1);
        p.drawText(QRect(GridLeft() + col * CellWidth(), namesTop, CellWidth(), CellHeight()), int(Qt::AlignCenter), name);
    }
    p.setPen(c.headerLine);
    p.drawLine(GridLeft(), namesTop + CellHeight() - 1, GridLeft() + 7 * CellWidth(), namesTop + CellHeight() - 1);
    const qint64 dragFirst = std::min(m_dragAnchor, m_dragDay), dragLast = std::max(m_dragAnchor, m_dragDay);
    for (int row = 0; row < 6; ++row) {
        const qint64 weekStart = firstCell + row * 7;
        if (row > 0 && weekStart > monthLast)
            break;
        const int y = namesTop + CellHeight() * (1 + row);
        p.setPen(Qt::gray);
        p.drawText(QRect(2, y, CellWidth(), CellHeight()), int(Qt::AlignCenter), QString::number(WeekNumberOf(weekStart)));
        for (int col = 0; col < 7; ++col) {
            const qint64 day = weekStart + col;
            if (day < MinDay() || day > MaxDay())
                continue;
            const QRect cell(GridLeft() + col * CellWidth(), y, CellWidth(), CellHeight());
            const bool inMonth = day >= month && day <= monthLast;
            // During a drag its range replaces the selection. Requiring inMonth marks a day in its
            // own block only, though the other block may show it too.
            const bool selected = inMonth && (m_dragAnchor >= 0 ? day >= dragFirst && day <= dragLast : m_selection.contains(day));
            PaintDay(p, cell, day, inMonth, selected);
        }
    }
    p.setPen(c.headerLine);
    p.drawLine(GridLeft() - 2, namesTop + CellHeight(), GridLeft() - 2, namesTop + 7 * CellHeight());
}

void TSchedulerDateNavigator::PaintDay(QPainter &p, const QRect &cell, qint64 day, bool inMonth, bool selected)
{
    if (selected)
        p.fillRect(cell, SchedulerPaint::Colors().allDayBand);
    const bool bold = DayHasItems(day);
    if (bold) {
        QFont boldFont = p.font();
        boldFont.setBold(true);
        p.setFont(boldFont);
    }
    p.setPen(inMonth ? SchedulerPaint::Colors().headerText : QColor(Qt::gray));
    p.drawText(cell, int(Qt::AlignCenter), QString::number(DateTimeToQDate(TDateTime(day)).day()));
    if (bold)
        p.setFont(font());
    if (!inMonth)
        return;
    if (day == DayOf(Today())) {
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1));
        // A one-pixel pen makes drawRect cover a pixel more than the rectangle's width and height;
        // the -1 keeps the frame inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    if (day == m_focusDay && hasFocus()) {
        p.setPen(QPen(SchedulerPaint::Colors().headerText, 1, Qt::DotLine));
        // Inset by one more pixel so that both frames show when the focus is on today.
        p.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}
