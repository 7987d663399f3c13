/*
 * Paints a container in three layers: background, border, then caption. The setters store a value
 * and schedule a repaint, and the border also sets the contents margins, so that child layouts and
 * the painted area agree. While the caption style is on, the gradient values come from the Office
 * 2003 colour set, read again whenever a setter for one of its colours runs or the theme, style or
 * palette changes.
 */
#include "YcPanel.h"

#include "ycOffice2003Colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kCaptionMargin = 2;
}

// The gradient starts out with the palette colours of this moment. The default border is pbRaised,
// so the margins begin at 1.
TYcPanel::TYcPanel(QWidget *parent)
    : QWidget(parent)
    , m_gradientStart(palette().color(QPalette::Window))
    , m_gradientStop(palette().color(QPalette::Dark))
{
    setContentsMargins(BorderWidth(), BorderWidth(), BorderWidth(), BorderWidth());
}

void TYcPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    SetDirty();
}

void TYcPanel::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    SetDirty();
}

void TYcPanel::SetBorderOuter(TycPanelBorder border)
{
    m_border = border;
    // The margins must follow the border, or a layout would place children over the line: going
    // from pbNone to pbFlat moves them in from 0 to 1.
    setContentsMargins(BorderWidth(), BorderWidth(), BorderWidth(), BorderWidth());
    SetDirty();
}

void TYcPanel::SetGradientDirection(TycGradientDirection direction)
{
    m_direction = direction;
    SetDirty();
}

// While the caption style is on, these four setters keep the style's values:
// forms assign their own colours after the style was switched on.
void TYcPanel::SetUseGradients(bool value)
{
    m_useGradients = m_office2003CaptionStyle ? true : value;
    SetDirty();
}

void TYcPanel::SetThemeAware(bool value)
{
    m_themeAware = m_office2003CaptionStyle ? false : value;
    SetDirty();
}

void TYcPanel::SetGradientColorStart(const QColor &color)
{
    // In the caption style the argument is dropped and the colour is read again from the current
    // set.
    m_gradientStart = m_office2003CaptionStyle ? TycOffice2003Colors::GradientStartColor() : color;
    SetDirty();
}

void TYcPanel::SetGradientColorStop(const QColor &color)
{
    m_gradientStop = m_office2003CaptionStyle ? TycOffice2003Colors::GradientStopColor() : color;
    SetDirty();
}

void TYcPanel::SetOffice2003CaptionStyle(bool value)
{
    // Switching the style off leaves the colours and flags it had set in place. The values from
    // before are not restored, but the setters accept new ones again.
    if (m_office2003CaptionStyle == value)
        return;
    m_office2003CaptionStyle = value;
    if (value)
        ApplyOffice2003CaptionStyle();
}

// Writes the fields directly instead of through the setters, which gives one read of the colour
// set for both colours. Entry 0 is the start of the gradient and entry 1 its end.
void TYcPanel::ApplyOffice2003CaptionStyle()
{
    const TycOffice2003ColorSet colors = TycOffice2003Colors::GetColors();
    m_themeAware = false;
    m_useGradients = true;
    m_gradientStart = colors[0];
    m_gradientStop = colors[1];
    SetDirty();
}

int TYcPanel::BorderWidth() const
{
    return m_border == pbNone ? 0 : 1;
}

QRect TYcPanel::ClientRect() const
{
    const int b = BorderWidth();
    // A 100x40 panel with a border gives a 98x38 area at (1,1); with pbNone it is the whole
    // widget.
    return rect().adjusted(b, b, -b, -b);
}

void TYcPanel::SetDirty()
{
    update();
}

void TYcPanel::changeEvent(QEvent *event)
{
    // The colour set follows the desktop theme, so a theme change re-reads it.
    const bool themeChanged = event->type() == QEvent::ThemeChange
        || event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange;
    if (themeChanged && m_office2003CaptionStyle)
        ApplyOffice2003CaptionStyle();
    QWidget::changeEvent(event);
}

void TYcPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The order matters: each step paints over the one before, so the caption must come last.
    PaintBackground(painter);
    PaintBorder(painter);
    PaintCaption(painter);
}

void TYcPanel::PaintBackground(QPainter &painter)
{
    const QRect area = ClientRect();
    if (!m_useGradients) {
        painter.fillRect(area, palette().brush(backgroundRole()));
        return;
    }
    // The end point shares one coordinate with the start, so the colour changes along one axis:
    // down the panel for gdVertical, to the right otherwise.
    QLinearGradient gradient(area.topLeft(),
                             m_direction == gdVertical ? area.bottomLeft() : area.topRight());
    gradient.setColorAt(0, m_gradientStart);
    gradient.setColorAt(1, m_gradientStop);
    painter.fillRect(area, gradient);
}

void TYcPanel::PaintBorder(QPainter &painter)
{
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QPalette &pal = palette();
    switch (m_border) {
    case pbNone:
        return;
    case pbFlat:
        painter.setPen(pal.color(QPalette::Dark));
        // A one-pixel outline covers one pixel more than its rectangle each way, so on a 100x40
        // panel the 99x39 frame fills the panel exactly.
        painter.drawRect(frame);
        return;
    case pbRoundedFlat: {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pal.color(QPalette::Dark));
        // The half-pixel shift puts the line on pixel centres; on whole coordinates antialiasing
        // would smear the straight edges over two pixels.
        painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case pbRaised:
    case pbLowered: {
        // Light from the top left makes the panel look raised; swapping the two colours makes it
        // look sunken.
        const QColor topLeft = pal.color(m_border == pbRaised ? QPalette::Light : QPalette::Dark);
        const QColor bottomRight = pal.color(m_border == pbRaised ? QPalette::Dark : QPalette::Light);
        painter.setPen(topLeft);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        // Drawn second, so the two corners that both pairs of lines share take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        return;
    }
    }
}

void TYcPanel::PaintCaption(QPainter &painter)
{
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    // The side margin keeps left- or right-aligned text off the border; it is not applied at top
    // and bottom.
    const QRect area = ClientRect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
    painter.drawText(area, int(m_alignment) | Qt::TextSingleLine, m_caption);
}
