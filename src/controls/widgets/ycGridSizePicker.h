#pragma once
// A drop-down grid on which the user sweeps out the size of a new table with
// the mouse or the arrow keys. Hiding it reports the size chosen, if any,
// and the next opening starts again at the smallest grid.

#include <QWidget>

class TycGridSizePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellPitch = 25;
    static constexpr int CellSize = 23;
    static constexpr int FooterHeight = 19;

    // The owner's font is the picker's font.
    explicit TycGridSizePicker(QWidget *owner);

    int MinRows() const { return m_minRows; }
    int MinCols() const { return m_minCols; }
    int MaxRows() const { return m_maxRows; }
    int MaxCols() const { return m_maxCols; }
    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    int SelectedRows() const { return m_selRows; }
    int SelectedCols() const { return m_selCols; }
    void SetRowCount(int rows);
    void SetColCount(int columns);
    // What the footer shows: "rows x columns", or "Cancel" with nothing chosen.
    QString FooterText() const;
    QRect FooterRect() const;
    QRect CellRect(int row, int column) const; // 0-based

    void Popup(const QPoint &screenPoint);

signals:
    void LayoutChanged(QObject *sender, int rows, int columns);
    void Hidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void UpdateSize();
    void SetSelection(int rows, int columns);
    void GrowTo(int rows, int columns, bool &grew);

    int m_minRows = 3;
    int m_minCols = 3;
    int m_maxRows = 36;
    int m_maxCols = 36;
    int m_rowCount = 3;
    int m_colCount = 3;
    int m_selRows = 0;
    int m_selCols = 0;
    QPoint m_lastMouse{-1, -1};
};
