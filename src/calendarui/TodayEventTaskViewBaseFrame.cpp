/*
 * Shows the records of a data set as clickable links in a tree, optionally under group headings.
 * Rebuild creates the data set, and a listener on it schedules later rereads; both end in
 * RebuildRows, where the model maps tree rows to data-set rows. The model keeps only row numbers
 * and asks the frame for texts and styles when the view needs them, so a changed data set must be
 * followed by a reload. The tree turns mouse and keyboard input into selection and a recordClicked
 * signal, which the frame answers by opening the editor.
 */
#include "TodayEventTaskViewBaseFrame.h"

#include "editors/EditInfoBaseForm.h"
#include "lists/InfoViewDataSet.h"
#include "db/ycDataSet.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycFileOptions.h"
#include "ycInfoClass.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "grid/ycGridView.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

// --- the rows ---

// Top-level rows are the groups (each with its records as children) or, in
// an ungrouped list, the records themselves. A record row stands for one
// visible row of the data set.
class TTodayRowModel : public QAbstractItemModel
{
public:
    explicit TTodayRowModel(TTodayEventTaskViewBaseFrame &frame) : QAbstractItemModel(&frame), m_frame(frame) {}

    struct TGroup
    {
        QString text;
        std::vector<int> dataRows;
    };

    void SetColumns(const QStringList &captions) { m_captions = captions; }
    void Reload();

    // Internal id 0 marks a top-level row: a heading in a grouped list, a record in an ungrouped
    // one.
    bool IsGroupIndex(const QModelIndex &index) const
    {
        return index.isValid() && m_grouped && index.internalId() == 0;
    }
    // The data-set row behind a record row; -1 for a group row.
    int DataRowOf(const QModelIndex &index) const
    {
        if (!index.isValid() || IsGroupIndex(index))
            return -1;
        if (!m_grouped)
            return m_flatRows.at(size_t(index.row()));
        return m_groups.at(size_t(index.internalId() - 1)).dataRows.at(size_t(index.row()));
    }
    bool IsGrouped() const { return m_grouped; }
    int RecordCount() const { return m_recordCount; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (row < 0 || column < 0 || column >= columnCount())
            return {};
        if (!parent.isValid())
            return row < rowCount() ? createIndex(row, column, quintptr(0)) : QModelIndex();
        if (!IsGroupIndex(parent) || row >= rowCount(parent))
            return {};
        // A child carries its group's row plus one, which keeps 0 free for top-level rows: a
        // record in group 2 gets id 3, and parent() turns that back into row 2.
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return {};
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return m_grouped ? int(m_groups.size()) : int(m_flatRows.size());
        if (parent.column() != 0 || !IsGroupIndex(parent))
            return 0;
        return int(m_groups.at(size_t(parent.row())).dataRows.size());
    }
    int columnCount(const QModelIndex & = {}) const override { return int(m_captions.size()); }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
            return m_captions.at(section);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Group rows are headings, never selected.
        return IsGroupIndex(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    TTodayEventTaskViewBaseFrame &m_frame;
    QStringList m_captions;
    bool m_grouped = false;
    std::vector<TGroup> m_groups;
    std::vector<int> m_flatRows;
    int m_recordCount = 0;
};

// Rereads the row map inside a model reset, which makes the view drop its old indexes. Without a
// data set the record count is 0 and the list becomes empty, which Rebuild relies on while it
// swaps data sets.
void TTodayRowModel::Reload()
{
    beginResetModel();
    m_groups.clear();
    m_flatRows.clear();
    m_grouped = m_frame.IsGrouped();
    TInfoViewDataSet *dataSet = m_frame.DataSet();
    m_recordCount = dataSet ? dataSet->DataSet().RecordCount() : 0;
    TDateTime lastDay = NullDate;
    for (int row = 0; row < m_recordCount; ++row) {
        if (!m_grouped) {
            m_flatRows.push_back(row);
            continue;
        }
        // The rows come sorted by start: a new day opens a new group.
        const TDateTime day = m_frame.GroupDay(row);
        // The empty test lets the first row open a group even if its day equals the NullDate that
        // lastDay starts with. Days 5, 5, 6 give two groups, one with rows 0 and 1, one with row
        // 2.
        if (m_groups.empty() || !TDateUtils::SameDate(day, lastDay)) {
            m_groups.push_back({m_frame.GroupText(day), {}});
            lastDay = day;
        }
        m_groups.back().dataRows.push_back(row);
    }
    endResetModel();
}

QVariant TTodayRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (IsGroupIndex(index)) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_groups.at(size_t(index.row())).text;
        if (role == Qt::FontRole) {
            QFont font = m_frame.m_grdInfo->font();
            font.setBold(true);
            return font;
        }
        return {};
    }
    const int dataRow = DataRowOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_frame.CellText(dataRow, index.column());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return m_frame.RowStyle(dataRow, role);
    default:
        return {};
    }
}

