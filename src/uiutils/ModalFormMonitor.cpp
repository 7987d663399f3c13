/*
 * Tracks the open modal windows in two ways. An application-wide event filter lists each modal
 * window from its Show to its Hide or destruction, and its modalBegin and modalEnd signals drive a
 * count. Separately, callers push forms, dialogs and message box owners onto one stack.
 * BringModalToFront works from the newest live stack entry and raises its chain of owners, while
 * CloseModalWindows works from the filter's list.
 */
#include "ModalFormMonitor.h"

#include "ycQtMsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <algorithm>

namespace {

// While this is set, it replaces the whole restore, raise and activate sequence of Raise.
std::function<void(QWidget *)> g_raiser;

void Raise(QWidget *window)
{
    if (g_raiser) {
        g_raiser(window);
        return;
    }
    // raise() alone leaves a minimized window minimized, so it is restored first.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

bool IsModalWindow(QObject *object)
{
    // The filter sees the events of plain objects and child widgets too; both are ruled out here.
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && widget->isWindow() && widget->isModal();
}

// The owner windows of a window, the outermost first, then the window.
QList<QWidget *> OwnerChain(QWidget *window)
{
    QList<QWidget *> chain;
    // parentWidget() may be a control inside the owner, so window() climbs to its top-level
    // window. Starting from a colour dialog opened by an options dialog of the main window, the
    // list becomes main, options, colour.
    for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.prepend(w);
    return chain;
}

} // namespace

TycApplicationEvents::TycApplicationEvents(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool TycApplicationEvents::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A window already listed is not added again, so a repeated Show does not emit a second
    // modalBegin.
    if (type == QEvent::Show && IsModalWindow(watched) && IndexOf(watched) < 0) {
        // A dialog's exec shows it before its loop starts: this is the level
        // its caller runs at.
        m_modalWindows.append(
            {watched, static_cast<QWidget *>(watched), QThread::currentThread()->loopLevel()});
        // A window destroyed while still listed must leave the list as well, so that its
        // modalBegin gets a modalEnd.
        connect(watched, &QObject::destroyed, this, &TycApplicationEvents::Forget);
        emit modalBegin();
    } else if (type == QEvent::Hide && IndexOf(watched) >= 0) {
        Forget(watched);
    }
    // The filter just watches: false lets the event go on to its receiver.
    return false;
}

qsizetype TycApplicationEvents::IndexOf(const QObject *window) const
{
    for (qsizetype i = 0; i < m_modalWindows.size(); ++i)
        if (m_modalWindows[i].key == window)
            return i;
    return -1;
}

void TycApplicationEvents::Forget(QObject *window)
{
    // Hide and destroyed can both lead here for one window. The second call finds no entry and
    // emits nothing, so the count drops once per window.
    const qsizetype index = IndexOf(window);
    if (index < 0)
        return;
    m_modalWindows.removeAt(index);
    // A window shown again is connected again, so the old connection has to go or they would pile
    // up.
    disconnect(window, &QObject::destroyed, this, &TycApplicationEvents::Forget);
    emit modalEnd();
}

int TycApplicationEvents::CloseModalWindows()
{
    int level = -1;
    // Forget() takes each closed window off the list.
    const QList<TShown> shown = m_modalWindows;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        // Closing one window can free others in the copied list; the QPointer turns null for
        // those.
        const QPointer<QWidget> window = it->window;
        if (!window || !window->isVisible())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->done(QDialog::Rejected);
        else
            window->close();
        // A window that refused to close still has its loop running, so its level must not enter
        // the result.
        if (window && window->isVisible())
            continue;
        // The lowest level wins: with windows shown at levels 1 and 2, the newer gives 2, then the
        // older gives min(2, 1) = 1.
        level = level < 0 ? it->loopLevel : std::min(level, it->loopLevel);
    }
    return level;
}

TModalFormMonitor::TModalFormMonitor()
    : TycApplicationEvents(QCoreApplication::instance())
{
    connect(this, &TycApplicationEvents::modalBegin, this, &TModalFormMonitor::ModalBegin);
    connect(this, &TycApplicationEvents::modalEnd, this, &TModalFormMonitor::ModalEnd);
    // On nullptr an entry is dropped only when the newest live one is a box owner; with a form or
    // dialog on top the stack stays as it is.
    TQtMsgBoxService::SetModalOwnerListener([this](QWidget *owner) {
        // The box service tells the owner when a box opens and nullptr when
        // it closes.
        if (owner)
            SetModalWindow(owner);
        else if (const TEntry *top = Top(); top && top->kind == TEntryKind::Window)
            DropNewest(TEntryKind::Window);
    });
}

