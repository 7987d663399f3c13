/*
 * Keeps a Qt table view's current row in step with a data set's cursor, whichever side moves
 * first. Clicks and keys go through MoveDataSetTo before Qt acts on them, other moves of the view
 * are checked afterwards in currentChanged, and moves of the data set come back through
 * SyncCurrentFromDataSet. Width and visibility of a column live in the model while the header
 * holds the order, so layout setters write both. Selected rows are remembered as keys in a list
 * for the order and a set for quick lookup, and the two must change together. The boolean members
 * mark work the view started itself, so that the signals it causes are not taken for the user's.
 */
#include "ycGridView.h"

#include "db/ycDataSet.h"
#include "ycGridDelegate.h"
#include "ycGridHeader.h"
#include "ycGridModel.h"
#include "util/ycMsgBox.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Sets a flag for a scope; the flags guard the view against its own echoes.
class TFlagOn
{
public:
    explicit TFlagOn(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    // Puts back the earlier value rather than false, so an inner scope on the same flag leaves it
    // raised for the outer one.
    ~TFlagOn() { m_flag = m_old; }
    TFlagOn(const TFlagOn &) = delete;
    TFlagOn &operator=(const TFlagOn &) = delete;

private:
    // A reference, so the flag has to outlive the guard; here the flags are members of the view
    // and the guards are locals.
    bool &m_flag;
    bool m_old;
};

// Whatever is not ascending becomes ascending, sdNone included.
TSortDirection Reversed(TSortDirection direction)
{
    return direction == sdAscending ? sdDescending : sdAscending;
}

} // namespace

