/*
 * Lays out numbered cells row by row and reports the one that is clicked. Painting and hit testing
 * both take their positions from CellRect, with index / columns as the row and index % columns as
 * the column, so they cannot drift apart. The grid holds either colours or images: setting one
 * list clears the other, and an empty colour list means that images are used. Mouse movement
 * updates the hot index, which paintEvent turns into a highlight.
 */
#include "ycPaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 2;

// Eight columns, darkest row first, as office programs lay them out.
const QRgb kPaletteColors[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

} // namespace

QList<QColor> RichViewPaletteColors()
{
    QList<QColor> colors;
    for (QRgb rgb : kPaletteColors)
        colors.append(QColor::fromRgb(rgb));
    return colors;
}

// At least one column is kept, because the column count is used as a divisor.
TycPaletteGrid::TycPaletteGrid(int columns, QSize cellSize, QWidget *parent)
    : QWidget(parent)
    , m_columns(qMax(1, columns))
    , m_cellSize(cellSize)
{
    // Without tracking, move events arrive only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
}

void TycPaletteGrid::SetColors(const QList<QColor> &colors)
{
    m_colors = colors;
    m_images.clear();
    updateGeometry();
    update();
}

void TycPaletteGrid::SetImages(const QList<QImage> &images)
{
    m_images = images;
    m_colors.clear();
    updateGeometry();
    update();
}

int TycPaletteGrid::Count() const
{
    return int(m_colors.isEmpty() ? m_images.size() : m_colors.size());
}

QRect TycPaletteGrid::CellRect(int row, int column) const
{
    // With cells of 16 by 16, row 1 and column 2 start at x 4 + 2 * 18 = 40 and y 4 + 18 = 22.
    return QRect(kMargin + column * (m_cellSize.width() + kGap), kMargin + row * (m_cellSize.height() + kGap),
                 m_cellSize.width(), m_cellSize.height());
}

QSize TycPaletteGrid::sizeHint() const
{
    // Rounds up so that a partly filled last row counts: 41 cells in 8 columns give 48 / 8 = 6
    // rows. The size then drops one gap each way, since no gap follows the last cell.
    const int rows = (Count() + m_columns - 1) / m_columns;
    return QSize(2 * kMargin + m_columns * (m_cellSize.width() + kGap) - kGap,
                 2 * kMargin + rows * (m_cellSize.height() + kGap) - kGap);
}

int TycPaletteGrid::IndexAt(const QPoint &pos) const
{
    for (int index = 0; index < Count(); ++index) {
        if (CellRect(index / m_columns, index % m_columns).contains(pos))
            return index;
    }
    // Points in the margin or in a gap between cells belong to no cell.
    return -1;
}

void TycPaletteGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int index = 0; index < Count(); ++index) {
        const QRect cell = CellRect(index / m_columns, index % m_columns);
        // The highlight extends 2 pixels past the cell, exactly the width of the gap, so it
        // touches the neighbouring cells without covering them.
        if (index == m_hot)
            painter.fillRect(cell.adjusted(-2, -2, 2, 2), palette().highlight());
        if (!m_colors.isEmpty()) {
            painter.fillRect(cell, m_colors.at(index));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        } else {
            // Images are centred at their own size and are not scaled to the cell.
            const QImage &image = m_images.at(index);
            painter.drawImage(cell.center() - QPoint(image.width() / 2, image.height() / 2), image);
        }
    }
}

void TycPaletteGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int hot = IndexAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

void TycPaletteGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = IndexAt(event->position().toPoint());
    // The release position decides which cell is reported; where the button went down is not
    // considered.
    if (event->button() == Qt::LeftButton && index >= 0)
        emit CellClicked(index / m_columns, index % m_columns);
}

void TycPaletteGrid::leaveEvent(QEvent *)
{
    m_hot = -1;
    update();
}
