/*
 * Draws a two-tone horizontal line that is interrupted by a caption. DrawCaption both paints and
 * measures: AdjustHeight takes the fixed height from it, and Paint takes from it the x at which
 * the right part of the line resumes. The setters store a value and ask for a repaint, so text and
 * line positions are worked out afresh at paint time. The height is measured at construction and
 * again when the font changes.
 */
#include "ycGroupLine.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kInitialWidth = 120;
}

TycGroupLine::TycGroupLine(QWidget *parent)
    : QWidget(parent)
{
    // Drawn over its parent's background: it is not opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height must be fixed first, because resize() below passes the current height() on.
    AdjustHeight();
    resize(kInitialWidth, height());
}

TycGroupLine::TycGroupLine(const QString &caption, QWidget *parent)
    : TycGroupLine(parent)
{
    SetCaption(caption);
}

void TycGroupLine::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TycGroupLine::SetLabelLeft(int value)
{
    m_labelLeft = value;
    update();
}

void TycGroupLine::SetAddSpacesBeforeLabelCaption(int value)
{
    m_spacesBefore = value;
    update();
}

void TycGroupLine::SetAddSpacesAfterLabelCaption(int value)
{
    m_spacesAfter = value;
    update();
}

QString TycGroupLine::CaptionText() const
{
    // Negative counts act as 0. With the default 1 and 1, "Options" becomes " Options ".
    return QString(qMax(0, m_spacesBefore), QLatin1Char(' ')) + m_caption
        + QString(qMax(0, m_spacesAfter), QLatin1Char(' '));
}

int TycGroupLine::TextFlags() const
{
    // No mnemonic flag: an '&' in the caption is shown as it is.
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
}

QRect TycGroupLine::DrawCaption(QPainter *painter) const
{
    // Measuring and drawing share this area and the same flags, so the gap that Paint leaves
    // matches the text it has drawn.
    QRect area = rect();
    area.setLeft(m_labelLeft);
    QString text = CaptionText();
    if (!painter) {
        // An empty caption still measures one line of the font.
        if (text.isEmpty())
            text = QStringLiteral(" ");
        return fontMetrics().boundingRect(area, TextFlags(), text);
    }
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::WindowText));
    painter->setBrush(Qt::NoBrush);
    painter->setLayoutDirection(layoutDirection());
    QRect drawn;
    painter->drawText(area, TextFlags(), text, &drawn);
    return drawn;
}

void TycGroupLine::AdjustHeight()
{
    setFixedHeight(DrawCaption().height() + 1);
}

QSize TycGroupLine::sizeHint() const
{
    return QSize(kInitialWidth, height());
}

void TycGroupLine::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        AdjustHeight();
    else if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

void TycGroupLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Paint(painter);
}

// The lines end one pixel short of the given x, as the etched lines always have.
void TycGroupLine::Paint(QPainter &painter)
{
    DrawCaption(&painter);
    // For a height of 17 this gives 7, so the pair of lines fills rows 7 and 8.
    const int y = (height() - 2) / 2;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    auto line = [&painter](const QColor &color, int x1, int x2, int atY) {
        // A label at the left edge gives an x2 of 0 or less, and a caption that reaches the right
        // edge leaves no room after it; that part is then left out.
        if (x2 <= x1)
            return;
        painter.setPen(color);
        painter.drawLine(x1, atY, x2 - 1, atY);
    };
    line(shadow, 0, m_labelLeft - 2, y);
    line(highlight, 0, m_labelLeft, y + 1);
    const int right = m_labelLeft + DrawCaption().width() + 2;
    line(shadow, right, width(), y);
    line(highlight, right, width(), y + 1);
}
