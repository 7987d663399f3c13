/*
 * Takes the data file through opening, creating, repairing, copying and changing its password, and
 * holds the questions and messages around these steps. OpenFile passes through OpenChecked to
 * OpenWithPassword, where the type of a caught exception selects repair, rescue, the read-only
 * question or a plain message. A successful path ends in Opened, which installs the damage
 * handler, records the name and tells the client; NotifyFileClosing is its counterpart, handed to
 * the file layer as a callback. Since that callback clears m_fileName, methods that may have to go
 * back copy names and passwords before anything is closed.
 */
#include "HeDBFileMgr.h"

#include "ChangePasswordForm.h"
#include "ModalFormMonitor.h"
#include "DataFileDialogUtils.h"
#include "DialogFactory.h"
#include "HeDBFileBase.h"
#include "HeDBFileLock.h"
#include "HeRepairSummary.h"
#include "LoginForm.h"
#include "NewHeFileForm.h"
#include "QueryOpenReadOnlyFileForm.h"
#include "RecentFilesList.h"
#include "ShellServices.h"
#include "ycAppInfo.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"
#include "ycInfoClass.h"
#include "ycOptions.h"
#include "ycUIUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// The options may be null; the recent files are then neither loaded nor saved.
THeDBFileMgr::THeDBFileMgr(IHeDBFileMgrClient &client, TOptions *options)
    : m_client(client)
    , m_options(options)
{
    if (m_options)
        m_options->LoadRecentFiles(*m_client.GetRecentFiles());
    HoldDamageWhileModal();
}

THeDBFileMgr::~THeDBFileMgr()
{
    // The connections have the monitor as their context object, not this manager, so they would
    // outlive it and call into a destroyed object.
    QObject::disconnect(m_modalBegin);
    QObject::disconnect(m_modalEnd);
    if (m_handlesDamage)
        if (THeDBFileBase *dataFile = THeDBFileBase::Instance(false))
            dataFile->SetDamageHandler({});
    // An exception that left a destructor would end the program, so a failed save is only
    // reported.
    try {
        SaveRecentFiles();
    } catch (const Exception &error) {
        // The window is going away; the settings file cannot be written.
        TMsgBoxUtils::ShowWarning(error.Message());
    }
}

void THeDBFileMgr::HoldDamageWhileModal()
{
    // The monitor counts every modal window, whoever opened it: an export,
    // a wizard, a message box. The question comes once the last one ended.
    TModalFormMonitor *monitor = TModalFormMonitor::Instance();
    // One function serves both signals and looks at the current state instead of counting. With a
    // message box over a dialog, the first begin creates the hold and the second finds it there;
    // it is released only when IsModal has turned false.
    const auto follow = [this, monitor]() {
        if (!monitor->IsModal())
            m_modalHold.reset();
        else if (!m_modalHold)
            m_modalHold = std::make_unique<THeDBFileBase::TDamageHold>();
    };
    m_modalBegin = QObject::connect(monitor, &TycApplicationEvents::modalBegin, monitor, follow);
    m_modalEnd = QObject::connect(monitor, &TycApplicationEvents::modalEnd, monitor, follow);
}

void THeDBFileMgr::SaveRecentFiles()
{
    if (m_options)
        m_options->SaveRecentFiles(*m_client.GetRecentFiles());
}

void THeDBFileMgr::SetApplicationTitle()
{
    QCoreApplication::setApplicationName(TAppInfo::GetProductName());
}

QString THeDBFileMgr::DefaultNewFileName()
{
    return TFileUtils::IncludeTrailingPathDelimiter(TFileUtils::GetMyDocumentsDir())
           + TAppInfo::GetDefaultDataFileTitle() + QStringLiteral(".hef");
}

QString THeDBFileMgr::SampleCopyFileName()
{
    // Only the file name of the sample is used, not its folder: a sample called "Demo.hef" gives
    // "Copy of Demo.hef" in the data path.
    return TAppInfo::GetDataPath()
           + FormatArgs(QStringLiteral("Copy of %s"), QFileInfo(TAppInfo::GetDemoFileName()).fileName());
}

THeDBFileBase *THeDBFileMgr::DataFile() const
{
    return THeDBFileBase::Instance();
}

QWidget *THeDBFileMgr::Owner() const
{
    return m_client.GetOwnerWindow();
}

bool THeDBFileMgr::CanCloseFile()
{
    return m_client.CanCloseFile();
}

void THeDBFileMgr::NotifyFileClosing()
{
    // Cleared before the client is told, so during FileClosing the manager no longer names a file.
    // OpenFile keeps its own copy for this reason.
    m_fileName.clear();
    m_client.FileClosing();
}

