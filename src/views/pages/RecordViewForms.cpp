/*
 * Builds the grids of the note, desktop note, password and e-mail account views from tables of
 * field entries. Columns turns such a table into grid columns, sending field names that end in
 * "Time" to TimeColumn and the others to ColumnOf. The constructors put the icon column first, add
 * the columns to the grid and call FormCreate last. The e-mail view does this on a banded grid of
 * its own, where a column also carries the index of its band.
 */
#include "RecordViewForms.h"
#include "ui_InfoViewBaseForm.h"

#include "EmailAccount.h"
#include "panes/InfoCommentFrame.h"
#include "Note.h"
#include "StickyNote.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "grid/ycGridView.h"
#include "ycPasswordUtils.h"

#include <QLayout>

namespace RecordViewColumns {

namespace {

// Fields are matched here by exact name, as nothing in a field entry marks it as a boolean. A new
// boolean field that should show as a check box has to be listed too.
const QStringList kCheckFields = {
    QStringLiteral("C_ShowOnDesktop"), QStringLiteral("C_IncomingUseSecurePasswordAuth"),
    QStringLiteral("C_IncomingRequireSSL"), QStringLiteral("C_OutgoingSameAsIncoming"),
    QStringLiteral("C_OutgoingUseSecurePasswordAuth"), QStringLiteral("C_OutgoingRequireSSL")};

} // namespace

// The prefix is the grid view's object name, so field C_ShowOnDesktop under grdListMainView
// becomes column grdListMainViewC_ShowOnDesktop. Lookups by column name need this full form, while
// fieldName keeps the bare field.
TycGridColumn ColumnOf(const QString &prefix, const TViewFieldEntry &entry, const QStringList &secretFields)
{
    const QString field = QString::fromLatin1(entry.field);
    TycGridColumn column;
    column.name = prefix + field;
    column.caption = QObject::tr(entry.caption);
    column.fieldName = field;
    column.visible = entry.visible;
    column.width = 130;
    if (kCheckFields.contains(field)) {
        column.kind = TycGridColumnKind::Check;
        column.width = 70;
    }
    if (secretFields.contains(field))
        // The cell edits the clear text; only what it shows is masked.
        column.displayText = [](const QVariant &value) { return TPasswordUtils::GetMaskedText(value.toString()); };
    // This field holds a number, so the cell becomes a combo that pairs each value with its
    // caption; the icons stay empty.
    if (field == QLatin1String("C_OutgoingAuthenticationType")) {
        column.kind = TycGridColumnKind::ImageCombo;
        for (const TChoiceItem &item : TPasswordUtils::AuthenticationTypeItems())
            column.items.push_back({item.value, item.caption, QIcon()});
    }
    return column;
}

// Starts from ColumnOf with an empty secret list, then replaces the width and the display text.
// The value is read as a double, and null gives an empty cell rather than the date that zero would
// stand for. The cell is read-only.
TycGridColumn TimeColumn(const QString &prefix, const TViewFieldEntry &entry)
{
    TycGridColumn column = ColumnOf(prefix, entry, {});
    column.editable = false;
    column.width = 165;
    column.displayText = [](const QVariant &value) {
        return value.isNull() ? QString() : TDateUtils::FormatDateShortTime(value.toDouble());
    };
    return column;
}

} // namespace RecordViewColumns

namespace {

std::vector<TycGridColumn> Columns(const QString &prefix, const std::vector<TViewFieldEntry> &entries,
                                   const QStringList &secretFields)
{
    std::vector<TycGridColumn> columns;
    for (const TViewFieldEntry &entry : entries) {
        const QString field = QString::fromLatin1(entry.field);
        // The test is on the end of the name and is case-sensitive. A field that passes it goes
        // without secretFields, so masking applies only to the other fields.
        columns.push_back(field.endsWith(QLatin1String("Time"))
                              ? RecordViewColumns::TimeColumn(prefix, entry)
                              : RecordViewColumns::ColumnOf(prefix, entry, secretFields));
    }
    return columns;
}

} // namespace

