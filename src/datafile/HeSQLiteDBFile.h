#pragma once
// The data file as one SQLCipher file. Every connection it hands out holds an
// advisory lock on its file while it is open. Compaction, repair, a new
// password and copies are written beside the data file and renamed over it
// only once they are complete and on disk, so a failure leaves it whole.

#include "HeDBFileBase.h"
#include "HeDBFileLock.h"
#include "HePageReader.h"
#include "HeUnplacedRows.h"
#include "db/ycSQLiteDB.h"

#include <functional>

// A connection that locks its file for as long as it is open.
class THeLockedSQLiteConnection : public TycSQLiteConnection
{
public:
    ~THeLockedSQLiteConnection() override;
    void OpenDatabase(const QString &fileName, const QString &password) override;
    void CloseDatabase() override;

private:
    THeFileLock m_lock;
};

class THeSQLiteDBFile : public THeDBFileBase
{
public:
    // The steps of a file replacement, in order; a test hook may fail any of them.
    enum class TStep { CreateAside, Attach, Export, Detach, Verify, Sync, Rename };
    using TStepHook = std::function<void(TStep step)>;

    std::unique_ptr<TycConnectionBase> CreateDatabaseFile(const QString &fileName,
                                                          const QString &userPassword) override;
    void CreateTables(TycConnectionBase &connection) override;
    std::unique_ptr<TycConnectionBase> NewConnection() override;
    // Kept at the length the password dialogs allow (16 characters for the user).
    int MaxDbPasswordLength() const override { return 20; }
    void CompactAndChangePassword(const QString &fileName, const QString &oldUserPassword,
                                  const QString &newUserPassword) override;
    void CopyFile(const QString &fileName, const QString &newFileName) override;
    std::unique_ptr<TycConnectionBase> CreateNew(const QString &fileName, const QString &userPassword) override;
    // Stale leftovers of killed replacements of the file go first.
    std::unique_ptr<TycConnectionBase> OpenExisting(const QString &fileName, const QString &userPassword) override;
    // A damaged file is repaired by RepairDamaged, its original kept under
    // LastBackupName; a sound one is compacted.
    void Repair(const QString &fileName, const QString &oldUserPassword, const QString &newUserPassword) override;
    void RepairDamaged(const QString &fileName, const QString &userPassword, const QString &backupName) override;
    // Where the last Repair kept a damaged original; empty when it kept none.
    const QString &LastBackupName() const { return m_lastBackupName; }

    // Reads the whole closed file: empty when it is sound, else what is wrong.
    static QString CheckFile(const QString &fileName, const QString &userPassword);

    // Tests inject failures here; an empty hook removes it.
    static void SetStepHook(TStepHook hook);

protected:
    THeDBFileCheck::TWork CheckWork(const QString &fileName, const QString &userPassword) override;
    bool IsDamageError(const EycDBException &error) const override;
    bool IsReadOnlyError(const EycDBException &error) const override;

private:
    static void RunStep(TStep step);
    static void RaiseIfKeyOpensAPage(const QString &fileName, const QString &userPassword);
    static void RaiseIfNoKeptSaltCanOpen(const QString &fileName, const QString &userPassword, qint64 zeros);
    static bool OpensAPage(THePageReader &reader);
    static qint64 LeadingZeros(const QString &fileName);
    static std::unique_ptr<THePageReader> PageReader(const QString &fileName, const QString &userPassword);
    static std::unique_ptr<THePageReader> KeptSaltReader(const QString &fileName, const QByteArray &key);
    static void RaiseIfCutInItsFirstPage(const QString &fileName);
    static void CopyContent(const QString &fileName, const QString &copyName);
    static void CompleteCommonRow(TycConnectionBase &connection);
    // Writes what can be read of the damaged file into the new file.
    void RescueInto(const QString &targetName, const QString &fileName, const QString &userPassword,
                    THeRescueReport &report);

    QString m_lastBackupName;
    QString m_creatingAside;
};
