/*
 * Draws days side by side as columns of half-hour rows, with a band for all-day items above them,
 * and answers which item or slot is at a position. SetDays and ItemsChanged mark the band layout
 * and the scroll bars stale; paintEvent brings them up to date before it draws. The geometry
 * builds up in order: the band's bars give TimeTop, the scroll bars give the column width and the
 * first row, and RowTop and PlaceItems rest on these. Painting and hit testing both use
 * PlaceItems, so they agree on where an item is.
 */
#include "SchedulerDayView.h"

#include "Scheduler.h"
#include "SchedulerDates.h"
#include "SchedulerItem.h"
#include "SchedulerLayout.h"
#include "SchedulerPaint.h"

#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int RulerWidth = 56;
constexpr int AllDayRowHeight = 20;

// The longest date format whose captions fit every column, so that all
// headers read alike.
QString CaptionFormat(const QFontMetrics &fm, const QList<qint64> &days, int width)
{
    const QLocale locale;
    const QStringList formats{QStringLiteral("dddd, MMMM d"), QStringLiteral("ddd, MMM d"), QStringLiteral("d")};
    for (const QString &format : formats) {
        const bool fits = std::all_of(days.begin(), days.end(), [&](qint64 day) {
            return fm.horizontalAdvance(locale.toString(DateTimeToQDate(TDateTime(day)), format)) + 8 <= width;
        });
        if (fits)
            return format;
    }
    return formats.last();
}

} // namespace

