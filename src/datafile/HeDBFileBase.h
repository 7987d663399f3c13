#pragma once
// The one open data file of the program. It creates a new file with its
// tables and first rows, opens and checks an existing file, closes it (and
// marks the close as clean), and compacts, repairs, re-keys and copies
// closed files. It owns the file's connection, makes it the current
// connection while the file is open, and tells the registered listeners when
// a file has opened and when it is about to close.

#include "db/ycDB.h"
#include "util/ycException.h"

#include "HeDBFileCheck.h"
#include "HeRescueReport.h"

#include <QString>
#include <functional>
#include <memory>

class THeDBFileBase;

class EHeDBFileException : public Exception
{
public:
    using Exception::Exception;
};

// The file was not closed the last time it was used (the program ended
// without closing it); a repair makes it openable again.
class EHeDBFileNotCloseOK : public EHeDBFileException
{
public:
    using EHeDBFileException::EHeDBFileException;
};

// The file's content is damaged (a page cannot be read back as it was
// written). Nothing is written to such a file; a repair copies what can still
// be read into a new file.
class EHeDBFileDamaged : public EHeDBFileException
{
public:
    // Not rescuable: not a page of the file can be read (a file cut shorter
    // than its first page), so a repair has nothing to work from.
    EHeDBFileDamaged(const QString &fileName, const QString &fault, bool rescuable = true);
    const QString &FileName() const { return m_fileName; }
    bool Rescuable() const { return m_rescuable; }

private:
    QString m_fileName;
    bool m_rescuable;
};

