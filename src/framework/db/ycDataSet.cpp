/*
 * Holds a table of rows in memory and gives it a cursor, field access, editing, bookmarks,
 * searching, filtering and sorting. Row memory belongs to m_store; m_rows lists the rows in load
 * order, and m_view lists those shown, filtered and sorted, with m_cur as a position in it. A load
 * runs SetFieldDefs, then the row-adding methods, then EndLoad, which builds the view. Fields read
 * and write the current row through the data set; an edit changes the row itself while
 * m_editBackup keeps the old values, until Post hands both to the writer or Cancel puts them back.
 * Methods that move the cursor first settle a pending edit through CheckBrowseMode, and listeners
 * hear of changes through Notify, which can hold them back while controls are disabled.
 */
#include "ycDataSet.h"

#include "ycDataSetFilter.h"
#include "ycDataSetSort.h"
#include "util/ycFormat.h"
#include "util/ycTextMatch.h"

#include <algorithm>

namespace {

// Value and CurrentValue return references, so the null they give when there is no row has to be
// an object that outlives the call.
const QVariant &NullVariant()
{
    static const QVariant null;
    return null;
}

[[noreturn]] void RaiseConvert(const QVariant &value, const QString &field)
{
    throw EConvertError(FormatArgs(QStringLiteral("'%s' is not a valid value for field '%s'."),
                                   value.toString(), field));
}

// Only text can fail here; other types go through toBool and leave ok true. Text is trimmed and
// compared in lower case, so " Yes " gives true, while "maybe" gives false with ok false.
bool ParseBoolean(const QVariant &value, bool &ok)
{
    ok = true;
    if (value.typeId() != QMetaType::QString)
        return value.toBool();
    const QString s = value.toString().trimmed().toLower();
    if (s == u"true" || s == u"1" || s == u"-1" || s == u"yes")
        return true;
    if (s == u"false" || s == u"0" || s == u"no")
        return false;
    ok = false;
    return false;
}

double ToDateTime(const QVariant &value, bool &ok)
{
    ok = true;
    switch (value.typeId()) {
    case QMetaType::QDateTime: return QDateTimeToDateTime(value.toDateTime());
    case QMetaType::QDate: return QDateToDateTime(value.toDate());
    case QMetaType::QTime: return QTimeToDateTime(value.toTime());
    default: return value.toDouble(&ok);
    }
}

} // namespace

// Taking the value apart into a day and milliseconds and joining it again gives one number for
// values with the same parts, so tiny differences from floating-point arithmetic do not make two
// equal moments compare as different.
TDateTime RoundToMilliseconds(TDateTime value)
{
    const TDayAndTime parts = SplitDateTime(value);
    return JoinDateTime(parts.day, parts.msecs);
}

// Decides whether PostRow sees a column as changed. Text is compared exactly, so "abc" to "ABC" is
// a change, and text never equals a value of another type: "5" and 5 differ. Two NULLs are equal.
bool SameFieldValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // Reading the QString in place through constData saves making a string object for each side;
    // the cast is valid only because both type ids were tested first.
    if (aText || bText)
        return aText && bText
               && *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    return TDataSetSortKeys::CompareValues(a, b) == 0;
}

// ===================================================================== TField

TField::TField(TDataSet &dataSet, int index, TFieldDef def)
    : m_dataSet(dataSet), m_index(index), m_def(std::move(def))
{
}

// The reference points into the current row, so it follows edits and should not be kept across a
// cursor move or a reload.
const QVariant &TField::Value() const
{
    return m_dataSet.CurrentValue(m_index);
}

// Within an edit or insert this is the value from before the first assignment; otherwise it equals
// Value.
QVariant TField::OldValue() const
{
    return m_dataSet.OriginalValue(m_index);
}

// NULL becomes a null string. A double is written with the fewest digits that read back as the
// same number, so 0.1 stays "0.1", and bytes are taken as UTF-8. The Boolean words are ones that
// ParseBoolean accepts again.
QString TField::AsString() const
{
    const QVariant &v = Value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// The numeric getters ignore conversion failure: NULL, or text that is not a number, reads as 0.
// Callers that must tell NULL from 0 have to ask IsNull.
int TField::AsInteger() const { return Value().toInt(); }
qint64 TField::AsLargeInt() const { return Value().toLongLong(); }
double TField::AsFloat() const { return Value().toDouble(); }
TDateTime TField::AsDateTime() const { return Value().toDouble(); }
// Text that ParseBoolean does not know reads as false here, whereas Normalize refuses the same
// text when it is assigned.
bool TField::AsBoolean() const
{
    bool ok;
    return ParseBoolean(Value(), ok);
}
QByteArray TField::AsBytes() const
{
    const QVariant &v = Value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// Turns an incoming value into the form in which the column keeps it, or raises EConvertError.
// SetValue, the defaults in NewRow and the search keys in FindRow pass through here, so stored and
// sought values have the same type and can be compared directly.
QVariant TField::Normalize(const QVariant &value) const
{
    // Nulls of whatever type become one plain empty QVariant, so a column holds a single form of
    // NULL.
    if (!value.isValid() || value.isNull())
        return QVariant();
    bool ok = true;
    switch (m_def.dataType) {
    case TFieldType::Integer: {
        const int v = value.typeId() == QMetaType::Bool ? int(value.toBool()) : value.toInt(&ok);
        if (!ok) RaiseConvert(value, m_def.name);
        return v;
    }
    case TFieldType::Largeint: {
        const qlonglong v = value.typeId() == QMetaType::Bool ? qlonglong(value.toBool()) : value.toLongLong(&ok);
        if (!ok) RaiseConvert(value, m_def.name);
        return v;
    }
    case TFieldType::Boolean: {
        const bool v = ParseBoolean(value, ok);
        if (!ok) RaiseConvert(value, m_def.name);
        return v;
    }
    case TFieldType::Float: {
        const double v = value.toDouble(&ok);
        if (!ok) RaiseConvert(value, m_def.name);
        return v;
    }
    case TFieldType::DateTime: {
        const double v = ToDateTime(value, ok);
        if (!ok) RaiseConvert(value, m_def.name);
        // Rounding on the way in lets a date that is assigned again compare equal to the stored
        // one in PostRow.
        return RoundToMilliseconds(v);
    }
    case TFieldType::String:
    case TFieldType::Memo:
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    case TFieldType::Blob:
        return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
    case TFieldType::Unknown:
        break;
    }
    return value;
}

// Conversion happens before AssignFieldValue is entered, so a value that does not fit raises
// without touching the row or the modified flag.
void TField::SetValue(const QVariant &value)
{
    m_dataSet.AssignFieldValue(*this, Normalize(value));
}

void TField::SetReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    m_dataSet.Notify(TDataChangeKind::ReadOnlyChanged, -1, m_index);
}

// An empty entry in a column that is not text means NULL: passed on to Normalize, an empty string
// would fail as a number. In a text column it stays an empty string, distinct from NULL.
void TField::SetAsString(const QString &value)
{
    if (value.isEmpty() && !IsText())
        Clear();
    else
        SetValue(value);
}

// =================================================================== TDataSet

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Data sources still naming this data set let go of it here.
    NotifyAlways(TDataChangeKind::Destroyed);
}