TSchedulerDayView::TSchedulerDayView(TScheduler *owner)
    : TSchedulerView(owner), m_scrollBar(new QScrollBar(Qt::Vertical, this)),
      m_allDayScrollBar(new QScrollBar(Qt::Vertical, this)), m_nowTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("DayView"));
    m_allDayScrollBar->setObjectName(QStringLiteral("AllDayScrollBar"));
    m_allDayScrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // Once the user scrolls, the hours stay where they put them.
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this] { m_wantedRow = -1; });
    connect(m_allDayScrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // The now-line moves with the clock.
    m_nowTimer->setInterval(60 * 1000);
    connect(m_nowTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_nowTimer->start();
}

void TSchedulerDayView::SetDays(const QList<qint64> &days)
{
    m_allDayValid = false;
    m_scrollBarsStale = true;
    TSchedulerView::SetDays(days);
}

void TSchedulerDayView::ItemsChanged()
{
    // Laid out again at the next paint: a batch removes items one by one.
    m_allDayValid = false;
    m_scrollBarsStale = true;
    update();
}

int TSchedulerDayView::RowHeight() const
{
    return fontMetrics().height() + 6;
}

int TSchedulerDayView::HeaderHeight() const
{
    return fontMetrics().height() + 8;
}

// Filled on first use after SetDays or ItemsChanged. The bars keep pointers to the items, so after
// an item is removed ItemsChanged must run before they are read again.
const std::vector<TBarPlacement> &TSchedulerDayView::AllDayBars() const
{
    if (m_allDayValid)
        return m_allDayBars;
    m_allDayValid = true;
    m_allDayBars.clear();
    m_allDayRowsNeeded = 1;
    if (Days().isEmpty())
        return m_allDayBars;
    const auto items = VisibleItems();
    std::vector<TSchedulerItem *> long_;
    std::copy_if(items.begin(), items.end(), std::back_inserter(long_), [](auto *i) { return i->IsAllDayOrLonger(); });
    const qint64 first = Days().first();
    // Bar columns count calendar days from the first shown day, not view columns: days 10, 12 and
    // 15 make a span of 15 - 10 + 1 = 6. The days must be in ascending order for this.
    m_allDayBars = SchedulerLayout::PlaceBars(long_, first, int(Days().last() - first + 1));
    for (const TBarPlacement &bar : m_allDayBars)
        m_allDayRowsNeeded = std::max(m_allDayRowsNeeded, bar.row + 1);
    return m_allDayBars;
}

int TSchedulerDayView::AllDayRowsNeeded() const
{
    AllDayBars();
    return m_allDayRowsNeeded;
}

// At a height of 600 this gives 600 / 4 / 20 = 7 rows; 100 would give 1 and is raised to 2, 1000
// would give 12 and is cut to 8.
int TSchedulerDayView::MaxAllDayRows() const
{
    // A quarter of the view at most, so that the hours keep most of it.
    return std::clamp(height() / 4 / AllDayRowHeight, 2, 8);
}

int TSchedulerDayView::AllDayRows() const
{
    return std::min(AllDayRowsNeeded(), MaxAllDayRows());
}

int TSchedulerDayView::AllDayBandHeight() const
{
    return AllDayRows() * AllDayRowHeight + 4;
}

int TSchedulerDayView::TimeTop() const
{
    return HeaderHeight() + AllDayBandHeight();
}

// Multiplies before dividing so that the rounding remainder is spread over the columns: three
// columns in 500 pixels start at offsets 0, 166 and 333. The right edge is the scroll bar's
// position, so UpdateScrollBars has to have placed it; without days one column is assumed, which
// avoids a division by zero.
int TSchedulerDayView::ColumnLeft(int column) const
{
    const int n = std::max<int>(1, int(Days().size()));
    const int width = m_scrollBar->x() - RulerWidth;
    return RulerWidth + int(qint64(width) * column / n);
}

int TSchedulerDayView::ColumnRight(int column) const
{
    return ColumnLeft(column + 1) - 1;
}

int TSchedulerDayView::ColumnAt(int x) const
{
    for (int c = 0; c < Days().size(); ++c)
        if (x >= ColumnLeft(c) && x <= ColumnRight(c))
            return c;
    return -1;
}

int TSchedulerDayView::FirstVisibleRow() const
{
    return m_scrollBar->value();
}

void TSchedulerDayView::ScrollToRow(int row)
{
    // Kept while the view's height changes, so that a moment of a taller
    // layout does not leave the hours scrolled to the top.
    m_wantedRow = row;
    // setValue does not emit actionTriggered, so the wanted row survives this call.
    m_scrollBar->setValue(row);
}

void TSchedulerDayView::ScrollToWorkStart()
{
    // The work start is a fraction of the day, so 8:00 gives row 16; rounding keeps a value just
    // below the row from falling to row 15.
    ScrollToRow(std::clamp(int(std::lround(Owner()->Options().WorkStart * RowsPerDay)), 0, RowsPerDay - 1));
}

// Leaves the hours alone if the row is in sight, otherwise puts it a third of the way down: for
// 9:00, row 18, with 12 rows visible it scrolls to row 14.
void TSchedulerDayView::EnsureVisible(TDateTime moment)
{
    const int row = std::clamp(int(SplitDateTime(moment).msecs / (30 * 60000)), 0, RowsPerDay - 1);
    const int visible = std::max(1, m_scrollBar->pageStep());
    if (row < FirstVisibleRow() || row >= FirstVisibleRow() + visible)
        ScrollToRow(std::max(0, row - visible / 3));
}

int TSchedulerDayView::RowTop(int row) const
{
    return TimeTop() + (row - FirstVisibleRow()) * RowHeight();
}

void TSchedulerDayView::resizeEvent(QResizeEvent *event)
{
    TSchedulerView::resizeEvent(event);
    UpdateScrollBars();
}

// Counts the visible rows from TimeTop, which depends on the all-day rows, so a changed band also
// changes the scroll range of the hours.
void TSchedulerDayView::UpdateScrollBars()
{
    m_scrollBarsStale = false;
    const int w = m_scrollBar->sizeHint().width();
    const int top = TimeTop();
    m_scrollBar->setGeometry(width() - w, top, w, std::max(0, height() - top));
    const int visibleRows = std::max(1, (height() - top) / RowHeight());
    m_scrollBar->setRange(0, std::max(0, RowsPerDay - visibleRows));
    m_scrollBar->setPageStep(visibleRows);
    if (m_wantedRow >= 0)
        ScrollToRow(m_wantedRow);
    const int hiddenRows = AllDayRowsNeeded() - AllDayRows();
    m_allDayScrollBar->setGeometry(width() - w, HeaderHeight(), w, AllDayBandHeight() - 1);
    m_allDayScrollBar->setRange(0, std::max(0, hiddenRows));
    m_allDayScrollBar->setPageStep(AllDayRows());
    m_allDayScrollBar->setVisible(hiddenRows > 0);
}

void TSchedulerDayView::wheelEvent(QWheelEvent *event)
{
    const bool inBand = event->position().y() < TimeTop() && m_allDayScrollBar->isVisible();
    QScrollBar *bar = inBand ? m_allDayScrollBar : m_scrollBar;
    const int steps = WheelSteps(event);
    // Moving the bar by setValue does not count as a user action on it, so the wanted row is
    // dropped here by hand.
    if (!inBand)
        m_wantedRow = -1;
    bar->setValue(bar->value() - steps * (inBand ? 1 : 3));
}

// Worked out anew at each call, since the rectangles depend on the scroll positions. Timed items
// come first and band bars last, which is also the order they are painted in.
std::vector<TSchedulerDayView::TPlacedItem> TSchedulerDayView::PlaceItems() const
{
    std::vector<TPlacedItem> placed;
    const auto items = VisibleItems();
    const int dayHeight = RowsPerDay * RowHeight();
    const double minFraction = 1.0 / RowsPerDay;
    for (int c = 0; c < Days().size(); ++c) {
        const int left = ColumnLeft(c) + 2, width = ColumnRight(c) - left - 6;
        for (const TTimedPlacement &p : SchedulerLayout::PlaceTimedItems(items, Days()[c], minFraction)) {
            // Items side by side share the width by fractions: with a width of 100 and three
            // columns the middle one runs from 33 to 66, and x2 - 2 below leaves a free pixel
            // before the next.
            const int x = left + width * p.column / p.columns;
            const int x2 = left + width * (p.column + 1) / p.columns;
            const int y = RowTop(0) + int(std::lround(p.top * dayHeight));
            const int y2 = RowTop(0) + int(std::lround(p.bottom * dayHeight));
            placed.push_back({p.item, QRect(QPoint(x, y), QPoint(x2 - 2, y2 - 1))});
        }
    }
    // All-day band: one bar per run of shown days the item covers, the rows
    // scrolled out of the band left out.
    const qint64 first = Days().isEmpty() ? 0 : Days().first();
    const int firstRow = m_allDayScrollBar->value(), rows = AllDayRows();
    for (const TBarPlacement &bar : AllDayBars()) {
        if (bar.row < firstRow || bar.row >= firstRow + rows)
            continue;
        int c1 = -1, c2 = -1;
        for (int c = 0; c < Days().size(); ++c) {
            // Turns the view column into the day offset that bars use. With days 10, 12 and 15
            // shown the offsets are 0, 2 and 5, so a bar over offsets 1 to 2 lands in the second
            // column alone, and a bar at offset 1 only finds no column and is skipped.
            const qint64 d = Days()[c] - first;
            if (d >= bar.firstColumn && d <= bar.lastColumn) {
                c1 = c1 < 0 ? c : c1;
                c2 = c;
            }
        }
        if (c1 < 0)
            continue;
        const int y = HeaderHeight() + 2 + (bar.row - firstRow) * AllDayRowHeight;
        const int right = std::min(ColumnRight(c2) - 2, m_allDayScrollBar->isVisible() ? m_allDayScrollBar->x() - 2 : width());
        placed.push_back({bar.item, QRect(QPoint(ColumnLeft(c1) + 2, y), QPoint(right, y + AllDayRowHeight - 3))});
    }
    return placed;
}

TSchedulerItem *TSchedulerDayView::ItemAt(const QPoint &pos) const
{
    const auto placed = PlaceItems();
    // From the back, so that of overlapping items the one painted last is found.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const bool inTimeRows = it->rect.top() >= TimeTop();
        if (it->rect.contains(pos) && (!inTimeRows || pos.y() >= TimeTop()))
            return it->item;
    }
    return nullptr;
}

