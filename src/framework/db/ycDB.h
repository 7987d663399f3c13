#pragma once
// The framework's one door to the data file: a connection opens the file,
// runs statements and queries, hands out empty data sets of a table, keeps
// transactions and writes SQL literals in the file's dialect. Rows travel as
// IDataSetSource, a shared owner of one data set.

#include "ycDataSet.h"
#include "ycDataSetSortInfo.h"

#include <QHash>
#include <functional>
#include <initializer_list>
#include <memory>

class EycDBInvalidFileFormat : public EycDBException
{
public:
    using EycDBException::EycDBException;
};

class EycDBInvalidPassword : public EycDBException
{
public:
    using EycDBException::EycDBException;
};

// A row source: the data set it owns and the cursor operations on it.
class IDataSetSource
{
public:
    virtual ~IDataSetSource() = default;
    virtual TDataSet &GetDataSet() const = 0;
    virtual void Insert() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    virtual void Post() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual bool Bof() const = 0;
    virtual bool Eof() const = 0;
    virtual int GetFieldCount() const = 0;
    virtual const std::vector<std::unique_ptr<TField>> &GetFields() const = 0;
    virtual TField &FieldByName(const QString &column) const = 0;
};
using IDataSetSourcePtr = std::shared_ptr<IDataSetSource>;

class TDataSetSource : public IDataSetSource
{
public:
    explicit TDataSetSource(std::unique_ptr<TDataSet> dataSet);
    static IDataSetSourcePtr Wrap(std::unique_ptr<TDataSet> dataSet);

    TDataSet &GetDataSet() const override { return *m_dataSet; }
    void Insert() override { m_dataSet->Insert(); }
    void Edit() override { m_dataSet->Edit(); }
    void Delete() override { m_dataSet->Delete(); }
    void Post() override { m_dataSet->Post(); }
    void First() override { m_dataSet->First(); }
    void Next() override { m_dataSet->Next(); }
    void Prior() override { m_dataSet->Prior(); }
    void Last() override { m_dataSet->Last(); }
    bool Bof() const override { return m_dataSet->Bof(); }
    bool Eof() const override { return m_dataSet->Eof(); }
    int GetFieldCount() const override { return m_dataSet->FieldCount(); }
    const std::vector<std::unique_ptr<TField>> &GetFields() const override { return m_dataSet->Fields(); }
    TField &FieldByName(const QString &column) const override { return m_dataSet->FieldByName(column); }

private:
    std::unique_ptr<TDataSet> m_dataSet;
};

// Cursor kinds of OpenQuery and of every gateway.
enum TCursorKind {
    ckReadOnly = 0,  // read-only rows of the file
    ckDetached = 1,  // an editable copy in memory; nothing written reaches the file
    ckUpdatable = 2, // posts and deletes are written to the file
};

// Kinds of GetColumnList.
enum TColumnListKind {
    clkAll = 0,
    clkAllButBlobs = 1,
    clkText = 2,      // text of any length (short text and memo)
    clkShortText = 3, // short text only
};

class TycConnectionBase
{
public:
    TycConnectionBase();
    virtual ~TycConnectionBase();
    TycConnectionBase(const TycConnectionBase &) = delete;
    TycConnectionBase &operator=(const TycConnectionBase &) = delete;