QString THeDBFileMgr::RunFileDialog(TFileDialogKind kind) const
{
    const QString filter = TDataFileDialogUtils::DataFileFilter();
    std::unique_ptr<TycFileDialog> dialog;
    switch (kind) {
    case TFileDialogKind::Open:
        dialog = TDialogFactory::CreateOpenDialog(Owner(), fdoOpenOptions, filter, QString());
        break;
    // A save dialog accepts a name that does not exist yet, which an open dialog would refuse;
    // OpenOrCreate then decides by the file's existence.
    case TFileDialogKind::OpenOrNew:
        dialog = TDialogFactory::CreateSaveDialog(Owner(), fdoHideReadOnly | fdoPathMustExist | fdoEnableSizing,
                                                  filter, QString());
        dialog->setWindowTitle(QStringLiteral("Open or New"));
        break;
    case TFileDialogKind::SaveAs:
        dialog = TDialogFactory::CreateSaveDialog(Owner(), fdoSaveOptions, filter, QString());
        dialog->setWindowTitle(QStringLiteral("Save As"));
        break;
    }
    // A name typed without an extension gets this one: "data" becomes "data.hef".
    dialog->setDefaultSuffix(QStringLiteral("hef"));
    // An empty result stands for no choice, and the callers test for it before they touch the open
    // file.
    return dialog->Execute() ? dialog->FileName() : QString();
}

void THeDBFileMgr::Opened(const QString &fileName)
{
    // The file's check may still find it damaged while it is in use.
    DataFile()->SetDamageHandler([this](const EHeDBFileDamaged &error) { DamageFound(error); });
    m_handlesDamage = true;
    m_fileName = fileName;
    // OpenFile fills these two again after Opened has returned. A file that was created, saved
    // under a new name or reopened therefore has no earlier file to fall back to.
    m_replacedFileName.clear();
    m_replacedPassword.clear();
    m_client.FileOpened();
    m_client.GetRecentFiles()->Add(fileName);
}

// --------------------------------------------------------------- open

bool THeDBFileMgr::OpenFile(const QString &fileName)
{
    // Asked before any dialog, so a refusal by the client costs the user no further questions.
    if (!m_client.CanCloseFile())
        return false;
    QString name = fileName;
    // An empty name and the name of a missing file both lead to the file dialog.
    if (name.isEmpty() || !QFileInfo::exists(name))
        name = RunFileDialog(TFileDialogKind::Open);
    // The same file under another spelling is the same file.
    if (name.isEmpty() || DataFile()->IsOpenFile(name))
        return false;
    // Not "read only": neither making it writable nor copying it can work.
    if (const QString reason = EHeDBFileUnreadable::Reason(name); !reason.isEmpty()) {
        TMsgBoxUtils::ShowInfo(EHeDBFileUnreadable(name, reason).Message(), Owner());
        return false;
    }
    // Name and password are taken now, because a successful close inside the calls below clears
    // m_fileName and Reopen needs both.
    const QString previous = m_fileName;
    const QString previousPassword = DataFile()->GetUserPassword();
    // The flag is true only where the read-only question has not been asked yet; OpenReadOnlyFile
    // passes false itself.
    const bool opened = TQueryOpenReadOnlyFileForm::IsReadOnly(name) ? OpenReadOnlyFile(name)
                                                                     : OpenChecked(name, true);
    // The file open before goes only once the new one is open: a failure
    // met after it was closed (the new file's first reads, a repair refused
    // or failed) brings it back.
    if (!opened && !previous.isEmpty() && !DataFile()->IsOpen())
        Reopen(previous, previousPassword);
    // Has to follow the open, since Opened clears both fields. With A open and B opened after it,
    // A is now the file DamageFound can return to if B proves damaged.
    if (opened) {
        m_replacedFileName = previous;
        m_replacedPassword = previousPassword;
    }
    return opened;
}

bool THeDBFileMgr::OpenReadOnlyFile(const QString &fileName)
{
    QString name = fileName;
    // The dialog works on a local copy of the name, and what that holds afterwards is opened. It
    // is compared with the open file again, as it need not be the name OpenFile checked.
    if (!TQueryOpenReadOnlyFileForm::Execute(name, Owner()) || DataFile()->IsOpenFile(name))
        return false;
    // False keeps OpenWithPassword from calling back here when writing is refused again, which
    // could go round without end.
    return OpenChecked(name, false);
}