TNoteViewForm::TNoteViewForm(QWidget *parent) : TInfoViewBaseForm(TNote::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TNoteViewForm"));
    std::vector<TycGridColumn> columns = {IconColumn()};
    // The columns are moved out of the temporary vector, which the range-for keeps alive until the
    // loop ends.
    for (TycGridColumn &column : Columns(QStringLiteral("grdListMainView"), RecordViewTables::NoteColumns(), {}))
        columns.push_back(std::move(column));
    AddColumns(GetGridView(), columns);
    FormCreate();
}

TInfoViewBaseForm::TCommentFrameFactory TNoteViewForm::GetCommentFrameClass() const
{
    return [](QWidget *parent) -> TInfoCommentFrame * { return new TInfoAdvancedRichViewEditCommentFrame(parent); };
}

TStickyNoteViewForm::TStickyNoteViewForm(QWidget *parent)
    : TInfoViewBaseForm(TStickyNote::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TStickyNoteViewForm"));
    std::vector<TycGridColumn> columns = {IconColumn()};
    for (TycGridColumn &column :
         Columns(QStringLiteral("grdListMainView"), RecordViewTables::StickyNoteColumns(), {}))
        columns.push_back(std::move(column));
    AddColumns(GetGridView(), columns);
    FormCreate();
}

TInfoViewBaseForm::TCommentFrameFactory TStickyNoteViewForm::GetCommentFrameClass() const
{
    return [](QWidget *parent) -> TInfoCommentFrame * { return new TInfoMemoCommentFrame(parent); };
}

TSecretViewForm::TSecretViewForm(const TInfoClass &infoClass, const std::vector<TViewFieldEntry> &entries,
                                 const QStringList &secretFields, QWidget *parent)
    : TInfoViewBaseForm(infoClass, parent)
{
    // Swaps the first letter of the class name for a T and adds the suffix, so a class named TAbc
    // gives TAbcViewForm. Views of different record types therefore get different object names
    // although they share this class.
    setObjectName(QStringLiteral("T") + infoClass.ClassName().mid(1) + QStringLiteral("ViewForm"));
    std::vector<TycGridColumn> columns = {IconColumn()};
    for (TycGridColumn &column : Columns(QStringLiteral("grdListMainView"), entries, secretFields))
        columns.push_back(std::move(column));
    AddColumns(GetGridView(), columns);
    FormCreate();
}

// The base constructor has to run before the grid is made, because the grid's parent comes from
// ui. GetGridView returns the banded grid only from then on; called inside the base constructor it
// would resolve to the base version.
TEmailAccountViewForm::TEmailAccountViewForm(QWidget *parent)
    : TInfoViewBaseForm(TEmailAccount::StaticInfoClass(), parent), m_grdListMainBandedView(new TycGridView(ui->grdList))
{
    setObjectName(QStringLiteral("TEmailAccountViewForm"));
    // The banded view takes the place of the plain one.
    ui->grdListMainView->hide();
    m_grdListMainBandedView->setObjectName(QStringLiteral("grdListMainBandedView"));
    ui->grdList->layout()->addWidget(m_grdListMainBandedView);
    // Taken from the object name, which must be set by now: it starts the names of the bands and
    // the columns alike.
    const QString prefix = m_grdListMainBandedView->objectName();
    // Band 0 has no caption and is there for the icon column alone, so the bands from the table
    // start at 1.
    std::vector<TycGridBand> bands = {{prefix + QStringLiteral("Icon"), QString()}};
    for (const TViewBandEntry &band : RecordViewTables::EmailAccountBands())
        bands.push_back({prefix + QLatin1String(band.name), tr(band.caption)});
    m_grdListMainBandedView->SetBands(bands);
    TycGridColumn icon = IconColumn();
    icon.band = 0;
    std::vector<TycGridColumn> columns = {icon};
    // Counts through the same table in the same order as the bands were added above. With two
    // table entries, their columns get bands 1 and 2; a change to one loop must be made in the
    // other, or columns land under the wrong heading.
    int bandIndex = 1;
    for (const TViewBandEntry &band : RecordViewTables::EmailAccountBands()) {
        for (TycGridColumn &column : Columns(prefix, band.fields, TEmailAccount::GetEncryptedFieldNames())) {
            column.band = bandIndex;
            columns.push_back(std::move(column));
        }
        ++bandIndex;
    }
    AddColumns(m_grdListMainBandedView, columns);
    FormCreate();
}
