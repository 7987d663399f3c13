/*
 * Tests the guard that lets one instance run per runtime folder, first with guard objects inside
 * the test process and then with the built program in child processes. The fixtures point
 * XDG_RUNTIME_DIR at a fresh temporary folder, which has to happen before the first guard is
 * built, because the lock file and the wake socket are placed there. Tests that tamper with those
 * files first build a short-lived probe guard to learn their paths. The parameterised cases in
 * between need no folder and check which command lines count as a startup run.
 */
#include "AppStartup.h"
#include "UniqueAppInstance.h"
#include "util/ycException.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kName = QStringLiteral("{9D7A3E55-0000-4000-8000-00000000C0DE}");

// Points the runtime folder at a private temporary one for the test.
class PrivateRuntimeFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here also skips the test body, so no guard is ever built against the
        // real runtime folder.
        ASSERT_TRUE(runtime.isValid());
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_saved); }

    QTemporaryDir runtime;

private:
    QByteArray m_saved;
};

using UniqueAppInstance = PrivateRuntimeFolder;

TEST_F(UniqueAppInstance, SecondGuardWakesTheFirstAndTheLockGoesWithIt)
{
    // Starts as the opposite of the expected result, so the false checked below must have been
    // written by the constructor.
    bool running = true;
    auto first = std::make_unique<TUniqueAppInstance>(kName, running);
    EXPECT_FALSE(running);
    int wakes = 0;
    first->SetWakeHandler([&wakes]() { ++wakes; });
    EXPECT_TRUE(first->LockFileName().startsWith(runtime.path()));

    {
        // Built while the first guard holds the name, so it reports a running instance and wakes
        // it.
        TUniqueAppInstance second(kName, running);
        EXPECT_TRUE(running);
    }
    // The wake reaches the first guard through the event loop, which qWaitFor keeps turning; a
    // plain check here could come too early.
    EXPECT_TRUE(QTest::qWaitFor([&wakes]() { return wakes == 1; }));

    // Destroying the first guard must release the name. The flag is still true from the second
    // guard, so the false after the third is a new answer.
    first.reset();
    TUniqueAppInstance third(kName, running);
    EXPECT_FALSE(running);
}

TEST_F(UniqueAppInstance, StaleSocketOfACrashedInstanceDoesNotBlock)
{
    bool running = true;
    QString socketName;
    {
        TUniqueAppInstance probe(kName, running);
        socketName = probe.ServerName();
    }
    // An empty ordinary file at the socket's path stands in for the leftover of a crash: the path
    // is taken, but nobody listens there.
    QFile stale(socketName);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    TUniqueAppInstance guard(kName, running);
    EXPECT_FALSE(running);
}

TEST_F(UniqueAppInstance, RefusesALockFileThatIsALink)
{
    QTemporaryDir elsewhere;
    // Nothing is created at this path, so the link made below points to a file that does not
    // exist.
    const QString target = elsewhere.filePath(QStringLiteral("planted"));
    bool running = false;
    QString lockName;
    {
        TUniqueAppInstance probe(kName, running);
        lockName = probe.LockFileName();
    }
    // The probe leaves its lock file behind, and QFile::link fails when the link name already
    // exists, so the file has to go first.
    ASSERT_TRUE(QFile::remove(lockName));
    ASSERT_TRUE(QFile::link(target, lockName));
    EXPECT_THROW(TUniqueAppInstance(kName, running), Exception);
}

TEST_F(UniqueAppInstance, RefusesALockFileOfAnotherUser)
{
    // Only root may give a file to another user; for everyone else the test is skipped, not
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to hand a file to another user";
    bool running = false;
    QString lockName;
    {
        TUniqueAppInstance probe(kName, running);
        lockName = probe.LockFileName();
    }
    // The test runs as user 0 here, so any other ID makes the lock file a foreign one.
    ASSERT_EQ(::chown(QFile::encodeName(lockName).constData(), 65534, 65534), 0);
    // Caught by hand because the message text is checked too, which EXPECT_THROW cannot do.
    try {
        TUniqueAppInstance guard(kName, running);
        FAIL() << "a foreign lock file was taken";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("创建互斥对象出错！"));
    }
}

struct StartupArgsCase
{
    QStringList arguments;
    bool startupRun;
};

class StartupRunArguments : public ::testing::TestWithParam<StartupArgsCase>
{
};

// The text is searched for in the first argument after the program name, ignoring case:
// "--x/STARTUP=1" counts, "/start" is too short, and "/startup" behind "file.hef" is not looked
// at.
TEST_P(StartupRunArguments, OnlyTheFirstParameterCounts)
{
    EXPECT_EQ(TAppStartup::IsStartupRun(GetParam().arguments), GetParam().startupRun);
}

INSTANTIATE_TEST_SUITE_P(Arguments, StartupRunArguments,
                         ::testing::Values(StartupArgsCase{{"quorvane", "/startup"}, true},
                                           StartupArgsCase{{"quorvane", "/StartUp"}, true},
                                           StartupArgsCase{{"quorvane", "--x/STARTUP=1"}, true},
                                           StartupArgsCase{{"quorvane", "file.hef", "/startup"}, false},
                                           StartupArgsCase{{"quorvane", "/start"}, false},
                                           StartupArgsCase{{"quorvane"}, false}));

// The built program, started as a person would start it.
class ProgramStarts : public PrivateRuntimeFolder
{
protected:
    // The children must end before the temporary folders they use are removed, which happens when
    // the fixture is destroyed after this call. Processes that ended by themselves are skipped.
    void TearDown() override
    {
        for (auto &process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(10000);
            }
        }
        PrivateRuntimeFolder::TearDown();
    }

    // The fixture keeps ownership. The returned pointer stays valid when more processes are
    // started, because the vector moves its unique_ptrs and not the QProcess objects.
    QProcess *Start(const QStringList &arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QUORVANE_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(QV_APP_PATH), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    bool WakeChannelUp() const
    {
        // Sockets are neither regular files nor folders, so they are listed only with
        // QDir::System.
        return !QDir(runtime.path()).entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty();
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ProgramStarts, SecondStartWakesTheFirstAndEnds)
{
    QProcess *first = Start({QStringLiteral("/startup")});
    // The second start must wait for the socket, as without it there is no channel for the wake.
    ASSERT_TRUE(QTest::qWaitFor([this]() { return WakeChannelUp(); }, 15000));

    QProcess *second = Start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    // Each read empties the pipe and may return only part of a line, so the pieces are collected.
    // A timeout is ignored here because the check below fails with the whole log.
    QByteArray log;
    (void)QTest::qWaitFor([&]() {
        log += first->readAllStandardError();
        return log.contains("Woken by a second start");
    }, 15000);
    EXPECT_TRUE(log.contains("Woken by a second start; main window shown")) << log.constData();
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramStarts, TwoStartsAtTheSameMomentLeaveOneRunning)
{
    QProcess *a = Start();
    QProcess *b = Start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, 15000));
    // Either process may win the race, so the roles are assigned by which one has ended.
    QProcess *ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess *running = ended == a ? b : a;
    EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended->exitCode(), 0);
    // False means the wait timed out: the survivor kept running for a further second.
    EXPECT_FALSE(running->waitForFinished(1000));
    EXPECT_EQ(running->state(), QProcess::Running);
}

} // namespace
