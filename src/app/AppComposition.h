#pragma once
// The program put together. Every library registers its modules, services,
// hooks, editors, pages and option pages here, in one place, and the main
// window is built on them. The executable and the end-to-end tests start the
// program through this alone, so a hook the program needs cannot be set by
// tests only.

#include <QString>
#include <QStringList>
#include <memory>

class QApplication;
class TMainForm;
class TOptionsMainFormSettings;
class TQuitSignals;

// One running program: its main window on the stored settings and the
// signals that end it.
class TAppSession
{
public:
    ~TAppSession();
    TAppSession(const TAppSession &) = delete;
    TAppSession &operator=(const TAppSession &) = delete;

    TMainForm &MainForm() const { return *m_form; }
    // Ends the program as the end of its event loop does: the reminder
    // window, the editors (their changes saved where the record validates)
    // and the main window go, then the data file is closed cleanly. The exit
    // code; ending again gives 0.
    int End();

private:
    friend class TAppComposition;
    TAppSession(const QStringList &arguments, const QString &dataFileName);

    std::unique_ptr<TQuitSignals> m_quitSignals;
    std::unique_ptr<TOptionsMainFormSettings> m_settings;
    std::unique_ptr<TMainForm> m_form;
    bool m_ended = false;
};

class TAppComposition
{
public:
    TAppComposition() = delete;

    // Registers everything. Calling it again sets every hook anew.
    static void Compose();
    // Shows the composed program's main window, which opens the data
    // file: the one named, else the most recent one or the copy of the
    // sample file. Nullptr when another instance runs (it was woken).
    // Raises Exception when the one-instance guard cannot be set up.
    static std::unique_ptr<TAppSession> Start(const QStringList &arguments, const QString &dataFileName = {});
    // The whole program: composed, started, its event loop run and ended.
    // The process's exit code.
    static int Run(QApplication &app);
};