namespace {

// Links are drawn on the window colour: a selected row is underlined, not
// highlighted, and no focus rectangle is drawn.
class TTodayLinkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Links read better with some air between the rows.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(12, 6);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.flags().testFlag(Qt::ItemIsSelectable))
            return;
        // A day's heading is set off from its rows by a rule below it.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it loads the model's font into the option; the
        // underline is then added to that font, so a struck-out task keeps its strike-out.
        QStyledItemDelegate::initStyleOption(option, index);
        // Must be read before the flags are cleared, or the underline would be lost.
        const bool selected = option->state.testFlag(QStyle::State_Selected);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (selected)
            option->font.setUnderline(true);
        if (!index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = option->palette.brush(QPalette::Base);
    }
};

} // namespace

// --- the tree ---

TTodayTreeView::TTodayTreeView(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("grdInfo"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // The user cannot collapse the groups, and RebuildRows expands them again after each reload.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent ignores
    // those, so no row would follow the mouse.
    setMouseTracking(true);
    setAllColumnsShowFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new TTodayLinkDelegate(this));
    // The row behind a selection keeps the window colour: the link is
    // marked by its underline alone.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    setPalette(palette);
}

bool TTodayTreeView::IsRecordRow(const QModelIndex &index) const
{
    return index.isValid() && index.flags().testFlag(Qt::ItemIsSelectable);
}

void TTodayTreeView::HoverOver(const QModelIndex &index)
{
    if (!IsRecordRow(index)) {
        unsetCursor();
        viewport()->unsetCursor();
        clearSelection();
        return;
    }
    viewport()->setCursor(Qt::PointingHandCursor);
    // Moves inside an already selected row stop here, which spares repeated selection signals and
    // leaves a selection of several rows intact.
    if (selectionModel()->isRowSelected(index.row(), index.parent()))
        return;
    // NoUpdate moves the current row without selecting, so that Enter acts on the row under the
    // mouse. It is set before the selection, so that FocusedRecordID already finds the new row
    // when selectionChanged fires.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTodayTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging would extend the selection; the list only follows the mouse.
    if (event->buttons() == Qt::NoButton)
        HoverOver(indexAt(event->position().toPoint()));
}

void TTodayTreeView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A plain click emits the signal and skips the base class, so it does not change the
    // selection. With Ctrl or Shift held the event reaches the base, which can then select several
    // rows.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && IsRecordRow(index)) {
        event->accept();
        emit recordClicked(index);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The popup works on the row the mouse already selected.
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TTodayTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click opened the record already.
    event->accept();
}

