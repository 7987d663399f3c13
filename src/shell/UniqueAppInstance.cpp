#include "UniqueAppInstance.h"

#include "util/ycException.h"
#include "ycUIUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kWakeMessage = QByteArrayLiteral("wake\n");
// A second start that wins no lock waits this long for the winner's wake-up
// channel: the winner may be just starting.
constexpr int kWakeWaitMs = 5000;
constexpr int kConnectAttemptMs = 200;

std::unique_ptr<TUniqueAppInstance> &Guard()
{
    static std::unique_ptr<TUniqueAppInstance> guard;
    return guard;
}

// The instance name is a GUID in braces; file names keep to safe characters.
QString FileStem(const QString &name)
{
    QString stem;
    for (QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            stem.append(c);
    }
    if (stem.isEmpty())
        stem = QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QStringLiteral("quorvane-") + stem;
}

} // namespace

const QString TUniqueAppInstance::kInstanceName = QStringLiteral("{3C72D87F-ADE1-4E38-96D8-F41181B4116D}");

bool TUniqueAppInstance::Check(const QString &name)
{
    bool alreadyRunning = false;
    Guard() = std::make_unique<TUniqueAppInstance>(name, alreadyRunning);
    return alreadyRunning;
}

TUniqueAppInstance *TUniqueAppInstance::Instance()
{
    return Guard().get();
}

void TUniqueAppInstance::Release()
{
    Guard().reset();
}

TUniqueAppInstance::TUniqueAppInstance(const QString &name, bool &alreadyRunning)
    : m_name(name)
{
    alreadyRunning = false;
    if (!TryLock()) {
        alreadyRunning = true;
        WakeRunningInstance();
        return;
    }
    InstallWakeServer();
}

TUniqueAppInstance::~TUniqueAppInstance()
{
    if (m_server)
        m_server->close();
    // The lock file itself stays: removing it would let a start that opened
    // it a moment earlier lock a file nobody else can see any more.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString TUniqueAppInstance::RuntimeFolder()
{
    // Qt checks that the folder is the user's own and private (mode 0700),
    // and makes a private one when XDG_RUNTIME_DIR is missing or unusable.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw Exception(QStringLiteral("创建互斥对象出错！"));
    return folder;
}

QString TUniqueAppInstance::LockFileName() const
{
    return QDir(RuntimeFolder()).filePath(FileStem(m_name) + QStringLiteral(".lock"));
}

QString TUniqueAppInstance::ServerName() const
{
    return QDir(RuntimeFolder()).filePath(FileStem(m_name) + QStringLiteral(".socket"));
}

bool TUniqueAppInstance::TryLock()
{
    const QByteArray path = QFile::encodeName(LockFileName());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_uid != ::getuid() || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        throw Exception(QStringLiteral("创建互斥对象出错！"));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK)
        throw Exception(QStringLiteral("创建互斥对象出错！"));
    return false;
}

void TUniqueAppInstance::InstallWakeServer()
{
    // Holding the lock, any socket file left is a crashed instance's.
    QLocalServer::removeServer(ServerName());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(ServerName()))
        throw Exception(QStringLiteral("窗口过程赋值出错！"));
    connect(m_server, &QLocalServer::newConnection, this, &TUniqueAppInstance::OnNewConnection);
}

bool TUniqueAppInstance::WakeRunningInstance()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWakeWaitMs) {
        QLocalSocket socket;
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(kConnectAttemptMs)) {
            socket.write(kWakeMessage);
            const bool written = socket.waitForBytesWritten(kConnectAttemptMs);
            socket.disconnectFromServer();
            return written;
        }
        QThread::msleep(50);
    }
    // The running instance never answered; this start ends all the same.
    return false;
}

void TUniqueAppInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
            if (!socket->readAll().contains(kWakeMessage.trimmed()))
                return;
            if (m_wakeHandler)
                m_wakeHandler();
            else
                ShowMainForm();
            emit woken();
        });
    }
}

void TUniqueAppInstance::ShowMainForm()
{
    QWidget *form = TUIUtils::MainForm();
    if (!form)
        return;
    if (!form->isVisible())
        form->show();
    if (form->isMinimized())
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    form->raise();
    form->activateWindow();
}
