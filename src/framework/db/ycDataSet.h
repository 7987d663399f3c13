#pragma once
// The in-memory data set: rows of values held by column, a current row,
// browse/edit/insert states, six events, stable bookmarks, locate, and an
// in-memory filter and sort. A data set opened by a connection may carry a
// writer that turns its posts and deletes into SQL; without one, every change
// stays in memory.
//
// Navigation follows the classic cursor rules: First sets Bof, Last sets Eof,
// Next past the last row sets Eof and stays on the last row, an empty data set
// is Bof and Eof at once. Moving while editing posts a modified row first
// (or cancels an unmodified one).

#include "ycDataSetRows.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSetFilter;
class TDataSetSortKeys;

// Every data-access error.
class EycDBException : public Exception
{
public:
    explicit EycDBException(QString message, int errorCode = 0)
        : Exception(std::move(message)), m_errorCode(errorCode) {}
    // The engine's extended result code, 0 when the error is not the engine's.
    int ErrorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

// A silent refusal: a before-event handler throws it to stop a post, delete or
// move without a message. It passes to the caller, who ignores it.
class EDataSetAbort : public EycDBException
{
public:
    EDataSetAbort() : EycDBException(QStringLiteral("Operation aborted")) {}
};

// Times are stored with whole milliseconds, so that a written time compares
// equal to the same time written again.
TDateTime RoundToMilliseconds(TDateTime value);

// Equal non-NULL values of one column, or both NULL. Text compares exactly
// (a change of case is a change), numbers by value.
bool SameFieldValues(const QVariant &a, const QVariant &b);

enum class TFieldType { Unknown, Integer, Largeint, Boolean, Float, DateTime, String, Memo, Blob };

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Bookmarks are opaque texts, valid as long as their row exists; empty is none.
using TBookmark = QString;

struct TFieldDef
{
    QString name;
    TFieldType dataType = TFieldType::Unknown;
    int size = 0;              // declared length of short text columns
    bool required = false;     // NOT NULL
    bool primaryKey = false;
    QVariant defaultValue;     // literal default of the column, null when none
    QString baseTable;         // table and column the value comes from, when known
    QString baseColumn;
};

// One column of the data set; it reads and writes the current row.
class TField
{
public:
    using TFieldNotifyEvent = std::function<void(TField &)>;

    TField(TDataSet &dataSet, int index, TFieldDef def);

    const QString &FieldName() const { return m_def.name; }
    TFieldType DataType() const { return m_def.dataType; }
    int Size() const { return m_def.size; }
    int Index() const { return m_index; }
    const TFieldDef &Def() const { return m_def; }
    TDataSet &DataSet() const { return m_dataSet; }
    bool IsText() const { return m_def.dataType == TFieldType::String || m_def.dataType == TFieldType::Memo; }
    bool IsBlob() const { return m_def.dataType == TFieldType::Blob; }

