/*
 * Shows the data file's tasks in a grid beside the calendar and turns the chosen view kind into a
 * filter text for the dataset. Construction builds the grid and menu first, then opens the dataset
 * if a file is open; a pane made with TNoData stops before that and serves to describe the default
 * layout. The grid setting in the file options is shared state: sorting writes it, and the ORDER
 * BY text is read back from it. Menu commands work on the controller's selection, and "Mark
 * Complete" saves through TTask records, not through grid rows.
 */
#include "CalendarTaskPaneFrame.h"

#include "CalendarViewAction.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "pages/InfoViewController.h"
#include "TaskRecord.h"
#include "lists/TaskViewDataSet.h"
#include "db/ycDB.h"
#include "domain/HeDataMapperBase.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Column names are this prefix plus the field name, such as grdListMainViewC_Content. BuildGrid
// looks columns up by the same concatenation, so a column named any other way would not be found
// there.
const QString kPrefix = QStringLiteral("grdListMainView");
constexpr int CompletedState = int(TTaskState::Completed);
constexpr int CheckColumnWidth = 22;

TycGridColumn PaneColumn(const QString &field, const QString &caption, bool visible)
{
    TycGridColumn column;
    column.name = kPrefix + field;
    column.caption = caption;
    column.fieldName = field;
    column.visible = visible;
    column.hidden = !visible;
    return column;
}

const TycConnectionBase &Connection()
{
    return THeDataGateway::Connection();
}

// Grid repaints stay off while the rows are re-sorted.
class TUpdatesOff
{
public:
    explicit TUpdatesOff(QWidget *widget) : m_widget(widget), m_was(widget->updatesEnabled())
    {
        m_widget->setUpdatesEnabled(false);
    }
    // Puts back the state found at construction, not simply true, so a guard nested inside another
    // does not switch repaints on too early.
    ~TUpdatesOff() { m_widget->setUpdatesEnabled(m_was); }
    TUpdatesOff(const TUpdatesOff &) = delete;
    TUpdatesOff &operator=(const TUpdatesOff &) = delete;

private:
    QWidget *m_widget;
    bool m_was;
};

} // namespace

// --- creation ------------------------------------------------------------------------

TCalendarTaskPaneFrame::TCalendarTaskPaneFrame(QWidget *owner, TNoData) : QWidget(owner)
{
    setObjectName(QStringLiteral("CalendarTaskPaneFrame"));
    BuildGrid();
    BuildActions();
}

// The delegated constructor has finished before this body starts, so if the body throws, the
// destructor still runs. m_withData is therefore set before the listener is added and the data is
// opened, and the destructor then cleans both up.
TCalendarTaskPaneFrame::TCalendarTaskPaneFrame(QWidget *owner, ICalendarViewAction *viewAction,
                                               TSelectedRange selectedRange)
    : TCalendarTaskPaneFrame(owner, TNoData{})
{
    m_viewAction = viewAction;
    m_selectedRange = std::move(selectedRange);
    m_withData = true;
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    CreateData();
}

// A TNoData pane leaves at once: it never added a listener and must not write its default layout
// into the open file.
TCalendarTaskPaneFrame::~TCalendarTaskPaneFrame()
{
    if (!m_withData)
        return;
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    // An exception must not leave a destructor, so a failed save costs the layout and a warning,
    // not the program. The layout is stored while the grid still has its dataset.
    try {
        StoreLayout();
        TFileOptions::Instance().Save();
    } catch (const std::exception &e) {
        qWarning("The task pane's layout was not saved: %s", e.what());
    }
    // The grid is a child widget and outlives this body, so it is detached from the dataset before
    // the dataset goes. The controller was given raw pointers to both and is destroyed before the
    // dataset.
    m_rowColours.reset();
    m_grid->SetDataSet(nullptr);
    m_controller.reset();
    m_dataSet.reset();
}

