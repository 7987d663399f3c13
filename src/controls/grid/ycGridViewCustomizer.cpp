/*
 * Carries a grid's layout and sort order between a TycGridView and a TGridViewSetting, which can
 * be written out as XML. Saving lists the columns in screen order and the sort by field name;
 * applying walks the entries in that same order and rebuilds the arrangement from left to right.
 * Columns are matched by name and sort entries by field, so neither depends on column indexes. The
 * view itself holds the state, and the customizer only reads it and calls its setters.
 */
#include "ycGridViewCustomizer.h"

#include "ycCxGridUtils.h"
#include "ycGridView.h"
#include "ycViewSettings.h"


QString TGridViewCustomizer::SettingXml(const TGridViewCustomizer &customizer)
{
    TGridViewSetting setting;
    customizer.SaveTo(setting);
    return setting.SaveToXML();
}

void TcxGridViewCustomizer::ReadSetting(TycGridView &view, TGridViewSetting &setting)
{
    TcxGridViewCustomizer(view).SaveTo(setting);
}

QString TcxGridViewCustomizer::GetColumnCaption(const QString &columnName) const
{
    const int column = View().ColumnIndexByName(columnName);
    return column < 0 ? QString() : TycCxGridUtils::GetColumnDisplayName(View(), column);
}

QString TcxGridViewCustomizer::GetColumnFieldName(const QString &columnName) const
{
    const int column = View().ColumnIndexByName(columnName);
    return column < 0 ? QString() : TycCxGridUtils::GetColumnFieldName(View(), column);
}

bool TcxGridViewCustomizer::IsColumnSortable(const QString &columnName) const
{
    const int column = View().ColumnIndexByName(columnName);
    // Stricter than the view, whose SetSortColumns looks at the sortable flag and would accept a
    // hidden column.
    return column >= 0 && View().Column(column).sortable && !View().Column(column).hidden;
}

void TcxGridViewCustomizer::FillColumnWidth(const QString &columnName)
{
    const int column = View().ColumnIndexByName(columnName);
    if (column < 0 || !View().IsColumnVisible(column))
        return;
    int others = 0;
    for (int i = 0; i < View().ColumnCount(); i++)
        if (i != column && View().IsColumnVisible(i))
            others += View().ColumnWidth(i);
    // The column gets what the other visible ones leave over: in a viewport of 800 with others of
    // 300 and 200 it becomes 300 wide.
    View().SetColumnWidth(column, View().viewport()->width() - others);
}

void TcxGridViewCustomizer::SaveTo(TGridViewSetting &setting) const
{
    SaveColumns(setting);
    SaveSortInfo(setting);
}

// Entries in column order first, then in the order the person sees them.
void TcxGridViewCustomizer::SaveColumns(TGridViewSetting &setting) const
{
    const TycGridView &view = View();
    setting.ClearColumns();
    for (int column = 0; column < view.ColumnCount(); column++) {
        const TycGridColumn &def = view.Column(column);
        // Hidden columns and those without a caption are flagged, since a user has no way to
        // recognise them in a list.
        setting.AddColumn(def.name, view.ColumnWidth(column), view.IsColumnVisible(column),
                          def.hidden || def.caption.isEmpty());
    }
    // Entries carry only the column's name, so each comparison looks up the index again and orders
    // by the present position.
    setting.SortColumns([&view](const TGridColumnInfo &a, const TGridColumnInfo &b) {
        return TycCxGridUtils::CompareColumnPositions(view, view.ColumnIndexByName(a.ColumnName),
                                                      view.ColumnIndexByName(b.ColumnName))
               < 0;
    });
}

void TcxGridViewCustomizer::SaveSortInfo(TGridViewSetting &setting) const
{
    setting.SortInfo.Clear();
    // The order of the entries is the sort rank, so they are added from the first sort column on.
    for (const TycGridSortColumn &entry : View().SortColumns())
        setting.SortInfo.Add(TycCxGridUtils::GetColumnFieldName(View(), entry.column), int(entry.direction));
}

void TcxGridViewCustomizer::ApplyFrom(const TGridViewSetting &setting)
{
    // A setting made for another number of columns is ignored as a whole, its sort included: with
    // 12 saved and 13 in the grid, nothing changes.
    if (setting.ColumnCount() != View().ColumnCount())
        return;
    View().setUpdatesEnabled(false);
    // Updates must come back on even when a step throws, or the grid would stay frozen on screen.
    try {
        ApplyColumns(setting);
        ApplySortInfo(setting);
    } catch (...) {
        View().setUpdatesEnabled(true);
        throw;
    }
    View().setUpdatesEnabled(true);
}

// Entries run in screen order, so placing each column in turn at its entry's
// index (the end of its band, for banded columns) rebuilds that order. Bands
// take their places in the order they first appear. Columns the person never
// arranges (Fixed) go to the front afterwards, except hidden ones.
void TcxGridViewCustomizer::ApplyColumns(const TGridViewSetting &setting)
{
    TycGridView &view = View();
    std::vector<int> setAside;
    int previousBand = -1;
    int nextBandPosition = 0;
    for (int i = 0; i < setting.ColumnCount(); i++) {
        const TGridColumnInfo &entry = setting.Column(i);
        const int column = view.ColumnIndexByName(entry.ColumnName);
        if (column < 0)
            continue;
        const int band = view.ColumnBand(column);
        // Only a change of band places one. Entries in bands 1, 1, 0 put band 1 at position 0 and
        // band 0 at position 1. This comes before the test for Fixed, so a fixed column still
        // helps to decide where its band stands.
        if (band >= 0 && band != previousBand) {
            view.SetBandPosition(band, nextBandPosition++);
            previousBand = band;
        }
        // Saved width and visibility are not applied to these; they keep what the grid has now.
        if (entry.Fixed) {
            setAside.push_back(column);
            continue;
        }
        // The width goes first because showing a column sizes it from the stored width.
        view.SetColumnWidth(column, entry.Width);
        view.SetColumnVisible(column, entry.Visible);
        TycCxGridUtils::SetColumnPosition(view, column, i);
    }
    for (size_t i = 0; i < setAside.size(); i++)
        if (!view.Column(setAside[i]).hidden)
            TycCxGridUtils::SetColumnPosition(view, setAside[i], int(i));
}

void TcxGridViewCustomizer::ApplySortInfo(const TGridViewSetting &setting)
{
    std::vector<TycGridSortColumn> sort;
    for (int i = 0; i < setting.SortInfo.GetCount(); i++) {
        const TGridSortField &field = setting.SortInfo.Field(i);
        const int column = TycCxGridUtils::FindColumnByFieldName(View(), field.FieldName);
        // The stored direction is a plain number, so it is checked before the cast; fields the
        // grid no longer has are skipped, and later entries move up in rank.
        if (column >= 0 && (field.SortDirection == sdAscending || field.SortDirection == sdDescending))
            sort.push_back({column, TSortDirection(field.SortDirection)});
    }
    // Handed over in one call, so listeners hear of at most one change. An empty list clears the
    // sort.
    View().SetSortColumns(sort);
}
