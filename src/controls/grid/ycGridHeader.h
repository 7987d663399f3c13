#pragma once
// The column header of a record grid. It draws the grid's own sort state
// (an arrow per sorted column, and its rank when several columns sort) and,
// when the grid has bands, a second row above the columns with one caption
// per band. A click reports the keyboard modifiers held when the mouse went
// down, so that Shift+click can add a sort column; the band row takes no
// clicks and starts no drags.

#include <QHeaderView>

class TycGridView;

class TycGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TycGridHeader(TycGridView &grid);

    int BandRowHeight() const;
    QSize sizeHint() const override;

signals:
    void columnClicked(int column, Qt::KeyboardModifiers modifiers);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SectionClicked(int logicalIndex);
    void PaintSortMark(QPainter *painter, const QRect &rect, int logicalIndex) const;
    void PaintBands(QPainter *painter) const;
    QRect BandRect(int band) const;

    TycGridView &m_grid;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_pressInBandRow = false;
};