void TDataSet::SetReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    Notify(TDataChangeKind::ReadOnlyChanged);
}

// First step of a load: sets the columns and drops the rows. Listeners are not told until EndLoad
// sends a Reset.
void TDataSet::SetFieldDefs(std::vector<TFieldDef> defs)
{
    bool same = defs.size() == m_fields.size();
    for (size_t i = 0; same && i < defs.size(); i++)
        same = defs[i].name == m_fields[i]->FieldName() && defs[i].dataType == m_fields[i]->DataType();
    // With the same names, spelt alike, and the same types in the same order, the TField objects
    // are kept, so pointers and handlers that callers hold on them survive a reload. Only the
    // definitions are replaced, and parsed filters and sorts keep their column indexes.
    if (same) {
        for (size_t i = 0; i < defs.size(); i++)
            m_fields[i]->m_def = std::move(defs[i]);
    } else {
        // Parsed filters and sorts hold column indexes; EndLoad parses them again.
        m_filter.reset();
        m_sortKeys.reset();
        m_fields.clear();
        m_fieldIndex.clear();
        for (size_t i = 0; i < defs.size(); i++)
            m_fields.push_back(std::make_unique<TField>(*this, int(i), std::move(defs[i])));
    }
    // The store is laid out for FieldCount columns, so this must follow the change of m_fields.
    ClearRows();
    m_state = TDataSetState::Browse;
}

std::vector<TFieldDef> TDataSet::FieldDefs() const
{
    std::vector<TFieldDef> defs;
    defs.reserve(m_fields.size());
    for (const auto &f : m_fields)
        defs.push_back(f->Def());
    return defs;
}

// The lists of row pointers are emptied along with the store that owns the rows. m_nextRowId is
// not reset, so a bookmark from before a reload does not come to name a new row. An inactive data
// set stays inactive.
void TDataSet::ClearRows()
{
    m_view.clear();
    m_rows.clear();
    m_store.Clear(FieldCount());
    m_rowsById.clear();
    m_rowsByIdValid = false;
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_editBackup.clear();
    if (m_state != TDataSetState::Inactive)
        m_state = TDataSetState::Browse;
}

// Gives the loader a full row, one slot per column, to fill in place. The row is not visible
// before EndLoad builds the view, and the bookmark index is rebuilt when next needed.
QVariant *TDataSet::NewLoadedRow()
{
    TRow *row = m_store.Allocate(m_nextRowId++);
    m_rows.push_back(row);
    m_rowsByIdValid = false;
    return row->values;
}

// The bits of present say which columns have a value, and only those get a slot. The caller must
// fill the returned slots in column order without gaps for the NULL columns.
QVariant *TDataSet::NewLoadedRow(const quint64 *present)
{
    TRow *row = m_store.Allocate(m_nextRowId++, present);
    m_rows.push_back(row);
    m_rowsByIdValid = false;
    return row->values;
}

// Stores a row without room for its NULLs. For the values 5, NULL, "x" bits 0 and 2 are set,
// present[0] is 5, and two slots are filled: 5, then "x". Column 70 would be bit 6 of present[1].
void TDataSet::AppendLoadedRow(std::vector<QVariant> &&values)
{
    YC_ASSERT(values.size() == m_fields.size());
    std::vector<quint64> present(size_t(LoadedRowWords()), 0);
    for (size_t i = 0; i < values.size(); i++)
        if (!values[i].isNull())
            present[i / 64] |= quint64(1) << (i % 64);
    QVariant *out = NewLoadedRow(present.data());
    for (QVariant &value : values)
        if (!value.isNull())
            *out++ = std::move(value);
}

// Last step of a load. Filter and sort are parsed before the view is built, since the columns may
// have changed, and the cursor goes to the first shown row, or to -1 if there is none. Scroll
// events are not fired; listeners get one Reset.
void TDataSet::EndLoad()
{
    m_state = TDataSetState::Browse;
    ReparseFilterAndSort();
    RebuildView();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    Notify(TDataChangeKind::Reset);
}