    virtual std::unique_ptr<TDataSet> CreateEmptyDataSet(const QString &table, bool updatable) = 0;
    // An in-memory data set with the template's columns and no rows.
    virtual std::unique_ptr<TDataSet> CreateDataSetLike(const TDataSet &dataSetTemplate);
    virtual void OpenDatabase(const QString &fileName, const QString &password) = 0;
    virtual void CloseDatabase() = 0;
    virtual bool Connected() const = 0;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual IDataSetSourcePtr OpenReadOnly(const QString &statement) = 0;
    virtual IDataSetSourcePtr OpenDetached(const QString &statement) = 0;
    virtual IDataSetSourcePtr OpenUpdatable(const QString &statement) = 0;
    // The number of rows the statement inserted, updated or deleted.
    virtual int ExecSQL(const QString &statement) = 0;
    // One statement with "?" parameters bound in order; its preparation is
    // kept while the file stays open, for statements run once per record.
    // Answers the number of rows changed.
    virtual int ExecPrepared(const QString &statement, std::initializer_list<QVariant> parameters) = 0;
    virtual bool OwnsDataSet(const TDataSet &dataSet) const;
    // How many transaction levels are open (0 outside any).
    virtual int TransactionLevel() const = 0;
    // Called after the outermost level ended: True for a commit, False for a
    // rollback. Answers a token for RemoveTransactionListener.
    virtual int AddTransactionListener(std::function<void(bool committed)> listener) = 0;
    virtual void RemoveTransactionListener(int token) = 0;
    // Runs the statement again into the same data set (and the same field objects
    // when the columns are the same).
    virtual void Requery(IDataSetSource &source, const QString &statement) = 0;
    // Requery: the statement's ORDER BY is replaced and the rows read again;
    // otherwise the rows are sorted in memory.
    virtual void Sort(IDataSetSource &source, const QString &orderText, bool requery);

    virtual QString IntToSQL(int value) const;
    virtual QString Int64ToSQL(qint64 value) const;
    virtual QString FloatToSQL(double value) const;
    virtual QString CurrToSQL(double value) const;
    virtual QString BoolToSQL(bool value) const;
    virtual QString StrToSQL(const QString &value) const;
    virtual QString WideStrToSQL(const QString &value) const;
    virtual QString DateTimeToSQL(TDateTime value) const = 0;
    virtual QString GetAnyCharsWildcard() const;
    virtual QString GetOneCharWildcard() const;
    // Makes the pattern's wildcards and escape character match themselves.
    // Modes 0 and 1 both escape with "\"; the LIKE that uses the result needs
    // GetLikeEscapeClause in SQL (the in-memory filter escapes with "\" anyway).
    virtual QString EscapeLikePattern(const QString &pattern, int mode) const;
    virtual QString GetIsNullText() const;
    // " ESCAPE '\'", to follow a pattern made by EscapeLikePattern.
    virtual QString GetLikeEscapeClause() const;

    void Open(const QString &fileName, const QString &password);
    void Close();
    // Any other kind is an assertion failure.
    IDataSetSourcePtr OpenQuery(const QString &statement, int cursorKind);
    // Updatable: a live empty data set of the table; otherwise an in-memory one
    // shaped like the cached empty data set, made without a query.
    IDataSetSourcePtr CreateTableDataSet(const QString &table, bool updatable);
    TDataSet &GetCachedDataSet(const QString &table);
    QString GetColumnList(const QString &table, int kind);
    bool OwnsDataSet(const IDataSetSource &source) const { return OwnsDataSet(source.GetDataSet()); }
    // The literal of the value by its type; NULL and unknown types are assertion failures.
    QString VariantToSQL(const QVariant &value) const;

    // Runs before the first statement that would change the file (and before
    // the first transaction): nothing is written until it has returned. When
    // it raises, the statement is not run and the gate stays for the next one.
    void SetWriteGate(std::function<void()> gate);
    bool HasWriteGate() const { return m_writeGate != nullptr; }

protected:
    // Drops the cached empty data sets (the table structure may have changed).
    void ClearDataSetCache();
    void PassWriteGate()
    {
        if (m_writeGate)
            RunWriteGate();
    }

private:
    void RunWriteGate();

    QHash<QString, std::shared_ptr<TDataSet>> m_cache; // upper-case table name
    std::function<void()> m_writeGate;
};

// The connection of the open data file, or nullptr. The data-file object sets it.
TycConnectionBase *GetCurrentConnection();
void SetCurrentConnection(TycConnectionBase *connection);

class TDataSetUtils
{
public:
    // For every destination field with a namesake in the source: copied unless
    // both values are non-NULL and equal; a NULL source clears the destination.
    // Unchanged columns are not written, so they raise no change events.
    static void CopyFieldsByName(const TDataSet &source, TDataSet &destination);
    static void CopyRowByName(const IDataSetSource &source, IDataSetSource &destination);
};
