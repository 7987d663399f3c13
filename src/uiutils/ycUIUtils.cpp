/*
 * Helpers for widgets and forms: event bindings kept on their sender, a wait cursor that nests,
 * focus handling, questions about the focused edit and form lookup. Between calls the code here
 * remembers the main form and a stack of saved cursors. SetMainForm has to come before calls that
 * rely on that form, and SetWaitCursor(true) needs one matching call with false.
 */
#include "ycUIUtils.h"

#include "util/ycException.h"
#include "util/ycProcCaller.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace {

// What one SetWaitCursor(true) has to undo. hadCursor tells a form with its own cursor from one
// that inherits it, so that the latter goes back to inheriting.
struct SavedFormCursor
{
    QPointer<QWidget> form; // null when there was no main form
    QCursor cursor;
    bool hadCursor = false;
};

// Turns null by itself when the form is destroyed, so MainForm() does not return a dangling
// pointer.
QPointer<QWidget> g_mainForm;
std::vector<SavedFormCursor> g_formCursors;

// Gives null for a null widget and for a combo box that is not editable, as well as for other
// widgets.
QLineEdit *LineEditOf(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->findChild<QLineEdit *>();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return nullptr;
}

// Shows the page holding the child in a stacked widget, through its tab
// widget when it has one so that the tab bar follows.
void ShowPage(QWidget *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
        return;
    if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
        tabs->setCurrentWidget(page);
    else
        stack->setCurrentWidget(page);
}

} // namespace

void TUIUtils::DisableEvent(const void *object, const QString &eventName, bool disable)
{
    TEventProperties::DisableEvent(object, eventName, disable);
}

// The binding is a child of the sender and is destroyed with it. Its name is in lower case, so
// "OnClick" and "onclick" share one binding, qv_event_onclick.
TUIUtils::EventBinding *TUIUtils::FindOrAddBinding(QObject *sender, const QString &eventName, bool &created)
{
    const QString name = QStringLiteral("qv_event_") + eventName.toLower();
    // A deeper search could return the binding of a child object that has the same event.
    auto *binding = sender->findChild<EventBinding *>(name, Qt::FindDirectChildrenOnly);
    created = binding == nullptr;
    if (created) {
        binding = new EventBinding(sender);
        binding->setObjectName(name);
        TEventProperties::Register(sender, eventName, TEventProperties::MakeAccessor(binding->handler));
    }
    return binding;
}

void TUIUtils::SetWaitCursor(bool wait, bool processMessages)
{
    // Pending events run before the cursor changes, so their handlers still see the previous
    // state.
    if (processMessages)
        QCoreApplication::processEvents();
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // In a nested wait this saves the wait cursor itself; the inner end puts that back and the
        // outer end the original.
        SavedFormCursor saved{g_mainForm, {}, false};
        if (g_mainForm) {
            saved.hadCursor = g_mainForm->testAttribute(Qt::WA_SetCursor);
            saved.cursor = g_mainForm->cursor();
            g_mainForm->setCursor(Qt::WaitCursor);
        }
        g_formCursors.push_back(saved);
        return;
    }
    // An end without a beginning asserts, as there is no entry to take.
    YC_ASSERT(!g_formCursors.empty());
    const SavedFormCursor saved = g_formCursors.back();
    g_formCursors.pop_back();
    QApplication::restoreOverrideCursor();
    // This is the form that was main when the wait began, even if SetMainForm was called since; it
    // is null if that form has been destroyed.
    if (saved.form) {
        if (saved.hadCursor)
            saved.form->setCursor(saved.cursor);
        else
            saved.form->unsetCursor();
    }
}

void TUIUtils::RunWithWaitCursor(bool processMessages, const std::function<void()> &method)
{
    TCallProcInfo info;
    TProcCaller::SetProc(info, method);
    SetWaitCursor(true, processMessages);
    try {
        TProcCaller::Call(info);
    } catch (...) {
        // Without this an exception would leave the override cursor set and an entry on the stack.
        SetWaitCursor(false);
        throw;
    }
    SetWaitCursor(false);
}

void TUIUtils::DisableControl(QWidget *control, bool disable, bool includeChildren)
{
    control->setEnabled(!disable);
    if (!includeChildren)
        return;
    // Each descendant gets its own flag. Children disabled this way stay disabled if the parent
    // alone is enabled later, and enabling with children also enables those that were disabled one
    // by one.
    for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        DisableControl(child, disable, true);
}