    // The value in the current row; null when there is none.
    const QVariant &Value() const;
    bool IsNull() const { return Value().isNull(); }
    // The value the row had when editing began (the current value in browse state).
    QVariant OldValue() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    // Setters need the edit or insert state. A null value clears the column; the
    // value is converted to the column's type (EConvertError when it cannot be).
    void SetValue(const QVariant &value);
    void SetAsString(const QString &value);
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsLargeInt(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsDateTime(TDateTime value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsBytes(const QByteArray &value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }

    bool ReadOnly() const { return m_readOnly; }
    // Views hear of a change (ReadOnlyChanged with this field's index).
    void SetReadOnly(bool readOnly);
    // Called after every assignment through this field, also of an equal value.
    void SetOnChange(TFieldNotifyEvent handler) { m_onChange = std::move(handler); }
    const TFieldNotifyEvent &OnChange() const { return m_onChange; }

    // The value converted to this column's type, as it would be stored.
    QVariant Normalize(const QVariant &value) const;

private:
    friend class TDataSet; // a requery with the same columns refreshes the definition in place
    TDataSet &m_dataSet;
    int m_index;
    TFieldDef m_def;
    bool m_readOnly = false;
    TFieldNotifyEvent m_onChange;
};

// Turns posts and deletes of a data set into writes to its table.
class TDataSetWriter
{
public:
    virtual ~TDataSetWriter() = default;
    virtual bool Attached() const = 0;
    // Rows are given as arrays with one value per field.
    virtual void WriteInsert(const TDataSet &dataSet, const QVariant *values, const std::vector<bool> &assigned) = 0;
    virtual void WriteUpdate(const TDataSet &dataSet, const QVariant *oldValues, const QVariant *newValues,
                             const std::vector<bool> &changed) = 0;
    virtual void WriteDelete(const TDataSet &dataSet, const QVariant *values) = 0;
};

enum class TDataSetEvent { BeforePost, AfterPost, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll };
inline constexpr int DataSetEventCount = 6;

// What views over the data set are told. Row numbers are positions in the
// visible order; Reset means "read everything again". RowChanged names the
// field that was assigned, or -1 when the whole row may differ (post, cancel).
// UpdateData asks bound controls to write the value their user is still
// typing: it comes ahead of every post (before BeforePost) and of every move
// out of an edit (before BeforeScroll). ReadOnlyChanged names a field, or -1
// for the data set. Destroyed is the last notice a data set sends.
// UpdateData and Destroyed are sent also while the controls are disabled.
enum class TDataChangeKind {
    Reset,
    RowInserted,
    RowRemoved,
    RowChanged,
    CurrentChanged,
    StateChanged,
    UpdateData,
    ReadOnlyChanged,
    Destroyed
};
struct TDataChange
{
    TDataChangeKind kind;
    int row = -1;
    int field = -1;
};

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
enum TLocateOption { loPartialKey = 1 };

class TDataSet
{
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet &)>;
    using TChangeListener = std::function<void(const TDataChange &)>;

    TDataSet();
    ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // --- structure and loading (used by connections and copies) ---
    // Replaces the columns and drops every row. Field objects are kept when the
    // columns are the same (names and types), so handlers on them survive a requery.
    void SetFieldDefs(std::vector<TFieldDef> defs);
    std::vector<TFieldDef> FieldDefs() const;
    void ClearRows();
    // Keeps the non-NULL values only.
    void AppendLoadedRow(std::vector<QVariant> &&values);
    // A new last row of FieldCount() NULL values for the loader to fill in place.
    QVariant *NewLoadedRow();
    // A new last row with room for the fields set in `present` only
    // (LoadedRowWords() words, bit i of word i / 64 for field i): one NULL
    // value per bit, in field order, for the loader to fill in place. The
    // other fields are NULL.
    QVariant *NewLoadedRow(const quint64 *present);
    int LoadedRowWords() const { return m_store.PresentWords(); }
    // Ends loading: applies the sort and filter and goes to the first row.
    void EndLoad();
    void SetCommandText(const QString &sql) { m_commandText = sql; }
    const QString &CommandText() const { return m_commandText; }
    void SetWriter(std::unique_ptr<TDataSetWriter> writer);
    TDataSetWriter *Writer() const { return m_writer.get(); }
    bool IsConnected() const { return m_writer && m_writer->Attached(); }
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    bool CanModify() const { return !m_readOnly && m_state != TDataSetState::Inactive; }

    // --- fields ---
    int FieldCount() const { return int(m_fields.size()); }
    TField &Field(int index) const { return *m_fields.at(index); }
    const std::vector<std::unique_ptr<TField>> &Fields() const { return m_fields; }
    TField *FindField(const QString &name) const;
    // Raises EycDBException when there is no such column.
    TField &FieldByName(const QString &name) const;
    int FieldIndex(const QString &name) const; // -1 when absent

    // --- navigation ---
    TDataSetState State() const { return m_state; }
    bool Active() const { return m_state != TDataSetState::Inactive; }
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return m_view.empty(); }
    int RecordCount() const { return int(m_view.size()); }
    int RecNo() const { return m_cur; } // 0-based position in the visible order, -1 when none
    void SetRecNo(int row);
    // Any visible row without moving the cursor (for grid models).
    const QVariant &ValueAt(int row, int field) const;

    // --- editing ---
    void Insert();
    void Append();
    void Edit();
    // Collects the bound controls' pending values first (UpdateData).
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Posts a modified edit, cancels an unmodified one; nothing in browse state.
    // The bound controls' pending values are collected first.
    void CheckBrowseMode();
    // Asks the bound controls to write their pending values (UpdateData);
    // nothing outside the edit and insert states. A control's write error
    // passes to the caller.
    void UpdateRecord();

    // --- bookmarks ---
    TBookmark GetBookmark() const;
    TBookmark BookmarkAt(int row) const;
    bool BookmarkValid(const TBookmark &bookmark) const;
    // Raises EycDBException when the row no longer exists or is filtered out.
    void GotoBookmark(const TBookmark &bookmark);

    // --- locate and find ---
    // Columns separated by ";"; one value, or a QVariantList with one value per
    // column. Text compares without case; NULL finds NULL.
    bool Locate(const QString &fieldNames, const QVariant &values, int options = 0);
    int FindRow(const QString &fieldNames, const QVariant &values, int options = 0, int from = 0) const;
    // Rows that satisfy the filter text, whether filtering is on or not.
    bool FindFirst();
    bool FindNext();
    bool FindPrior();
    bool FindLast();

