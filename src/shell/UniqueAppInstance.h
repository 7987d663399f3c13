#pragma once
// One running program per user. A lock on a file in the user's private
// runtime folder decides: the process that holds it runs, every later start
// finds it held, asks the running one to show its window and ends. The lock
// is the kernel's (flock), so two starts at the same moment cannot both win
// and a crashed instance leaves nothing behind that blocks the next start.
// The runtime folder belongs to the user alone, so nobody else can hold our
// lock or answer our wake-up.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

class TUniqueAppInstance : public QObject
{
    Q_OBJECT

public:
    // The name the program runs under.
    static const QString kInstanceName;

    // Creates the process's guard for the name; true when another instance
    // already runs (it has then been woken, and this process should end).
    // Failing to set the guard up raises Exception.
    static bool Check(const QString &name);
    // The guard Check created, or nullptr.
    static TUniqueAppInstance *Instance();
    // Frees the process's guard (program end).
    static void Release();

    TUniqueAppInstance(const QString &name, bool &alreadyRunning);
    ~TUniqueAppInstance() override;

    QString Name() const { return m_name; }
    QString LockFileName() const;
    QString ServerName() const;

    // What a wake-up does in the running instance; by default the main form
    // is shown, restored and raised.
    void SetWakeHandler(std::function<void()> handler) { m_wakeHandler = std::move(handler); }

    // The folder lock and socket live in: the user's runtime folder.
    static QString RuntimeFolder();

signals:
    void woken();

private:
    bool TryLock();
    void InstallWakeServer();
    bool WakeRunningInstance();
    void OnNewConnection();
    static void ShowMainForm();

    QString m_name;
    int m_lockFd = -1;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_wakeHandler;
};
