// The fields the record view offers to find, import and export, and the
// find pane docked above its grid.

#include "InfoViewBaseForm.h"

#include "util/ycException.h"
#include "grid/ycGridView.h"
#include "domain/HeDataMapperBase.h"
#include "ycPasswordObject.h"

#include <QVBoxLayout>

// --- field lists ------------------------------------------------------------------------------

bool TInfoViewBaseForm::IsPasswordField(const QString &fieldName) const
{
    // The encrypted field names are asked of an object, not of the class, so a blank record is
    // created for the question on every call. A class that isn't a TPasswordObject has no password
    // fields.
    const auto probe = m_infoClass.Create();
    const auto *secret = dynamic_cast<const TPasswordObject *>(probe.get());
    return secret && secret->EncryptedFieldNames().contains(fieldName);
}

// A hidden column only carries what the rows are drawn with (their colour,
// whether a task is all-day); it has no caption to offer it by.
bool TInfoViewBaseForm::IsFindableColumn(int column) const
{
    // The password test comes last because it creates a record; the cheaper tests rule out other
    // columns first.
    const TycGridColumn &definition = GetGridView()->Column(column);
    return definition.editable && !definition.hidden && !definition.fieldName.isEmpty()
           && !IsPasswordField(definition.fieldName);
}

TFieldNameDisplayNamePairDynArray TInfoViewBaseForm::GetImportableFields() const
{
    TFieldNameDisplayNamePairDynArray fields;
    TycGridView *grid = GetGridView();
    for (const int column : grid->ColumnOrder())
        if (IsImportableColumn(column))
            fields.append({grid->Column(column).fieldName, grid->Column(column).caption});
    return fields;
}

TExportableFieldInfoDynArray TInfoViewBaseForm::GetExportableFields(const TGridViewSetting &setting) const
{
    TExportableFieldInfoDynArray fields;
    TycGridView *grid = GetGridView();
    // The order and the choice of columns come from the setting, not from the grid. A name the
    // grid doesn't know gives a negative index and is passed over.
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        const int column = grid->ColumnIndexByName(setting.Column(i).ColumnName);
        if (column >= 0 && IsExportableColumn(column))
            fields.append({grid->Column(column).fieldName, grid->Column(column).caption, grid->Column(column).name});
    }
    return fields;
}

TFindFieldInfoDynArray TInfoViewBaseForm::GetFindFields(int kind) const
{
    YC_ASSERT(kind == 0 || kind == 1);
    TycConnectionBase &connection = THeDataGateway::Connection();
    // Used for its field types only; no rows are read from it here.
    const TDataSet &shape = connection.GetCachedDataSet(m_infoClass.TableName());
    TFindFieldInfoDynArray fields;
    // The field groups search text: a date search offers dates only.
    if (kind == 0)
        fields = TFindFieldGroupInfo::GetFieldInfos(connection, m_infoClass, false);
    TycGridView *grid = GetGridView();
    for (const int column : grid->ColumnOrder()) {
        if (!IsFindableColumn(column))
            continue;
        const TField *field = shape.FindField(grid->Column(column).fieldName);
        // A grid column without a field of that name in the table can't be searched and is left
        // out.
        if (!field)
            continue;
        // A field that is neither text nor DateTime is offered under neither kind. A text column
        // with kind 1 gives text true and date false, and is skipped.
        const bool text = field->IsText();
        const bool date = field->DataType() == TFieldType::DateTime;
        if ((kind == 0 && text) || (kind == 1 && date))
            fields.append({grid->Column(column).caption, {field->FieldName()}});
    }
    // The two times are added by name, whether or not the grid has columns for them, and come
    // last.
    if (kind == 1) {
        fields.append({tr("Creation Time"), {QStringLiteral("C_CreationTime")}});
        fields.append({tr("Last Modification Time"), {QStringLiteral("C_LastModificationTime")}});
    }
    return fields;
}

void TInfoViewBaseForm::ShowFindPane(const std::function<QWidget *(QWidget *parent)> &create)
{
    // The pointer becomes null if the pane is destroyed, so a later call makes a new one.
    if (!m_findPane) {
        m_findPane = create(ClientArea());
        // The cast is unchecked: the client area must have a vertical box layout. Index 0 puts the
        // pane above the list.
        auto *layout = static_cast<QVBoxLayout *>(ClientArea()->layout());
        layout->insertWidget(0, m_findPane);
        // The pane takes height from the list and the panes below it, so their sizes are worked
        // out again.
        ApplyLayout();
    }
    // There is something to clear only if rows are shown or the view is marked as a find result.
    if (m_dataSet || m_isFindResult)
        ClearFind();
    m_findPane->show();
}