TModalFormMonitor *TModalFormMonitor::Instance()
{
    // The pointer turns null when the application frees the monitor, so a later call builds a new
    // one instead of returning a dangling pointer.
    static QPointer<TModalFormMonitor> instance;
    if (!instance)
        instance = new TModalFormMonitor;
    return instance;
}

void TModalFormMonitor::ModalEnd()
{
    // The count stops at zero, so an unmatched end cannot make a later IsModal() wrong.
    if (m_modalCount > 0)
        --m_modalCount;
}

void TModalFormMonitor::SetModalForm(QWidget *form)
{
    form ? Push(TEntryKind::Form, form) : DropNewest(TEntryKind::Form);
}

void TModalFormMonitor::ClearModalForm(const void *form)
{
    Remove(TEntryKind::Form, form);
}

void TModalFormMonitor::SetModalDialog(QDialog *dialog)
{
    dialog ? Push(TEntryKind::Dialog, dialog) : DropNewest(TEntryKind::Dialog);
}

void TModalFormMonitor::ClearModalDialog(const void *dialog)
{
    Remove(TEntryKind::Dialog, dialog);
}

void TModalFormMonitor::SetModalWindow(QWidget *window)
{
    window ? Push(TEntryKind::Window, window) : DropNewest(TEntryKind::Window);
}

void TModalFormMonitor::ClearModalWindow(const void *window)
{
    Remove(TEntryKind::Window, window);
}

QWidget *TModalFormMonitor::ModalForm() const
{
    return Newest(TEntryKind::Form);
}

QDialog *TModalFormMonitor::ModalDialog() const
{
    return qobject_cast<QDialog *>(Newest(TEntryKind::Dialog));
}

QWidget *TModalFormMonitor::ModalWindow() const
{
    return Newest(TEntryKind::Window);
}

QList<QWidget *> TModalFormMonitor::FrontChain() const
{
    const TEntry *top = Top();
    if (!top)
        return {};
    QWidget *widget = top->widget;
    switch (top->kind) {
    case TEntryKind::Window: {
        // The registered window is the box's owner; the box itself is the
        // application's active modal window.
        QList<QWidget *> chain = OwnerChain(widget->window());
        QWidget *box = QApplication::activeModalWidget();
        // If the active modal window is already among the owners, it is not added a second time.
        if (box && !chain.contains(box))
            chain.append(box);
        return chain;
    }
    case TEntryKind::Dialog:
        return OwnerChain(widget);
    case TEntryKind::Form:
        // A form is registered before its loop shows it, so it counts only once the filter has
        // seen a modal window.
        return IsModal() ? OwnerChain(widget) : QList<QWidget *>{};
    }
    return {};
}

void TModalFormMonitor::BringModalToFront()
{
    // Raising from the outermost inwards leaves the innermost window on top and active.
    const QList<QWidget *> chain = FrontChain();
    for (QWidget *window : chain)
        Raise(window);
}

void TModalFormMonitor::SetRaiser(std::function<void(QWidget *)> raiser)
{
    g_raiser = std::move(raiser);
}

void TModalFormMonitor::Push(TEntryKind kind, QWidget *widget)
{
    // The widget is kept twice: the plain address still identifies the entry after the widget is
    // freed, when the QPointer is already null.
    m_stack.append({kind, widget, widget});
}

void TModalFormMonitor::DropNewest(TEntryKind kind)
{
    // Entries of other kinds may lie above the one wanted, so the search goes down from the top
    // and removes one match.
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack[i].kind == kind) {
            m_stack.removeAt(i);
            return;
        }
    }
}

void TModalFormMonitor::Remove(TEntryKind kind, const void *key)
{
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack[i].kind == kind && m_stack[i].key == key) {
            m_stack.removeAt(i);
            return;
        }
    }
}

QWidget *TModalFormMonitor::Newest(TEntryKind kind) const
{
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack[i].kind == kind && m_stack[i].widget)
            return m_stack[i].widget;
    }
    return nullptr;
}

const TModalFormMonitor::TEntry *TModalFormMonitor::Top() const
{
    // A window freed without unregistering (a crash in its loop) is skipped.
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        // The result points into m_stack and is valid only until the stack next changes.
        if (m_stack[i].widget)
            return &m_stack[i];
    }
    return nullptr;
}
