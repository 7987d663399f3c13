/*
 * Runs the whole program inside the test process, on a private copy of the sample data file, and
 * works it through its own menus, actions, folder trees and key presses. SetUp prepares folders
 * and environment and, unless the test starts later by itself, goes through Start to Launch, which
 * composes the program and opens the session the other helpers act on. Restart ends that session
 * and starts another on the same file, so what is read afterwards has come through a close and an
 * open. An ASSERT in a helper leaves only that helper, so callers that go on must ask
 * HasFatalFailure.
 */
#include "WholeProgram.h"

#include "navigators/InfoNavigatorFrame.h"
#include "pages/InfoViewBaseForm.h"
#include "lists/InfoViewDataSet.h"
#include "NavigatorFactory.h"
#include "ycAppInfo.h"
#include "ycLocal.h"
#include "db/ycDB.h"
#include "grid/ycGridView.h"
#include "ycInfoBase.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

void WholeProgram::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("home")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("runtime")));
    // The XDG base directory rules want the runtime folder open to its owner alone.
    QFile::setPermissions(
        dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUORVANE_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    // The one-instance lock of this run never meets another run's.
    qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toUtf8());
    const QString programFolder = ProgramFolder();
    ASSERT_FALSE(programFolder.isEmpty());
    TAppInfo::SetAppPath(programFolder);
    // The language files are read once a run; an earlier test of this
    // process may have read another program folder's language.
    TLocal::FreeInstance();
    fileName = dir.filePath(QStringLiteral("Demo.hef"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"), fileName));
    // QFile::copy carries the permissions over, so a read-only sample would otherwise give a data
    // file the program could not write to.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    // A test that answers false here can still change the copied file before it calls Start
    // itself.
    if (StartsInSetUp())
        Start();
}

// The program folder as the build lays it out: languages, help, the sample
// file. A test that wants another language gets a folder of its own whose
// Language.ini names it, so tests running side by side never share one.
QString WholeProgram::ProgramFolder()
{
    const QString built = QStringLiteral(QV_PROGRAM_FOLDER "/");
    if (Language().isEmpty())
        return built;
    const QDir source(built);
    const QString target = dir.filePath(QStringLiteral("program"));
    // Failures come back as an empty path, which SetUp asserts on, since ASSERT cannot be used in
    // a function that returns a value.
    if (!QDir(dir.path()).mkpath(QStringLiteral("program/Language")))
        return {};
    // Language is left out because it has to be a real folder: through a link, the Language.ini
    // written below would land in the build's own folder.
    for (const QString &entry : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QStringLiteral("Language") && !QFile::link(source.filePath(entry), target + u'/' + entry))
            return {};
    }
    const QDir languages(source.filePath(QStringLiteral("Language")));
    // Only the subfolders are linked, so the build's Language.ini does not take the place of the
    // one written next.
    for (const QString &entry : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFile::link(languages.filePath(entry), target + QStringLiteral("/Language/") + entry))
            return {};
    }
    QFile ini(target + QStringLiteral("/Language/Language.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return {};
    ini.write("[General]\nLanguage=" + Language().toUtf8() + "\n");
    return target + u'/';
}

void WholeProgram::TearDown()
{
    // There is no session if the test never started the program or the launch failed. The recorder
    // is dropped after the session, so that it is still in place while the program closes.
    if (m_session)
        m_session->End();
    m_session.reset();
    boxes.reset();
    TAppInfo::SetAppPath(QString());
    qunsetenv("QUORVANE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
}

void WholeProgram::Start()
{
    Launch(fileName);
    // Without this, a launch that failed would go on to use the form of a session that may be
    // null.
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Form().DataFileName(), fileName);
}

void WholeProgram::StartWithoutAFile()
{
    Launch(QString());
}

void WholeProgram::Launch(const QString &dataFileName)
{
    // Each launch gets a new recorder, so after a Restart the boxes hold only the messages since
    // that start, and pointers to the old recorder are no longer valid.
    boxes.reset();
    TAppComposition::Compose();
    // After the composition, which installs the program's own message boxes.
    boxes = std::make_unique<TMsgBoxRecorder>();
    m_session = TAppComposition::Start({QStringLiteral("quorvane")}, dataFileName);
    ASSERT_NE(m_session, nullptr);
    // The first show finishes in the event loop, so the tests wait for it, for at most 20 seconds,
    // before they touch a page.
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !Form().FirstShowPending(); }, 20000));
}

void WholeProgram::Restart()
{
    ASSERT_EQ(m_session->End(), 0);
    m_session.reset();
    Start();
}