// Takes ownership. With no writer, Post and Delete change only the rows in memory.
void TDataSet::SetWriter(std::unique_ptr<TDataSetWriter> writer)
{
    m_writer = std::move(writer);
}

// --------------------------------------------------------------- fields

namespace {

// Column names are nearly always ASCII; every record object builds the index
// of its row, so the general Unicode mapping is kept for the other names.
QString UpperName(const QString &name)
{
    QString upper(name.size(), Qt::Uninitialized);
    QChar *out = upper.data();
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // One character outside ASCII sends the whole name to toUpper, because its upper-case form
        // may even have another length than the buffer made here.
        if (u >= 0x80)
            return name.toUpper();
        *out++ = QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
    }
    return upper;
}

// Keyed by the upper-case name and by the name as spelt; both keys lead to
// the last column of the name in any letter case.
void MakeFieldIndex(const std::vector<std::unique_ptr<TField>> &fields, QHash<QString, int> &index)
{
    index.reserve(qsizetype(fields.size()) * 2);
    std::vector<QString> upper;
    upper.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); i++) {
        upper.push_back(UpperName(fields[i]->FieldName()));
        index.insert(upper.back(), int(i));
    }
    for (size_t i = 0; i < fields.size(); i++)
        index.insert(fields[i]->FieldName(), index.value(upper[i]));
}

// Every record object has a row of its own, shaped like its table, whose
// column names are copies of the table's: the index made for one such row
// serves the next. An entry holds its names, so names that share their text
// with an entry's (the same characters in memory) are the same names.
struct TSharedFieldIndex
{
    std::vector<QString> names;
    QHash<QString, int> index;

    // Comparing addresses instead of characters is enough because the entry keeps its strings
    // alive, so their memory cannot be reused for another name. Equal text held in different
    // memory merely counts as no fit and gets an index of its own.
    bool Fits(const std::vector<std::unique_ptr<TField>> &fields) const
    {
        if (names.size() != fields.size())
            return false;
        for (size_t i = 0; i < names.size(); i++)
            if (names[i].constData() != fields[i]->FieldName().constData())
                return false;
        return true;
    }
};

constexpr size_t SharedFieldIndexCount = 16;

// The cache is per thread, so it needs no lock. Copying the hash is cheap, as Qt shares its data
// until one copy is changed.
void BuildFieldIndex(const std::vector<std::unique_ptr<TField>> &fields, QHash<QString, int> &index)
{
    thread_local std::vector<TSharedFieldIndex> shared;
    thread_local size_t nextReplaced = 0;
    for (const TSharedFieldIndex &entry : shared) {
        if (entry.Fits(fields)) {
            index = entry.index;
            return;
        }
    }
    MakeFieldIndex(fields, index);
    TSharedFieldIndex entry;
    for (const auto &field : fields)
        entry.names.push_back(field->FieldName());
    entry.index = index;
    if (shared.size() < SharedFieldIndexCount) {
        shared.push_back(std::move(entry));
        return;
    }
    // A full cache replaces its entries in turn: the 17th shape takes place 0, the 18th place 1,
    // and so on round.
    shared[nextReplaced] = std::move(entry);
    nextReplaced = (nextReplaced + 1) % SharedFieldIndexCount;
}

} // namespace

// The last column of the name, in any letter case.
int TDataSet::FieldIndex(const QString &name) const
{
    // Narrow tables are scanned without building a hash. The scan runs from the end so that, of
    // columns with the same name, the last is found, as the index does.
    if (m_fields.size() <= ScannedFieldCount) {
        // Names equal but for letter case have the same length: most columns
        // are passed over on their length alone.
        for (size_t i = m_fields.size(); i-- > 0;) {
            const QString &field = m_fields[i]->FieldName();
            if (field.size() == name.size() && (field == name || field.compare(name, Qt::CaseInsensitive) == 0))
                return int(i);
        }
        return -1;
    }
    // Built on first use. SetFieldDefs empties it when the columns change, so an empty index means
    // it has not been built for these columns.
    if (m_fieldIndex.isEmpty())
        BuildFieldIndex(m_fields, m_fieldIndex);
    // Callers nearly always spell a column as the table does: that spelling
    // is found without making an upper-case copy of the name.
    const auto exact = m_fieldIndex.constFind(name);
    if (exact != m_fieldIndex.constEnd())
        return *exact;
    // Reached by spellings other than the table's own: "custName" for a column "CustName" is
    // looked up as "CUSTNAME". An unknown name gives -1.
    return m_fieldIndex.value(UpperName(name), -1);
}

TField *TDataSet::FindField(const QString &name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : m_fields[i].get();
}

TField &TDataSet::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f)
        throw EycDBException(FormatArgs(QStringLiteral("Field '%s' not found."), name));
    return *f;
}

const QVariant &TDataSet::CurrentValue(int field) const
{
    const TRow *row = CurrentRow();
    return row ? (*row)[field] : NullVariant();
}

// In Insert state the backup holds the defaults from NewRow, so those count as the original values
// of a new row.
QVariant TDataSet::OriginalValue(int field) const
{
    if ((m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) && field < int(m_editBackup.size()))
        return m_editBackup[field];
    return CurrentValue(field);
}

// The one path by which field values change. It needs an open edit or insert, since only then is
// there a backup to go back to.
void TDataSet::AssignFieldValue(TField &field, QVariant &&value)
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw EycDBException(QStringLiteral("Data set is not in edit or insert mode."));
    if (field.ReadOnly())
        throw EycDBException(FormatArgs(QStringLiteral("Field '%s' cannot be modified."), field.FieldName()));
    TRow *row = CurrentRow();
    // Writing by column number is valid only in a row with a slot for each column. Edit sees to
    // that with MakeComplete, and NewRow allocates full rows; in a row with a present map the
    // index would hit another column's slot.
    YC_ASSERT(row && !row->present);
    row->values[field.Index()] = std::move(value);
    // Both marks are set before anyone is told. PostRow passes on only assigned columns, and
    // CheckBrowseMode posts a modified row but cancels an unmodified one, so a handler that moves
    // the cursor must already find them set.
    m_assigned[field.Index()] = true;
    m_modified = true;
    Notify(TDataChangeKind::RowChanged, m_cur, field.Index());
    if (field.OnChange())
        TField::TFieldNotifyEvent(field.OnChange())(field);
}

