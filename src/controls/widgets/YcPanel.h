/*
 * Declares a widget that keeps its look in plain fields and draws it in paintEvent. Setters go
 * through SetDirty, which queues a repaint, so several changes in a row can end in one paint.
 * Border width is the value that ties painting to layout: it sets both the contents margins and
 * ClientRect.
 */
#pragma once
// The program's panel: a container with an optional caption, border and
// gradient background. In the Office 2003 caption style its gradient always
// follows the current Office 2003 colour set, whatever a form assigns.

#include <QColor>
#include <QWidget>

// Every kind except pbNone takes one pixel on each side.
enum TycPanelBorder { pbNone, pbFlat, pbRoundedFlat, pbRaised, pbLowered };
// Names the direction in which the colour changes: gdVertical runs from the start colour at the
// top to the stop colour at the bottom.
enum TycGradientDirection { gdVertical, gdHorizontal };

class TYcPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool UseGradients READ UseGradients WRITE SetUseGradients)
    Q_PROPERTY(bool ThemeAware READ ThemeAware WRITE SetThemeAware)
    Q_PROPERTY(QColor GradientColorStart READ GradientColorStart WRITE SetGradientColorStart)
    Q_PROPERTY(QColor GradientColorStop READ GradientColorStop WRITE SetGradientColorStop)
    Q_PROPERTY(bool Office2003CaptionStyle READ Office2003CaptionStyle WRITE SetOffice2003CaptionStyle)

public:
    explicit TYcPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    TycPanelBorder BorderOuter() const { return m_border; }
    void SetBorderOuter(TycPanelBorder border);
    TycGradientDirection GradientDirection() const { return m_direction; }
    void SetGradientDirection(TycGradientDirection direction);

    bool UseGradients() const { return m_useGradients; }
    void SetUseGradients(bool value);
    bool ThemeAware() const { return m_themeAware; }
    void SetThemeAware(bool value);
    QColor GradientColorStart() const { return m_gradientStart; }
    void SetGradientColorStart(const QColor &color);
    QColor GradientColorStop() const { return m_gradientStop; }
    void SetGradientColorStop(const QColor &color);

    bool Office2003CaptionStyle() const { return m_office2003CaptionStyle; }
    // Setting the value it already has does nothing, so it does not refresh the colours;
    // ApplyOffice2003CaptionStyle does that.
    void SetOffice2003CaptionStyle(bool value);
    // Overwrites the gradient colours, UseGradients and ThemeAware without checking whether the
    // style is on.
    void ApplyOffice2003CaptionStyle();

    // The area inside the border, where children and the caption go.
    QRect ClientRect() const;
    int BorderWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Refreshes the style's colours before the base class handles the change.
    void changeEvent(QEvent *event) override;

private:
    void PaintBackground(QPainter &painter);
    void PaintBorder(QPainter &painter);
    void PaintCaption(QPainter &painter);
    void SetDirty();

    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    // A new default with a different border width needs no other change, as the constructor
    // derives the margins from it.
    TycPanelBorder m_border = pbRaised;
    TycGradientDirection m_direction = gdVertical;
    bool m_useGradients = false;
    bool m_themeAware = true;
    // Both colours are set from the palette in the constructor and keep their values while
    // gradients are off.
    QColor m_gradientStart;
    QColor m_gradientStop;
    bool m_office2003CaptionStyle = false;
};
