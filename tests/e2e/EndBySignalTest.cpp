// A signal (kill, the terminal closing, the desktop session ending) ends the
// program as Exit does, without questions: what is typed into an open record
// editor is saved where its record validates, and an editor whose record
// does not neither holds the program up nor takes it down.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"
#include "editors/EditPasswordForm.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <csignal>

namespace {

const QString kName = QStringLiteral("Signal Kept");
const QString kRefused = QStringLiteral("Too Long");

// The log of the program's way out, still printed as well.
QStringList g_log;
QtMessageHandler g_printer = nullptr;

void KeepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_log << text;
    if (g_printer)
        g_printer(type, context, text);
}

class SignalEnd : public WholeProgram {
protected:
    void TearDown() override
    {
        qInstallMessageHandler(g_printer);
        WholeProgram::TearDown();
    }

    // The signal as the desktop or kill sends it, and the event loop run as
    // main runs it; its exit code. The timer only keeps a loop that no
    // signal ends from hanging the test.
    static int Send(int signal)
    {
        g_log.clear();
        g_printer = qInstallMessageHandler(&KeepMessage);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &guard, []() { QCoreApplication::exit(99); });
        guard.start(20000);
        ::raise(signal);
        return QCoreApplication::exec();
    }

    void TypeContact()
    {
        Go(QStringLiteral("Contacts"));
        ASSERT_TRUE(Command("actActionNewInfo"));
        auto *editor = ShownWindow<TEditContactForm>();
        ASSERT_NE(editor, nullptr);
        auto *list = Child<QComboBox>(editor, "cboFullName");
        TypeText(list && list->isVisible() ? list->lineEdit() : Child<QLineEdit>(editor, "edtFullName"), kName);
    }
    // A password longer than its column keeps does not validate. Actions >
    // New > Password opens it beside the contact's editor.
    void TypeRefusedPassword()
    {
        auto *menu = Child<QMenu>(&Form(), "smiActionNew");
        ASSERT_NE(menu, nullptr);
        auto *item = Child<QAction>(menu, "itmNewPassword");
        ASSERT_NE(item, nullptr);
        item->trigger();
        QCoreApplication::processEvents();
        auto *editor = ShownWindow<TEditPasswordForm>();
        ASSERT_NE(editor, nullptr);
        TypeText(Child<QLineEdit>(editor, "edtTitle"), kRefused);
        TypeText(Child<QLineEdit>(editor, "edtPassword"), QString(128, u'x'));
    }
    static int Stored(const char *table, const char *column, const QString &value)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                          .arg(QLatin1String(table), QLatin1String(column), value))
            .toInt();
    }
};

class EndBySignal : public SignalEnd, public ::testing::WithParamInterface<int> { };

TEST_P(EndBySignal, KeepsTheContactTypedInItsEditor)
{
    TypeContact();
    EXPECT_EQ(Send(GetParam()), 0);
    Restart();
    EXPECT_EQ(Stored("T_Contact", "C_FullName", kName), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
    [](const auto &info) { return std::string(info.param == SIGTERM ? "Term" : info.param == SIGHUP ? "Hangup" : "Interrupt"); });

using EndBySignalWithARefusedRecord = SignalEnd;

TEST_F(EndBySignalWithARefusedRecord, SavesTheOtherEditorsAndLogsWhy)
{
    TypeContact();
    TypeRefusedPassword();
    EXPECT_EQ(Send(SIGTERM), 0);
    Restart();
    EXPECT_EQ(Stored("T_Contact", "C_FullName", kName), 1);
    EXPECT_EQ(Stored("T_Password", "C_Title", kRefused), 0);
    const QStringList notSaved = g_log.filter(QStringLiteral("not saved"));
    ASSERT_EQ(notSaved.size(), 1) << g_log.join(u'\n').toStdString();
    EXPECT_TRUE(notSaved.front().contains(QStringLiteral("Password"))) << notSaved.front().toStdString();
}

} // namespace