    // --- filter and sort ---
    // The text is parsed at once (EycDBException on a syntax error or an unknown column).
    void SetFilter(const QString &text);
    const QString &Filter() const { return m_filterText; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    void SetFilterOptions(int options) { m_filterOptions = options; }
    int FilterOptions() const { return m_filterOptions; }
    // Re-evaluates the filter and sort on every row (posted rows otherwise keep their place).
    void Refresh();
    // "C_Name, C_Company DESC" (an ORDER BY text without the keywords); empty: load order.
    void SetSort(const QString &orderText);
    const QString &Sort() const { return m_sortText; }

    // --- events ---
    void SetEventHandler(TDataSetEvent event, TDataSetNotifyEvent handler);
    const TDataSetNotifyEvent &EventHandler(TDataSetEvent event) const;
    // Switch-offs nest: a handler runs only when every DisableEvent was matched.
    void DisableEvent(TDataSetEvent event);
    void EnableEvent(TDataSetEvent event);
    bool EventEnabled(TDataSetEvent event) const;

    // --- views ---
    int AddChangeListener(TChangeListener listener);
    void RemoveChangeListener(int token);
    // While controls are disabled, row notices are held and told when they are
    // enabled again, in order; moves and state changes are told once. A
    // rebuild of the rows (sort, filter) or a long run of changes is told as
    // one Reset instead.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    // Used by TField.
    const QVariant &CurrentValue(int field) const;
    QVariant OriginalValue(int field) const;
    void AssignFieldValue(TField &field, QVariant &&value);

private:
    // A removed row only drops its values; its slot stays until the rows are cleared.
    using TRow = TDataSetRow;
    // Up to this many columns a name is found by comparing, without the index.
    static constexpr size_t ScannedFieldCount = 32;

    void CheckActive() const;
    void CheckCanModify() const;
    void CheckNotEmpty() const;
    TRow *CurrentRow() const;
    // Every field's value of the row.
    std::vector<QVariant> RowValues(const TRow &row) const;
    void MoveTo(int row, bool bof, bool eof);
    void FireEvent(TDataSetEvent event);
    friend class TField; // tells views of its read-only flag
    void Notify(TDataChangeKind kind, int row = -1, int field = -1);
    void NotifyAlways(TDataChangeKind kind);
    void CallListeners(const TDataChange &change);
    void HoldChange(const TDataChange &change);
    void ReleaseHeldChanges();
    void BeginInsert(int viewPos);
    void PostRow();
    void RemoveRow(int viewPos);
    void RebuildView();
    void EnsureBookmarkIndex() const;
    int ViewIndexOf(const TRow *row) const;
    bool RowMatchesFilter(const TRow &row) const;
    int FindFiltered(int from, int step) const;
    void ReparseFilterAndSort();
    TRow *NewRow();

    std::vector<std::unique_ptr<TField>> m_fields;
    mutable QHash<QString, int> m_fieldIndex; // upper-case name -> index, made on first use
    TDataSetRows m_store;
    std::vector<TRow *> m_rows; // load order
    std::vector<TRow *> m_view;                // visible order
    qint64 m_nextRowId = 1;
    mutable QHash<qint64, TRow *> m_rowsById;
    mutable bool m_rowsByIdValid = false;

    TDataSetState m_state = TDataSetState::Inactive;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_readOnly = false;
    std::vector<QVariant> m_editBackup;
    std::vector<bool> m_assigned;
    bool m_insertAppended = false;

    QString m_commandText;
    std::unique_ptr<TDataSetWriter> m_writer;

    QString m_filterText;
    bool m_filtered = false;
    int m_filterOptions = 0;
    std::unique_ptr<TDataSetFilter> m_filter;
    QString m_sortText;
    std::unique_ptr<TDataSetSortKeys> m_sortKeys;

    std::array<TDataSetNotifyEvent, DataSetEventCount> m_handlers;
    std::array<int, DataSetEventCount> m_eventDisabled{};
    std::vector<std::pair<int, TChangeListener>> m_listeners;
    int m_nextListenerToken = 1;
    int m_controlsDisabled = 0;
    bool m_changedWhileDisabled = false;
    std::vector<TDataChange> m_heldChanges;
    bool m_resetHeld = false;
    bool m_currentHeld = false;
    bool m_stateHeld = false;
    const void *m_rowBeforeHold = nullptr;
};

// Turns the switched-off event back on when the scope ends.
class TDataSetEventOff
{
public:
    TDataSetEventOff(TDataSet &dataSet, std::initializer_list<TDataSetEvent> events);
    ~TDataSetEventOff();
    TDataSetEventOff(const TDataSetEventOff &) = delete;
    TDataSetEventOff &operator=(const TDataSetEventOff &) = delete;

private:
    TDataSet &m_dataSet;
    std::vector<TDataSetEvent> m_events;
};

// DisableControls for the scope.
class TDataSetControlsOff
{
public:
    explicit TDataSetControlsOff(TDataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.DisableControls(); }
    ~TDataSetControlsOff() { m_dataSet.EnableControls(); }
    TDataSetControlsOff(const TDataSetControlsOff &) = delete;
    TDataSetControlsOff &operator=(const TDataSetControlsOff &) = delete;

private:
    TDataSet &m_dataSet;
};