void TCalendarTaskPaneFrame::BuildGrid()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TycGridView(this);
    m_grid->setObjectName(kPrefix);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_grid);

    TycGridColumn check = PaneColumn(QStringLiteral("C_CompletedFlag"), QString(), true);
    check.kind = TycGridColumnKind::Check;
    check.sortable = false;
    check.width = CheckColumnWidth;
    m_grid->AddColumn(check);
    TycGridColumn content = PaneColumn(QStringLiteral("C_Content"), tr("Tasks"), true);
    content.width = 200;
    m_grid->AddColumn(content);
    // These columns carry data without being shown: the row colour handler created below is given
    // their names, so dropping one here takes away a value it refers to.
    for (const char *field : {"C_EndTime", "C_State", "C_Color", "C_WholeDayFlag"})
        m_grid->AddColumn(PaneColumn(QString::fromLatin1(field), QString(), false));
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionResizeMode(m_grid->ColumnIndexByName(kPrefix + QStringLiteral("C_CompletedFlag")),
                                 QHeaderView::Fixed);
    header->setSectionResizeMode(m_grid->ColumnIndexByName(kPrefix + QStringLiteral("C_Content")),
                                 QHeaderView::Stretch);
    {
        // With signals blocked, setting the default sort does not emit sortingChanged, which
        // stands for a change that has to be stored.
        const QSignalBlocker blocker(m_grid);
        m_grid->SetSortColumns({{m_grid->ColumnIndexByName(kPrefix + QStringLiteral("C_Content")), sdAscending}});
    }
    m_rowColours = std::make_unique<TTaskViewEventHandler>(
        *m_grid, kPrefix + QStringLiteral("C_WholeDayFlag"), kPrefix + QStringLiteral("C_Color"),
        kPrefix + QStringLiteral("C_EndTime"), kPrefix + QStringLiteral("C_State"));
}

void TCalendarTaskPaneFrame::BuildActions()
{
    m_pmList = new QMenu(this);
    m_pmList->setObjectName(QStringLiteral("pmList"));
    const auto add = [this](const char *name, const QString &caption, void (TCalendarTaskPaneFrame::*slot)()) {
        // The pane is the action's parent and the object name its key: Action() finds it by that
        // name among the pane's children. UpdateActions uses the result unchecked, so a renamed
        // action must be renamed there too.
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        m_pmList->addAction(action);
    };
    add("actInsert", tr("New Task"), &TCalendarTaskPaneFrame::NewTask);
    add("actEdit", tr("Edit"), &TCalendarTaskPaneFrame::EditSelected);
    add("actDelete", tr("Delete"), &TCalendarTaskPaneFrame::DeleteSelected);
    add("actMarkAsCompleted", tr("Mark Complete"), &TCalendarTaskPaneFrame::MarkAsCompleted);
    connect(m_pmList, &QMenu::aboutToShow, this, &TCalendarTaskPaneFrame::UpdateActions);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pmList->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &TycGridView::cellDoubleClicked, this, [this](int, int) { EditSelected(); });
    // The enabled states are otherwise refreshed only when the menu opens, so they may be stale
    // here. Updating first keeps a pane without a view action from reaching the assertion in
    // NewTask.
    connect(m_grid, &TycGridView::emptyAreaDoubleClicked, this, [this]() {
        UpdateActions();
        if (Action(QStringLiteral("actInsert"))->isEnabled())
            NewTask();
    });
}

