#pragma once
// The base of the program's dialogs and separate windows. A form is owned by
// the window that opened it, so it stays above that window and has no
// taskbar button of its own; while it runs modally the modal-form monitor
// knows it, so it can be brought back to the front when the user returns to
// the program.

#include <QDialog>

class TycBaseForm : public QDialog
{
    Q_OBJECT

public:
    // The owner's window becomes this form's owner window.
    explicit TycBaseForm(QWidget *owner = nullptr, Qt::WindowFlags flags = {});

    // Runs the form modally, registered with the modal-form monitor for the
    // time it runs; the result is QDialog's.
    int ShowModal();
};

// A top-level window with its own taskbar button, not hidden with the main
// window (the reminder, tip-of-the-day and new-version windows). It has no
// owner window but is still freed with its owner.
class TycAppWindowBaseForm : public TycBaseForm
{
    Q_OBJECT

public:
    explicit TycAppWindowBaseForm(QObject *owner = nullptr);

    QObject *Owner() const { return m_owner; }

private:
    QObject *m_owner = nullptr;
};

// The window a dialog of this owner belongs to: the owner's window, else the
// active window; nullptr when there is neither.
QWidget *GetDialogOwnerForm(QObject *owner);
