#pragma once
// A push button that runs an action: it shows the action's text and follows
// its enabling, as buttons tied to an action list do.

class QAbstractButton;
class QAction;
class QObject;
class QString;

class TActionButtonLink
{
public:
    TActionButtonLink() = delete;
    static void Link(QAbstractButton *button, QAction *action);
    // An action of a dialog's own, found by its object name in tests.
    static QAction *CreateAction(QObject *owner, const char *objectName, const QString &caption);
};
