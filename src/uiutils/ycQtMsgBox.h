#pragma once
// The message boxes of the running program (QMessageBox), and the desktop's
// opener for documents and addresses (QDesktopServices). The shell installs
// both at start-up with TUIServices::Install.

#include "util/ycMsgBox.h"
#include "util/ycShellUtils.h"

#include <QMessageBox>
#include <functional>

class QWidget;

class TQtMsgBoxService : public IMsgBoxService
{
public:
    int Show(const TMsgBoxRequest &request) override;

    // The window that owns a box: none for a task-modal box; else the given
    // window, the active window or the main form; having none asserts.
    static QWidget *GetOwnerWindow(QWidget *window, TMsgBoxFlags flags);
    // Told the window a box blocks while it is open, and null when it
    // closes (the modal-form monitor listens).
    static void SetModalOwnerListener(std::function<void(QWidget *)> listener);

    // The box a request shows, not yet executed.
    static QMessageBox *CreateBox(const TMsgBoxRequest &request);
};

class TDesktopShellOpener : public IShellOpener
{
public:
    bool Open(const QUrl &url) override;
};

class TUIServices
{
public:
    TUIServices() = delete;
    static void Install(); // the Qt message boxes and the desktop opener
};