// Only hides the main window as far as this checks; the session object stays until TearDown or
// Restart ends it.
bool WholeProgram::Exit()
{
    MainAction("actFileExit")->trigger();
    QCoreApplication::processEvents();
    return !Form().isVisible();
}

QAction *WholeProgram::MainAction(const char *name) const
{
    auto *action = Form().findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Waits up to 3 seconds for the action to become enabled, because triggering a disabled QAction
// does nothing. True means that it was triggered, not that the command achieved anything.
bool WholeProgram::Command(const char *name) const
{
    QAction *action = MainAction(name);
    if (!action || !QTest::qWaitFor([action]() { return action->isEnabled(); }, 3000))
        return false;
    action->trigger();
    QCoreApplication::processEvents();
    return true;
}

void WholeProgram::Go(const QString &caption)
{
    auto *menu = Form().menuBar()->findChild<QMenu *>(QStringLiteral("smiGo"));
    ASSERT_NE(menu, nullptr);
    // The menu is never popped up here, so the signal is sent by hand for entries that are filled
    // in or updated on it.
    emit menu->aboutToShow();
    for (QAction *item : menu->actions()) {
        // The mnemonic mark is taken out first, so "&Contacts" matches the caption "Contacts".
        if (item->text().remove(u'&') == caption) {
            item->trigger();
            QCoreApplication::processEvents();
            return;
        }
    }
    FAIL() << "no Go menu entry " << caption.toStdString();
}

// Null when the current page is not a record view, which is why callers check it after changing
// page or folder.
TInfoViewBaseForm *WholeProgram::View() const
{
    return qobject_cast<TInfoViewBaseForm *>(Form().CurrentWorkPage());
}

TInfoNavigatorFrame *WholeProgram::Navigator(const char *panelName) const
{
    return qobject_cast<TInfoNavigatorFrame *>(
        Form().NavigatorFactory()->FindNavigatorWidget(QString::fromLatin1(panelName)));
}

void WholeProgram::ShowFolder(const char *panelName, const QString &folderName)
{
    TInfoNavigatorFrame *navigator = Navigator(panelName);
    ASSERT_NE(navigator, nullptr) << panelName;
    const QList<QTreeWidgetItem *> found
        = navigator->FolderTree()->findItems(folderName, Qt::MatchExactly | Qt::MatchRecursive);
    // The name must be unique in the whole tree, as neither the choice of item nor FolderID could
    // tell two folders of one name apart.
    ASSERT_EQ(found.size(), 1) << folderName.toStdString();
    navigator->FolderTree()->setCurrentItem(found.front());
    QCoreApplication::processEvents();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->GetFolderID(), FolderID(folderName));
}

void WholeProgram::ShowTopFolder(const char *panelName)
{
    TInfoNavigatorFrame *navigator = Navigator(panelName);
    ASSERT_NE(navigator, nullptr) << panelName;
    ASSERT_GT(navigator->FolderTree()->topLevelItemCount(), 0);
    navigator->FolderTree()->setCurrentItem(navigator->FolderTree()->topLevelItem(0));
    QCoreApplication::processEvents();
    ASSERT_NE(View(), nullptr);
}

void WholeProgram::FocusList()
{
    Form().activateWindow();
    // Key presses and focus count only in the active window, so the focus is set after the window
    // system has made it active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    ASSERT_NE(View(), nullptr);
    View()->GetGridView()->setFocus();
    QCoreApplication::processEvents();
}

void WholeProgram::Locate(const QString &text)
{
    auto *box = Child<QComboBox>(&Form(), "cbiLocateOrFilterText");
    ASSERT_NE(box, nullptr);
    box->lineEdit()->clear();
    TypeText(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

int WholeProgram::CurrentID() const
{
    TInfoObject *record = View() ? View()->GetCurrentInfo() : nullptr;
    return record ? record->GetID() : NoneID;
}

void WholeProgram::TypeText(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        // keyClicks can type only what maps to a plain key; the rest arrives as an input method
        // would commit it. "Ann 家" becomes four key clicks and one commit event.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QCoreApplication::sendEvent(box, &event);
    }
}

// Returns the first column of the first row, read through the program's own current connection, so
// a data file must be open. No row gives an invalid QVariant, which toInt turns into 0, the same
// as a stored 0.
QVariant WholeProgram::Scalar(const QString &sql)
{
    IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(sql, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    return dataSet.Eof() ? QVariant() : dataSet.Fields().front()->Value();
}

// Gives 0 for an unknown folder. The name goes into the SQL as it is, so it must not contain an
// apostrophe.
int WholeProgram::FolderID(const QString &name)
{
    return Scalar(QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_Name = '%1'").arg(name)).toInt();
}
