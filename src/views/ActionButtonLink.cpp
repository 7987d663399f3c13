/*
 * Copies an action's text and enabled state to a button and turns the button's clicks into
 * triggers of the action.
 */
#include "ActionButtonLink.h"

#include <QAbstractButton>
#include <QAction>

void TActionButtonLink::Link(QAbstractButton *button, QAction *action)
{
    const auto follow = [button, action]() {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    // The first copy is made by hand because changed reports later changes only.
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
