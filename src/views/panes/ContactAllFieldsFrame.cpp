/*
 * Fills the contact's details pane with one row for each entry of the contact table and adds two
 * field ranges to those of the base class. Gender is shown as text, and the messenger rows take
 * their captions from the options, once at construction and again when the contact options change.
 * Range tests go by the row's name, except for gender, whose stored value 2 counts as empty.
 */
#include "ContactAllFieldsFrame.h"

#include "lists/RecordViewTables.h"
#include "db/ycDataSet.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

namespace {

// Must equal the name of the row made for C_Gender, or the gender case in IsFieldInRange stops
// applying.
const QString kGenderRow = QStringLiteral("grdAllFieldsC_Gender");
const char *const kIMFields[] = {"C_IM", "C_IM2", "C_IM3", "C_IM4"};

} // namespace

TContactAllFieldsFrame::TContactAllFieldsFrame(QWidget *parent) : TInfoAllFieldsFrame(parent)
{
    setObjectName(QStringLiteral("TContactAllFieldsFrame"));
    for (const TViewFieldEntry &row : RecordViewTables::ContactDetailsRows()) {
        const QString field = QString::fromLatin1(row.field);
        if (field == QLatin1String("C_Gender"))
            AddField(field, tr(row.caption), [](const TField &value) { return GenderText(value.Value()); });
        else
            AddField(field, tr(row.caption));
    }
    // Comes after the loop, since the captions are set on rows that must already exist.
    UpdateIMCaptions();
}

TContactAllFieldsFrame::~TContactAllFieldsFrame() = default;

void TContactAllFieldsFrame::OptionsChanged(int kinds)
{
    TInfoAllFieldsFrame::OptionsChanged(kinds);
    // kinds is a set of bits, so several kinds of options can arrive in one call.
    if (kinds & ockContact)
        UpdateIMCaptions();
}

QString TContactAllFieldsFrame::GenderText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.toInt()) {
    case 0: return tr("Male");
    case 1: return tr("Female");
    default: return {};
    }
}

void TContactAllFieldsFrame::UpdateIMCaptions()
{
    // Titles are numbered from 1 and the array from 0: i = 0 gives row grdAllFieldsC_IM the title
    // 1, i = 3 gives grdAllFieldsC_IM4 the title 4.
    for (int i = 0; i < 4; ++i)
        SetRowCaption(QStringLiteral("grdAllFields") + QLatin1String(kIMFields[i]),
                      TOptions::Instance().GetIMTitle(i + 1));
}

TFieldRangeList TContactAllFieldsFrame::GetFieldRanges() const
{
    TFieldRangeList ranges = TInfoAllFieldsFrame::GetFieldRanges();
    // The numbers 3 and 4 are what IsFieldInRange switches on, so they must change together.
    ranges << qMakePair(tr("Business"), 3) << qMakePair(tr("Home"), 4);
    return ranges;
}

bool TContactAllFieldsFrame::IsFieldInRange(const TRow &row, const TField *field) const
{
    switch (GetFieldRange()) {
    case 3: return row.name.contains(QLatin1String("Business"));
    case 4: return row.name.contains(QLatin1String("Home"));
    default: break;
    }
    if (row.name == kGenderRow && (GetFieldRange() == 1 || GetFieldRange() == 2)) {
        // Range 1 keeps filled rows and range 2 empty ones. A stored 2 isn't null but shows no
        // text, so it is counted as empty here: it appears in range 2 and not in range 1.
        const bool empty = !field || field->IsNull() || field->AsInteger() == 2;
        return GetFieldRange() == 1 ? !empty : empty;
    }
    return TInfoAllFieldsFrame::IsFieldInRange(row, field);
}
