#include "ycFieldDataLink.h"

#include "ycDataChecker.h"
#include "ycDataSource.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"

namespace {

bool IsEditing(const TDataSet &dataSet)
{
    return dataSet.State() == TDataSetState::Edit || dataSet.State() == TDataSetState::Insert;
}

// A misspelt field would leave the control empty and read-only unnoticed.
void CheckFieldExists(const TDataSource *source, const QString &fieldName)
{
    const TDataSet *dataSet = source ? source->DataSet() : nullptr;
    if (!fieldName.isEmpty() && dataSet && dataSet->FieldCount() > 0 && !dataSet->FindField(fieldName))
        throw EycDBException(FormatArgs(QStringLiteral("Field '%s' not found."), fieldName));
}

// Counts up for a scope and back however the scope ends.
class TCountScope
{
public:
    explicit TCountScope(int &count) : m_count(count) { ++m_count; }
    ~TCountScope() { --m_count; }
    TCountScope(const TCountScope &) = delete;
    TCountScope &operator=(const TCountScope &) = delete;

private:
    int &m_count;
};

} // namespace

TFieldDataLink::TFieldDataLink(QObject *control)
    : QObject(control)
{
    YC_ASSERT(control != nullptr);
}

TFieldDataLink::~TFieldDataLink()
{
    // The control is half gone here, so a pending value cannot be asked for:
    // the form writes pending values before it closes.
    if (m_source)
        m_source->RemoveLink(this);
}

// --- binding -------------------------------------------------------------------

void TFieldDataLink::SetDataSource(TDataSource *source)
{
    if (source == m_source)
        return;
    CheckFieldExists(source, m_binding.DataField);
    Rebind([this, source] {
        if (m_source)
            m_source->RemoveLink(this);
        m_source = source;
        m_binding.DataSource = source;
        if (m_source)
            m_source->AddLink(this);
    });
}

void TFieldDataLink::SetFieldName(const QString &fieldName)
{
    if (fieldName == m_binding.DataField)
        return;
    CheckFieldExists(m_source, fieldName);
    Rebind([this, fieldName] { m_binding.DataField = fieldName; });
}

void TFieldDataLink::Rebind(const std::function<void()> &change)
{
    UpdateRecord(); // the old field gets what the person typed
    change();
    PublishBinding();
    m_modified = false;
    m_shown = false;
    CheckReadOnly();
    LoadControl();
}

// The data checker finds the control of a failed column by the properties
// "dataSource" and "dataField"; a control that does not declare them (and
// read them from here) gets them as dynamic properties.
void TFieldDataLink::PublishBinding()
{
    QObject *control = Control();
    const QMetaObject *meta = control->metaObject();
    if (meta->indexOfProperty(TQObjectControlService::DataSourceProperty) < 0)
        control->setProperty(TQObjectControlService::DataSourceProperty,
                             QVariant::fromValue<QObject *>(m_source.data()));
    if (meta->indexOfProperty(TQObjectControlService::DataFieldProperty) < 0)
        control->setProperty(TQObjectControlService::DataFieldProperty, m_binding.DataField);
}

TDataSet *TFieldDataLink::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

TField *TFieldDataLink::Field() const
{
    const TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || m_binding.DataField.isEmpty())
        return nullptr;
    return dataSet->FindField(m_binding.DataField);
}

// --- the value -----------------------------------------------------------------

QVariant TFieldDataLink::Value() const
{
    const TField *field = Field();
    return field ? field->Value() : QVariant();
}

QString TFieldDataLink::Text() const
{
    const TField *field = Field();
    return field ? field->AsString() : QString();
}

void TFieldDataLink::SetValue(const QVariant &value)
{
    if (!Edit())
        throw EycDBException(FormatArgs(QStringLiteral("Field '%s' cannot be modified."), m_binding.DataField));
    m_modified = false;
    WriteValue(*Field(), value);
}

// --- editing -------------------------------------------------------------------

void TFieldDataLink::SetReadOnly(bool readOnly)
{
    m_controlReadOnly = readOnly;
    CheckReadOnly();
}

bool TFieldDataLink::IsReadOnly() const
{
    if (m_controlReadOnly || !m_source || m_source->IsReadOnly())
        return true;
    const TField *field = Field();
    return !field || field->ReadOnly();
}

bool TFieldDataLink::Edit()
{
    if (IsReadOnly())
        return false;
    TDataSet *dataSet = DataSet();
    if (!IsEditing(*dataSet))
        dataSet->Edit();
    return IsEditing(*dataSet);
}

