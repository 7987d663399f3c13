#pragma once
// The record grid: a table over the visible rows of a data set, in the data
// set's own order (sorting is the owner's job: the grid keeps and draws the
// sort state and says when the user changed it).
//
// - Columns are defined once (TycGridColumn) and known by component name;
//   the column index is the definition order and never changes. Position,
//   width and visibility change by layout and are read and set here for
//   the stored layouts.
// - Bands group columns under a second header row; a band's columns stand
//   together, and dragging moves a column only inside its band.
// - The focused row is the data set's cursor. Moving it asks the data set,
//   which may refuse while the row it leaves holds an invalid edit (it shows
//   the reason); the focus then stays where it was.
// - The selection is kept by row key (the key column's text), in the order
//   rows were selected, and survives the data set's resets and re-sorts.
// - Cells edit through the data set's cursor row; what a cell shows and the
//   value it edits may differ (dates, image combos, masked texts). A choice
//   in an image combo of a column that posts on change saves the row at once.
// - Header: a click sorts by that column alone (a second click reverses it),
//   Shift+click adds the column to the sort or reverses it in place.

#include "db/ycDataSetSortInfo.h"
#include "ycGridColumn.h"

#include <QSet>
#include <QStringList>
#include <QTableView>
#include <vector>

class TDataSet;
class TycGridDelegate;
class TycGridHeader;
class TycGridModel;

struct TycGridSortColumn
{
    int column = -1;
    TSortDirection direction = sdAscending;
    bool operator==(const TycGridSortColumn &other) const = default;
};

class TycGridView : public QTableView
{
    Q_OBJECT

public:
    explicit TycGridView(QWidget *parent = nullptr);
    ~TycGridView() override;

    // --- columns and bands (bands first, then the columns that name them) ---
    void SetBands(const std::vector<TycGridBand> &bands);
    int BandCount() const { return int(m_bands.size()); }
    const TycGridBand &Band(int band) const { return m_bands.at(size_t(band)); }
    int AddColumn(const TycGridColumn &column);
    int ColumnCount() const;
    const TycGridColumn &Column(int column) const;
    // Case-insensitive; -1 when absent.
    int ColumnIndexByName(const QString &name) const;
    int ColumnIndexByField(const QString &fieldName) const;
    void SetColumnCaption(int column, const QString &caption);
    int ColumnBand(int column) const { return Column(column).band; }

    // --- layout ---
    bool IsColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Place among all columns, left to right from 0.
    int ColumnPosition(int column) const;
    void SetColumnPosition(int column, int position);
    // Place among the columns of its band; a position past the end is the end.
    int PositionInBand(int column) const;
    void SetPositionInBand(int column, int position);
    int BandPosition(int band) const;
    void SetBandPosition(int band, int position);
    // Column indexes left to right.
    QList<int> ColumnOrder() const;

    // --- sorting ---
    std::vector<TycGridSortColumn> SortColumns() const { return m_sort; }
    // Emits sortingChanged when the sort differs; unsortable columns and
    // entries without direction are left out.
    void SetSortColumns(const std::vector<TycGridSortColumn> &sort);
    void ClearSorting() { SetSortColumns({}); }
    int SortColumnCount() const { return int(m_sort.size()); }
    TSortDirection SortDirectionOf(int column) const;
    // 0 for the first sort column; -1 when the column does not sort.
    int SortRankOf(int column) const;

    // --- look ---
    // The list font and the colour of the cells' text; an invalid colour is
    // the palette's own. Colours a row brings itself (the foreground role)
    // keep priority, and the selected row keeps the highlight's text colour.
    void SetTextFont(const QFont &font, const QColor &color);
    // The same for any list of records that is no grid of ours.
    static void SetViewTextFont(QAbstractItemView &view, const QFont &font, const QColor &color);
    QColor TextColor() const;

    // --- data ---
    // nullptr detaches. The key column names rows for the selection.
    void SetDataSet(TDataSet *dataSet, const QString &keyFieldName = QStringLiteral("C_ID"));
    TDataSet *DataSet() const;
    TycGridModel &Model() const { return *m_model; }
    // The data set's cursor row, -1 without one.
    int FocusedRow() const;
    // False when the data set refused to leave its row.
    bool SetFocusedRow(int row);
    // Selected rows' keys in the order they were selected.
    QStringList SelectedKeys() const { return m_selectedKeys; }
    QList<int> SelectedRows() const;
    int SelectedRowCount() const { return int(m_selectedKeys.size()); }
    void SelectFocusedRow();
    void SelectAllRows();
    // Writes an open cell editor's value into the data set and closes it.
    void FinishCellEdit();
    using QTableView::edit;

signals:
    void focusedRowChanged(int row);
    void cellDoubleClicked(int row, int column);
    // A double-click on the grid below the rows (or on an empty grid).
    void emptyAreaDoubleClicked();
    void sortingChanged();
    void columnPositionChanged(int column);
    void selectedRowsChanged();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    // The list font may change at any time (options); rows follow it.
    void FitRowHeightToFont();
    bool MoveDataSetTo(int row);
    // Saves the cursor row's pending edit as leaving the row would; false
    // when the data set refused it (it has shown why) or the save failed.
    bool PostFocusedRow();
    void SyncCurrentFromDataSet(bool moved);
    void SetViewCurrent(int row, QItemSelectionModel::SelectionFlags flags);
    int CurrentColumnOrFirst() const;
    void HeaderClicked(int column, Qt::KeyboardModifiers modifiers);
    void SectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void SectionResized(int logicalIndex, int oldSize, int newSize);
    bool BandsStayTogether() const;
    void ArrangeColumns(const QList<int> &order);
    QList<int> BandColumnsInOrder(int band) const;
    void SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void ResyncSelectedKeys();
    void RestoreSelectionByKeys();
    void ShowMessage(const QString &message);

    TycGridModel *m_model;
    TycGridDelegate *m_delegate;
    TycGridHeader *m_header;
    std::vector<TycGridBand> m_bands;
    std::vector<int> m_bandOrder; // band indexes left to right
    std::vector<TycGridSortColumn> m_sort;
    QStringList m_selectedKeys;
    QSet<QString> m_selectedKeySet;
    int m_lastFocusedRow = -1;
    bool m_movingDataSet = false;
    bool m_syncing = false;
    bool m_arranging = false;
    bool m_finishingEdit = false;
};