void TCalendarTaskPaneFrame::CreateData()
{
    TFileOptions &options = TFileOptions::Instance();
    // Without an open file the pane stays an empty grid: m_dataSet and m_controller remain null,
    // which is why the other methods test them before use.
    if (!options.IsFileOpen())
        return;
    TGridViewSetting &setting = options.GetCalendarTaskPaneGridViewSetting();
    // This must come before OrderByOfSetting below, which reads the sort from the setting. With an
    // empty setting the dataset would open without an order although the grid shows one.
    if (setting.ColumnCount() == 0) {
        // A file without a stored layout (made before the pane stored one)
        // starts from the pane's own, sort included.
        TcxGridViewCustomizer(*m_grid).SaveTo(setting);
    }
    TInfoViewDataSet::TArgs args{NoneID};
    args.showAll = true;
    args.orderBy = OrderByOfSetting();
    std::unique_ptr<TInfoViewDataSet> dataSet =
        TInfoViewDataSet::ClassOf<TTaskViewDataSet>().create(TTask::StaticInfoClass(), args);
    // Ownership passes in two steps: the unique_ptr lets go only if the cast succeeded. On a wrong
    // type it keeps the object and frees it, and the assertion reports the mismatch.
    m_dataSet.reset(dynamic_cast<TTaskViewDataSet *>(dataSet.get()));
    if (m_dataSet)
        dataSet.release();
    YC_ASSERT(m_dataSet != nullptr);
    m_controller = std::make_unique<TInfoViewController>(m_grid, m_dataSet.get());
    m_grid->SetDataSet(&m_dataSet->DataSet());
    TcxGridViewCustomizer(*m_grid).ApplyFrom(setting);
    ApplyListFont();
    // Connected only after ApplyFrom, so restoring the stored layout cannot run SortingChanged,
    // which would write the setting back and sort the rows again.
    connect(m_grid, &TycGridView::sortingChanged, this, &TCalendarTaskPaneFrame::SortingChanged);
    // The check column saves at once, like ticking off a task on paper.
    connect(&m_grid->Model(), &QAbstractItemModel::dataChanged, this, [this]() {
        // The connection is queued, so this runs from the event loop after the edit that changed
        // the model has returned. By then the dataset may be gone or already back in Browse state,
        // and there is nothing to save.
        if (m_dataSet && m_dataSet->DataSet().State() != TDataSetState::Browse)
            m_dataSet->SavePendingChanges();
    }, Qt::QueuedConnection);
    Refilter();
}

// --- layout and options -------------------------------------------------------------------

QString TCalendarTaskPaneFrame::DefaultGridViewSettingXML()
{
    // The temporary pane has no data, so its destructor neither stores a layout nor saves the
    // file. Being a widget, it needs a running QApplication.
    TCalendarTaskPaneFrame pane(nullptr, TNoData{});
    return TcxGridViewCustomizer::GetSettingXml(*pane.m_grid);
}

QString TCalendarTaskPaneFrame::OrderByOfSetting() const
{
    // Reads the stored setting, not the grid, so callers must store a changed sort first. Sorting
    // by C_Content ascending, then C_EndTime descending gives " ORDER BY C_Content,C_EndTime
    // DESC". Fields without a direction or name are skipped, and if none is left the text is
    // empty.
    const TGridSortInfo &sort = TFileOptions::Instance().GetCalendarTaskPaneGridViewSetting().SortInfo;
    QStringList parts;
    for (int i = 0; i < sort.GetCount(); ++i) {
        const TGridSortField &field = sort.Field(i);
        if (field.SortDirection == TGridSortField::SortNone || field.FieldName.isEmpty())
            continue;
        parts << field.FieldName
                     + (field.SortDirection == TGridSortField::SortDescending ? QStringLiteral(" DESC") : QString());
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QLatin1Char(','));
}

void TCalendarTaskPaneFrame::StoreLayout()
{
    if (!m_withData || !TFileOptions::Instance().IsFileOpen())
        return;
    TcxGridViewCustomizer customizer(*m_grid);
    customizer.SaveTo(TFileOptions::Instance().GetCalendarTaskPaneGridViewSetting());
}

void TCalendarTaskPaneFrame::SortingChanged()
{
    if (!m_dataSet)
        return;
    // The order matters: StoreLayout copies the grid's new sort into the setting, from which
    // OrderByOfSetting builds the text. Reversed, the dataset would be sorted by the previous
    // choice.
    StoreLayout();
    TUpdatesOff updatesOff(m_grid);
    m_dataSet->SetSortText(OrderByOfSetting());
}

void TCalendarTaskPaneFrame::OptionsChanged(quint8 kinds)
{
    // The argument is a set of bits, so one notification can report several kinds of change; only
    // the font bit concerns the pane.
    if (kinds & ockFonts)
        ApplyListFont();
}

void TCalendarTaskPaneFrame::ApplyListFont()
{
    QColor color;
    const QFont font = TOptions::Instance().GetRecordListFont(&color);
    m_grid->SetTextFont(font, color);
}