void TUIUtils::BringToFront(QWidget *control)
{
    // Owners are raised first, outermost before innermost, so that the control's own window ends
    // up on top.
    if (QWidget *owner = control->isWindow() ? control->parentWidget() : nullptr)
        BringToFront(owner->window());
    control->raise();
    if (control->isWindow())
        control->activateWindow();
}

void TUIUtils::FocusControl(QWidget *control)
{
    // Pages are switched before the test below, because a control on a hidden page is not visible
    // and would be refused the focus.
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        ShowPage(w);
    if (control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void TUIUtils::FocusAndSelectAll(QWidget *control)
{
    FocusControl(control);
    if (QLineEdit *edit = LineEditOf(control))
        edit->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
}

// The result is 0 when no edit has the focus, 1 for an edit without a selection and 2 for one with
// a selection.
int TUIUtils::GetFocusedEditSelState()
{
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = LineEditOf(focus))
        return edit->hasSelectedText() ? 2 : 1;
    // The focus may be on a widget inside a text edit, so the parents are tried too.
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (auto *text = qobject_cast<QTextEdit *>(w))
            return text->textCursor().hasSelection() ? 2 : 1;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->textCursor().hasSelection() ? 2 : 1;
    }
    return 0;
}

bool TUIUtils::IsFocusedEditReadOnly()
{
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = LineEditOf(focus))
        return edit->isReadOnly();
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (auto *text = qobject_cast<QTextEdit *>(w))
            return text->isReadOnly();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->isReadOnly();
    }
    return false;
}

QTextEdit *TUIUtils::GetActiveRichViewEdit()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *text = qobject_cast<QTextEdit *>(w))
            return text;
    }
    return nullptr;
}

QWidget *TUIUtils::GetForm(QWidget *control)
{
    return control ? control->window() : nullptr;
}

QWidget *TUIUtils::GetParentForm(QWidget *control)
{
    // For a dialog this is the window of its parent, where GetForm gives the dialog itself. For a
    // child inside a window both give that window.
    return control && control->parentWidget() ? control->parentWidget()->window() : nullptr;
}

QWidget *TUIUtils::GetOwnerOrMainForm(QWidget *control)
{
    return control ? control : MainForm();
}

void TUIUtils::SetMainForm(QWidget *form)
{
    g_mainForm = form;
}

QWidget *TUIUtils::MainForm()
{
    return g_mainForm;
}

int TUIUtils::GetDropDownRowCount(int count)
{
    // 3 gives 8, 20 stays 20 and 100 gives 64.
    return std::clamp(count, 8, 64);
}

int TUIUtils::TextWidthWithFont(QPainter &painter, const QFont &font, const QString &text)
{
    // The painter's font is put back, so that measuring does not change what the caller draws
    // next.
    const QFont saved = painter.font();
    painter.setFont(font);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    painter.setFont(saved);
    return width;
}

int TUIUtils::TextWidthWithFont(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

void TUIUtils::SendExit(QWidget *control)
{
    if (!control)
        return;
    // The control is told that it lost the focus, though the focus does not move. sendEvent
    // returns after delivery, so the event can live on the stack.
    QFocusEvent exitEvent(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(control, &exitEvent);
    auto *view = qobject_cast<QAbstractScrollArea *>(control->parentWidget());
    // When the control is the viewport of a scroll area, the area itself is told as well.
    if (view && view->viewport() == control) {
        QFocusEvent viewEvent(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(view, &viewEvent);
    }
}

void TUIUtils::SendExitToActiveControl()
{
    SendExit(QApplication::focusWidget());
}

void TUIUtils::SetEditReadOnly(QWidget *edit, bool readOnly)
{
    // Spin boxes come first: LineEditOf would find their inner edit, and the arrows could still
    // change the value.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        spin->setReadOnly(readOnly);
    else if (QLineEdit *line = LineEditOf(edit))
        line->setReadOnly(readOnly);
    else if (auto *text = qobject_cast<QTextEdit *>(edit))
        text->setReadOnly(readOnly);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        plain->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    // Base comes from the application's palette in both cases, so a base colour set on the edit
    // earlier is not restored.
    const QPalette standard = QApplication::palette(edit);
    palette.setColor(QPalette::Base, readOnly ? standard.color(QPalette::Button) : standard.color(QPalette::Base));
    edit->setPalette(palette);
}

void TUIUtils::ShowOrRestore(QWidget *form)
{
    // show() alone would leave a minimized window minimized.
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
}