void TTodayTreeView::keyPressEvent(QKeyEvent *event)
{
    // From the keyboard the current row is the link: Enter opens it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Needs a current row, not a selected one, so Enter can still open the last row after
    // leaveEvent has cleared the selection.
    if (enter && IsRecordRow(currentIndex())) {
        event->accept();
        emit recordClicked(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TTodayTreeView::leaveEvent(QEvent *event)
{
    QTreeView::leaveEvent(event);
    viewport()->unsetCursor();
    clearSelection();
}

// --- the frame ---

TTodayEventTaskViewBaseFrame::TTodayEventTaskViewBaseFrame(QWidget *parent)
    : QWidget(parent), m_grdInfo(new TTodayTreeView(this)), m_model(new TTodayRowModel(*this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grdInfo);
    // setModel creates the selection model, so the selectionChanged connection below has to come
    // after it.
    m_grdInfo->setModel(m_model);
    m_grdInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pmGrid = new QMenu(this);
    m_pmGrid->setObjectName(QStringLiteral("pmGrid"));
    m_actEdit = m_pmGrid->addAction(tr("Edit"));
    m_actEdit->setObjectName(QStringLiteral("actEdit"));
    connect(m_actEdit, &QAction::triggered, this, [this] { OpenRecord(FocusedRecordID()); });
    connect(m_grdInfo, &TTodayTreeView::recordClicked, this,
            [this](const QModelIndex &index) { OpenRecord(RecordIDAt(index)); });
    connect(m_grdInfo, &QWidget::customContextMenuRequested, this, &TTodayEventTaskViewBaseFrame::ShowPopup);
    // The popup commands follow the row under the mouse.
    connect(m_grdInfo->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActions(); });
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    ApplyListFont();
}

// Both listeners hold a pointer to this frame, so they are removed before it goes away.
TTodayEventTaskViewBaseFrame::~TTodayEventTaskViewBaseFrame()
{
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    ReleaseDataSet();
}

// Belongs in the concrete constructor because Reload calls the virtual IsGrouped, whose override
// the base constructor could not reach. The reload also gives the header its sections, which must
// exist before their resize modes are set. With two columns the first fits its contents and the
// last takes the remaining width.
void TTodayEventTaskViewBaseFrame::SetColumns(const QStringList &captions)
{
    m_model->SetColumns(captions);
    m_model->Reload();
    QHeaderView *header = m_grdInfo->header();
    header->setStretchLastSection(true);
    for (int column = 0; column + 1 < captions.size(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The listener is removed while the data set still exists. Token 0 stands for no listener, so a
// second call does nothing.
void TTodayEventTaskViewBaseFrame::ReleaseDataSet()
{
    if (m_dataSet && m_listenerToken)
        m_dataSet->DataSet().RemoveChangeListener(m_listenerToken);
    m_listenerToken = 0;
    m_dataSet.reset();
}

void TTodayEventTaskViewBaseFrame::Rebuild()
{
    m_today = TDateUtils::DateOf(Now());
    int days = TGeneralFileOptions::DefaultShowDaysInToday;
    if (TFileOptions::Instance().IsFileOpen())
        days = TFileOptions::Instance().GetGeneralFileOptions().GetShowDaysInToday();
    // The tree is emptied after the old data set is released and before the new one is created,
    // since a cell request in between would make Value dereference a null m_dataSet.
    ReleaseDataSet();
    RebuildRows();
    // Both ends count: with days = 3 the range is today, tomorrow and the day after, so today + 2
    // is passed.
    m_dataSet = CreateDataSet(m_today, m_today + days - 1);
    m_listenerToken = m_dataSet->DataSet().AddChangeListener([this](const TDataChange &change) {
        if (change.kind != TDataChangeKind::CurrentChanged && change.kind != TDataChangeKind::StateChanged
            && change.kind != TDataChangeKind::UpdateData && change.kind != TDataChangeKind::ReadOnlyChanged)
            DataSetChanged();
    });
    RebuildRows();
}

// The first notice queues a reread for when control returns to the event loop, and further ones
// find the flag set: three notices in a row cause one reread.
void TTodayEventTaskViewBaseFrame::DataSetChanged()
{
    // A save is told as several notices; the rows are read once it is over.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // With this as the timer's context, the call is cancelled if the frame is destroyed first. The
    // inner test drops it when a Rebuild has reread the rows meanwhile, because RebuildRows clears
    // the flag.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            RebuildRows();
    });
}

void TTodayEventTaskViewBaseFrame::RebuildRows()
{
    m_rebuildPending = false;
    m_model->Reload();
    // A model reset makes the view forget expanded rows and spans, so both are set anew.
    m_grdInfo->expandAll();
    if (m_model->IsGrouped()) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            m_grdInfo->setFirstColumnSpanned(row, QModelIndex(), true);
    }
    // The reset empties the selection without a selectionChanged signal, so the commands are
    // updated by hand.
    UpdateActions();
}

// Needs a data set and a row below its record count. A field name the data set does not know trips
// the assertion.
QVariant TTodayEventTaskViewBaseFrame::Value(int dataRow, const QString &fieldName) const
{
    const TDataSet &dataSet = m_dataSet->DataSet();
    const int field = dataSet.FieldIndex(fieldName);
    YC_ASSERT(field >= 0);
    return dataSet.ValueAt(dataRow, field);
}

TDateTime TTodayEventTaskViewBaseFrame::GroupDay(int dataRow) const
{
    Q_UNUSED(dataRow);
    return NullDate;
}

QString TTodayEventTaskViewBaseFrame::GroupText(TDateTime day) const
{
    Q_UNUSED(day);
    return {};
}

// A negative childRow reads the top-level row itself. For a child the parent index is taken in
// column 0, since the model gives no children to other columns.
QString TTodayEventTaskViewBaseFrame::RowText(int topRow, int childRow, int column) const
{
    const QModelIndex top = m_model->index(topRow, childRow < 0 ? column : 0);
    const QModelIndex index = childRow < 0 ? top : m_model->index(childRow, column, top);
    return index.data(Qt::DisplayRole).toString();
}

int TTodayEventTaskViewBaseFrame::RecordCount() const
{
    return m_model->RecordCount();
}

// A heading or an invalid index has data row -1 and so yields NoneID, which OpenRecord ignores.
int TTodayEventTaskViewBaseFrame::RecordIDAt(const QModelIndex &index) const
{
    const int dataRow = m_model->DataRowOf(index);
    return dataRow < 0 ? NoneID : Value(dataRow, KeyFieldName()).toInt();
}

// Searches row by row, at the top level of an ungrouped list or in each group in turn, where the
// records lie one level down. An unknown id gives an invalid index.
QModelIndex TTodayEventTaskViewBaseFrame::IndexOfRecord(int recordID) const
{
    const auto find = [&](const QModelIndex &parent) -> QModelIndex {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (RecordIDAt(index) == recordID)
                return index;
        }
        return {};
    };
    if (!m_model->IsGrouped())
        return find({});
    for (int group = 0; group < m_model->rowCount(); ++group) {
        if (QModelIndex index = find(m_model->index(group, 0)); index.isValid())
            return index;
    }
    return {};
}

QList<int> TTodayEventTaskViewBaseFrame::SelectedIDs() const
{
    QModelIndexList rows = m_grdInfo->selectionModel()->selectedRows();
    // selectedRows does not promise screen order, so the rows are sorted by their position in the
    // view.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return m_grdInfo->visualRect(a).top() < m_grdInfo->visualRect(b).top();
    });
    QList<int> ids;
    for (const QModelIndex &index : rows)
        ids.append(RecordIDAt(index));
    return ids;
}