bool THeDBFileMgr::OpenChecked(const QString &fileName, bool mayOfferCopy)
{
    // Tested before the password, so nobody is asked to log in to a file that cannot be opened
    // anyway.
    if (DataFile()->IsInvalidDataFile(fileName)) {
        TMsgBoxUtils::ShowInfo(
            FormatArgs(QStringLiteral("%0:s is not valid %1:s file."), fileName, TAppInfo::GetProductName()), Owner());
        return false;
    }
    QString password;
    // A file without a password goes on with the empty text; leaving the login form without
    // success ends the attempt with the open file untouched.
    if (DataFile()->NeedsPassword(fileName) && !TLoginForm::Execute(fileName, password, Owner()))
        return false;
    return OpenWithPassword(fileName, password, mayOfferCopy);
}

bool THeDBFileMgr::OpenWithPassword(const QString &fileName, const QString &password, bool mayOfferCopy)
{
    try {
        // The handlers below are tried in order, so the specific types stand before the general
        // Exception, which would otherwise take them all.
        DataFile()->OpenFile(fileName, password, [this]() { NotifyFileClosing(); });
    } catch (const EHeDBFileNotCloseOK &) {
        return RepairAndOpen(fileName, password);
    } catch (const EHeDBFileDamaged &error) {
        // Damage that cannot be rescued ends in a message; otherwise the user is offered a repair
        // that keeps the damaged file as a backup.
        if (error.Rescuable())
            return RepairDamagedAndOpen(fileName, password);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    } catch (const EHeDBFileReadOnly &error) {
        // The permission bits looked right, yet the system refused to write.
        if (mayOfferCopy)
            return OpenReadOnlyFile(fileName);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    }
    Opened(fileName);
    return true;
}

bool THeDBFileMgr::RepairAndOpen(const QString &fileName, const QString &password)
{
    const QString question =
        FormatArgs(QStringLiteral("File %s was not properly closed last time. Do you want to repair it?"), fileName);
    if (!TMsgBoxUtils::AskYesNo(question, 1, Owner()))
        return false;
    try {
        // Repair and open share one wait and one handler: if either throws, Opened is not reached
        // and the caller gets false.
        TUIUtils::RunWithWaitCursor(false, [&]() {
            DataFile()->Repair(fileName, password, password);
            DataFile()->OpenFile(fileName, password, [this]() { NotifyFileClosing(); });
        });
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    }
    // The file is announced before the summary, which reads the rescue report and the connection
    // of the open file.
    Opened(fileName);
    ShowRepairSummary(fileName);
    return true;
}

bool THeDBFileMgr::RepairDamagedAndOpen(const QString &fileName, const QString &password,
                                        const QStringList &unsaved)
{
    // Worked out once, so the question, the repair and the summary all speak of the same backup
    // file.
    const QString backupName = THeDBFileBase::DamagedBackupName(fileName);
    if (!TMsgBoxUtils::AskYesNo(RepairQuestion(fileName, backupName, unsaved), 1, Owner()))
        return false;
    try {
        TUIUtils::RunWithWaitCursor(false, [&]() {
            DataFile()->RepairDamaged(fileName, password, backupName);
            DataFile()->OpenFile(fileName, password, [this]() { NotifyFileClosing(); });
        });
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    }
    // Before the pages show, so the start page finds the editors on the repaired file.
    if (!unsaved.isEmpty())
        TShellServices::ReattachEditors();
    Opened(fileName);
    ShowRepairSummary(fileName, backupName);
    return true;
}


QString THeDBFileMgr::RepairQuestion(const QString &fileName, const QString &backupName, const QStringList &unsaved)
{
    QString question = FormatArgs(
        QStringLiteral("File %0:s is damaged. Do you want to repair it?\n\nThe records that can still be read are "
                       "written to a new file of the same name; the damaged file is kept unchanged as %1:s."),
        fileName, backupName);
    if (unsaved.isEmpty())
        return question;
    // Their windows stay open either way: the person knows what is at stake.
    return question
           + FormatArgs(QStringLiteral("\n\nThese records have changes that are not saved:\n%0:s\nA repair opens "
                                       "them on the repaired file, still to be saved; without it they stay open "
                                       "and cannot be saved."),
                        unsaved.join(u'\n'));
}

void THeDBFileMgr::ShowRepairSummary(const QString &fileName, const QString &backupName)
{
    // The file is already open here, so a failure while counting or showing the result is only a
    // warning and does not turn the open into a failure.
    try {
        const QString text = RepairSummaryText(fileName, RepairedFileReport(backupName));
        if (!text.isEmpty())
            TMsgBoxUtils::ShowInfo(text, Owner());
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), Owner());
    }
}

