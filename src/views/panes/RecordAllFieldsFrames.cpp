/*
 * Fills a details pane with one row per table entry, as a flat list or under category rows. Both
 * constructors hand their entries to AddRows, which picks a display function by field name: masked
 * text, the authentication name or an empty function. That function goes to AddField with the
 * translated caption, and it reads the field's value only when it is called.
 */
#include "RecordAllFieldsFrames.h"

#include "db/ycDataSet.h"
#include "ycPasswordUtils.h"

TRecordAllFieldsFrame::TRecordAllFieldsFrame(const std::vector<TViewFieldEntry> &rows,
                                             const QStringList &secretFields, QWidget *parent)
    : TInfoAllFieldsFrame(parent)
{
    AddRows(rows, secretFields);
}

TRecordAllFieldsFrame::TRecordAllFieldsFrame(const std::vector<TViewBandEntry> &categories,
                                             const QStringList &secretFields, QWidget *parent)
    : TInfoAllFieldsFrame(parent)
{
    for (const TViewBandEntry &category : categories) {
        AddCategory(QStringLiteral("grdAllFields") + QLatin1String(category.name), tr(category.caption));
        AddRows(category.fields, secretFields);
    }
}

void TRecordAllFieldsFrame::AddRows(const std::vector<TViewFieldEntry> &rows, const QStringList &secretFields)
{
    for (const TViewFieldEntry &row : rows) {
        const QString field = QString::fromLatin1(row.field);
        TDisplayText text = secretFields.contains(field) ? MaskedText() : TDisplayText();
        // Tested after the secret fields, so this text wins over masking if the field is in both.
        if (field == QLatin1String("C_OutgoingAuthenticationType"))
            text = AuthenticationText();
        AddField(field, tr(row.caption), text);
    }
}

TInfoAllFieldsFrame::TDisplayText TRecordAllFieldsFrame::AuthenticationText()
{
    return [](const TField &field) {
        // A null field or a value without a matching item gives an empty text.
        for (const TChoiceItem &item : TPasswordUtils::AuthenticationTypeItems())
            if (!field.IsNull() && item.value == field.AsInteger())
                return item.caption;
        return QString();
    };
}

TInfoAllFieldsFrame::TDisplayText TRecordAllFieldsFrame::MaskedText()
{
    return [](const TField &field) { return TPasswordUtils::GetMaskedText(field.AsString()); };
}