// --- the filter ---------------------------------------------------------------------------

bool TCalendarTaskPaneFrame::DependsOnSelectedDays() const
{
    // The view kind lives in the file options, so without an open file there is nothing to depend
    // on. The two kinds named below are those for which FilterText calls m_selectedRange.
    if (!TFileOptions::Instance().IsFileOpen())
        return false;
    const int kind = TFileOptions::Instance().GetGeneralFileOptions().CalendarTaskPaneViewKind;
    return kind == ctpvkTasksOfSelectedDays || kind == ctpvkCompletedTasksOfSelectedDays;
}

// Each dated view kind prepares two conditions, one for tasks with an end time and one for tasks
// without. The second is joined in with OR only when showNoEndTime is set. The selected-days kinds
// need m_selectedRange and assert that it is there.
QString TCalendarTaskPaneFrame::FilterText(int viewKind, bool showNoEndTime) const
{
    const TycConnectionBase &connection = Connection();
    const QString noFalse = connection.BoolToSQL(false);
    const TDateTime today = TDateUtils::DateOf(Now());
    TDateTime first = today;
    TDateTime last = today;
    QString filter;
    QString noEndTime;
    switch (viewKind) {
    case ctpvkAllTasks:
        return showNoEndTime ? QString() : FormatArgs(QStringLiteral("C_EndTimeIsNull = %s"), noFalse);
    case ctpvkTasksOfToday:
    case ctpvkTasksOfSelectedDays:
    case ctpvkTaskOfNext7Days:
        if (viewKind == ctpvkTasksOfSelectedDays) {
            YC_ASSERT(bool(m_selectedRange));
            m_selectedRange(first, last);
        } else if (viewKind == ctpvkTaskOfNext7Days) {
            // Today counts as the first of the seven days: on 10 March the range is 10 to 16
            // March, and the upper bound becomes the start of 17 March.
            last = today + 6;
        } else {
            YC_ASSERT(viewKind == ctpvkTasksOfToday);
        }
        // Times of day are cut off so that last + 1 is the midnight after the last day. The strict
        // comparison with it takes in a task due at any hour of that day.
        first = TDateUtils::DateOf(first);
        last = TDateUtils::DateOf(last);
        // Unfinished tasks from before the range stay in view, finished ones do not. With 10 March
        // as the only day, an open task due 3 March passes the first half, a completed one due 3
        // March fails both, and a completed one due 10 March at 15:00 passes the second.
        filter = FormatArgs(
            QStringLiteral("(C_State <> %0:d AND C_EndTime < %2:s) OR (C_EndTime >= %1:s AND C_EndTime < %2:s)"),
            CompletedState, connection.DateTimeToSQL(first), connection.DateTimeToSQL(last + 1));
        // There is no test of C_State here, so completed tasks without an end time are listed as
        // well.
        noEndTime = FormatArgs(QStringLiteral("C_EndTimeIsNull <> %s"), noFalse);
        break;
    case ctpvkOverdueTasks:
        // The bound is the start of today, so a task due at 9:00 this morning is not yet overdue
        // at noon.
        filter = FormatArgs(QStringLiteral("C_State <> %0:d AND C_EndTime < %1:s"), CompletedState,
                            connection.DateTimeToSQL(today));
        noEndTime = FormatArgs(QStringLiteral("C_State <> %0:d AND C_EndTimeIsNull <> %1:s"), CompletedState, noFalse);
        break;
    case ctpvkCompletedTasksOfSelectedDays:
        YC_ASSERT(bool(m_selectedRange));
        m_selectedRange(first, last);
        first = TDateUtils::DateOf(first);
        last = TDateUtils::DateOf(last);
        // The selected days are compared with C_EndTime; the state only has to be completed, and
        // no time of completion is looked at.
        filter = FormatArgs(QStringLiteral("C_State = %0:d AND C_EndTime >= %1:s AND C_EndTime < %2:s"),
                            CompletedState, connection.DateTimeToSQL(first), connection.DateTimeToSQL(last + 1));
        noEndTime = FormatArgs(QStringLiteral("C_State = %0:d AND C_EndTimeIsNull <> %1:s"), CompletedState, noFalse);
        break;
    // An unknown kind gives the same empty text as ctpvkAllTasks with undated tasks shown, so
    // nothing is filtered out.
    default:
        return {};
    }
    if (!showNoEndTime)
        return filter;
    return FormatArgs(QStringLiteral("(%0:s) OR (%1:s)"), noEndTime, filter);
}

