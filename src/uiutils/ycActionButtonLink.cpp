/*
 * Ties a button to an action both ways: the action's text and enabling are copied to the button,
 * and a click triggers the action.
 */
#include "ycActionButtonLink.h"

#include <QAbstractButton>
#include <QAction>

void TActionButtonLink::Link(QAbstractButton *button, QAction *action)
{
    const auto follow = [button, action]() {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    follow();
    // The button is the context object, so its destruction ends the connection before the captured
    // pointer dangles.
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

QAction *TActionButtonLink::CreateAction(QObject *owner, const char *objectName, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(objectName));
    return action;
}