// Prefers the current row, but only while it is selected; otherwise the topmost selected row
// counts, and with no selection the result is NoneID.
int TTodayEventTaskViewBaseFrame::FocusedRecordID() const
{
    const QModelIndex current = m_grdInfo->currentIndex();
    if (m_grdInfo->selectionModel()->isRowSelected(current.row(), current.parent()))
        return RecordIDAt(current);
    const QList<int> selected = SelectedIDs();
    return selected.isEmpty() ? NoneID : selected.first();
}

void TTodayEventTaskViewBaseFrame::OpenRecord(int recordID)
{
    if (recordID == NoneID)
        return;
    TEditInfoBaseForm::OpenInfo(GetInfoClass(), NoneID, recordID);
}

void TTodayEventTaskViewBaseFrame::UpdateActions()
{
    m_actEdit->setEnabled(FocusedRecordID() != NoneID);
}

void TTodayEventTaskViewBaseFrame::ShowPopup(const QPoint &pos)
{
    UpdateActions();
    // The signal gives pos in viewport coordinates, so the viewport maps it.
    m_pmGrid->popup(m_grdInfo->viewport()->mapToGlobal(pos));
}

void TTodayEventTaskViewBaseFrame::ApplyListFont()
{
    QColor color;
    const QFont font = TOptions::Instance().GetRecordListFont(&color);
    TycGridView::SetViewTextFont(*m_grdInfo, font, color);
}

void TTodayEventTaskViewBaseFrame::OptionsChanged(quint8 kinds)
{
    if (kinds & ockFonts)
        ApplyListFont();
}