// --------------------------------------------------------------- navigation

std::vector<QVariant> TDataSet::RowValues(const TRow &row) const
{
    std::vector<QVariant> values;
    values.reserve(m_fields.size());
    for (int i = 0; i < FieldCount(); i++)
        values.push_back(row[i]);
    return values;
}

// Null when there is no current row, which covers m_cur at -1 and a position past the end of the
// view.
TDataSet::TRow *TDataSet::CurrentRow() const
{
    return m_cur >= 0 && m_cur < int(m_view.size()) ? m_view[m_cur] : nullptr;
}

void TDataSet::CheckActive() const
{
    if (m_state == TDataSetState::Inactive)
        throw EycDBException(QStringLiteral("Cannot perform this operation on a closed data set."));
}

void TDataSet::CheckCanModify() const
{
    if (m_readOnly)
        throw EycDBException(QStringLiteral("Cannot modify a read-only data set."));
}

void TDataSet::CheckNotEmpty() const
{
    if (!CurrentRow())
        throw EycDBException(QStringLiteral("Cannot perform this operation on an empty data set."));
}

// Rows are compared, not positions, so landing on the same row is silent even when the begin and
// end flags change. Callers settle the edit and fire BeforeScroll before coming here.
void TDataSet::MoveTo(int row, bool bof, bool eof)
{
    const TRow *before = CurrentRow();
    m_cur = row;
    m_bof = bof;
    m_eof = eof;
    if (CurrentRow() != before) {
        Notify(TDataChangeKind::CurrentChanged, m_cur);
        FireEvent(TDataSetEvent::AfterScroll);
    }
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(m_view.empty() ? -1 : 0, true, m_view.empty());
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    FireEvent(TDataSetEvent::BeforeScroll);
    // In an empty view this gives -1, the position that means no row.
    MoveTo(int(m_view.size()) - 1, m_view.empty(), true);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Returns how far the cursor really went. With 10 rows and the cursor at 8, a distance of 5 wants
// 13, stops at 9, sets eof and returns 1.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    FireEvent(TDataSetEvent::BeforeScroll);
    const int n = int(m_view.size());
    if (n == 0) {
        MoveTo(-1, true, true);
        return 0;
    }
    const int from = std::max(m_cur, 0);
    // Added in 64 bits, so a huge distance clamps to the first or last row instead of overflowing.
    const qint64 wanted = qint64(from) + distance;
    const int target = int(std::clamp<qint64>(wanted, 0, n - 1));
    // The flags tell of an attempt to pass an end, not of standing there. With 10 rows, Next from
    // 8 reaches 9 with eof false, and a further Next wants 10 and sets it; a loop until eof
    // therefore handles the last row too. A distance of 0 keeps both flags.
    const bool bof = distance < 0 ? wanted < 0 : (distance == 0 && m_bof);
    const bool eof = distance > 0 ? wanted > n - 1 : (distance == 0 && m_eof);
    MoveTo(target, bof, eof);
    return target - from;
}

void TDataSet::SetRecNo(int row)
{
    CheckActive();
    CheckBrowseMode();
    YC_ASSERT(row >= 0 && row < int(m_view.size()));
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
}

// Reads by view position without moving the cursor, so no edit is posted and no event fires. For
// the row being edited it shows the unposted values.
const QVariant &TDataSet::ValueAt(int row, int field) const
{
    YC_ASSERT(row >= 0 && row < int(m_view.size()) && field >= 0 && field < int(m_fields.size()));
    return (*m_view[row])[field];
}

// --------------------------------------------------------------- editing

TDataSet::TRow *TDataSet::NewRow()
{
    TRow *row = m_store.Allocate(m_nextRowId++);
    for (int i = 0; i < FieldCount(); i++)
        row->values[i] = m_fields[i]->Normalize(m_fields[i]->Def().defaultValue);
    return row;
}

void TDataSet::Insert()
{
    CheckActive();
    CheckCanModify();
    CheckBrowseMode();
    FireEvent(TDataSetEvent::BeforeScroll);
    // The new row goes before the current one; in an empty view position 0 is also the end, so it
    // counts as appended.
    BeginInsert(std::max(m_cur, 0));
}

void TDataSet::Append()
{
    CheckActive();
    CheckCanModify();
    CheckBrowseMode();
    FireEvent(TDataSetEvent::BeforeScroll);
    BeginInsert(int(m_view.size()));
}

// The row enters the lists at once, so views can show it while it is being filled in; Cancel takes
// it out again. It is not tested against the filter or moved to its sorted place until the view is
// rebuilt.
void TDataSet::BeginInsert(int viewPos)
{
    TRow *row = NewRow();
    m_insertAppended = viewPos >= int(m_view.size());
    if (m_insertAppended)
        m_rows.push_back(row);
    else
        m_rows.insert(std::find(m_rows.begin(), m_rows.end(), m_view[viewPos]), row);
    m_view.insert(m_view.begin() + viewPos, row);
    if (m_rowsByIdValid)
        m_rowsById.insert(row->id, row);
    m_editBackup.assign(row->values, row->values + FieldCount());
    // Defaults do not count as assigned, so the writer can tell them from values set later, and an
    // insert left untouched is dropped by CheckBrowseMode.
    m_assigned.assign(m_fields.size(), false);
    m_state = TDataSetState::Insert;
    m_modified = false;
    m_cur = viewPos;
    m_bof = m_eof = false;
    Notify(TDataChangeKind::RowInserted, viewPos);
    Notify(TDataChangeKind::StateChanged);
    FireEvent(TDataSetEvent::AfterScroll);
}

