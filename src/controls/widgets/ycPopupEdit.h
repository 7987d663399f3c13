#pragma once
// A text box with a drop-down button at its right end, the way a combo box
// looks, for editors whose list is a panel of their own (a month calendar,
// a calendar's year, month and day lists).

#include <QLineEdit>

class QToolButton;

class TycPopupEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TycPopupEdit(QWidget *parent = nullptr);

    // Without a drop-down the button hides and the keys do nothing.
    void SetDropDownEnabled(bool enabled);
    bool DropDownEnabled() const { return m_dropDownEnabled; }
    QToolButton *DropDownButton() const { return m_button; }

    // Shows a Qt::Popup panel under the box (above it when the screen ends),
    // kept on the box's screen.
    void ShowPopupBelow(QWidget *popup) const;

    QSize sizeHint() const override;

signals:
    void dropDownRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceButton();

    QToolButton *m_button;
    bool m_dropDownEnabled = true;
};