// This process may not write the file or its folder (its permissions,
// another owner, an immutable file, read-only media). The file may be sound:
// made writable, or copied to where it can be written, it opens.
class EHeDBFileReadOnly : public EHeDBFileException
{
public:
    EHeDBFileReadOnly(const QString &fileName, const QString &message);
    const QString &FileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The system will not let this process read the file (another owner and no
// permission for others, a folder it may not enter). Nothing offered to the
// user can help but a change of the file's permissions.
class EHeDBFileUnreadable : public EHeDBFileException
{
public:
    EHeDBFileUnreadable(const QString &fileName, const QString &reason);
    const QString &FileName() const { return m_fileName; }
    // Why this process cannot read the file ("it belongs to ..."); empty
    // when it can, or when the file does not exist.
    static QString Reason(const QString &fileName);

private:
    QString m_fileName;
};

class IHeDBFileListener
{
public:
    virtual ~IHeDBFileListener() = default;
    // The file is open and its connection is the current connection.
    virtual void FileOpened(THeDBFileBase &dataFile) = 0;
    // The file is still open and its connection still usable.
    virtual void FileClosing(THeDBFileBase &dataFile) = 0;
};

// The single row of T_Common.
class TCommon
{
public:
    explicit TCommon(TycConnectionBase &connection);
    bool GetCloseOK() const { return m_closeOK; }
    bool GetCreateOK() const { return m_createOK; }
    const QString &GetFileFlag() const { return m_fileFlag; }
    int GetMajorVer() const { return m_majorVer; }
    int GetMinorVer() const { return m_minorVer; }
    int GetRevisionVer() const { return m_revisionVer; }

private:
    bool m_closeOK = false;
    bool m_createOK = false;
    QString m_fileFlag;
    int m_majorVer = 0;
    int m_minorVer = 0;
    int m_revisionVer = 0;
};

class THeDBFileBase
{
public:
    using TBeforeClose = std::function<void()>;
    using TFactory = std::function<std::unique_ptr<THeDBFileBase>()>;

    static constexpr const char *FileFlag = "{D85CE90D-9877-452E-B617-37E49A7371E3}";
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 0;
    static constexpr int RevisionVersion = 0;

    THeDBFileBase();
    virtual ~THeDBFileBase();
    THeDBFileBase(const THeDBFileBase &) = delete;
    THeDBFileBase &operator=(const THeDBFileBase &) = delete;

    // --- the engine's part ---
    // Makes a new, empty, encrypted file (replacing an existing one that is
    // not in use) and returns its open connection.
    virtual std::unique_ptr<TycConnectionBase> CreateDatabaseFile(const QString &fileName,
                                                                  const QString &userPassword) = 0;
    virtual void CreateTables(TycConnectionBase &connection) = 0;
    virtual std::unique_ptr<TycConnectionBase> NewConnection() = 0;
    virtual int MaxDbPasswordLength() const = 0;
    // The file must be closed. Each replaces the file by a compacted copy
    // keyed with the new password, whose clean-close flag is set; on failure
    // the file is left as it was.
    virtual void CompactAndChangePassword(const QString &fileName, const QString &oldUserPassword,
                                          const QString &newUserPassword) = 0;
    virtual void ChangePassword(const QString &fileName, const QString &oldUserPassword,
                                const QString &newUserPassword);
    virtual void Repair(const QString &fileName, const QString &oldUserPassword, const QString &newUserPassword);
    // Writes what can still be read of a damaged, closed file into a new file
    // that takes its name; the damaged file itself is kept unchanged under
    // the backup name.
    virtual void RepairDamaged(const QString &fileName, const QString &userPassword, const QString &backupName) = 0;
    // What the last RepairDamaged kept, per table, and where it kept the
    // damaged original; empty before the first repair.
    const THeRescueReport &LastRescueReport() const { return m_lastRescue; }
    // A free name beside the file for keeping it as a damaged copy.
    static QString DamagedBackupName(const QString &fileName);
    // Copies a data file that is not open under a new name; a file at the new
    // name is replaced only when the copy is complete, and never while it is
    // open here or in another program.
    virtual void CopyFile(const QString &fileName, const QString &newFileName) = 0;

    // --- creating and opening (both return an open connection) ---
    virtual std::unique_ptr<TycConnectionBase> CreateNew(const QString &fileName, const QString &userPassword);
    virtual std::unique_ptr<TycConnectionBase> OpenExisting(const QString &fileName, const QString &userPassword);
    virtual void CloseNotify();

    // The file open before stays open when the new one cannot be made or opened.
    void CreateAndOpen(const QString &fileName, const QString &userPassword, const TBeforeClose &beforeClose = {});
    void OpenFile(const QString &fileName, const QString &userPassword, const TBeforeClose &beforeClose = {});
    void SetConnection(std::unique_ptr<TycConnectionBase> connection, const TBeforeClose &beforeClose = {});
    // The before-close step, the listeners and the clean-close flag only when
    // a file is open; the connection is freed in every case.
    void Close(const TBeforeClose &beforeClose = {});
    // Opens and closes the file at once; raises what opening would raise.
    void CheckOpen(const QString &fileName, const QString &userPassword);
    bool IsInvalidDataFile(const QString &fileName);
    bool NeedsPassword(const QString &fileName);

    // The soundness check of the file OpenFile opened: it runs while the
    // program goes on, and the file's first write waits for its answer.
    bool IsCheckPending() const { return m_check != nullptr; }
    // Waits for the answer; raises EHeDBFileDamaged for a damaged file.
    void WaitForCheck();
    bool IsDamaged() const { return !m_damage.isEmpty(); }
    // Raises the open file's damage, if it is known damaged. A long run that
    // keeps going past a failed record calls it first: every record after
    // would fail the same way, and the run must end with the damage.
    static void RaiseIfOpenFileDamaged();
    // Damage a read of the open file met before its check answered: the
    // file is damaged from then on and the damage handler is told, as when
    // the check finds it. False when the error is no damage.
    bool DamageMet(const Exception &error);
    // Told from the event loop when the open file was found damaged.
    using TDamageHandler = std::function<void(const EHeDBFileDamaged &error)>;
    void SetDamageHandler(TDamageHandler handler) { m_damageHandler = std::move(handler); }
    // While one lives, the damage handler waits: the events handled inside
    // work such as a page switch or a modal window must not close the file,
    // and with it the windows that work is still running in. The handler is
    // told once the last hold has gone.
    class TDamageHold
    {
    public:
        TDamageHold() { ++s_damageHolds; }
        ~TDamageHold();
        TDamageHold(const TDamageHold &) = delete;
        TDamageHold &operator=(const TDamageHold &) = delete;
    };
    static bool IsDamageHeld() { return s_damageHolds > 0; }

    TycConnectionBase *GetConnection() const { return m_connection.get(); }
    bool IsOpen() const;
    const QString &GetFileName() const { return m_fileName; }
    const QString &GetUserPassword() const { return m_userPassword; }
    // Whether the name denotes the open file (compared by canonical path).
    bool IsOpenFile(const QString &fileName) const;
    static QString GetDbPassword(const QString &userPassword);
    int GetMaxUserPasswordLength() const { return MaxDbPasswordLength() - 4; }

    // --- the global instance ---
    // Frees the current instance and remembers the class.
    static void RegisterClass(TFactory factory);
    template <typename T>
    static void RegisterClass()
    {
        RegisterClass([] { return std::unique_ptr<THeDBFileBase>(new T()); });
    }
    // Asserts that a class is registered.
    static THeDBFileBase *Instance(bool create = true);
    // Closes the open file without the before-close step and frees the instance.
    static void FreeInstance();

    // --- listeners (not owned; told in the order they were added) ---
    static void AddListener(IHeDBFileListener *listener);
    static void RemoveListener(IHeDBFileListener *listener);

protected:
    // The engine's check of a file that has just opened; empty: the file is
    // taken as sound at once.
    virtual THeDBFileCheck::TWork CheckWork(const QString &fileName, const QString &userPassword);
    virtual void ValidateFile(TycConnectionBase &connection);
    // Whether the engine's error says that the file's content is damaged.
    virtual bool IsDamageError(const EycDBException &error) const;
    // Whether the engine's error says that the file may only be read.
    virtual bool IsReadOnlyError(const EycDBException &error) const;
    virtual void InsertInitialRows(TycConnectionBase &connection);
    static void SetCloseOK(TycConnectionBase &connection, bool closeOK);
    THeRescueReport m_lastRescue;
    // Raises when the name denotes the open file.
    void CheckNotOpenHere(const QString &fileName) const;

private:
    void NotifyOpened();
    void NotifyClosing();
    void FreeConnection();
    std::shared_ptr<THeDBFileCheck> StartCheck(THeDBFileCheck::TWork work);
    void CheckFinished();
    // Takes the check's answer: a sound file is marked as in use (its first
    // write), a damaged one refuses every write from now on.
    void FinishCheck();
    EHeDBFileDamaged DamageError() const;
    // Whether the error says that the file is damaged, typed by the
    // connection or told by the engine's code.
    bool IsDamage(const Exception &error) const;
    // The connection tells the file of damage its statements meet.
    void ListenForDamage();
    void TellDamageLater();
    void TellDamage();
    bool m_damageWaiting = false; // for the last hold to go
    static inline int s_damageHolds = 0;
    // What is damaged in the file that failed to open: the error's own
    // fault, else the check's answer (waited for); empty for a sound file.
    QString DamageMetOpening(const Exception &error);
    // Closes the file whose open failed; the open's error is the one told.
    void CloseFailedOpen();

    std::unique_ptr<TycConnectionBase> m_connection;
    QString m_fileName;
    QString m_userPassword;
    std::shared_ptr<THeDBFileCheck> m_check;
    QString m_checkedFileName;
    QString m_damage; // what the check found wrong
    int m_openSerial = 0;
    TDamageHandler m_damageHandler;
    // Posted calls find out through this whether the object still exists.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
