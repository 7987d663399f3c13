/*
 * Serves one shared edit menu to the whole program through an event filter on the application
 * object. A context-menu event is mapped to the edit it concerns, that edit is stored as the
 * target, and the menu pops up there. Showing the menu refreshes the enabled states from the
 * target, and a chosen command runs the target's own method. The target has to be stored before
 * the popup, because both the refresh and the commands read it.
 */
#include "HookEditPopupMenu.h"

#include "ShellIcons.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// What the commands and their states need of an edit, for the two kinds of
// edit Qt has.
struct TEditState
{
    // These defaults stand for a widget that is neither kind of edit: read-only with nothing
    // selected, so every command except Select All comes out disabled.
    bool readOnly = true;
    bool hasSelection = false;
    bool hidesText = false;
    bool canUndo = false;
};

TEditState StateOf(QWidget *edit)
{
    TEditState state;
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        state.readOnly = line->isReadOnly();
        state.hasSelection = line->hasSelectedText();
        // Any echo mode but Normal counts as hidden, so a password can't be copied out. Memos have
        // no echo mode and keep false.
        state.hidesText = line->echoMode() != QLineEdit::Normal;
        // An edit made read-only later may still hold undo steps, and undoing them would change
        // its text.
        state.canUndo = !line->isReadOnly() && line->isUndoAvailable();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(edit)) {
        state.readOnly = memo->isReadOnly();
        state.hasSelection = memo->textCursor().hasSelection();
        state.canUndo = !memo->isReadOnly() && memo->document()->isUndoAvailable();
    }
    return state;
}

bool ClipboardHasText()
{
    // The clipboard owns this object, and the pointer may be null.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The program set a policy of its own (a custom menu, actions, none).
bool KeepsItsOwnMenu(const QWidget *widget)
{
    return widget->contextMenuPolicy() != Qt::DefaultContextMenu;
}

} // namespace

THookEditPopupMenu *THookEditPopupMenu::Instance()
{
    // The application object deletes its children, and the QPointer then turns null, so a later
    // call makes a new instance instead of returning a dangling pointer.
    static QPointer<THookEditPopupMenu> instance;
    if (!instance)
        instance = new THookEditPopupMenu(QCoreApplication::instance());
    return instance;
}

THookEditPopupMenu::THookEditPopupMenu(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("HookEditPopupMenu"));
    CreateMenu();
    // A filter on the application object sees an event before the receiving widget does, which
    // lets this menu come ahead of Qt's own.
    QCoreApplication::instance()->installEventFilter(this);
}

QAction *THookEditPopupMenu::AddAction(const char *name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The keys belong to the edits themselves; the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

void THookEditPopupMenu::CreateMenu()
{
    m_acUnDo = AddAction("acUnDo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_acEditCut = AddAction("acEditCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    m_acEditCopy = AddAction("acEditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_acEditPaste = AddAction("acEditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    m_acEditDel = AddAction("acEditDel", QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete));
    m_acSelectAll = AddAction("acSelectAll", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_acEditCut->setIcon(TShellIcons::Icon(TShellGlyph::Cut));
    m_acEditCopy->setIcon(TShellIcons::Icon(TShellGlyph::Copy));
    m_acEditPaste->setIcon(TShellIcons::Icon(TShellGlyph::Paste));

    // A menu can't be a child of this object, which is no widget, so its deletion hangs on the
    // destroyed signal instead.
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("tbxEditMenu"));
    connect(this, &QObject::destroyed, m_menu, &QObject::deleteLater);
    m_menu->addAction(m_acUnDo);
    m_menu->addSeparator();
    m_menu->addActions({m_acEditCut, m_acEditCopy, m_acEditPaste, m_acEditDel});
    m_menu->addSeparator();
    m_menu->addAction(m_acSelectAll);
    // The signal comes before the menu is drawn, so the states match the edit and the clipboard at
    // that moment.
    connect(m_menu, &QMenu::aboutToShow, this, &THookEditPopupMenu::alEditMenuUpdate);

    // Builds a slot from one command per kind of edit, as the two classes share no base with these
    // methods. The target is looked up when the action fires, not when it is connected; any other
    // widget, or none, is ignored.
    auto onTarget = [this](auto lineCommand, auto memoCommand) {
        return [this, lineCommand, memoCommand]() {
            QWidget *target = TargetWindow();
            if (auto *line = qobject_cast<QLineEdit *>(target))
                lineCommand(line);
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
                memoCommand(memo);
        };
    };
    connect(m_acUnDo, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->undo(); }, [](QPlainTextEdit *e) { e->undo(); }));
    connect(m_acEditCut, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->cut(); }, [](QPlainTextEdit *e) { e->cut(); }));
    connect(m_acEditCopy, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->copy(); }, [](QPlainTextEdit *e) { e->copy(); }));
    connect(m_acEditPaste, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->paste(); }, [](QPlainTextEdit *e) { e->paste(); }));
    // A memo has no del(), so its selection is removed through a text cursor: textCursor() returns
    // a copy, but the copy edits the same document. Without a selection the line edit would delete
    // the next character, while the memo would do nothing.
    connect(m_acEditDel, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->del(); },
                     [](QPlainTextEdit *e) { e->textCursor().removeSelectedText(); }));
    connect(m_acSelectAll, &QAction::triggered, this,
            onTarget([](QLineEdit *e) { e->selectAll(); }, [](QPlainTextEdit *e) { e->selectAll(); }));
}

