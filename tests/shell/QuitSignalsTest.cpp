#include "DataFileTestSupport.h"
#include "HeDBFileLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

// The built program, started on a data file of its own with a private
// settings folder and runtime folder, then ended by a signal.
class ProgramSignals : public DataFileTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ProgramSignals, EndTheProgramAsExitDoesAndTheFileIsClosedCleanly)
{
    const QString fileName = MakeDataFile(QStringLiteral("Signalled.hef"));
    const QString settings = Path(QStringLiteral("home/quorvane.ini"));
    {
        QFile ini(settings);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[RecentFiles]\nFile1=%1\n").arg(fileName).toUtf8());
    }
    const QDateTime closed = QFileInfo(fileName).lastModified();
    QTemporaryDir runtime;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QV_APP_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // In use once the program wrote to it (the clean-close flag, cleared).
    // A whole program starting: generous, for sanitizer builds on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return THeFileLock::IsInUse(fileName) && QFileInfo(fileName).lastModified() != closed;
    }, 60000)) << "the program did not open the file";

    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_NO_THROW(DataFile()->OpenFile(fileName, QString())) << "the next open asks for no repair";
    QFile ini(settings);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("[FormBounds]")) << "the window settings were saved";
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, ProgramSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
