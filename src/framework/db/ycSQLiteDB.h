#pragma once
// The connection over SQLCipher's C API. Every open keys the file with "qvrd"
// followed by the password, sets the cipher settings of SQLCipher 3 explicitly
// (so a later SQLCipher 4 opens the files unchanged), probes a read, and then
// switches foreign keys on, keeps the DELETE journal and installs the Unicode
// NOCASE collation and LIKE function.

#include "ycDB.h"

#include <QSet>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class TSQLiteTableWriter;

// A page of the file cannot be read back as it was written: the file is
// damaged, whatever the statement was.
class EycDBDamaged : public EycDBException
{
public:
    using EycDBException::EycDBException;
};

class TycSQLiteConnection : public TycConnectionBase
{
public:
    TycSQLiteConnection();
    ~TycSQLiteConnection() override;

    // Creates a new, empty encrypted file and opens it; an existing file is refused.
    void CreateDatabase(const QString &fileName, const QString &password);

    std::unique_ptr<TDataSet> CreateEmptyDataSet(const QString &table, bool updatable) override;
    void OpenDatabase(const QString &fileName, const QString &password) override;
    // Opened so that the engine cannot write to the file (nor roll back a journal).
    void OpenForReading(const QString &fileName, const QString &password);
    void CloseDatabase() override;
    bool Connected() const override { return m_db != nullptr; }
    // Transactions nest: the outermost level is BEGIN/COMMIT/ROLLBACK, inner
    // levels are savepoints, so rolling back an inner level keeps the outer work.
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    IDataSetSourcePtr OpenReadOnly(const QString &statement) override;
    IDataSetSourcePtr OpenDetached(const QString &statement) override;
    IDataSetSourcePtr OpenUpdatable(const QString &statement) override;
    int ExecSQL(const QString &statement) override;
    int ExecPrepared(const QString &statement, std::initializer_list<QVariant> parameters) override;
    void Requery(IDataSetSource &source, const QString &statement) override;
    // A REAL day count with the time rounded to whole milliseconds.
    QString DateTimeToSQL(TDateTime value) const override;
    // Any text a record can hold, NUL included.
    QString StrToSQL(const QString &value) const override;

    int TransactionLevel() const override { return m_transactionLevel; }
    int AddTransactionListener(std::function<void(bool committed)> listener) override;
    void RemoveTransactionListener(int token) override;

    const QString &FileName() const { return m_fileName; }
    // For the data-file object's own file operations (attach, export).
    sqlite3 *Handle() const { return m_db; }
    static QByteArray KeyOf(const QString &password);
    // Whether the first bytes of a file could be those of an encrypted
    // database: neither a plain database's header nor mostly text.
    static bool LooksEncrypted(const QByteArray &head);

    // Used by the table writers of updatable data sets.
    sqlite3_stmt *Prepare(const QString &sql) const;
    [[noreturn]] void RaiseError(const QString &context = QString()) const;
    // Every error of the engine leaves through here: damage as EycDBDamaged,
    // told to the damage listener first.
    [[noreturn]] void RaiseEngineError(const QString &message, int code) const;
    static bool IsDamageCode(int code);
    void Unregister(TSQLiteTableWriter *writer) { m_writers.remove(writer); }
    void BeforeWrite() { PassWriteGate(); }
    // A journal left by a save that never ended; the next open rolls it back.
    static bool HasHotJournal(const QString &fileName);
    // Hears of every damaged page a statement meets, before the statement's
    // caller gets the error: whoever owns the file learns of the damage even
    // where the caller makes something else of the error.
    using TDamageListener = std::function<void(const EycDBDamaged &error)>;
    void SetDamageListener(TDamageListener listener) { m_damageListener = std::move(listener); }

private:
    struct TTableInfo;
    void OpenHandle(const QString &fileName, int flags, const QString &password);
    void ConfigureConnection();
    void CheckOpenable(const QString &fileName) const;
    static void CheckKeyOnCopy(const QString &fileName, const QString &password);
    [[noreturn]] void RaiseOpenError(const QString &fileName, int rc);
    void CheckConnected() const;
    void Exec(const char *sql);
    void LoadQuery(TDataSet &dataSet, const QString &statement);
    std::vector<TFieldDef> ColumnDefs(sqlite3_stmt *stmt);
    const TTableInfo &TableInfo(const QString &table);
    IDataSetSourcePtr OpenDataSet(const QString &statement, int cursorKind);
    void AttachWriter(TDataSet &dataSet);
    void DetachWriters();
    void FinalizePrepared();
    void EndOutermost(bool committed);

    sqlite3 *m_db = nullptr;
    QString m_fileName;
    int m_transactionLevel = 0;
    QSet<TSQLiteTableWriter *> m_writers;
    QHash<QString, std::shared_ptr<TTableInfo>> m_tableInfo; // upper-case table name
    QHash<QString, sqlite3_stmt *> m_prepared;
    std::vector<std::pair<int, std::function<void(bool)>>> m_transactionListeners;
    int m_nextListenerToken = 1;
    TDamageListener m_damageListener;
};