bool TSchedulerDayView::SlotAt(const QPoint &pos, TDateTime &start, TDateTime &finish) const
{
    const int column = ColumnAt(pos.x());
    if (column < 0)
        return false;
    const qint64 day = Days()[column];
    if (pos.y() < TimeTop()) {
        start = TDateTime(day);
        finish = TDateTime(day + 1);
        return true;
    }
    // With row 16 at the top, a position in the third visible row gives 16 + 2 = 18, the slot from
    // 9:00 to 9:30. The clamp gives the last slot for positions below the last row.
    const int row = std::clamp(FirstVisibleRow() + (pos.y() - TimeTop()) / RowHeight(), 0, RowsPerDay - 1);
    start = JoinDateTime(day, qint64(row) * 30 * 60000);
    finish = JoinDateTime(day, qint64(row + 1) * 30 * 60000);
    return true;
}

QRect TSchedulerDayView::ItemRect(const TSchedulerItem *item) const
{
    for (const TPlacedItem &p : PlaceItems())
        if (p.item == item)
            return p.rect;
    return QRect();
}

int TSchedulerDayView::RowOfItem(const TSchedulerItem *item) const
{
    for (int c = 0; c < Days().size(); ++c)
        if (SchedulerLayout::IsTimedOn(*item, Days()[c])) {
            // An item begun on an earlier day counts from midnight, row 0.
            const double fraction = std::max(0.0, item->Start() - TDateTime(Days()[c]));
            // The small addition makes up for floating-point error: a start at 8:00 could come out
            // just under 16 and be cut to row 15.
            return std::min(RowsPerDay - 1, int(fraction * RowsPerDay + 1e-9));
        }
    return -1;
}

