/*
 * Paints the column titles, sort marks and band captions of a grid and turns a click on a title
 * into columnClicked. Sort state and bands stay in the grid view and are asked for at each paint;
 * the header itself keeps only what a mouse press leaves for the events after it. BandRowHeight
 * ties size, hit test and painting together: it is 0 without bands, and titles start right below
 * it.
 */
#include "ycGridHeader.h"

#include "ycGridView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

constexpr int SortMarkWidth = 18;
constexpr int RankWidth = 10;

} // namespace

TycGridHeader::TycGridHeader(TycGridView &grid)
    : QHeaderView(Qt::Horizontal, &grid)
    , m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sectionClicked, this, &TycGridHeader::SectionClicked);
}

int TycGridHeader::BandRowHeight() const
{
    // Asks the base class's sizeHint, because the override adds this height and would call itself
    // without end.
    return m_grid.BandCount() > 0 ? QHeaderView::sizeHint().height() : 0;
}

QSize TycGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + BandRowHeight());
    return size;
}

void TycGridHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressModifiers = event->modifiers();
    // A press up here never reaches the base class, so it starts no click, move or resize. With a
    // band row 24 high, y = 23 is in it and y = 24 is on a title.
    m_pressInBandRow = event->position().y() < BandRowHeight();
    if (m_pressInBandRow) {
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void TycGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressInBandRow && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void TycGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Where the press began decides, not where the button comes up: the base class did not see
    // this press and must not see its release.
    if (m_pressInBandRow) {
        m_pressInBandRow = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// The base signal carries no modifiers and comes on release, so those stored at the press are
// passed on, even if the key is up by then.
void TycGridHeader::SectionClicked(int logicalIndex)
{
    emit columnClicked(logicalIndex, m_pressModifiers);
}

void TycGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QRect cell = rect.adjusted(0, BandRowHeight(), 0, 0);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = cell;
    option.section = logicalIndex;
    option.state |= QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    option.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    option.textAlignment = defaultAlignment();
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    // Room for the mark is taken from the label before the text is elided, so a long title does
    // not run under the arrow. In a cell 100 wide the label gets 94, or 76 when the column is
    // sorted.
    const int reserved = m_grid.SortDirectionOf(logicalIndex) != sdNone ? SortMarkWidth : 0;
    QStyleOptionHeader label = option;
    label.rect = cell.adjusted(4, 0, -reserved - 2, 0);
    label.text = fontMetrics().elidedText(option.text, Qt::ElideRight, label.rect.width());
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (reserved)
        PaintSortMark(painter, cell, logicalIndex);
}

// A small arrow pointing up for ascending and down for descending; the rank
// says which column sorts first when more than one does.
void TycGridHeader::PaintSortMark(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const TSortDirection direction = m_grid.SortDirectionOf(logicalIndex);
    const int size = 7;
    const int right = rect.right() - 4;
    const int cy = rect.center().y();
    QPolygon arrow;
    if (direction == sdAscending)
        arrow << QPoint(right - size, cy + size / 2) << QPoint(right, cy + size / 2) << QPoint(right - size / 2, cy - size / 2);
    else
        arrow << QPoint(right - size, cy - size / 2) << QPoint(right, cy - size / 2) << QPoint(right - size / 2, cy + size / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPolygon(arrow);
    // A lone sorted column needs no number. Ranks count from 0, so the first sort column shows 1.
    if (m_grid.SortColumnCount() > 1) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        painter->setFont(small);
        painter->setPen(palette().color(QPalette::ButtonText));
        const QRect rankRect(right - size - RankWidth, rect.top(), RankWidth, rect.height());
        painter->drawText(rankRect, Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(m_grid.SortRankOf(logicalIndex) + 1));
    }
    painter->restore();
}

void TycGridHeader::paintEvent(QPaintEvent *event)
{
    // Band captions span several sections, so they cannot be drawn section by section. They follow
    // once the base class has painted the titles and is done with the viewport.
    QHeaderView::paintEvent(event);
    if (m_grid.BandCount() == 0)
        return;
    QPainter painter(viewport());
    PaintBands(&painter);
}

void TycGridHeader::PaintBands(QPainter *painter) const
{
    for (int band = 0; band < m_grid.BandCount(); band++) {
        const QRect rect = BandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.state |= QStyle::State_Raised | QStyle::State_Enabled;
        option.text = m_grid.Band(band).caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
}

// A band's columns stand side by side, so its caption spans from the left
// edge of its first shown column to the right edge of its last.
QRect TycGridHeader::BandRect(int band) const
{
    // A band with no shown column leaves these start values crossed and yields an empty rectangle,
    // which PaintBands skips. Columns at x = 40 (60 wide) and x = 100 (80 wide) give left 40,
    // right 180 and a caption 140 wide.
    int left = INT_MAX;
    int right = INT_MIN;
    for (int logical = 0; logical < count(); logical++) {
        if (isSectionHidden(logical) || m_grid.ColumnBand(logical) != band)
            continue;
        const int x = sectionViewportPosition(logical);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(logical));
    }
    if (left >= right)
        return {};
    return QRect(left, 0, right - left, BandRowHeight());
}
