#pragma once
// A grid of colour swatches or small pictures shown in a drop-down menu;
// clicking a cell reports its row and column.

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class TycPaletteGrid : public QWidget
{
    Q_OBJECT

public:
    TycPaletteGrid(int columns, QSize cellSize, QWidget *parent = nullptr);

    void SetColors(const QList<QColor> &colors);
    void SetImages(const QList<QImage> &images);
    int Columns() const { return m_columns; }
    int Count() const;
    QColor ColorAt(int index) const { return m_colors.value(index); }
    QRect CellRect(int row, int column) const;

    QSize sizeHint() const override;

signals:
    void CellClicked(int row, int column);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int IndexAt(const QPoint &pos) const;

    int m_columns;
    QSize m_cellSize;
    QList<QColor> m_colors;
    QList<QImage> m_images;
    int m_hot = -1;
};

// The colours of the font and background palettes.
QList<QColor> RichViewPaletteColors();