void TSchedulerDayView::paintEvent(QPaintEvent *)
{
    // The column and row positions used below come from the scroll bars, so these are brought up
    // to date first.
    if (m_scrollBarsStale)
        UpdateScrollBars();
    ClearDrawnTexts();
    QPainter p(this);
    p.fillRect(rect(), SchedulerPaint::Colors().allDayBand);
    PaintRows(p);
    PaintSelection(p);
    const auto items = PlaceItems();
    p.save();
    p.setClipRect(QRect(RulerWidth, TimeTop(), width(), height()));
    PaintItems(p, items);
    PaintNowLine(p);
    p.restore();
    p.setClipRect(QRect(0, 0, width(), TimeTop()));
    PaintHeaders(p);
    PaintItems(p, items);
    // The ruler lies below TimeTop, outside the header's clip, so the clip has to go first.
    p.setClipping(false);
    PaintRuler(p);
}

void TSchedulerDayView::PaintHeaders(QPainter &p)
{
    const qint64 today = SchedulerDates::DayOf(Today());
    p.fillRect(QRect(0, 0, RulerWidth, TimeTop()), SchedulerPaint::Colors().header);
    // Measured on the first column, since column widths differ by a pixel at most; 60 pixels are
    // held back from the caption.
    const QString format = CaptionFormat(fontMetrics(), Days(), ColumnRight(0) - ColumnLeft(0) - 60);
    const QLocale locale;
    for (int c = 0; c < Days().size(); ++c) {
        const qint64 day = Days()[c];
        const QRect r(QPoint(ColumnLeft(c), 0), QPoint(ColumnRight(c), HeaderHeight() - 1));
        SchedulerPaint::DrawDateHeader(p, r, TDateTime(day), locale.toString(DateTimeToQDate(TDateTime(day)), format),
                                       Qt::AlignHCenter, day == today,
                                       [&](const QString &t, Qt::Alignment a, const QRect &tr) { AddDrawnText(day, t, a, tr); });
        p.setPen(SchedulerPaint::Colors().headerLine);
        p.drawLine(r.right(), HeaderHeight(), r.right(), TimeTop());
    }
    p.drawLine(0, TimeTop() - 1, width(), TimeTop() - 1);
}

void TSchedulerDayView::PaintRuler(QPainter &p)
{
    const auto &c = SchedulerPaint::Colors();
    const QRect ruler(0, TimeTop(), RulerWidth, height() - TimeTop());
    p.fillRect(ruler, c.header);
    QFont big = font();
    big.setPointSizeF(font().pointSizeF() * 1.5);
    for (int row = FirstVisibleRow(); row < RowsPerDay; row += 1) {
        const int y = RowTop(row);
        if (y > height())
            break;
        p.setPen(c.headerLine);
        // Full hours fall on even rows and get a line from x = 6; half hours get a short one from
        // 56 - 16 = 40.
        p.drawLine(row % 2 ? RulerWidth - 16 : 6, y, RulerWidth - 4, y);
        if (row % 2)
            continue;
        p.setPen(c.headerText);
        p.setFont(big);
        p.drawText(QRect(0, y, RulerWidth - 22, 2 * RowHeight()), int(Qt::AlignRight | Qt::AlignTop),
                   QString::number(row / 2));
        p.setFont(font());
        p.drawText(QRect(RulerWidth - 21, y + 2, 20, RowHeight()), int(Qt::AlignLeft | Qt::AlignTop), QStringLiteral("00"));
    }
    p.setPen(c.headerLine);
    p.drawLine(RulerWidth - 1, 0, RulerWidth - 1, height());
}

