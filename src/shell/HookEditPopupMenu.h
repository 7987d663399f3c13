#pragma once
// One edit popup for the whole program: Undo, Cut, Copy, Paste, Delete and
// Select All for every line edit, spin box and plain-text memo whose
// context-menu policy the program left alone. It watches the application's
// context-menu events (right click or the menu key) and shows its own menu
// in place of Qt's, so every edit offers the same commands. Rich-text
// editors and controls with a menu of their own keep theirs.

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

class THookEditPopupMenu : public QObject
{
    Q_OBJECT

public:
    // The one instance, made on first use as a child of the application
    // object and watching the application from then on.
    static THookEditPopupMenu *Instance();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The edit the menu was last opened for; when none was set yet, the
    // focused widget, which then becomes the target.
    QWidget *TargetWindow();
    QMenu *tbxEditMenu() const { return m_menu; }

    // The edit the program's menu serves for that widget (a spin box's inner
    // line edit, a memo for its viewport), or nullptr when the widget is no
    // such edit or has a menu of its own.
    static QWidget *EditOf(QWidget *widget);

    // The enabled state of the commands for the current target.
    void alEditMenuUpdate();

    QAction *acUnDo() const { return m_acUnDo; }
    QAction *acEditCut() const { return m_acEditCut; }
    QAction *acEditCopy() const { return m_acEditCopy; }
    QAction *acEditPaste() const { return m_acEditPaste; }
    QAction *acEditDel() const { return m_acEditDel; }
    QAction *acSelectAll() const { return m_acSelectAll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit THookEditPopupMenu(QObject *parent);
    QAction *AddAction(const char *name, const QString &caption, const QKeySequence &shortcut);
    void CreateMenu();
    bool PopupForEdit(QWidget *widget, const QPoint &globalPos);

    bool m_enabled = true;
    QPointer<QWidget> m_target;
    QMenu *m_menu = nullptr;
    QAction *m_acUnDo = nullptr;
    QAction *m_acEditCut = nullptr;
    QAction *m_acEditCopy = nullptr;
    QAction *m_acEditPaste = nullptr;
    QAction *m_acEditDel = nullptr;
    QAction *m_acSelectAll = nullptr;
};