THeRescueReport THeDBFileMgr::RepairedFileReport(const QString &backupName) const
{
    // The connection is dereferenced, so the repaired file must be open; ShowRepairSummary is
    // called after Opened for that reason.
    return THeRepairSummary::CountedReport(DataFile()->LastRescueReport(), backupName, *DataFile()->GetConnection());
}

QString THeDBFileMgr::RepairSummaryText(const QString &fileName, const THeRescueReport &report)
{
    return THeRepairSummary::Text(fileName, report);
}

// Runs when the file in use proves damaged: unsaved editors are kept, the file is closed, a repair
// is offered, and if that brings no open file, the one used before is opened again.
void THeDBFileMgr::DamageFound(const EHeDBFileDamaged &error)
{
    const QString fileName = error.FileName();
    // Read before the close, because the repair needs the password of the file that is about to
    // go.
    const QString password = DataFile()->GetUserPassword();
    // The report may concern a file that has been closed or replaced meanwhile; then there is
    // nothing to do.
    if (!DataFile()->IsOpenFile(fileName))
        return;
    // What the person typed and did not save outlives the close.
    const QStringList unsaved = TShellServices::KeepUnsavedEditors();
    // Closed as it is: the pages go, nothing is written to the file.
    try {
        // Whatever the close throws is caught here, so the user still gets the repair question.
        DataFile()->Close([this]() { NotifyFileClosing(); });
    } catch (const EHeDBFileDamaged &) {
        // A listener's last write, refused like every other one.
    } catch (const Exception &closeError) {
        TMsgBoxUtils::ShowWarning(closeError.Message(), Owner());
    }
    // Copies are needed: Opened clears both fields while it still uses the name passed by
    // reference, so handing the field itself to Reopen would put an empty name into the recent
    // files.
    const QString replaced = m_replacedFileName;
    const QString replacedPassword = m_replacedPassword;
    if (!RepairDamagedAndOpen(fileName, password, unsaved) && !replaced.isEmpty() && !DataFile()->IsOpen())
        Reopen(replaced, replacedPassword);
}

// --------------------------------------------------------------- new file

bool THeDBFileMgr::NewFile(const QString &fileName)
{
    if (!m_client.CanCloseFile())
        return false;
    QString name = fileName;
    // The closing callback goes to the form, so the client hears of the old file's end only if the
    // form gets as far as closing it.
    if (!TNewHeFileForm::Execute(name, Owner(), [this]() { NotifyFileClosing(); }))
        return false;
    // The name comes from the data file, not from the local variable, so it is the one really
    // open.
    Opened(DataFile()->GetFileName());
    return true;
}

// --------------------------------------------------------------- start-up

