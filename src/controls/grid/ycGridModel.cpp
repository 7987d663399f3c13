/*
 * Presents a data set's rows as a Qt table without holding their values: reads go to the data set
 * by row and field index, edits go through its cursor. A change listener drives the model, and
 * DataSetChanged turns its notices into model signals. Because the data set has changed by then,
 * m_rowCount lags behind until the begin call has run, and SourceRow maps the rows views still see
 * to those the data set now has. m_fieldIndexes runs parallel to m_columns, so both must grow
 * together and be resolved again whenever the data set is replaced.
 */
#include "ycGridModel.h"

#include "db/ycDataSet.h"
#include "util/ycDateTime.h"

#include <QLocale>

namespace {

// A value that does not convert to a number counts as empty too, so DisplayText converts only days
// that are in range.
bool IsEmptyDate(const QVariant &value)
{
    if (value.isNull())
        return true;
    bool ok = false;
    const double day = value.toDouble(&ok);
    // A damaged row's day the calendar cannot show reads as no date.
    return !ok || day >= NullDate || !IsDateInRange(day);
}

// Image-combo values come back from the file as numbers of any width.
bool SameComboValue(const QVariant &a, const QVariant &b)
{
    // A null matches only another null; compared as text it would equal an entry with an empty
    // string.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    // An integer 3, a double 3.0 and the text "3" all match here. If either side is no number, the
    // exact texts decide.
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

} // namespace

TycGridModel::TycGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

TycGridModel::~TycGridModel()
{
    Detach();
}

void TycGridModel::Detach()
{
    // Can run repeatedly: token 0 means no listener is registered. After a Destroyed notice both
    // members are already cleared, so the destructor does not touch the dead data set.
    if (m_dataSet && m_listenerToken)
        m_dataSet->RemoveChangeListener(m_listenerToken);
    m_listenerToken = 0;
    m_dataSet = nullptr;
}

void TycGridModel::SetDataSet(TDataSet *dataSet, const QString &keyFieldName)
{
    beginResetModel();
    Detach();
    m_dataSet = dataSet;
    m_keyFieldName = keyFieldName;
    if (m_dataSet)
        m_listenerToken = m_dataSet->AddChangeListener([this](const TDataChange &c) { DataSetChanged(c); });
    // Comes after the data set and key name are stored, since it reads both. A data set that is
    // not active shows no rows.
    ResolveFields();
    m_rowCount = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
    endResetModel();
}

void TycGridModel::ResolveFields()
{
    m_fieldIndexes.clear();
    // Index -1 marks an unbound column: ValueAt answers it with an invalid value and flags makes
    // it read-only.
    for (const TycGridColumn &column : m_columns)
        m_fieldIndexes.push_back(m_dataSet && !column.fieldName.isEmpty() ? m_dataSet->FieldIndex(column.fieldName)
                                                                          : -1);
    m_keyField = m_dataSet && !m_keyFieldName.isEmpty() ? m_dataSet->FieldIndex(m_keyFieldName) : -1;
}

int TycGridModel::AddColumn(const TycGridColumn &column)
{
    // Columns are only appended, so indexes handed out earlier stay valid. The field index is
    // added before endInsertColumns, because views may read the new column as soon as that call
    // signals them.
    const int index = ColumnCount();
    beginInsertColumns({}, index, index);
    m_columns.push_back(column);
    m_fieldIndexes.push_back(m_dataSet && !column.fieldName.isEmpty() ? m_dataSet->FieldIndex(column.fieldName) : -1);
    endInsertColumns();
    return index;
}

void TycGridModel::SetColumnCaption(int index, const QString &caption)
{
    if (m_columns.at(size_t(index)).caption == caption)
        return;
    m_columns[size_t(index)].caption = caption;
    emit headerDataChanged(Qt::Horizontal, index, index);
}

// The data set has already changed when it tells; the model's own count
// lets views see the old shape between begin and end.
void TycGridModel::DataSetChanged(const TDataChange &change)
{
    switch (change.kind) {
    case TDataChangeKind::RowInserted:
    case TDataChangeKind::RowRemoved:
    case TDataChangeKind::Reset:
        // The rows take their new shape before cursorMoved goes out, so a receiver can look up
        // rows and keys at once.
        ChangeRows(change);
        emit cursorMoved(false);
        break;
    case TDataChangeKind::RowChanged:
        RowChanged(change.row, change.field);
        break;
    case TDataChangeKind::CurrentChanged:
        emit cursorMoved(true);
        break;
    case TDataChangeKind::UpdateData:
        emit pendingValueWanted();
        break;
    case TDataChangeKind::Destroyed:
        beginResetModel();
        m_listenerToken = 0; // the dying data set drops its listeners itself
        m_dataSet = nullptr;
        m_rowCount = 0;
        // Without a data set this sets the key field and the columns' field indexes to -1.
        ResolveFields();
        endResetModel();
        emit cursorMoved(true);
        break;
    case TDataChangeKind::StateChanged:
    case TDataChangeKind::ReadOnlyChanged:
        break;
    }
}

// One assigned field repaints only its own columns.
void TycGridModel::RowChanged(int row, int field)
{
    // Without columns the last index of the row would be invalid.
    if (row < 0 || row >= m_rowCount || m_columns.empty())
        return;
    if (field < 0) {
        emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
        return;
    }
    // The loop runs to the end because several columns may show the same field.
    for (int column = 0; column < ColumnCount(); column++)
        if (m_fieldIndexes[size_t(column)] == field)
            emit dataChanged(index(row, column), index(row, column));
}

void TycGridModel::ChangeRows(const TDataChange &change)
{
    // A slot may change the data set again while the views are being told. Only the outermost call
    // clears the flag, so it stays set until the whole chain is done.
    const bool outer = !m_changingRows;
    m_changingRows = true;
    if (change.kind == TDataChangeKind::RowInserted) {
        // Set just for the begin call, while views still read by the old numbering. The count then
        // rises before endInsertRows, whose listeners expect the new one.
        m_insertedRow = change.row;
        beginInsertRows({}, change.row, change.row);
        m_insertedRow = -1;
        m_rowCount++;
        endInsertRows();
    } else if (change.kind == TDataChangeKind::RowRemoved) {
        // During the begin call the removed row reads as empty and the rows after it are found one
        // place higher up.
        m_removedRow = change.row;
        beginRemoveRows({}, change.row, change.row);
        m_removedRow = -1;
        m_rowCount--;
        endRemoveRows();
    } else {
        beginResetModel();
        m_rowCount = m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
        endResetModel();
    }
    if (outer)
        m_changingRows = false;
}

// Insert at 2 into four rows: views still see rows 0 to 3, and rows 2 and 3 now lie at 3 and 4.
// Remove row 2 of four: row 2 gives -1 and row 3 lies at 2. Outside a begin call the row is
// returned unchanged.
int TycGridModel::SourceRow(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return -1;
    if (m_insertedRow >= 0 && row >= m_insertedRow)
        return row + 1;
    if (m_removedRow >= 0 && row >= m_removedRow)
        return row == m_removedRow ? -1 : row - 1;
    return row;
}

QString TycGridModel::KeyAt(int row) const
{
    row = SourceRow(row);
    if (!m_dataSet || row < 0)
        return {};
    if (m_keyField >= 0)
        return m_dataSet->ValueAt(row, m_keyField).toString();
    return m_dataSet->BookmarkAt(row);
}

// Keys of record rows are ids: compared as numbers, a pass over a hundred
// thousand rows makes no text at all.
QHash<QString, int> TycGridModel::FindKeyRows(const QSet<QString> &keys) const
{
    QHash<QString, int> found;
    QHash<qint64, QString> numeric;
    for (const QString &key : keys) {
        bool ok = false;
        const qint64 number = key.toLongLong(&ok);
        // Only a key that its number writes back unchanged counts as numeric. "007" would come
        // back as "7", so it sends the whole search to the text comparison.
        if (ok && QString::number(number) == key)
            numeric.insert(number, key);
    }
    const bool byNumber = m_keyField >= 0 && numeric.size() == keys.size();
    // An empty key set ends the loop before the first row.
    for (int row = 0; row < m_rowCount && found.size() < keys.size(); row++) {
        if (!byNumber) {
            const QString key = KeyAt(row);
            if (keys.contains(key))
                found.insert(key, row);
            continue;
        }
        const QVariant &value = m_dataSet->ValueAt(SourceRow(row), m_keyField);
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        const auto at = ok ? numeric.constFind(number) : numeric.constEnd();
        if (at != numeric.constEnd())
            found.insert(*at, row);
    }
    return found;
}

QVariant TycGridModel::ValueAt(int row, int column) const
{
    const int field = m_fieldIndexes.at(size_t(column));
    row = SourceRow(row);
    if (!m_dataSet || field < 0 || row < 0)
        return {};
    return m_dataSet->ValueAt(row, field);
}

QString TycGridModel::DisplayText(int row, int column) const
{
    const TycGridColumn &def = Column(column);
    const QVariant value = ValueAt(row, column);
    // A column's own text function comes before the kind and gets the raw value, which may be
    // invalid.
    if (def.displayText)
        return def.displayText(value);
    switch (def.kind) {
    case TycGridColumnKind::Check:
        // The tick comes from CheckStateRole, so the cell has no text beside it.
        return {};
    case TycGridColumnKind::Date:
        return IsEmptyDate(value) ? QString()
                                  : QLocale().toString(DateTimeToQDate(value.toDouble()), QLocale::ShortFormat);
    case TycGridColumnKind::ImageCombo:
        return ComboValueText(def, value, false).toString();
    case TycGridColumnKind::Text:
        break;
    }
    return value.toString();
}

QVariant TycGridModel::ComboValueText(const TycGridColumn &column, const QVariant &value, bool image) const
{
    // The first matching entry wins. A value with no entry gives an invalid result, shown as a
    // blank cell without image.
    for (const TycGridComboItem &item : column.items)
        if (SameComboValue(item.value, value))
            return image ? QVariant(item.image) : QVariant(item.description);
    return {};
}

int TycGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TycGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TycGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    // EditRole skips the handler, so that an editor starts from the stored value and not from text
    // made for display.
    if (m_cellHandler && role != Qt::EditRole) {
        const QVariant handled = m_cellHandler(index.row(), index.column(), role);
        if (handled.isValid())
            return handled;
    }
    const TycGridColumn &def = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(index.row(), index.column());
    case Qt::EditRole:
        return ValueAt(index.row(), index.column());
    case Qt::DecorationRole:
        return def.kind == TycGridColumnKind::ImageCombo ? ComboValueText(def, ValueAt(index.row(), index.column()), true)
                                                          : QVariant();
    case Qt::TextAlignmentRole:
        return def.alignment.toInt(); // the form every Qt delegate reads
    case Qt::CheckStateRole:
        if (def.kind != TycGridColumnKind::Check)
            return {};
        return ValueAt(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

TycGridModel::TCellHandler TycGridModel::SetCellHandler(TCellHandler handler)
{
    TCellHandler previous = std::move(m_cellHandler);
    m_cellHandler = std::move(handler);
    // A handler may affect any cell, so all of them are repainted.
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, ColumnCount() - 1));
    return previous;
}