void TDataSet::Edit()
{
    CheckActive();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    CheckCanModify();
    // Editing an empty data set starts a new row instead.
    if (m_view.empty()) {
        Insert();
        return;
    }
    CheckNotEmpty();
    // A loaded row may have slots for its non-NULL columns only. It has to be made complete before
    // the backup copies FieldCount values and before fields are written by column number.
    m_store.MakeComplete(*CurrentRow());
    m_editBackup.assign(CurrentRow()->values, CurrentRow()->values + FieldCount());
    m_assigned.assign(m_fields.size(), false);
    m_state = TDataSetState::Edit;
    m_modified = false;
    Notify(TDataChangeKind::StateChanged);
}

// The state changes only after the writer has returned, so an exception from it or from BeforePost
// leaves the edit open with its values and backup, to be corrected or cancelled. The row keeps its
// view position even if it no longer fits filter or sort; Refresh puts that right.
void TDataSet::Post()
{
    CheckActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    // Listeners put values still waiting in them into the row first, so BeforePost and the writer
    // see the final ones.
    UpdateRecord();
    FireEvent(TDataSetEvent::BeforePost);
    PostRow();
    m_state = TDataSetState::Browse;
    m_modified = false;
    m_editBackup.clear();
    Notify(TDataChangeKind::RowChanged, m_cur);
    Notify(TDataChangeKind::StateChanged);
    FireEvent(TDataSetEvent::AfterPost);
}

void TDataSet::PostRow()
{
    if (!m_writer)
        return;
    const TRow *row = CurrentRow();
    YC_ASSERT(row && !row->present);
    if (m_state == TDataSetState::Insert) {
        m_writer->WriteInsert(*this, row->values, m_assigned);
        return;
    }
    std::vector<bool> changed(m_fields.size(), false);
    bool any = false;
    for (size_t i = 0; i < changed.size(); i++) {
        // A column counts as changed if it was assigned and now differs from the backup. Setting 5
        // to 7 and back to 5 leaves it out, and when nothing has changed the writer is not called.
        changed[i] = m_assigned[i] && !SameFieldValues(m_editBackup[i], row->values[i]);
        any = any || changed[i];
    }
    if (any)
        m_writer->WriteUpdate(*this, m_editBackup.data(), row->values, changed);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (m_state == TDataSetState::Insert) {
        // RemoveRow leaves m_cur alone. With five rows and an insert at 2, the old row 2 is back
        // at position 2 afterwards, so the cursor stays; after an append it goes to the last row.
        // An emptied view gives -1.
        RemoveRow(m_cur);
        const int n = int(m_view.size());
        const int back = m_insertAppended ? n - 1 : std::min(m_cur, n - 1);
        m_cur = back;
        m_bof = m_eof = n == 0;
    } else if (m_state == TDataSetState::Edit) {
        std::copy(m_editBackup.begin(), m_editBackup.end(), CurrentRow()->values);
        Notify(TDataChangeKind::RowChanged, m_cur);
    } else {
        return;
    }
    m_state = TDataSetState::Browse;
    m_modified = false;
    m_editBackup.clear();
    Notify(TDataChangeKind::StateChanged);
}

void TDataSet::Delete()
{
    CheckActive();
    // A row being inserted has not been given to the writer, so there is nothing stored to delete
    // and cancelling is enough.
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    CheckCanModify();
    CheckNotEmpty();
    FireEvent(TDataSetEvent::BeforeDelete);
    FireEvent(TDataSetEvent::BeforeScroll);
    // The writer goes first: if it throws, the row is still in place. During an edit it gets the
    // backup, since the stored row does not have the unposted values.
    if (m_writer) {
        const std::vector<QVariant> values = m_state == TDataSetState::Edit ? m_editBackup : RowValues(*CurrentRow());
        m_writer->WriteDelete(*this, values.data());
    }
    const bool wasLast = m_cur == int(m_view.size()) - 1;
    RemoveRow(m_cur);
    const int n = int(m_view.size());
    // The next row moves up into the position. Of rows 0 to 4, deleting 2 leaves the cursor at 2
    // on the former row 3; deleting 4 puts it at 3 with eof set, so a loop that deletes until eof
    // comes to an end.
    m_cur = std::min(m_cur, n - 1);
    m_bof = n == 0;
    m_eof = n == 0 || wasLast;
    m_state = TDataSetState::Browse;
    m_modified = false;
    m_editBackup.clear();
    Notify(TDataChangeKind::StateChanged);
    FireEvent(TDataSetEvent::AfterDelete);
    FireEvent(TDataSetEvent::AfterScroll);
}

// Takes the row out of the view, the row list and, if built, the bookmark index. Setting m_cur
// afterwards is up to Cancel and Delete.
void TDataSet::RemoveRow(int viewPos)
{
    TRow *row = m_view[viewPos];
    m_view.erase(m_view.begin() + viewPos);
    if (m_rowsByIdValid)
        m_rowsById.remove(row->id);
    auto at = std::find(m_rows.begin(), m_rows.end(), row);
    YC_ASSERT(at != m_rows.end());
    m_rows.erase(at);
    std::fill_n(row->values, m_store.ValueCount(*row), QVariant()); // the slot stays, its memory goes
    Notify(TDataChangeKind::RowRemoved, viewPos);
}