TycGridView::TycGridView(QWidget *parent)
    : QTableView(parent)
    , m_model(new TycGridModel(this))
    , m_delegate(new TycGridDelegate(*m_model, this))
    , m_header(new TycGridHeader(*this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double-click is not among the triggers, so it opens no editor by itself and is reported
    // through cellDoubleClicked instead.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Tab then moves on to the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // One fixed row height keeps a grid of a hundred thousand rows as cheap
    // as one of ten: nothing is measured per row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowHeightToFont();
    m_header->setMinimumSectionSize(12);
    connect(m_header, &TycGridHeader::columnClicked, this, &TycGridView::HeaderClicked);
    connect(m_header, &QHeaderView::sectionMoved, this, &TycGridView::SectionMoved);
    connect(m_header, &QHeaderView::sectionResized, this, &TycGridView::SectionResized);
    connect(m_model, &TycGridModel::cursorMoved, this, &TycGridView::SyncCurrentFromDataSet);
    connect(m_model, &TycGridModel::editRefused, this, &TycGridView::ShowMessage);
    connect(m_model, &TycGridModel::pendingValueWanted, this, &TycGridView::FinishCellEdit);
    // The chosen entry must be written into the record before the record is posted; the other way
    // round the post would miss it and leave the row in edit.
    connect(m_delegate, &TycGridDelegate::entryChosen, this, [this]() {
        FinishCellEdit();
        PostFocusedRow();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TycGridView::ResyncSelectedKeys);
    // Connected after setModel, so Qt's own reset handling has run by the time this slot does.
    // That handling clears the selection without emitting selectionChanged, which leaves
    // m_selectedKeys intact to restore from.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TycGridView::RestoreSelectionByKeys);
    // setModel creates a new selection model, so this connection is made after it; one made
    // earlier would hang on the wrong object.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TycGridView::SelectionChanged);
}

// The model is a child object, deleted only after this class's own members are gone. Detaching the
// data set here means that whatever the model signals about it arrives while the key lists still
// exist.
TycGridView::~TycGridView()
{
    m_model->SetDataSet(nullptr, {});
}

void TycGridView::FitRowHeightToFont()
{
    // Six pixels of room beyond the font's height: a font 16 pixels high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void TycGridView::changeEvent(QEvent *event)
{
    // SetTextFont ends up here too, through setFont, so the rows follow without the static
    // SetViewTextFont having to know about them.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitRowHeightToFont();
}

// ------------------------------------------------------------ look

void TycGridView::SetTextFont(const QFont &font, const QColor &color)
{
    SetViewTextFont(*this, font, color);
}

void TycGridView::SetViewTextFont(QAbstractItemView &view, const QFont &font, const QColor &color)
{
    view.setFont(font);
    QPalette colours = view.palette();
    // The fallback comes from the application's palette because the view's own may still hold a
    // colour set by an earlier call.
    const QColor text = color.isValid() ? color : QApplication::palette(&view).color(QPalette::Text);
    // Disabled text keeps the style's grey, which tells a disabled grid apart.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Text, text);
    view.setPalette(colours);
}

QColor TycGridView::TextColor() const
{
    // Reads one of the two colour groups that SetViewTextFont writes with the same colour.
    return palette().color(QPalette::Active, QPalette::Text);
}

// ------------------------------------------------------------ columns

void TycGridView::SetBands(const std::vector<TycGridBand> &bands)
{
    // Earlier band positions are dropped: the order starts again as 0, 1, 2 and so on. Columns are
    // not moved here, which is why bands have to be set before the columns that name them.
    m_bands = bands;
    m_bandOrder.clear();
    for (int band = 0; band < BandCount(); band++)
        m_bandOrder.push_back(band);
    m_header->updateGeometry();
    updateGeometries();
}

int TycGridView::AddColumn(const TycGridColumn &column)
{
    // With three bands a column must name 0, 1 or 2; without bands its index must be negative.
    // BandsStayTogether relies on this, since a column outside the bands would form a run it does
    // not expect.
    YC_ASSERT(column.band < BandCount() && (BandCount() == 0 || column.band >= 0));
    const int index = m_model->AddColumn(column);
    {
        TFlagOn arranging(m_arranging);
        // Sized before it is hidden, because the header remembers the size a section had when it
        // was hidden.
        m_header->resizeSection(index, column.width);
        setColumnHidden(index, !column.visible);
    }
    // A new column of a band joins the end of its band.
    if (column.band >= 0)
        SetPositionInBand(index, INT_MAX);
    return index;
}

int TycGridView::ColumnCount() const
{
    return m_model->ColumnCount();
}

const TycGridColumn &TycGridView::Column(int column) const
{
    return m_model->Column(column);
}

int TycGridView::ColumnIndexByName(const QString &name) const
{
    for (int i = 0; i < ColumnCount(); i++)
        if (Column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TycGridView::ColumnIndexByField(const QString &fieldName) const
{
    // An empty search text would otherwise match the first column that has no field name.
    if (fieldName.isEmpty())
        return -1;
    for (int i = 0; i < ColumnCount(); i++)
        if (Column(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TycGridView::SetColumnCaption(int column, const QString &caption)
{
    m_model->SetColumnCaption(column, caption);
}

// ------------------------------------------------------------ layout

bool TycGridView::IsColumnVisible(int column) const
{
    return Column(column).visible;
}

void TycGridView::SetColumnVisible(int column, bool visible)
{
    m_model->ColumnRef(column).visible = visible;
    setColumnHidden(column, !visible);
    // SetColumnWidth stores the width of a hidden column in the model only. If it went from 80 to
    // 120 while hidden, the header would bring the column back at 80 without this step.
    if (visible)
        m_header->resizeSection(column, Column(column).width);
}

int TycGridView::ColumnWidth(int column) const
{
    return Column(column).width;
}

void TycGridView::SetColumnWidth(int column, int width)
{
    m_model->ColumnRef(column).width = width;
    if (IsColumnVisible(column))
        m_header->resizeSection(column, width);
}

void TycGridView::SectionResized(int logicalIndex, int, int newSize)
{
    // A hidden section reports size 0; its width is the one it comes back with.
    if (!m_header->isSectionHidden(logicalIndex) && newSize > 0)
        m_model->ColumnRef(logicalIndex).width = newSize;
}

int TycGridView::ColumnPosition(int column) const
{
    // Hidden columns count as well: with the first of three columns hidden, the leftmost one on
    // screen is at position 1.
    return m_header->visualIndex(column);
}

void TycGridView::SetColumnPosition(int column, int position)
{
    position = std::clamp(position, 0, ColumnCount() - 1);
    // Without the flag SectionMoved would take this for a user's drag, check the bands and emit
    // columnPositionChanged. The caller therefore answers for keeping bands together.
    TFlagOn arranging(m_arranging);
    m_header->moveSection(m_header->visualIndex(column), position);
}

QList<int> TycGridView::ColumnOrder() const
{
    QList<int> order;
    for (int visual = 0; visual < ColumnCount(); visual++)
        order << m_header->logicalIndex(visual);
    return order;
}

QList<int> TycGridView::BandColumnsInOrder(int band) const
{
    QList<int> columns;
    for (int column : ColumnOrder())
        if (ColumnBand(column) == band)
            columns << column;
    return columns;
}

int TycGridView::PositionInBand(int column) const
{
    return int(BandColumnsInOrder(ColumnBand(column)).indexOf(column));
}

void TycGridView::SetPositionInBand(int column, int position)
{
    QList<int> inBand = BandColumnsInOrder(ColumnBand(column));
    // The column is taken out first, so the position counts among the others. In a band of columns
    // 4, 5, 6, moving 4 to position 2 leaves 5, 6 and inserts at the end, giving 5, 6, 4. INT_MAX
    // is clamped to the same place.
    inBand.removeOne(column);
    inBand.insert(std::clamp(position, 0, int(inBand.size())), column);
    QList<int> order;
    for (int band : m_bandOrder)
        order << (band == ColumnBand(column) ? inBand : BandColumnsInOrder(band));
    order << BandColumnsInOrder(-1);
    ArrangeColumns(order);
}

int TycGridView::BandPosition(int band) const
{
    // A band that is not in the order gives the number of bands, not -1.
    return int(std::find(m_bandOrder.begin(), m_bandOrder.end(), band) - m_bandOrder.begin());
}

void TycGridView::SetBandPosition(int band, int position)
{
    YC_ASSERT(band >= 0 && band < BandCount());
    // The band must be in the list, as erasing at its end is undefined; the assertion covers that
    // because m_bandOrder holds each band index once. The clamp below works on the shortened list:
    // with 0, 1, 2, moving band 0 to position 5 gives 1, 2, 0.
    m_bandOrder.erase(std::find(m_bandOrder.begin(), m_bandOrder.end(), band));
    m_bandOrder.insert(m_bandOrder.begin() + std::clamp(position, 0, int(m_bandOrder.size())), band);
    QList<int> order;
    for (int b : m_bandOrder)
        order << BandColumnsInOrder(b);
    order << BandColumnsInOrder(-1);
    ArrangeColumns(order);
}

void TycGridView::ArrangeColumns(const QList<int> &order)
{
    TFlagOn arranging(m_arranging);
    // Fills the places from the left. Columns already placed stand left of this one, so a section
    // only ever comes from the right and never disturbs them. From 0, 1, 2 to the order 2, 0, 1
    // takes one move: section 2 goes to the front and the others slide into place. The order must
    // name each column once.
    for (int visual = 0; visual < order.size(); visual++) {
        const int from = m_header->visualIndex(order[visual]);
        if (from != visual)
            m_header->moveSection(from, visual);
    }
    m_header->viewport()->update();
}

// A column the user dropped outside its band goes back where it came from.
void TycGridView::SectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex)
{
    if (m_arranging)
        return;
    if (!BandsStayTogether()) {
        TFlagOn arranging(m_arranging);
        // The exact inverse of the user's move. It raises sectionMoved again, and the flag makes
        // that second call return at once.
        m_header->moveSection(newVisualIndex, oldVisualIndex);
        return;
    }
    m_header->viewport()->update();
    emit columnPositionChanged(logicalIndex);
}

bool TycGridView::BandsStayTogether() const
{
    if (BandCount() == 0)
        return true;
    // Neighbouring columns of one band collapse into a single run. With bands 0 and 1, columns in
    // bands 0 0 1 1 give the runs 0, 1, as expected; dragging the first one to the end gives 0, 1,
    // 0, which fails. Dragging a band's only column past another band gives 1, 0 and fails too, so
    // a column drag cannot reorder bands.
    std::vector<int> runs;
    for (int column : ColumnOrder())
        if (runs.empty() || runs.back() != ColumnBand(column))
            runs.push_back(ColumnBand(column));
    std::vector<int> expected;
    // A band without columns leaves no run, so it must not be expected either. A band with only
    // hidden columns still counts.
    for (int band : m_bandOrder)
        if (!BandColumnsInOrder(band).isEmpty())
            expected.push_back(band);
    return runs == expected;
}

// ------------------------------------------------------------ sorting

void TycGridView::SetSortColumns(const std::vector<TycGridSortColumn> &sort)
{
    std::vector<TycGridSortColumn> accepted;
    for (const TycGridSortColumn &entry : sort) {
        if (entry.column < 0 || entry.column >= ColumnCount() || entry.direction == sdNone
            || !Column(entry.column).sortable)
            continue;
        // The first entry for a column wins: column 2 ascending followed by column 2 descending
        // keeps the ascending one.
        const bool twice = std::any_of(accepted.begin(), accepted.end(),
                                       [&entry](const TycGridSortColumn &e) { return e.column == entry.column; });
        if (!twice)
            accepted.push_back(entry);
    }
    // Compared after filtering, so an owner that sets the same sort back while handling
    // sortingChanged ends here instead of looping.
    if (accepted == m_sort)
        return;
    m_sort = accepted;
    m_header->viewport()->update();
    emit sortingChanged();
}

TSortDirection TycGridView::SortDirectionOf(int column) const
{
    const int rank = SortRankOf(column);
    return rank < 0 ? sdNone : m_sort[size_t(rank)].direction;
}

int TycGridView::SortRankOf(int column) const
{
    for (size_t i = 0; i < m_sort.size(); i++)
        if (m_sort[i].column == column)
            return int(i);
    return -1;
}

void TycGridView::HeaderClicked(int column, Qt::KeyboardModifiers modifiers)
{
    if (!Column(column).sortable)
        return;
    const TSortDirection current = SortDirectionOf(column);
    // A click only turns a column to ascending or reverses it; it never takes it out of the sort.
    // With columns 3 and 7 ascending, a plain click on 7 leaves 7 descending alone, while
    // Shift+click keeps 3 first and turns 7 descending in second place.
    const TSortDirection next = current == sdNone ? sdAscending : Reversed(current);
    if (!(modifiers & Qt::ShiftModifier)) {
        SetSortColumns({{column, next}});
        return;
    }
    std::vector<TycGridSortColumn> sort = m_sort;
    const int rank = SortRankOf(column);
    if (rank >= 0)
        sort[size_t(rank)].direction = next;
    else
        sort.push_back({column, sdAscending});
    SetSortColumns(sort);
}

// ------------------------------------------------------------ data and focus

void TycGridView::SetDataSet(TDataSet *dataSet, const QString &keyFieldName)
{
    // Cleared before the model changes over, so that a reset it signals does not look up the old
    // keys among the new rows.
    m_selectedKeys.clear();
    m_selectedKeySet.clear();
    m_model->SetDataSet(dataSet, keyFieldName);
    // Neither -1 nor a row number, so the next call emits focusedRowChanged even if the new data
    // set stands on the same row number as the old one.
    m_lastFocusedRow = -2;
    SyncCurrentFromDataSet(true);
    // The call above leaves the view alone when its current row already matches, for example after
    // a reset restored it without selecting. This one selects the row in either case.
    SelectFocusedRow();
}

TDataSet *TycGridView::DataSet() const
{
    return m_model->DataSet();
}

int TycGridView::FocusedRow() const
{
    const TDataSet *dataSet = DataSet();
    // Asked of the data set each time, so the answer is right even while the view's current row
    // has yet to follow. RecNo serves directly as the model row, so it counts from 0.
    return dataSet && dataSet->Active() ? dataSet->RecNo() : -1;
}

bool TycGridView::SetFocusedRow(int row)
{
    if (!MoveDataSetTo(row))
        return false;
    // The view has not moved yet: during MoveDataSetTo the flag keeps SyncCurrentFromDataSet from
    // touching it.
    SetViewCurrent(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

bool TycGridView::MoveDataSetTo(int row)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || row < 0 || row >= dataSet->RecordCount())
        return false;
    if (dataSet->RecNo() == row)
        return true;
    // An open editor belongs to the row being left, so its value has to be written while the
    // cursor is still there.
    FinishCellEdit();
    // The cursor's own signal then only announces the new row; setting the view's current row is
    // left to whoever called.
    TFlagOn moving(m_movingDataSet);
    try {
        dataSet->SetRecNo(row);
    } catch (const EDataSetAbort &) {
        // The data set has told the person why the row may not be left.
    } catch (const Exception &e) {
        ShowMessage(e.Message());
    }
    // The cursor's place decides, not whether something was thrown. If row 3 refuses to be left
    // for row 7, RecNo is still 3 and the answer is false.
    return dataSet->RecNo() == row;
}

// A row that came or went moves the cursor along without changing what
// is selected; a locate selects the row it went to.
void TycGridView::SyncCurrentFromDataSet(bool moved)
{
    const int row = FocusedRow();
    if (!m_movingDataSet && row >= 0 && currentIndex().row() != row)
        SetViewCurrent(row, moved ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                  : QItemSelectionModel::NoUpdate);
    // Sent once per change, whichever side began it. When MoveDataSetTo is at work the view's
    // current row has not followed yet, so a listener should go by the row passed here and not by
    // currentIndex.
    if (row != m_lastFocusedRow) {
        m_lastFocusedRow = row;
        emit focusedRowChanged(row);
    }
}

void TycGridView::SetViewCurrent(int row, QItemSelectionModel::SelectionFlags flags)
{
    if (row < 0 || row >= m_model->rowCount() || ColumnCount() == 0)
        return;
    // Tells currentChanged that this move comes from the cursor, so it does not ask the data set
    // again.
    TFlagOn syncing(m_syncing);
    const QModelIndex index = m_model->index(row, CurrentColumnOrFirst());
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
}

int TycGridView::CurrentColumnOrFirst() const
{
    if (currentIndex().isValid() && !isColumnHidden(currentIndex().column()))
        return currentIndex().column();
    // Leftmost on screen, not first by index. Column 0 is the answer when everything is hidden.
    for (int column : ColumnOrder())
        if (!isColumnHidden(column))
            return column;
    return 0;
}

void TycGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The data set is asked before Qt sees the press, so a refusal leaves both the current cell
    // and the selection untouched. A press below the rows goes straight to Qt.
    if (index.isValid() && index.row() != FocusedRow() && !MoveDataSetTo(index.row())) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TycGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Looked up before the base class runs, since its handlers may change what lies under the
    // pointer.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (!index.isValid())
        emit emptyAreaDoubleClicked();
    else if (index.row() == FocusedRow())
        emit cellDoubleClicked(index.row(), index.column());
}

QModelIndex TycGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // Returning the present index tells Qt that the key moved nothing, so the selection stays as
    // well.
    if (next.isValid() && next.row() != FocusedRow() && !MoveDataSetTo(next.row()))
        return currentIndex();
    return next;
}

// Anything else that moves the view's current row (a drag over the rows,
// code outside) still has to pass the data set.
void TycGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // While rows are being changed Qt shifts the current index by itself, which is no wish to move
    // the cursor. Clicks and keys also end here, because the data set already stands on the row by
    // then.
    if (m_syncing || m_model->IsChangingRows() || !current.isValid() || current.row() == FocusedRow() || !DataSet())
        return;
    // Here the view has moved already, so a refusal has to be undone by putting both current row
    // and selection back on the cursor.
    if (!MoveDataSetTo(current.row()))
        SetViewCurrent(FocusedRow(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// An editor opened by a click on the selected row shows the caret at the
// end of the text, as any text box clicked into does: with the whole text
// selected, the first key or a cut would throw the cell's value away.
// Typing and F2 keep the selection that the typed text replaces.
bool TycGridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool wasEditing = state() == EditingState;
    if (!QTableView::edit(index, trigger, event))
        return false;
    auto *line = qobject_cast<QLineEdit *>(m_delegate->OpenEditor());
    // Qt opens the editor after a click on a delay, through edit(index), which arrives here as
    // AllEditTriggers without an event. A call of edit(index) from code looks the same and gets
    // the same caret.
    if (trigger == AllEditTriggers && !event && !wasEditing && line && state() == EditingState)
        line->end(false);
    return true;
}

void TycGridView::FinishCellEdit()
{
    QWidget *editor = m_delegate->OpenEditor();
    if (!editor || state() != QAbstractItemView::EditingState || m_finishingEdit)
        return;
    // Committing can make the model ask for the pending value, and that signal leads back here;
    // the flag ends the second call.
    TFlagOn finishing(m_finishingEdit);
    // Closing alone would not write the value, so the commit comes first. NoHint keeps Qt from
    // opening an editor in a neighbouring cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TycGridView::PostFocusedRow()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return false;
    try {
        // Both failures return false but differ in who reports them: on an abort the data set has
        // already told the user, while other errors are shown here.
        dataSet->CheckBrowseMode();
    } catch (const EDataSetAbort &) {
        return false;
    } catch (const Exception &e) {
        ShowMessage(e.Message());
        return false;
    }
    return true;
}

// ------------------------------------------------------------ selection

void TycGridView::SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // While rows go, the data set has dropped them already: their keys are
    // read again once the model is consistent.
    if (m_model->IsChangingRows())
        return;
    // One pass over the ordered keys: clearing a selection of every row
    // must not search the list once per row.
    QSet<QString> dropped;
    for (const QItemSelectionRange &range : deselected)
        for (int row = range.top(); row <= range.bottom(); row++) {
            // A range lists cells that were dropped, and the row may be selected all the same by
            // now; its key then keeps its place in the order.
            if (selectionModel()->isRowSelected(row, {}))
                continue;
            const QString key = m_model->KeyAt(row);
            if (m_selectedKeySet.remove(key))
                dropped.insert(key);
        }
    if (!dropped.isEmpty())
        m_selectedKeys.removeIf([&dropped](const QString &key) { return dropped.contains(key); });
    for (const QItemSelectionRange &range : selected)
        for (int row = range.top(); row <= range.bottom(); row++) {
            const QString key = m_model->KeyAt(row);
            // Rows with an empty key are highlighted but not remembered, and rows sharing a key
            // count once, so SelectedRowCount can be lower than the number of highlighted rows.
            if (!key.isEmpty() && !m_selectedKeySet.contains(key)) {
                m_selectedKeySet.insert(key);
                m_selectedKeys << key;
            }
        }
    emit selectedRowsChanged();
}

void TycGridView::ResyncSelectedKeys()
{
    QSet<QString> present;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        present.insert(m_model->KeyAt(index.row()));
    QStringList kept;
    for (const QString &key : std::as_const(m_selectedKeys))
        if (present.contains(key))
            kept << key;
    // What was kept is a subset in the same order, so equal sizes mean nothing changed and no
    // signal is due.
    if (kept.size() == m_selectedKeys.size())
        return;
    m_selectedKeys = kept;
    m_selectedKeySet = present;
    emit selectedRowsChanged();
}

// A reset (a re-sort, a filter) renumbers every row; the selection follows
// the keys, and keys no longer shown drop out.
void TycGridView::RestoreSelectionByKeys()
{
    TFlagOn syncing(m_syncing);
    QItemSelection selection;
    if (!m_selectedKeys.isEmpty() && ColumnCount() > 0) {
        const QHash<QString, int> rows = m_model->FindKeyRows(m_selectedKeySet);
        QStringList kept;
        for (const QString &key : std::as_const(m_selectedKeys)) {
            const auto at = rows.constFind(key);
            if (at == rows.constEnd())
                continue;
            kept << key;
            // Spans the full width, because Qt counts a row as selected only when its cells are.
            // The key list keeps its order whatever the new rows are: keys first selected at rows
            // 2 and 4 may now be at rows 5 and 0.
            selection.select(m_model->index(*at, 0), m_model->index(*at, ColumnCount() - 1));
        }
        m_selectedKeys = kept;
        m_selectedKeySet = QSet<QString>(kept.begin(), kept.end());
    }
    // The keys are settled above; letting selectionChanged through would have SelectionChanged
    // work on them again. The view does not hear of the change either, hence the repaint at the
    // end.
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int row = FocusedRow();
    if (row >= 0 && row < m_model->rowCount() && ColumnCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(row, CurrentColumnOrFirst()), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

QList<int> TycGridView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    // By row number, unlike SelectedKeys, which keeps the order of selecting.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TycGridView::SelectFocusedRow()
{
    const int row = FocusedRow();
    if (row < 0)
        return;
    SetViewCurrent(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TycGridView::SelectAllRows()
{
    selectAll();
}

void TycGridView::ShowMessage(const QString &message)
{
    TMsgBoxUtils::ShowWarning(message, this);
}