void TSchedulerDayView::PaintRows(QPainter &p)
{
    const auto &c = SchedulerPaint::Colors();
    const TSchedulerOptions &o = Owner()->Options();
    const int workFrom = int(std::lround(o.WorkStart * RowsPerDay)), workTo = int(std::lround(o.WorkFinish * RowsPerDay));
    for (int col = 0; col < Days().size(); ++col) {
        const bool workDay = o.IsWorkDay(SchedulerDates::WeekdayOf(Days()[col]));
        for (int row = FirstVisibleRow(); row < RowsPerDay && RowTop(row) < height(); ++row) {
            const QRect r(QPoint(ColumnLeft(col), RowTop(row)), QPoint(ColumnRight(col), RowTop(row + 1) - 1));
            // The finish row is excluded: work from 8:00 to 17:00 colours rows 16 to 33.
            p.fillRect(r, workDay && row >= workFrom && row < workTo ? c.workHours : c.freeHours);
            p.setPen(row % 2 ? c.gridLine : c.halfHourLine);
            p.drawLine(r.topLeft(), r.topRight());
        }
        p.setPen(c.headerLine);
        p.drawLine(ColumnRight(col), TimeTop(), ColumnRight(col), height());
    }
}

void TSchedulerDayView::PaintSelection(QPainter &p)
{
    const TDateTime start = Owner()->SelStart(), finish = Owner()->SelFinish();
    const QColor sel = SchedulerPaint::Colors().selection;
    const TDayAndTime s = SplitDateTime(start), f = SplitDateTime(finish);
    // Midnight to midnight over at least one day means whole days, with the finish day left out:
    // from the 10th to the 12th marks the 10th and the 11th. A selection whose start equals its
    // finish fails this test and draws nothing below.
    if (s.msecs == 0 && f.msecs == 0 && f.day > s.day) {
        // Whole days are marked in the all-day band, not over all their hours.
        for (int col = 0; col < Days().size(); ++col)
            if (Days()[col] >= s.day && Days()[col] < f.day)
                p.fillRect(QRect(QPoint(ColumnLeft(col), HeaderHeight()), QPoint(ColumnRight(col) - 1, TimeTop() - 2)),
                           sel.lighter(170));
        return;
    }
    for (int col = 0; col < Days().size(); ++col) {
        const TDateTime dayStart = TDateTime(Days()[col]);
        // The part of the selection within this day, as fractions: 22:00 to 02:00 gives 22/24 to 1
        // in the first day's column and 0 to 2/24 in the next day's.
        const double from = std::max(start, dayStart) - dayStart, to = std::min(finish, dayStart + 1) - dayStart;
        if (to <= from)
            continue;
        const int y1 = RowTop(0) + int(std::lround(from * RowsPerDay * RowHeight()));
        const int y2 = RowTop(0) + int(std::lround(to * RowsPerDay * RowHeight()));
        p.fillRect(QRect(QPoint(ColumnLeft(col), std::max(y1, TimeTop())), QPoint(ColumnRight(col) - 1, y2 - 1)), sel);
    }
}

void TSchedulerDayView::PaintItems(QPainter &p, const std::vector<TPlacedItem> &items)
{
    const auto &selected = Owner()->SelectedItems();
    for (const TPlacedItem &placed : items)
        SchedulerPaint::DrawItem(p, placed.rect, *placed.item, selected.contains(placed.item), QString());
}

// Gives -1 when today is not among the shown days or the line is scrolled out of sight, and
// PaintNowLine then draws nothing.
int TSchedulerDayView::NowLineY() const
{
    const TDayAndTime now = SplitDateTime(Now());
    if (!Days().contains(now.day))
        return -1;
    // Milliseconds since midnight are scaled to the height of all rows, so noon lies halfway down
    // from RowTop(0).
    const int y = RowTop(0) + int(std::lround(double(now.msecs) / MSecsPerDay * RowsPerDay * RowHeight()));
    return y < TimeTop() || y >= height() ? -1 : y;
}

void TSchedulerDayView::PaintNowLine(QPainter &p)
{
    const int y = NowLineY();
    if (y < 0)
        return;
    const int column = int(Days().indexOf(SplitDateTime(Now()).day));
    const QColor colour = SchedulerPaint::Colors().today;
    p.fillRect(QRect(QPoint(ColumnLeft(column), y - 1), QPoint(ColumnRight(column) - 1, y)), colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPoint(ColumnLeft(column) + 3, y), 3, 3);
    p.setBrush(Qt::NoBrush);
}