// Asks listeners to write their pending input into the row, even with controls disabled.
void TDataSet::UpdateRecord()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        NotifyAlways(TDataChangeKind::UpdateData);
}

// Ends a pending edit before the cursor or the view changes. An exception from Post passes through
// and so stops the caller's move with the edit still open.
void TDataSet::CheckBrowseMode()
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    // Must come before the test below: a listener that assigns its pending value here sets
    // m_modified, and without that the input would be cancelled instead of posted.
    UpdateRecord();
    if (m_modified)
        Post();
    else
        Cancel();
}

// --------------------------------------------------------------- bookmarks

void TDataSet::EnsureBookmarkIndex() const
{
    if (m_rowsByIdValid)
        return;
    m_rowsById.clear();
    m_rowsById.reserve(qsizetype(m_rows.size()));
    for (TRow *r : m_rows)
        m_rowsById.insert(r->id, r);
    m_rowsByIdValid = true;
}

// Gives -1 for a row that the filter hides. The current row is tried first because the search
// through the view takes time in proportion to its length.
int TDataSet::ViewIndexOf(const TRow *row) const
{
    if (!row)
        return -1;
    const TRow *cur = CurrentRow();
    if (cur == row)
        return m_cur;
    auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

// A bookmark is the row's id in decimal, not its position, so it survives sorting, filtering and
// changes to other rows.
TBookmark TDataSet::GetBookmark() const
{
    const TRow *row = CurrentRow();
    return row ? QString::number(row->id) : TBookmark();
}

TBookmark TDataSet::BookmarkAt(int row) const
{
    YC_ASSERT(row >= 0 && row < int(m_view.size()));
    return QString::number(m_view[row]->id);
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    bool ok = false;
    const qint64 id = bookmark.toLongLong(&ok);
    if (!ok)
        return false;
    EnsureBookmarkIndex();
    // The row must be in the view: one hidden by the filter still exists but cannot be gone to.
    return ViewIndexOf(m_rowsById.value(id, nullptr)) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckActive();
    // Comes before the lookup, because cancelling an insert removes a row, which may shift
    // positions or be the very row that was bookmarked.
    CheckBrowseMode();
    bool ok = false;
    const qint64 id = bookmark.toLongLong(&ok);
    EnsureBookmarkIndex();
    const int pos = ok ? ViewIndexOf(m_rowsById.value(id, nullptr)) : -1;
    if (pos < 0)
        throw EycDBException(QStringLiteral("Record not found."));
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(pos, false, false);
}

// --------------------------------------------------------------- locate and find

int TDataSet::FindRow(const QString &fieldNames, const QVariant &values, int options, int from) const
{
    std::vector<int> columns;
    for (const QString &name : fieldNames.split(u';', Qt::SkipEmptyParts))
        columns.push_back(FieldByName(name.trimmed()).Index());
    if (columns.empty())
        throw EycDBException(QStringLiteral("Locate needs at least one column."));
    QVariantList wanted;
    if (columns.size() == 1 && values.typeId() != QMetaType::QVariantList)
        wanted << values;
    else
        wanted = values.toList();
    if (wanted.size() != qsizetype(columns.size()))
        throw EycDBException(QStringLiteral("Locate needs one value per column."));
    std::vector<QVariant> keys;
    for (size_t i = 0; i < columns.size(); i++) {
        const TField &f = *m_fields[columns[i]];
        // With loPartialKey other columns are compared as text too, so the key 12 finds 12, 120
        // and 1205 in an Integer column.
        const bool textSearch = f.IsText() || (options & loPartialKey);
        try {
            keys.push_back(textSearch ? QVariant(wanted[i].isNull() ? QString() : wanted[i].toString())
                                      : f.Normalize(wanted[i]));
        } catch (const EConvertError &) {
            return -1; // a value the column cannot hold matches no row
        }
        // A null key was turned into an empty string above for text searches; putting NULL back
        // makes it match NULL columns only, not empty text.
        if (wanted[i].isNull())
            keys.back() = QVariant();
    }
    for (int r = std::max(from, 0); r < int(m_view.size()); r++) {
        const TRow &row = *m_view[r];
        bool match = true;
        for (size_t i = 0; match && i < columns.size(); i++) {
            const QVariant &v = row[columns[i]];
            const QVariant &k = keys[i];
            if (v.isNull() || k.isNull())
                match = v.isNull() && k.isNull();
            else if (k.typeId() == QMetaType::QString) {
                const QString text = v.typeId() == QMetaType::QString ? *static_cast<const QString *>(v.constData())
                                                                      : v.toString();
                const QString &key = *static_cast<const QString *>(k.constData());
                // Letter case is ignored for text whatever the options say.
                match = (options & loPartialKey) ? text.startsWith(key, Qt::CaseInsensitive)
                                                 : SameTextNoCase(text, key);
            } else
                match = TDataSetSortKeys::CompareValues(v, k) == 0;
        }
        if (match)
            return r;
    }
    return -1;
}

bool TDataSet::Locate(const QString &fieldNames, const QVariant &values, int options)
{
    CheckActive();
    // The pending edit is settled before the search, so it is posted or cancelled even when no row
    // is found; the cursor then stays where it is.
    CheckBrowseMode();
    const int row = FindRow(fieldNames, values, options);
    if (row < 0)
        return false;
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
    return true;
}

// Looks at the filter alone, not at m_filtered. The Find methods can thus step through matching
// rows while the view shows the others too; without a filter each row matches.
bool TDataSet::RowMatchesFilter(const TRow &row) const
{
    return !m_filter || m_filter->Matches(row);
}

// Walks the view from the given position in steps of 1 or -1. A start outside the view gives -1 at
// once, so callers need no test for an empty view or for the last row.
int TDataSet::FindFiltered(int from, int step) const
{
    for (int r = from; r >= 0 && r < int(m_view.size()); r += step)
        if (RowMatchesFilter(*m_view[r]))
            return r;
    return -1;
}

bool TDataSet::FindFirst()
{
    CheckActive();
    CheckBrowseMode();
    const int row = FindFiltered(0, 1);
    if (row < 0)
        return false;
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
    return true;
}

bool TDataSet::FindNext()
{
    CheckActive();
    CheckBrowseMode();
    const int row = FindFiltered(m_cur + 1, 1);
    if (row < 0)
        return false;
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
    return true;
}

bool TDataSet::FindPrior()
{
    CheckActive();
    CheckBrowseMode();
    // Position 0 has nothing before it, and -1 means no current row.
    const int row = m_cur > 0 ? FindFiltered(m_cur - 1, -1) : -1;
    if (row < 0)
        return false;
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
    return true;
}

bool TDataSet::FindLast()
{
    CheckActive();
    CheckBrowseMode();
    const int row = FindFiltered(int(m_view.size()) - 1, -1);
    if (row < 0)
        return false;
    FireEvent(TDataSetEvent::BeforeScroll);
    MoveTo(row, false, false);
    return true;
}

// --------------------------------------------------------------- filter and sort

void TDataSet::ReparseFilterAndSort()
{
    const auto lookup = [this](const QString &name) { return FieldIndex(name); };
    m_filter = m_filterText.trimmed().isEmpty() ? nullptr : TDataSetFilter::Parse(m_filterText, lookup);
    m_sortKeys = m_sortText.trimmed().isEmpty() ? nullptr : TDataSetSortKeys::Parse(m_sortText, lookup);
}

// Starts from m_rows, so with the sort removed the rows return to load order, with inserted ones
// where they were put. It changes neither m_cur nor the flags, which the caller must set to suit
// the new view.
void TDataSet::RebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    const bool filtering = m_filtered && m_filter;
    for (TRow *r : m_rows)
        if (!filtering || m_filter->Matches(*r))
            m_view.push_back(r);
    if (m_sortKeys && !m_sortKeys->Keys().empty()) {
        const std::vector<const TRow *> rows(m_view.begin(), m_view.end());
        std::vector<TRow *> sorted;
        sorted.reserve(m_view.size());
        // Order returns positions in rows, which has the same sequence as m_view: 2, 0, 1 puts the
        // third row first.
        for (int i : m_sortKeys->Order(rows))
            sorted.push_back(m_view[size_t(i)]);
        m_view.swap(sorted);
    }
}

