// The record view's order and reach: sorting by columns, locate and filter,
// and the dialogs that choose and arrange the columns.

#include "InfoViewBaseForm.h"

#include "dialogs/CustomizeGridColumnsForm.h"
#include "dialogs/CustomizeInfoViewForm.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycViewSettingStore.h"
#include "InfoViewScopes.h"
#include "util/ycFormat.h"

#include <QCoreApplication>
#include <QStatusTipEvent>

// --- sorting, locate and filter ----------------------------------------------------------------

void TInfoViewBaseForm::GridSortingChanged()
{
    if (!m_viewSetting || !m_dataSet)
        return;
    TGridViewSetting &setting = m_viewSetting->GetGridViewSetting();
    ReadGridLayout(setting);
    TGridUpdatesOff updatesOff(GetGridView());
    m_dataSet->SetSortText(OrderByOfSetting());
}

void TInfoViewBaseForm::SortByColumn(const QString &columnName)
{
    TycGridView *grid = GetGridView();
    const int column = grid->ColumnIndexByName(columnName);
    if (column < 0)
        return;
    const bool descending = HasSortDirection(2) && !HasSortDirection(1);
    grid->SetSortColumns({{column, descending ? sdDescending : sdAscending}});
}

void TInfoViewBaseForm::SortAllColumns(int direction)
{
    TycGridView *grid = GetGridView();
    std::vector<TycGridSortColumn> sort = grid->SortColumns();
    for (TycGridSortColumn &entry : sort)
        entry.direction = direction == 2 ? sdDescending : sdAscending;
    grid->SetSortColumns(sort);
}

QList<TInfoViewSortColumn> TInfoViewBaseForm::GetSortColumns() const
{
    QList<TInfoViewSortColumn> columns;
    TycGridView *grid = GetGridView();
    for (int column = 0; column < grid->ColumnCount(); ++column)
        if (!grid->Column(column).caption.isEmpty())
            columns.append({grid->Column(column).caption, grid->Column(column).name});
    return columns;
}

bool TInfoViewBaseForm::IsColumnVisible(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->IsColumnVisible(column);
}

bool TInfoViewBaseForm::IsColumnSortable(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->Column(column).sortable;
}

bool TInfoViewBaseForm::IsSortedColumn(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->SortRankOf(column) >= 0;
}

int TInfoViewBaseForm::GetSortedColumnCount() const
{
    return GetGridView()->SortColumnCount();
}

bool TInfoViewBaseForm::HasSortDirection(int direction) const
{
    const TSortDirection wanted = direction == 2 ? sdDescending : sdAscending;
    for (const TycGridSortColumn &entry : GetGridView()->SortColumns())
        if (entry.direction == wanted)
            return true;
    return false;
}

void TInfoViewBaseForm::LocateOrFilter(TLocateOrFilterType kind, const QString &text)
{
    if (!m_dataSet)
        return;
    const bool found = m_dataSet->LocateOrFilter(kind, text);
    SelectFoundRow();
    const bool missed = !found && kind == loftLocate;
    ShowStatusTip(missed ? FormatArgs(tr("Nothing matches \"%s\""), text) : QString());
}

void TInfoViewBaseForm::ClearLocateOrFilter()
{
    if (!m_dataSet)
        return;
    m_dataSet->ClearLocateOrFilter();
    SelectFoundRow();
}

void TInfoViewBaseForm::SelectFoundRow()
{
    // The grid keeps its selection through the rows' reset, while the
    // details pane follows the cursor: Open, Delete and the other commands
    // act on the selection, so it becomes the row the panes show.
    GetGridView()->SelectFocusedRow();
}

void TInfoViewBaseForm::ShowStatusTip(const QString &text)
{
    // A status tip reaches the main window's status bar, which shows it
    // until the list or its current row changes; an empty one ends it.
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(this, &tip);
}

void TInfoViewBaseForm::ShowFieldsDialog()
{
    if (!m_viewSetting)
        return;
    TcxGridViewCustomizer customizer(*GetGridView());
    if (TCustomizeGridColumnsForm::Execute(m_viewSetting->GetGridViewSetting(), customizer, this))
        SaveViewState();
}

// The dialog edits its own copy of the stored layout, so that the view may
// reload (and replace its setting) each time the dialog applies.
void TInfoViewBaseForm::CustomizeViewDialog()
{
    SaveViewState();
    if (!m_viewSetting)
        return;
    std::unique_ptr<TViewSetting> setting = TViewSettingSources::Open(
        m_infoTypeID, m_folderID, m_viewSetting->GetViewSettingType());
    TcxGridViewCustomizer customizer(*GetGridView());
    TCustomizeInfoViewForm::Execute(*setting, customizer, m_infoClass, this, [this, &setting]() {
        setting->Save();
        Reload();
    });
}

void TInfoViewBaseForm::ToggleShowRecordsOfSubFolders()
{
    if (HasFindPane() || m_folderID == NoneID || !m_viewSetting)
        return;
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowRecordsOfSubFolders = !general.ShowRecordsOfSubFolders;
    ShowFolder(m_folderID);
}