QString THeDBFileMgr::StartupCandidate()
{
    // The order is the latest recent file, an existing copy of the sample, a fresh copy, and the
    // default name if there is no sample. The recent name is returned even if its file is gone;
    // OpenAtStartup deals with that.
    TRecentFilesList *recent = m_client.GetRecentFiles();
    if (!recent->IsEmpty())
        return recent->First();
    const QString sample = TAppInfo::GetDemoFileName();
    if (!QFileInfo::exists(sample))
        return DefaultNewFileName();
    const QString copy = SampleCopyFileName();
    // A copy from an earlier start is used as it is; copying again would replace what the user
    // added to it.
    if (QFileInfo::exists(copy))
        return copy;
    try {
        DataFile()->CopyFile(sample, copy);
        // The sample is the program's, readable by everyone; the copy holds
        // what the user adds to it and is the user's alone.
        if (!QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
            throw Exception(FormatArgs(QStringLiteral("The permissions of %s cannot be set."), copy));
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(SampleNotCopiedText(sample, copy, error.Message()), Owner());
        // Tells OpenAtStartup to offer the file dialog straight away; the empty name alone would
        // lead to the question about exiting.
        m_sampleNotCopied = true;
        return QString();
    }
    return copy;
}

QString THeDBFileMgr::SampleNotCopiedText(const QString &sample, const QString &copy, const QString &reason)
{
    return TDataFileDialogUtils::CannotCopyText(sample, copy, reason)
           + FormatArgs(QStringLiteral("\n\nChoose a %s file to open, or the name of a new one."),
                        TAppInfo::GetProductName());
}

bool THeDBFileMgr::OpenOrCreate(const QString &fileName)
{
    // The existence test comes first because OpenFile would answer a missing name with an open
    // dialog instead of creating the file.
    return QFileInfo::exists(fileName) ? OpenFile(fileName) : NewFile(fileName);
}

QString THeDBFileMgr::NotFoundText(const QString &fileName)
{
    return FormatArgs(QStringLiteral("The data file %s was not found."), fileName);
}

QString THeDBFileMgr::RemoveRecentFileQuestion(const QString &fileName)
{
    return NotFoundText(fileName)
           + QStringLiteral("\n\nDo you want to remove it from the list of recent files?");
}

bool THeDBFileMgr::OpenRecentFile(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        return OpenFile(fileName);
    // A file moved, deleted or on a drive no longer there: say so instead
    // of a file dialog that gives no reason.
    if (TMsgBoxUtils::AskYesNo(RemoveRecentFileQuestion(fileName), 1, Owner()))
        m_client.GetRecentFiles()->Remove(fileName);
    return false;
}

bool THeDBFileMgr::OpenAtStartup()
{
    const QString candidate = StartupCandidate();
    // The last file used has gone: told before a New File dialog proposes
    // its name, which would otherwise look like a fresh start.
    if (!candidate.isEmpty() && !QFileInfo::exists(candidate) && candidate == m_client.GetRecentFiles()->First())
        TMsgBoxUtils::ShowInfo(NotFoundText(candidate), Owner());
    // A missing recent file or the default name goes to NewFile as a proposal, an existing one to
    // OpenFile.
    bool opened = !candidate.isEmpty() && OpenOrCreate(candidate);
    // The sample could not be copied: the user goes on to the open-or-create
    // choice the message named, not to the question whether to end.
    if (!opened && m_sampleNotCopied) {
        const QString name = RunFileDialog(TFileDialogKind::OpenOrNew);
        opened = !name.isEmpty() && OpenOrCreate(name);
    }
    const QString question = FormatArgs(QStringLiteral("Do you want to exit program?\n\nClick \"Yes\" to exit "
                                                       "program;\nClick \"No\" to open or create new %0:s File."),
                                        TAppInfo::GetProductName());
    // Ends in two ways: Yes gives false and leaves no file open, an opened file gives true. A
    // cancelled dialog or a failed open brings the question back.
    while (!opened) {
        if (TMsgBoxUtils::AskYesNo(question, 2, Owner()))
            return false;
        const QString name = RunFileDialog(TFileDialogKind::OpenOrNew);
        if (!name.isEmpty())
            opened = OpenOrCreate(name);
    }
    return true;
}

// --------------------------------------------------------------- save as, password

bool THeDBFileMgr::Reopen(const QString &fileName, const QString &password)
{
    try {
        // No closing callback is passed, as the callers come here after the file has been closed.
        // Repair is not offered either: a failure is reported and false returned.
        DataFile()->OpenFile(fileName, password);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(fileName, error.Message()), Owner());
        return false;
    }
    Opened(fileName);
    return true;
}

bool THeDBFileMgr::SaveAs()
{
    if (!DataFile()->IsOpen() || !m_client.CanCloseFile())
        return false;
    const QString newName = RunFileDialog(TFileDialogKind::SaveAs);
    const QString oldName = DataFile()->GetFileName();
    // Choosing the open file itself stops here; otherwise the file would be closed and copied onto
    // itself.
    if (newName.isEmpty() || DataFile()->IsOpenFile(newName))
        return false;
    // Read while the file is open; the copy has the same content and so opens with the same
    // password.
    const QString password = DataFile()->GetUserPassword();
    // Holds the name to open at the end: the new one, or the old one once closing or copying has
    // failed. The result therefore tells whether a file is open again, not which of the two.
    QString target = newName;
    try {
        DataFile()->Close([this]() { NotifyFileClosing(); });
        DataFile()->CopyFile(oldName, newName);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotCopyText(oldName, newName, error.Message()), Owner());
        target = oldName;
    }
    return Reopen(target, password);
}

bool THeDBFileMgr::ChangePassword()
{
    if (!DataFile()->IsOpen() || !m_client.CanCloseFile())
        return false;
    const QString fileName = DataFile()->GetFileName();
    const QString oldPassword = DataFile()->GetUserPassword();
    QString newPassword;
    // An unchanged password ends here, which spares closing and reopening the file and its pages.
    if (!TChangePasswordForm::Execute(oldPassword, newPassword, Owner()) || newPassword == oldPassword)
        return false;
    // Must match what the file has on disk when Reopen runs: the new password after success, the
    // old one after an exception.
    QString password = newPassword;
    try {
        DataFile()->Close([this]() { NotifyFileClosing(); });
        DataFile()->ChangePassword(fileName, oldPassword, newPassword);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotChangePasswordText(fileName, error.Message()), Owner());
        password = oldPassword;
    }
    return Reopen(fileName, password);
}
