#pragma once
// SIGTERM, SIGINT and SIGHUP (the desktop session ending, kill, Ctrl+C in a
// terminal) end the program through its event loop, as Exit does but without
// questions: the main window saves its settings and the data file is closed
// cleanly on the way out. The handler only writes a byte to a socket; the
// event loop reads it and quits.

#include <QSocketNotifier>

#include <csignal>
#include <memory>

class TQuitSignals
{
public:
    // Installs the handlers for the life of the object.
    TQuitSignals();
    // Puts the previous handlers back.
    ~TQuitSignals();
    TQuitSignals(const TQuitSignals &) = delete;
    TQuitSignals &operator=(const TQuitSignals &) = delete;

    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

private:
    static void Handle(int signal);
    void Arrived();

    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[3] = {};
};
