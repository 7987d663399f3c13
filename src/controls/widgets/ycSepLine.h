#pragma once
// A two-pixel etched separator, horizontal or vertical. Its thickness is fixed;
// only its length follows the form.

#include <QWidget>

enum TycSepLineOrientation { sloHorizontal, sloVertical };
enum TycBevelShape { bsTopLine, bsLeftLine };

class TycSepLine : public QWidget
{
    Q_OBJECT

public:
    explicit TycSepLine(QWidget *parent = nullptr);

    TycSepLineOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TycSepLineOrientation orientation);
    TycBevelShape Shape() const { return m_shape; }
    void ApplyOrientation();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TycSepLineOrientation m_orientation = sloHorizontal;
    TycBevelShape m_shape = bsTopLine;
};