Qt::ItemFlags TycGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const TycGridColumn &def = Column(index.column());
    const int field = m_fieldIndexes.at(size_t(index.column()));
    const bool writable = def.editable && field >= 0 && m_dataSet && m_dataSet->CanModify()
                          && !m_dataSet->Field(field).ReadOnly();
    if (!writable)
        return result;
    // Checkable but not editable: the cell toggles by click and opens no editor.
    if (def.kind == TycGridColumnKind::Check)
        return result | Qt::ItemIsUserCheckable;
    return result | Qt::ItemIsEditable;
}

bool TycGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // WriteValue relies on this test: the flags are granted only with a data set and a bound
    // field, which it then uses unchecked.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const TycGridColumn &def = Column(index.column());
    // Qt::Checked is 2, so a value of 0 or 1 writes false.
    if (role == Qt::CheckStateRole && def.kind == TycGridColumnKind::Check)
        return WriteValue(index.row(), index.column(), value.toInt() == Qt::Checked);
    if (role != Qt::EditRole)
        return false;
    return WriteValue(index.row(), index.column(), value);
}

// Edits go through the data set's cursor, so that the live data set sees,
// validates and saves them like any other edit of the row.
bool TycGridModel::WriteValue(int row, int column, const QVariant &value)
{
    TField &field = m_dataSet->Field(m_fieldIndexes.at(size_t(column)));
    try {
        if (m_dataSet->RecNo() != row)
            m_dataSet->SetRecNo(row);
        // If the cursor did not arrive at the row, writing now would change another record.
        if (m_dataSet->RecNo() != row)
            return false;
        // Normalize brings the value into the field's form for the comparison. Leaving an editor
        // without a change thus does not put the row into edit state, and still counts as success.
        if (SameFieldValues(field.Normalize(value), field.Value()))
            return true;
        m_dataSet->Edit();
        field.SetValue(value);
    } catch (const EDataSetAbort &) {
        return false; // the data set has shown why
    } catch (const Exception &e) {
        emit editRefused(e.Message());
        return false;
    }
    return true;
}

QVariant TycGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Column(section).caption;
    return {};
}
