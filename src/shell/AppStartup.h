#pragma once
// The shell's part of starting and ending the program: the process-wide
// services, the one-instance check, the wake-up log, and the order things are
// freed in at the end. The program's composition (src/app) calls these around
// the main window it builds.

#include <QStringList>

class TMainForm;

class TAppStartup
{
public:
    TAppStartup() = delete;

    // A start from the session's autostart entry: the first parameter
    // contains "/startup" in any letter case.
    static bool IsStartupRun(const QStringList &arguments);

    // Message boxes, the desktop opener, colours, hints, the modal-window
    // monitor, the image store and the popup menus of edit boxes.
    static void InstallServices();
    // True when another instance runs: it has been woken, and this start
    // should end. Raises Exception when the guard cannot be set up.
    static bool AnotherInstanceRuns();
    // A wake-up by a second start is logged with the window's state.
    static void LogWakeUps(TMainForm &form);
    // After the main window and its editors are gone: the data file closed
    // (which marks it as closed cleanly) and the process-wide services freed.
    // 1 when the close failed (the error was shown), else 0.
    static int Shutdown();

    // Shows an error raised before the event loop runs; the exit code.
    static int ShowStartupError(const QString &message);
};
