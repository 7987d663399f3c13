#pragma once
// The program's application object. An error that leaves an event's handler
// would leave the event loop too and end the program; damage of the data
// file met by a command is such an error, and the open file has already been
// told of it: the command ends there, the modal windows that work on the file
// are closed, the newest first, and the repair is offered once their loops
// have returned, so nothing the file's closing frees is still in use.

#include "HeDBFileBase.h"

#include <QApplication>
#include <QTimer>
#include <exception>
#include <memory>

class TShellApplication : public QApplication
{
    Q_OBJECT

public:
    TShellApplication(int &argc, char **argv);
    ~TShellApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
    // Whether the error that ended an event's handler is damage the open
    // data file was told of; any other error is raised again.
    static bool EndsWithDamage(const std::exception_ptr &error);
    // Whether the error says the data file is damaged: the engine met a page
    // it cannot read, or a write was refused as the file is known damaged.
    static bool IsDamage(const Exception &error);
    // What a window says of that damage: the file and the fault, never the
    // engine's words alone.
    static QString DamageText(const Exception &error);

private:
    // The windows are no longer sound: each holds what a read that failed
    // left half made. They close as their Cancel would.
    void CloseWindowsOfDamagedFile();
    void EndHoldOnceUnwound();

    std::unique_ptr<THeDBFileBase::TDamageHold> m_unwinding;
    int m_unwoundLevel = 0;
    QTimer m_unwindCheck;
};