// The order matters: an inner widget is first replaced by the memo or spin box that owns it, then
// rich text and own menus are ruled out, and only then is the edit chosen.
QWidget *THookEditPopupMenu::EditOf(QWidget *widget)
{
    if (!widget)
        return nullptr;
    // A memo's menu event arrives at its viewport.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget->parentWidget()); memo && memo->viewport() == widget)
        widget = memo;
    // A spin box's own policy rules its inner line edit.
    auto *spinOfEdit = qobject_cast<QAbstractSpinBox *>(widget->parentWidget());
    if (spinOfEdit && qobject_cast<QLineEdit *>(widget))
        widget = spinOfEdit;
    // The parent test catches a click on the rich-text editor's viewport.
    if (qobject_cast<QTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget->parentWidget()))
        return nullptr; // the rich-text editor has its own menu
    // Tested after the replacements above, so the policy of the memo or spin box counts, not that
    // of its inner widget.
    if (KeepsItsOwnMenu(widget))
        return nullptr;
    // Goes back from the spin box to its line edit, which also serves a click on the box's frame
    // or arrows.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->findChild<QLineEdit *>();
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
        return widget;
    return nullptr;
}

QWidget *THookEditPopupMenu::TargetWindow()
{
    // Also true after the target was destroyed, as the QPointer clears itself.
    if (!m_target)
        m_target = QApplication::focusWidget();
    return m_target;
}

bool THookEditPopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here, so the type is tested first. The widget test
    // makes the cast below valid, since other objects pass through the filter too.
    if (event->type() != QEvent::ContextMenu || !m_enabled || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *menuEvent = static_cast<QContextMenuEvent *>(event);
    if (PopupForEdit(static_cast<QWidget *>(watched), menuEvent->globalPos()))
        return true; // no other menu for this click
    return QObject::eventFilter(watched, event);
}

bool THookEditPopupMenu::PopupForEdit(QWidget *widget, const QPoint &globalPos)
{
    QWidget *edit = EditOf(widget);
    if (!edit)
        return false;
    // popup() returns without waiting for a choice, so the target must outlive this call in a
    // member.
    m_target = edit;
    m_menu->popup(globalPos);
    return true;
}

void THookEditPopupMenu::alEditMenuUpdate()
{
    if (!m_target)
        return;
    const TEditState state = StateOf(m_target);
    // A writable password edit with selected text offers Paste but not Copy, Cut or Delete; a
    // read-only edit with a selection offers Copy and Select All only.
    const bool canCopy = !state.hidesText && state.hasSelection;
    m_acEditCopy->setEnabled(canCopy);
    m_acEditCut->setEnabled(canCopy && !state.readOnly);
    m_acEditDel->setEnabled(canCopy && !state.readOnly);
    m_acEditPaste->setEnabled(!state.readOnly && ClipboardHasText());
    m_acUnDo->setEnabled(state.canUndo);
    m_acSelectAll->setEnabled(true);
}