void TCalendarTaskPaneFrame::Refilter()
{
    // The options are read afresh on each call, so a changed view kind takes effect at the next
    // Refilter without being passed in.
    if (!m_dataSet || !TFileOptions::Instance().IsFileOpen())
        return;
    const TGeneralFileOptions &options = TFileOptions::Instance().GetGeneralFileOptions();
    m_dataSet->SetMainFilter(FilterText(options.CalendarTaskPaneViewKind, options.ShowNoEndTimeTaskInCalendarTaskPane));
    // Only a missing focus is repaired; a row that still has the focus after filtering keeps it.
    if (m_grid->FocusedRow() < 0 && !m_dataSet->IsEmpty())
        m_grid->SetFocusedRow(0);
}

// --- commands -------------------------------------------------------------------------------

QAction *TCalendarTaskPaneFrame::Action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void TCalendarTaskPaneFrame::UpdateActions()
{
    // Without a data file the controller is null and the three commands on a selection are
    // disabled. A new task depends only on the view action, which is null when the owner is not a
    // calendar form.
    const bool selected = m_controller && m_controller->HasSelection();
    Action(QStringLiteral("actInsert"))->setEnabled(m_viewAction != nullptr);
    Action(QStringLiteral("actEdit"))->setEnabled(m_controller && m_controller->CanEditSelection());
    Action(QStringLiteral("actDelete"))->setEnabled(selected);
    Action(QStringLiteral("actMarkAsCompleted"))->setEnabled(selected);
}

void TCalendarTaskPaneFrame::NewTask()
{
    YC_ASSERT(m_viewAction != nullptr);
    m_viewAction->NewTask(); // the calendar page's selection gives the dates
}

void TCalendarTaskPaneFrame::EditSelected()
{
    // Tested again because a double click on a cell comes straight here, without UpdateActions
    // having run.
    if (m_controller && m_controller->CanEditSelection())
        m_controller->OpenSelected(NoneID);
}

void TCalendarTaskPaneFrame::DeleteSelected()
{
    if (m_controller)
        m_controller->DeleteSelected();
}

void TCalendarTaskPaneFrame::MarkOneCompleted(int id)
{
    TTask::TPtr task = TTask::Create(id, true);
    // A completed task in a mixed selection is left alone and not saved a second time.
    if (int(task->GetState()) == CompletedState)
        return;
    task->SetState(TTaskState::Completed);
    task->Save();
}

void TCalendarTaskPaneFrame::MarkAsCompleted()
{
    if (!m_controller || !m_dataSet)
        return;
    // An open cell editor is closed first so that its value belongs to the pending changes saved
    // next. If that save fails, no task is completed.
    m_grid->FinishCellEdit();
    if (!m_dataSet->SavePendingChanges())
        return;
    // The ids are taken before the first save: completing a recurring task
    // adds its completed copy to the list and may move the rows about.
    const QList<int> ids = m_controller->GetSelectedIDs();
    if (ids.isEmpty())
        return;
    if (ids.size() == 1) {
        MarkOneCompleted(ids.front());
        return;
    }
    TUIUtils::RunWithWaitCursor(false, [this, &ids]() {
        TDataSet &dataSet = m_dataSet->DataSet();
        // The current task is remembered by id, not by row, because the saves may move rows.
        // Locate runs after the inner block, once the guard on the dataset's controls has been
        // released.
        const int current = m_dataSet->CurrentID();
        {
            TDataSetControlsOff controlsOff(dataSet);
            for (const int id : ids)
                MarkOneCompleted(id);
        }
        if (current != NoneID)
            m_dataSet->Locate(current);
    });
}
