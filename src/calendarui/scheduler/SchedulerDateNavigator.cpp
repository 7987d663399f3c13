#include "SchedulerDateNavigator.h"

#include "SchedulerDates.h"
#include "SchedulerPaint.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

using namespace SchedulerDates;

TSchedulerDateNavigator::TSchedulerDateNavigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DateNavigator"));
    m_firstMonth = FirstDayOfMonth(DayOf(Today()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
        const qint64 lastShown = LastDayOfMonth(AddMonths(m_firstMonth, MonthRows - 1));
        if (middle < m_firstMonth || middle > lastShown)
            m_firstMonth = FirstDayOfMonth(middle);
    }
    update();
}

void TSchedulerDateNavigator::ScrollMonths(int months)
{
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
    if (block < 0 || block >= MonthRows || pos.x() < GridLeft())
        return -1;
    const int y = pos.y() - block * BlockHeight() - TitleHeight() - CellHeight();
    const int column = (pos.x() - GridLeft()) / CellWidth();
    if (y < 0 || column > 6)
        return -1;
    const int row = y / CellHeight();
    if (row > 5)
        return -1;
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
        if (block == 0 && pos.x() < width() / 4)
            ScrollMonths(-1);
        else if (block == MonthRows - 1 && pos.x() > width() * 3 / 4)
            ScrollMonths(1);
        return;
    }
    if (const qint64 week = WeekAt(pos); week >= 0) {
        emit SelectionRequested(week, week + 6, true);
        return;
    }
    m_dragAnchor = m_dragDay = DayAt(pos);
}

void TSchedulerDateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragAnchor < 0)
        return;
    const qint64 day = DayAt(event->position().toPoint());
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
    const qint64 today = DayOf(Today());
    const qint64 dragFirst = std::min(m_dragAnchor, m_dragDay), dragLast = std::max(m_dragAnchor, m_dragDay);
    for (int row = 0; row < 6; ++row) {
        const qint64 weekStart = firstCell + row * 7;
        if (row > 0 && weekStart > monthLast)
            break;
        const int y = namesTop + CellHeight() * (1 + row);
        p.setPen(Qt::gray);
        p.drawText(QRect(2, y, CellWidth(), CellHeight()), int(Qt::AlignCenter),
                   QString::number(WeekNumber(weekStart, m_options.FirstWeekOfYear)));
        for (int col = 0; col < 7; ++col) {
            const qint64 day = weekStart + col;
            if (day < MinDay() || day > MaxDay())
                continue;
            const QRect cell(GridLeft() + col * CellWidth(), y, CellWidth(), CellHeight());
            const bool inMonth = day >= month && day <= monthLast;
            const bool selected = inMonth && (m_dragAnchor >= 0 ? day >= dragFirst && day <= dragLast : m_selection.contains(day));
            if (selected)
                p.fillRect(cell, c.allDayBand);
            p.setPen(inMonth ? c.headerText : QColor(Qt::gray));
            p.drawText(cell, int(Qt::AlignCenter), QString::number(DateTimeToQDate(TDateTime(day)).day()));
            if (day == today && inMonth) {
                p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
    p.setPen(c.headerLine);
    p.drawLine(GridLeft() - 2, namesTop + CellHeight(), GridLeft() - 2, namesTop + 7 * CellHeight());
}
