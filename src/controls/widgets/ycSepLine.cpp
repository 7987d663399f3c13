/*
 * Keeps the size limits, the size policy and the painted shape in step with the orientation.
 * SetOrientation and each resize run ApplyOrientation, and paintEvent looks only at the shape that
 * it left behind.
 */
#include "ycSepLine.h"

#include "util/ycException.h"

#include <QPainter>

namespace {
constexpr int kThickness = 2;
}

TycSepLine::TycSepLine(QWidget *parent)
    : QWidget(parent)
{
    resize(60, kThickness);
    ApplyOrientation();
}

void TycSepLine::SetOrientation(TycSepLineOrientation orientation)
{
    YC_ASSERT(orientation == sloHorizontal || orientation == sloVertical);
    m_orientation = orientation;
    ApplyOrientation();
}

void TycSepLine::ApplyOrientation()
{
    switch (m_orientation) {
    case sloHorizontal:
        // An earlier vertical setting fixed both the least and the greatest width at 2, so both
        // are opened again; otherwise the line could not grow after being turned. The vertical
        // case does the same for the height.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(kThickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_shape = bsTopLine;
        break;
    case sloVertical:
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(kThickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        m_shape = bsLeftLine;
        break;
    default:
        YC_ASSERT(false);
    }
    update();
}

void TycSepLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The orientation has not changed here, so this sets the same limits again and asks for a
    // repaint.
    ApplyOrientation();
}

// Shadow first, highlight beside it: the lowered etch of a bevel line.
void TycSepLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    if (m_shape == bsTopLine) {
        painter.fillRect(0, 0, width(), 1, shadow);
        painter.fillRect(0, 1, width(), 1, highlight);
    } else {
        painter.fillRect(0, 0, 1, height(), shadow);
        painter.fillRect(1, 0, 1, height(), highlight);
    }
}
