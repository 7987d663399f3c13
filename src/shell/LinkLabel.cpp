/*
 * Turns an existing label into a link by restyling it once and then filtering its mouse events.
 * The filter object is the label's child, so it lives as long as the label.
 */
#include "LinkLabel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(QLabel *label, std::function<void()> handler)
    : QObject(label)
    , m_label(label)
    , m_handler(std::move(handler))
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // Set for active and inactive windows but not for the disabled group, which keeps its usual
    // grey.
    palette.setColor(QPalette::Active, QPalette::WindowText, palette.color(QPalette::Link));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->installEventFilter(this);
    // The enabled state stays as it is; the call sets the matching cursor.
    SetLinkEnabled(label, label->isEnabled());
}

TLinkLabel *TLinkLabel::Attach(QLabel *label, std::function<void()> handler)
{
    return new TLinkLabel(label, std::move(handler));
}

void TLinkLabel::SetLinkEnabled(QLabel *label, bool enabled)
{
    label->setEnabled(enabled);
    label->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TLinkLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease && m_label->isEnabled()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The label still gets the release after a drag that began on it, so a release outside its
        // area cancels the click.
        if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint())) {
            m_handler();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
