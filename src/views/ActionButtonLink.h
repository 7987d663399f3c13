#pragma once
// A push button that runs an action: it shows the action's text and follows
// its enabling, as buttons tied to an action list do.

class QAbstractButton;
class QAction;

class TActionButtonLink
{
public:
    TActionButtonLink() = delete;
    static void Link(QAbstractButton *button, QAction *action);
};
