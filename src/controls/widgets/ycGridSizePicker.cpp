/*
 * Lets the user pick a table size in a popup whose mouse and key handlers move one shared
 * selection and enlarge the grid as needed. Every way of closing ends in hideEvent, which reports
 * the selection if it is not empty, so cancelling means having an empty selection at the time of
 * hiding. The grid must grow before the selection does, because SetSelection clamps to the current
 * rows and columns.
 */
#include "ycGridSizePicker.h"

#include "util/ycException.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TycGridSizePicker::TycGridSizePicker(QWidget *owner)
    : QWidget(owner, Qt::Popup)
{
    // The owner is dereferenced on the next line for its font.
    YC_ASSERT(owner != nullptr);
    setFont(owner->font());
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and hovering could not
    // select.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    UpdateSize();
}

void TycGridSizePicker::UpdateSize()
{
    // The extra pixels hold the edges and the footer: a 3x3 grid gives 81x104.
    setFixedSize(m_colCount * CellPitch + 6, m_rowCount * CellPitch + 29);
    update();
}

void TycGridSizePicker::SetRowCount(int rows)
{
    // A request outside the limits is clamped, not refused: 50 rows become 36.
    rows = qBound(m_minRows, rows, m_maxRows);
    if (rows != m_rowCount) {
        m_rowCount = rows;
        // Shrinking the grid trims the selection, so it never reaches past the last row.
        m_selRows = qMin(m_selRows, m_rowCount);
        UpdateSize();
    }
}

void TycGridSizePicker::SetColCount(int columns)
{
    columns = qBound(m_minCols, columns, m_maxCols);
    if (columns != m_colCount) {
        m_colCount = columns;
        m_selCols = qMin(m_selCols, m_colCount);
        UpdateSize();
    }
}

QString TycGridSizePicker::FooterText() const
{
    if (m_selRows == 0 || m_selCols == 0)
        return tr("Cancel");
    return QStringLiteral("%1 x %2").arg(m_selRows).arg(m_selCols);
}

QRect TycGridSizePicker::FooterRect() const
{
    return QRect(1, m_rowCount * CellPitch + 2, width() - 8 - 1, FooterHeight);
}

QRect TycGridSizePicker::CellRect(int row, int column) const
{
    // The two pixels between pitch and size are the gap between cells: row 1, column 2 starts at
    // (51, 26).
    return QRect(1 + CellPitch * column, 1 + CellPitch * row, CellSize, CellSize);
}

void TycGridSizePicker::Popup(const QPoint &screenPoint)
{
    move(screenPoint);
    show();
}

void TycGridSizePicker::SetSelection(int rows, int columns)
{
    rows = qBound(0, rows, m_rowCount);
    columns = qBound(0, columns, m_colCount);
    if (rows == m_selRows && columns == m_selCols)
        return;
    m_selRows = rows;
    m_selCols = columns;
    update();
}

void TycGridSizePicker::GrowTo(int rows, int columns, bool &grew)
{
    const int oldRows = m_rowCount;
    const int oldCols = m_colCount;
    SetRowCount(qMax(m_rowCount, rows));
    SetColCount(qMax(m_colCount, columns));
    // Compares real sizes, so a request that the maximum cuts back to the current size does not
    // count as growth.
    grew = m_rowCount != oldRows || m_colCount != oldCols;
}

void TycGridSizePicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor grey(128, 128, 128);
    for (int row = 0; row < m_rowCount; ++row) {
        for (int column = 0; column < m_colCount; ++column) {
            const QRect cell = CellRect(row, column);
            const bool selected = row < m_selRows && column < m_selCols;
            p.fillRect(cell, selected ? palette().color(QPalette::Highlight) : QColor(Qt::white));
            p.setPen(grey);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QRect inner = cell.adjusted(2, 2, -2, -2);
            // The white centre covers most of the fill below it, so a selected cell shows its
            // highlight as a thin ring between the grey and black outlines.
            p.fillRect(inner, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(inner.adjusted(0, 0, -1, -1));
        }
    }
    const QRect footer = FooterRect();
    p.fillRect(footer, palette().color(QPalette::Button));
    p.setPen(grey);
    p.drawLine(footer.topLeft(), footer.topRight());
    p.drawLine(footer.topLeft(), footer.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(footer.bottomLeft(), footer.bottomRight());
    p.drawLine(footer.topRight(), footer.bottomRight());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(footer.translated(0, 1), Qt::AlignCenter | Qt::TextSingleLine, FooterText());
}

void TycGridSizePicker::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A move event without movement is ignored; otherwise it could replace a selection just made
    // with the keys.
    if (pos == m_lastMouse)
        return;
    m_lastMouse = pos;
    // Turns a pixel into a 1-based count: y = 30 gives 28 / 25 + 1 = 2 rows. Integer division
    // rounds towards zero, so a slightly negative position would also give 1, which is why the
    // signs are tested separately below.
    const int rowUnder = (pos.y() - 2) / CellPitch + 1;
    const int colUnder = (pos.x() - 2) / CellPitch + 1;
    bool grew = false;
    // With the left button the grid grows while the pointer is inside the popup, over the strip
    // beyond the cells; with the right button it also grows from outside. In a 3-column grid, x =
    // 78 asks for a fourth column.
    const bool sweeping = ((event->buttons() & Qt::LeftButton) && rect().contains(pos))
        || (event->buttons() & Qt::RightButton);
    if (sweeping && pos.x() >= 2 && pos.y() >= 2)
        GrowTo(qMin(rowUnder, m_maxRows), qMin(colUnder, m_maxCols), grew);
    // Uses the counts after growing. With no growth, a pointer over the footer is outside the
    // cells and clears the selection, which turns the footer text to "Cancel".
    const bool inCells = pos.x() < m_colCount * CellPitch + 1 && pos.y() < m_rowCount * CellPitch + 1;
    if (pos.x() >= 0 && pos.y() >= 0 && (grew || inCells))
        SetSelection(qMin(rowUnder, m_rowCount), qMin(colUnder, m_colCount));
    else
        SetSelection(0, 0);
}

void TycGridSizePicker::mousePressEvent(QMouseEvent *event)
{
    const bool outside = !rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // With a size selected, the popup stays open until the release, so the user can press and
        // sweep on to a larger size.
        if (m_selRows > 0 && m_selCols > 0)
            return;
        hide();
    } else if (event->button() == Qt::RightButton && outside) {
        hide();
    }
}

void TycGridSizePicker::mouseReleaseEvent(QMouseEvent *event)
{
    // Hiding is what confirms the choice: hideEvent reports the selection that still stands.
    if (event->button() == Qt::LeftButton && m_selRows > 0 && m_selCols > 0)
        hide();
}

void TycGridSizePicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Must come before hide(), or hideEvent would report the size as chosen.
        SetSelection(0, 0);
        hide();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hide();
        break;
    case Qt::Key_Left:
        // Shrinking by key stops at one column and does nothing while the selection is empty, so
        // it cannot lead to a cancel.
        if (m_selRows > 0)
            SetSelection(m_selRows, qMax(1, m_selCols - 1));
        break;
    case Qt::Key_Up:
        if (m_selCols > 0)
            SetSelection(qMax(1, m_selRows - 1), m_selCols);
        break;
    case Qt::Key_Right:
        // Makes room first: with 3 of 3 columns selected the grid becomes 4 wide and the selection
        // follows, while at 36 both stay. From an empty selection the first press gives 1 x 1.
        SetColCount(qMax(m_colCount, m_selCols + 1));
        SetSelection(m_selRows == 0 ? 1 : m_selRows, m_selCols + 1);
        break;
    case Qt::Key_Down:
        SetRowCount(qMax(m_rowCount, m_selRows + 1));
        SetSelection(m_selRows + 1, m_selCols == 0 ? 1 : m_selCols);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Tab stays with the picker instead of moving the focus on.
bool TycGridSizePicker::focusNextPrevChild(bool)
{
    return true;
}

void TycGridSizePicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_selRows = 0;
    m_selCols = 0;
    // A position outside the widget, so a first move to any point inside it is not taken for a
    // repeat.
    m_lastMouse = QPoint(-1, -1);
    setFocus(Qt::PopupFocusReason);
    update();
}

void TycGridSizePicker::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The selection is copied and cleared before the signals, so a slot that reads the picker
    // finds it empty and must use the signal's arguments. LayoutChanged comes before Hidden.
    const int rows = m_selRows;
    const int columns = m_selCols;
    m_selRows = 0;
    m_selCols = 0;
    if (rows > 0 && columns > 0)
        emit LayoutChanged(this, rows, columns);
    emit Hidden();
    // Runs after the signals, so slots still see the enlarged grid; the next opening starts at
    // 3x3.
    SetRowCount(m_minRows);
    SetColCount(m_minCols);
    if (QWidget *owner = parentWidget())
        owner->update();
}