void TFieldDataLink::Modified()
{
    if (IsLoading())
        return;
    if (m_modified) // the row is in edit state already
        return;
    bool editing = false;
    try {
        // An empty data set inserts a row here: the control keeps what the
        // person typed instead of showing the new row's defaults.
        TCountScope entering(m_loading);
        editing = Edit();
    } catch (const EDataSetAbort &) {
    } catch (const Exception &e) {
        TMsgBoxUtils::ShowWarning(e.Message(), Control());
    }
    if (!editing) {
        LoadControl(); // the change is refused: the field's value comes back
        return;
    }
    m_modified = true;
}

void TFieldDataLink::UpdateRecord()
{
    if (!m_modified)
        return;
    TField *field = Field();
    if (!field || !m_onUpdateData || !Edit()) {
        // Nowhere to write: what the control shows goes back to the field's value.
        LoadControl();
        return;
    }
    WriteValue(*field, m_onUpdateData());
    m_modified = false;
}

bool TFieldDataLink::TryUpdateRecord()
{
    try {
        UpdateRecord();
        return true;
    } catch (const EDataSetAbort &) {
    } catch (const Exception &e) {
        TMsgBoxUtils::ShowWarning(e.Message(), Control());
    }
    return false;
}

void TFieldDataLink::Reset()
{
    LoadControl();
}

void TFieldDataLink::WriteValue(TField &field, const QVariant &value)
{
    // An emptied text box clears a number or date column.
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
    const QVariant stored = emptyText && !field.IsText() ? QVariant() : field.Normalize(value);
    if (!SameFieldValues(stored, field.Value())) {
        m_writing = true;
        try {
            field.SetValue(stored);
        } catch (...) {
            m_writing = false;
            throw;
        }
        m_writing = false;
    }
    // The record's own rules may have changed what was written.
    if (!SameFieldValues(stored, field.Value())) {
        LoadControl();
        return;
    }
    m_shownValue = field.Value();
    m_shownRow = DataSet()->GetBookmark();
    m_shown = true;
}

// --- notices -------------------------------------------------------------------

void TFieldDataLink::DataEvent(const TDataChange &change)
{
    switch (change.kind) {
    case TDataChangeKind::UpdateData:
        UpdateRecord();
        return;
    case TDataChangeKind::RowChanged: {
        if (m_writing)
            return;
        const TField *field = Field();
        if (change.field < 0)
            LoadIfChanged();
        else if (field && field->Index() == change.field)
            LoadControl();
        break;
    }
    case TDataChangeKind::StateChanged: {
        const TDataSet *dataSet = DataSet();
        if (m_modified && dataSet && !IsEditing(*dataSet))
            LoadControl(); // the edit was cancelled without this control's value
        else
            LoadIfChanged(); // a delete moves to another row without a scroll notice
        break;
    }
    case TDataChangeKind::Reset:
        if (!Field()) // a requery with other columns
            m_shown = false;
        LoadIfChanged();
        break;
    case TDataChangeKind::RowInserted:
    case TDataChangeKind::RowRemoved:
    case TDataChangeKind::CurrentChanged:
        LoadIfChanged();
        break;
    case TDataChangeKind::ReadOnlyChanged:
    case TDataChangeKind::Destroyed:
        break;
    }
    CheckReadOnly();
}

void TFieldDataLink::DataSetReplaced()
{
    m_modified = false;
    m_shown = false;
    CheckReadOnly();
    LoadControl();
}

void TFieldDataLink::SourceDestroyed()
{
    m_source = nullptr;
    m_binding.DataSource = nullptr;
    PublishBinding();
    DataSetReplaced();
}

void TFieldDataLink::LoadControl()
{
    m_modified = false;
    const TField *field = Field();
    m_shownValue = field ? field->Value() : QVariant();
    m_shownRow = field ? DataSet()->GetBookmark() : TBookmark();
    m_shown = true;
    if (IsLoading() || !m_onDataChange)
        return; // the control keeps what the person is typing
    TCountScope loading(m_loading);
    m_onDataChange();
}

bool TFieldDataLink::ShownRowDiffers() const
{
    const TField *field = Field();
    if (!field)
        return m_shownValue.isValid() || !m_shownRow.isEmpty();
    return DataSet()->GetBookmark() != m_shownRow || !SameFieldValues(field->Value(), m_shownValue);
}

void TFieldDataLink::LoadIfChanged()
{
    if (!m_shown || ShownRowDiffers())
        LoadControl();
}

void TFieldDataLink::CheckReadOnly()
{
    const bool readOnly = IsReadOnly();
    if (readOnly == m_lastReadOnly)
        return;
    m_lastReadOnly = readOnly;
    if (m_onReadOnlyChange)
        m_onReadOnlyChange(readOnly);
}
