#pragma once
// Helpers the forms of every part of the program share: the wait cursor,
// silencing a control's handler while code sets its value, focusing a
// control on a hidden tab page, and small widget queries.
// User-interface thread only.

#include "util/ycEventProperties.h"

#include <QObject>
#include <QString>
#include <functional>

class QFont;
class QPainter;
class QTextEdit;
class QWidget;

class TUIUtils
{
public:
    TUIUtils() = delete;

    // Switches a registered event handler off (saving it) or back on; calls
    // nest and pair up in reverse order. An unknown event asserts.
    static void DisableEvent(const void *object, const QString &eventName, bool disable);

    // Makes a signal of the widget a switchable event: the signal runs the
    // handler registered under eventName, which DisableEvent can silence.
    // Binding the same name again replaces the handler.
    template <typename Sender, typename Signal>
    static void BindEvent(Sender *sender, const QString &eventName, Signal signal, std::function<void()> handler);

    // Wait on: the application's cursor and the main form's cursor become the
    // hourglass; off: both return to what they were. Calls nest.
    static void SetWaitCursor(bool wait, bool processMessages = false);
    // Runs the method under the wait cursor; the cursor comes back even when
    // the method raises.
    static void RunWithWaitCursor(bool processMessages, const std::function<void()> &method);
    template <typename Arg>
    static void RunWithWaitCursorArg(Arg argument, bool processMessages, const std::function<void(Arg)> &method)
    {
        RunWithWaitCursor(processMessages, [&]() { method(argument); });
    }

    static void DisableControl(QWidget *control, bool disable, bool includeChildren);
    static void BringToFront(QWidget *control);
    // Shows every tab page on the way to the control, then focuses it when
    // it can take the focus.
    static void FocusControl(QWidget *control);
    static void FocusAndSelectAll(QWidget *control);

    // 0 without a focused text editor, 2 when it has a selection, 1 for a
    // bare caret.
    static int GetFocusedEditSelState();
    static bool IsFocusedEditReadOnly();
    // The first rich-text editor on the parent chain of the focused widget.
    static QTextEdit *GetActiveRichViewEdit();

    // The control itself when it is a window, else its window.
    static QWidget *GetForm(QWidget *control);
    // The first window among the control's parents.
    static QWidget *GetParentForm(QWidget *control);
    static QWidget *GetOwnerOrMainForm(QWidget *control);
    static void SetMainForm(QWidget *form);
    static QWidget *MainForm();

    // Clamped to 8 .. 64.
    static int GetDropDownRowCount(int count);
    static int TextWidthWithFont(QPainter &painter, const QFont &font, const QString &text);
    static int TextWidthWithFont(const QFont &font, const QString &text);

    // Makes a control post its pending value, as leaving it would; a rich-text
    // view's viewport tells its view too.
    static void SendExit(QWidget *control);
    static void SendExitToActiveControl();
    // Read-only editors get the button-face colour, editable ones the
    // window colour.
    static void SetEditReadOnly(QWidget *edit, bool readOnly);
    static void ShowOrRestore(QWidget *form);

private:
    class EventBinding : public QObject
    {
    public:
        using QObject::QObject;
        std::function<void()> handler;
    };
    // The binding of that event name, created and registered when new.
    static EventBinding *FindOrAddBinding(QObject *sender, const QString &eventName, bool &created);
};

template <typename Sender, typename Signal>
void TUIUtils::BindEvent(Sender *sender, const QString &eventName, Signal signal, std::function<void()> handler)
{
    bool created = false;
    EventBinding *binding = FindOrAddBinding(sender, eventName, created);
    binding->handler = std::move(handler);
    if (created) {
        QObject::connect(sender, signal, binding, [binding]() {
            if (binding->handler)
                binding->handler();
        });
    }
}
