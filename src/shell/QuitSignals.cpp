/*
 * Turns termination signals into a normal end of the event loop. Handle runs in signal context and
 * passes the signal number through a socket pair; the notifier then calls Arrived in the event
 * loop, where Qt may be used. The sockets are global because a signal handler gets no object, so
 * only one instance may exist at a time.
 */
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcQuit, "quorvane.quit")

namespace {

// [0] is written by the handler, [1] read by the event loop.
int g_sockets[2] = {-1, -1};

} // namespace

TQuitSignals::TQuitSignals()
{
    // Non-blocking at both ends: a full socket cannot hang the handler, and the read loop in
    // Arrived stops once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0) {
        qCWarning(lcQuit) << "No quit signals: socketpair failed:" << errno;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_sockets[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this]() { Arrived(); });
    struct sigaction action = {};
    action.sa_handler = &TQuitSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, when the sockets and the notifier are ready for a signal.
    for (size_t i = 0; i < std::size(Signals); i++)
        ::sigaction(Signals[i], &action, &m_previous[i]);
}

TQuitSignals::~TQuitSignals()
{
    if (!m_notifier)
        return;
    // The handlers go first, so that none writes to a closed socket.
    for (size_t i = 0; i < std::size(Signals); i++)
        ::sigaction(Signals[i], &m_previous[i], nullptr);
    m_notifier.reset();
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}

void TQuitSignals::Handle(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
    errno = saved;
}

void TQuitSignals::Arrived()
{
    char byte = 0;
    // Drains the socket; several waiting signals make one exit, and the last is logged.
    while (::read(g_sockets[1], &byte, 1) > 0) {
    }
    qCInfo(lcQuit).noquote() << QStringLiteral("Signal %1: ending the program").arg(int(byte));
    // Every event loop ends, a modal one too, and the program goes the way
    // it goes after Exit.
    QCoreApplication::exit(0);
}
