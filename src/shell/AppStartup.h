#pragma once
// The program's main block: the process-wide services, the one-instance
// check, the main window and the event loop, in that order; and the order
// things are freed in at the end.

#include <QStringList>

class QApplication;

class TAppStartup
{
public:
    TAppStartup() = delete;

    // A start from the session's autostart entry: the first parameter
    // contains "/startup" in any letter case.
    static bool IsStartupRun(const QStringList &arguments);

    // Runs the program; the process's exit code. A second start wakes the
    // running instance and returns 0 at once.
    static int Run(QApplication &app);
    // Shows an error raised before the event loop runs; the exit code.
    static int ShowStartupError(const QString &message);

private:
    static void InstallServices();
};
