#pragma once
// Carries out what the user asks of data files: the first open at start-up
// (the most recent file, or a copy of the sample file), opening another
// file, creating one, saving under another name and changing the password.
// It asks the questions, shows the data-file dialogs, turns data-file errors
// into messages, offers to repair a file that was not closed properly and
// keeps the recent-files list. The main window is its client.

#include "HeDBFileBase.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class TOptions;
class TRecentFilesList;

class IHeDBFileMgrClient
{
public:
    virtual ~IHeDBFileMgrClient() = default;
    virtual TRecentFilesList *GetRecentFiles() = 0;
    // The client may refuse, for example while an editor cannot be closed.
    virtual bool CanCloseFile() = 0;
    // Pages and editors go before the file does.
    virtual void FileClosing() = 0;
    // A file was opened or created: show it.
    virtual void FileOpened() = 0;
    virtual QWidget *GetOwnerWindow() = 0;
};

class THeDBFileMgr
{
public:
    // The recent-files list is loaded from the options here and saved back
    // when the manager goes; without options it lives in memory only.
    THeDBFileMgr(IHeDBFileMgrClient &client, TOptions *options);
    ~THeDBFileMgr();
    THeDBFileMgr(const THeDBFileMgr &) = delete;
    THeDBFileMgr &operator=(const THeDBFileMgr &) = delete;

    // Each returns true when a file was opened or created.
    // False: the user chose to end the program.
    bool OpenAtStartup();
    // An empty or missing name asks with the open dialog.
    bool OpenFile(const QString &fileName = {});
    // A recent-files entry: a file that is gone is named, and the entry is
    // removed from the list when the user agrees.
    bool OpenRecentFile(const QString &fileName);
    bool NewFile(const QString &fileName = {});
    bool SaveAs();
    bool ChangePassword();

    bool CanCloseFile();
    void NotifyFileClosing();

    // The open data file's name; empty while none is open.
    QString FileName() const { return m_fileName; }
    // Saves the recent-files list now (also done when the manager goes).
    void SaveRecentFiles();

    // The application's title becomes the product name.
    static void SetApplicationTitle();
    // "<documents>/My Information.hef"
    static QString DefaultNewFileName();
    // Where the first start puts its copy of the sample file: the writable
    // data folder, as the program folder may be read-only.
    static QString SampleCopyFileName();
    // "The data file <name> was not found."
    static QString NotFoundText(const QString &fileName);
    static QString RemoveRecentFileQuestion(const QString &fileName);
    // What a repair kept, per record type, what it could not read and where
    // the damaged original is; empty when the report names no table.
    static QString RepairSummaryText(const QString &fileName, const THeRescueReport &report);
    // The first start could not copy the sample file: the user chooses a
    // file to open or to create instead.
    static QString SampleNotCopiedText(const QString &sample, const QString &copy, const QString &reason);

private:
    enum class TFileDialogKind { Open, OpenOrNew, SaveAs };

    THeDBFileBase *DataFile() const;
    QWidget *Owner() const;
    QString RunFileDialog(TFileDialogKind kind) const;
    QString StartupCandidate();
    bool OpenOrCreate(const QString &fileName);
    // The read-only question, then the file (made writable) or its copy.
    bool OpenReadOnlyFile(const QString &fileName);
    // The file's kind and password are asked before it is opened; a file
    // the system will not let us write is offered a writable copy when
    // mayOfferCopy.
    bool OpenChecked(const QString &fileName, bool mayOfferCopy);
    bool OpenWithPassword(const QString &fileName, const QString &password, bool mayOfferCopy);
    bool RepairAndOpen(const QString &fileName, const QString &password);
    // Offers to repair a damaged file into a new one, keeping the damaged one.
    bool RepairDamagedAndOpen(const QString &fileName, const QString &password, const QStringList &unsaved = {});
    // The repair question names the records whose changes are not saved.
    static QString RepairQuestion(const QString &fileName, const QString &backupName, const QStringList &unsaved);
    // The open file's check found damage after the file was shown.
    void DamageFound(const EHeDBFileDamaged &error);
    // Tells what the repair just made of the file, now open.
    void ShowRepairSummary(const QString &fileName, const QString &backupName = {});
    // The last repair's report with the counts of the open file's records.
    THeRescueReport RepairedFileReport(const QString &backupName) const;
    // While a modal window runs, the damage question waits: closing the file
    // would free the pages and records that window works on.
    void HoldDamageWhileModal();
    // The file is open: the client shows it and the name tops the list.
    void Opened(const QString &fileName);
    // Opens the file again after it was closed for a copy or a new password.
    bool Reopen(const QString &fileName, const QString &password);

    IHeDBFileMgrClient &m_client;
    TOptions *m_options;
    QString m_fileName;
    // The file File › Open replaced, until the next open: damage the new
    // file's check finds after it is shown goes back to it when the repair
    // is refused or fails, as damage met while opening does.
    QString m_replacedFileName;
    QString m_replacedPassword;
    bool m_handlesDamage = false;
    bool m_sampleNotCopied = false;
    std::unique_ptr<THeDBFileBase::TDamageHold> m_modalHold;
    QMetaObject::Connection m_modalBegin;
    QMetaObject::Connection m_modalEnd;
};