// Applies filter and sort again to the rows in memory; nothing is read anew. The cursor stays on
// its row wherever that lands, or goes to the first row if the filter now hides it.
void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    const TRow *before = CurrentRow();
    RebuildView();
    const int pos = ViewIndexOf(before);
    m_cur = pos >= 0 ? pos : (m_view.empty() ? -1 : 0);
    m_bof = pos < 0;
    m_eof = m_view.empty();
    Notify(TDataChangeKind::Reset);
    if (CurrentRow() != before)
        FireEvent(TDataSetEvent::AfterScroll);
}

void TDataSet::SetFilter(const QString &text)
{
    if (text == m_filterText)
        return;
    // Parsed before anything else is touched, so an exception here leaves the old filter and an
    // open edit as they were. With no fields yet, only the text is kept, and EndLoad parses it.
    std::unique_ptr<TDataSetFilter> parsed;
    if (!text.trimmed().isEmpty() && !m_fields.empty())
        parsed = TDataSetFilter::Parse(text, [this](const QString &name) { return FieldIndex(name); });
    if (m_filtered && Active())
        CheckBrowseMode();
    m_filterText = text;
    m_filter = std::move(parsed);
    // With filtering off the view does not change, but the Find methods use the new filter.
    if (m_filtered && Active())
        Refresh();
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // Before the flag is changed, so that a failed post leaves filtering as it was.
    if (Active())
        CheckBrowseMode();
    m_filtered = filtered;
    if (Active())
        Refresh();
}

// Setting the same text again is not skipped, unlike in SetFilter: it sorts anew and moves edited
// rows to their right places.
void TDataSet::SetSort(const QString &orderText)
{
    std::unique_ptr<TDataSetSortKeys> keys;
    if (!orderText.trimmed().isEmpty() && !m_fields.empty())
        keys = TDataSetSortKeys::Parse(orderText, [this](const QString &name) { return FieldIndex(name); });
    if (Active())
        CheckBrowseMode();
    m_sortText = orderText;
    m_sortKeys = std::move(keys);
    if (Active())
        Refresh();
}

// --------------------------------------------------------------- events and views

void TDataSet::SetEventHandler(TDataSetEvent event, TDataSetNotifyEvent handler)
{
    m_handlers[int(event)] = std::move(handler);
}

const TDataSet::TDataSetNotifyEvent &TDataSet::EventHandler(TDataSetEvent event) const
{
    return m_handlers[int(event)];
}

// Calls are counted, so nested holds work: an event switched off twice fires again only after two
// calls of EnableEvent.
void TDataSet::DisableEvent(TDataSetEvent event)
{
    m_eventDisabled[int(event)]++;
}

void TDataSet::EnableEvent(TDataSetEvent event)
{
    YC_ASSERT(m_eventDisabled[int(event)] > 0);
    m_eventDisabled[int(event)]--;
}

bool TDataSet::EventEnabled(TDataSetEvent event) const
{
    return m_eventDisabled[int(event)] == 0;
}

