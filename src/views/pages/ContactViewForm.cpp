/*
 * Builds the contacts grid from the shared column table, gives it a first sort and keeps the
 * messenger captions in step with the options. The sort is set once at construction and looked at
 * again whenever a view setting has been applied. Captions are set at construction and after an
 * options change that carries ockContact.
 */
#include "ContactViewForm.h"

#include "Contact.h"
#include "panes/ContactAllFieldsFrame.h"
#include "RecordViewForms.h"
#include "lists/RecordViewTables.h"
#include "grid/ycGridView.h"

#include <algorithm>
#include "ycOptions.h"
#include "ycOptionsNotification.h"

namespace {

// The order matters: entry i takes messenger title i + 1 in UpdateIMCaptions, so C_IM3 shows title
// 3.
const char *const kIMFields[] = {"C_IM", "C_IM2", "C_IM3", "C_IM4"};

TycGridColumn ContactColumn(const QString &prefix, const TViewFieldEntry &entry)
{
    TycGridColumn column = RecordViewColumns::ColumnOf(prefix, entry, {});
    const QString field = column.fieldName;
    if (field == QLatin1String("C_Birthday") || field == QLatin1String("C_Anniversary"))
        column.kind = TycGridColumnKind::Date;
    if (field == QLatin1String("C_Gender")) {
        column.kind = TycGridColumnKind::ImageCombo;
        // Value 2 has an empty caption, so it reads as blank and not as a number.
        column.items = {{0, QObject::tr("Male"), QIcon()}, {1, QObject::tr("Female"), QIcon()}, {2, QString(), QIcon()}};
    }
    return column;
}

} // namespace

TContactViewForm::TContactViewForm(QWidget *parent) : TInfoViewBaseForm(TContact::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TContactViewForm"));
    TycGridView *grid = GetGridView();
    std::vector<TycGridColumn> columns = {IconColumn()};
    for (const TViewFieldEntry &entry : RecordViewTables::ContactColumns())
        columns.push_back(ContactColumn(grid->objectName(), entry));
    // The sort and the captions find their columns by name, so the columns must be added before
    // either is set.
    AddColumns(grid, columns);
    FormCreate();
    SortByShownName();
    UpdateIMCaptions();
}

TContactViewForm::~TContactViewForm() = default;

void TContactViewForm::OptionsChanged(int kinds)
{
    TInfoViewBaseForm::OptionsChanged(kinds);
    if (kinds & ockContact)
        UpdateIMCaptions();
}

bool TContactViewForm::SortByShownName()
{
    TycGridView *grid = GetGridView();
    // Holds back the grid's own signals, so its listeners do not take this sort for one made by
    // the user.
    const QSignalBlocker blocker(grid);
    // The names are written out with the grid's prefix, so they match only while the grid's object
    // name is grdListMainView.
    for (const char *name : {"grdListMainViewC_Title", "grdListMainViewC_FullName"}) {
        const int column = grid->ColumnIndexByName(QLatin1String(name));
        if (column >= 0 && grid->IsColumnVisible(column)) {
            grid->SetSortColumns({{column, sdAscending}});
            return true;
        }
    }
    return false;
}

void TContactViewForm::AfterViewSettingApplied()
{
    // A stored layout that sorts by a column it hides (the title, say) gets
    // the name sort that shows.
    TycGridView *grid = GetGridView();
    const auto sort = grid->SortColumns();
    // The test for an empty list is needed because all_of is true for no entries, which would pass
    // an unsorted grid as correctly sorted.
    const bool sortShown = !sort.empty() && std::all_of(sort.begin(), sort.end(), [grid](const TycGridSortColumn &entry) {
        return grid->IsColumnVisible(entry.column);
    });
    // The setting is saved only when a new sort was really made. With title and full name both
    // hidden, the stored layout stays as it was.
    if (!sortShown && SortByShownName())
        SaveGridSettingToViewSetting();
}

void TContactViewForm::UpdateIMCaptions()
{
    TycGridView *grid = GetGridView();
    for (int i = 0; i < 4; ++i) {
        const int column = grid->ColumnIndexByName(grid->objectName() + QLatin1String(kIMFields[i]));
        if (column >= 0)
            grid->SetColumnCaption(column, TOptions::Instance().GetIMTitle(i + 1));
    }
}
