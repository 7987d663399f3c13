/*
 * Lays a tool button over the right end of a line edit and turns a click on it, Alt+Down, F4 or a
 * left click in a read-only box into one signal, dropDownRequested. Whoever handles the signal can
 * pass a panel to ShowPopupBelow for placing. One flag, m_dropDownEnabled, decides whether the
 * button shows, how much room the text margin and the size hint leave for it, and whether those
 * keys and clicks are taken.
 */
#include "ycPopupEdit.h"

#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

TycPopupEdit::TycPopupEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_button(new QToolButton(this))
{
    m_button->setObjectName(QStringLiteral("btnDropDown"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &TycPopupEdit::dropDownRequested);
    PlaceButton();
}

void TycPopupEdit::SetDropDownEnabled(bool enabled)
{
    m_dropDownEnabled = enabled;
    m_button->setVisible(enabled);
    PlaceButton();
}

QSize TycPopupEdit::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();
    return {hint.width() + (m_dropDownEnabled ? m_button->sizeHint().width() : 0), hint.height()};
}

void TycPopupEdit::PlaceButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = std::max(height() - 2 * frame, 1);
    // With a height of 24 and a frame of 2 the button is 20 by 20; in a box 12 high it is 8 high
    // but still 16 wide.
    const int width = std::max(side, 16);
    m_button->setGeometry(this->width() - frame - width, frame, width, side);
    // The right margin equals the button's width, so the text does not run under it.
    setTextMargins(0, 0, m_dropDownEnabled ? width : 0, 0);
}

void TycPopupEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TycPopupEdit::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (m_dropDownEnabled && (altDown || event->key() == Qt::Key_F4)) {
        emit dropDownRequested();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TycPopupEdit::mousePressEvent(QMouseEvent *event)
{
    // A box that cannot be typed into opens its panel wherever it is clicked.
    if (m_dropDownEnabled && isReadOnly() && event->button() == Qt::LeftButton) {
        emit dropDownRequested();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TycPopupEdit::ShowPopupBelow(QWidget *popup) const
{
    // The size must be settled before the popup is shown, as the flip and the clamp below depend
    // on it.
    popup->adjustSize();
    const QSize size = popup->size();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + size.height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // For a popup wider than the screen the inner max keeps the upper bound from falling below
        // the lower one, which std::clamp forbids; the popup then starts at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    popup->move(at);
    popup->show();
}