// Exceptions from the handler are passed on. That lets a Before handler refuse an operation, as
// these events fire before the cursor moves or the writer is called.
void TDataSet::FireEvent(TDataSetEvent event)
{
    const int i = int(event);
    if (m_eventDisabled[i] > 0 || !m_handlers[i])
        return;
    TDataSetNotifyEvent handler = m_handlers[i]; // the handler may replace itself
    handler(*this);
}

// The token is what RemoveChangeListener needs, since function objects cannot be compared.
int TDataSet::AddChangeListener(TChangeListener listener)
{
    const int token = m_nextListenerToken++;
    m_listeners.emplace_back(token, std::move(listener));
    return token;
}

void TDataSet::RemoveChangeListener(int token)
{
    std::erase_if(m_listeners, [token](const auto &l) { return l.first == token; });
}

void TDataSet::DisableControls()
{
    // Only the outermost call notes the row, so nested pairs are measured against the row that the
    // views last showed.
    if (m_controlsDisabled++ == 0)
        m_rowBeforeHold = CurrentRow();
}

void TDataSet::EnableControls()
{
    YC_ASSERT(m_controlsDisabled > 0);
    if (--m_controlsDisabled == 0 && m_changedWhileDisabled)
        ReleaseHeldChanges();
}

// Views keep their selection and scroll position through single-row changes
// made with controls disabled (a record saved in another window), which a
// Reset would throw away.
void TDataSet::HoldChange(const TDataChange &change)
{
    const TDataChangeKind kind = change.kind;
    constexpr size_t MaxHeldChanges = 64;
    m_changedWhileDisabled = true;
    switch (kind) {
    case TDataChangeKind::CurrentChanged:
        m_currentHeld = true;
        return;
    case TDataChangeKind::StateChanged:
        m_stateHeld = true;
        return;
    // A Reset makes views read everything again, so row changes held before it are dropped, and
    // later ones are not kept.
    case TDataChangeKind::Reset:
        m_resetHeld = true;
        m_heldChanges.clear();
        return;
    default:
        break;
    }
    if (m_resetHeld)
        return;
    // Repeated changes to one row are merged: fields 2 and 5 of row 3 become one change of row 3
    // with field -1. Only the last entry is looked at, since an insert or removal in between may
    // have given the position to another row.
    if (kind == TDataChangeKind::RowChanged && !m_heldChanges.empty()
        && m_heldChanges.back().kind == TDataChangeKind::RowChanged && m_heldChanges.back().row == change.row) {
        if (m_heldChanges.back().field != change.field)
            m_heldChanges.back().field = -1; // several fields: the whole row
        return;
    }
    // Beyond 64 separate changes, one Reset takes their place and the list stops growing.
    if (m_heldChanges.size() >= MaxHeldChanges) {
        m_resetHeld = true;
        m_heldChanges.clear();
        return;
    }
    m_heldChanges.push_back(change);
}

void TDataSet::ReleaseHeldChanges()
{
    // List and flags are taken over and cleared before the first call, because a listener may
    // disable controls again and start a new hold.
    const std::vector<TDataChange> held = std::move(m_heldChanges);
    m_heldChanges.clear();
    const bool reset = m_resetHeld;
    // A cursor that went away and came back has not moved for the views.
    const bool current = m_currentHeld && CurrentRow() != m_rowBeforeHold;
    const bool state = m_stateHeld;
    m_changedWhileDisabled = m_resetHeld = m_currentHeld = m_stateHeld = false;
    // A Reset stands for the rest, so state and cursor changes are not sent separately.
    if (reset) {
        Notify(TDataChangeKind::Reset);
        return;
    }
    // Rows go first, so that the cursor position sent at the end refers to rows the views already
    // know.
    for (const TDataChange &change : held)
        Notify(change.kind, change.row, change.field);
    if (state)
        Notify(TDataChangeKind::StateChanged);
    if (current)
        Notify(TDataChangeKind::CurrentChanged, m_cur);
}

void TDataSet::Notify(TDataChangeKind kind, int row, int field)
{
    // With no listeners nothing is held either, so one added while controls are disabled does not
    // get earlier changes.
    if (m_listeners.empty())
        return;
    if (m_controlsDisabled > 0) {
        HoldChange(TDataChange{kind, row, field});
        return;
    }
    CallListeners(TDataChange{kind, row, field});
}

// A pending value must reach the row whether the controls show changes or
// not, and a listener must let go of a dying data set in any case.
void TDataSet::NotifyAlways(TDataChangeKind kind)
{
    CallListeners(TDataChange{kind, m_cur, -1});
}

// A listener removed by an earlier one (its view closed) is not called.
void TDataSet::CallListeners(const TDataChange &change)
{
    // Listeners may add or remove others while being called, which would upset a loop over
    // m_listeners itself. One added meanwhile is first called at the next change.
    const auto listeners = m_listeners;
    for (const auto &l : listeners) {
        const bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(),
                                            [&l](const auto &current) { return current.first == l.first; });
        if (stillThere)
            l.second(change);
    }
}

// ============================================================ TDataSetEventOff

TDataSetEventOff::TDataSetEventOff(TDataSet &dataSet, std::initializer_list<TDataSetEvent> events)
    : m_dataSet(dataSet), m_events(events)
{
    // Switches the events off for the lifetime of the object. The data set must outlive it, as it
    // is held by reference.
    for (TDataSetEvent e : m_events)
        m_dataSet.DisableEvent(e);
}

TDataSetEventOff::~TDataSetEventOff()
{
    // Runs on an exception too, so the counts stay balanced; an event that was already off outside
    // this object remains off.
    for (TDataSetEvent e : m_events)
        m_dataSet.EnableEvent(e);
}
