// The calendar's task pane: what each view kind lists (with and without the
// tasks that have no due date), marking tasks complete, the stored layout.
#include "AdapterTestSupport.h"
#include "CalendarTaskPaneFrame.h"
#include "CalendarViewAction.h"
#include "TaskRecord.h"
#include "domain/HeDataMapperBase.h"
#include "lists/TaskViewDataSet.h"
#include "ycFileOptions.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "ycOptionsNotification.h"
#include "ycViewSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// Fills the data file with seven tasks around a fixed today and checks which of them the pane's
// grid lists for each view kind. Tests change the data file's options, call Refilter and read the
// rows back from the grid, or trigger the pane's actions and then query T_Task directly. The pane
// is built on first use and asks the fixture for the selected days through a callback. This class
// receives the pane's commands and counts the requests for a new task.
class TRecordingViewAction : public ICalendarViewAction
{
public:
    void NewEvent() override {}
    void NewAllDayEvent() override {}
    void NewRecurringEvent() override {}
    void NewTask() override { ++newTasks; }
    void NewDiary() override {}
    int newTasks = 0;
};

// Keeps the pane, the commands it calls and the day range it asks for together, so that a test can
// change each of them between two refilters.
class CalendarTaskPaneTest : public AdapterFixture
{
protected:
    // Today is Friday 1 March 2024 (the fixture's clock).
    void SetUp() override
    {
        AdapterFixture::SetUp();
        Task("overdue", EventAt(2024, 2, 27), false);
        Task("due today", EventAt(2024, 3, 1), false);
        Task("completed today", EventAt(2024, 3, 1), true);
        Task("completed yesterday", EventAt(2024, 2, 29), true);
        Task("in three days", EventAt(2024, 3, 4), false);
        Task("in eight days", EventAt(2024, 3, 9), false);
        Task("no due date", NullDate, false);
    }
    void TearDown() override
    {
        // The pane goes first, while the data file and options it works with are still there.
        pane.reset();
        AdapterFixture::TearDown();
    }

    // Saves one task and returns its ID. Passing NullDate leaves the due date unset, which the
    // cases about tasks without one rely on; any other date makes it a whole-day task.
    int Task(const char *content, TDateTime due, bool completed)
    {
        TTask::TPtr task = TTask::Create();
        task->SetContent(QString::fromLatin1(content));
        if (due != NullDate) {
            task->SetWholeDayFlag(true);
            task->SetEndTime(due);
        }
        if (completed)
            task->SetState(TTaskState::Completed);
        task->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID()),
                               QStringLiteral("root"));
        task->Save();
        return task->GetID();
    }

    // Built on the first call, so a test can set the options beforehand. After pane.reset() the
    // next call builds a new pane from whatever is stored by then.
    TCalendarTaskPaneFrame &Pane()
    {
        if (!pane) {
            // The callback reads the two fields at each call, so the pane gets their current
            // values and not those from when it was built.
            pane = std::make_unique<TCalendarTaskPaneFrame>(nullptr, &viewAction, [this](TDateTime &a, TDateTime &b) {
                a = selectedFirst;
                b = selectedLast;
            });
            pane->resize(260, 400);
            pane->show();
        }
        return *pane;
    }
    // Gives the live options, not a copy: an assignment takes effect in the data file's options,
    // and the pane picks it up when it refilters.
    static TGeneralFileOptions &Options() { return TFileOptions::Instance().GetGeneralFileOptions(); }

    // The contents of the listed rows, sorted, so that comparisons do not depend on the grid's own
    // order.
    QStringList Listed()
    {
        TycGridView *grid = Pane().Grid();
        const int content = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"));
        QStringList rows;
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            rows << grid->Model().DisplayText(row, content);
        rows.sort();
        return rows;
    }
    // The row that shows this content now, or -1 when it is not listed. Sorting or refiltering can
    // move it, so look it up just before use.
    int RowOf(const QString &content)
    {
        TycGridView *grid = Pane().Grid();
        const int column = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"));
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            if (grid->Model().DisplayText(row, column) == content)
                return row;
        return -1;
    }
    // Counts in the table itself, past the pane's filter. The condition goes into the SQL text as
    // it is.
    int CountWhere(const QString &condition)
    {
        return THeDataGateway::Connection()
            .OpenQuery(QStringLiteral("SELECT COUNT(*) AS N FROM T_Task WHERE ") + condition, 0)
            ->GetDataSet()
            .Field(0)
            .Value()
            .toInt();
    }

    TRecordingViewAction viewAction;
    // The selected range is Thursday 29 February to Friday 1 March 2024. Both ends count: the
    // tasks completed on either day are listed for it.
    TDateTime selectedFirst = EventAt(2024, 2, 29);
    TDateTime selectedLast = EventAt(2024, 3, 1);
    std::unique_ptr<TCalendarTaskPaneFrame> pane;
};

// Sorted in the same way as Listed, so the two lists can be compared directly.
QStringList Rows(std::initializer_list<const char *> names)
{
    QStringList rows;
    for (const char *name : names)
        rows << QString::fromLatin1(name);
    rows.sort();
    return rows;
}

} // namespace

TEST_F(CalendarTaskPaneTest, EachViewKindListsItsTasksWithAndWithoutTasksWithoutDueDate)
{
    const QStringList allDue = Rows({"overdue", "due today", "completed today", "completed yesterday",
                                     "in three days", "in eight days"});
    // Today is 1 March, so a task due on 4 March falls within the next seven days and one due on 9
    // March does not. The open overdue task appears in each kind except the one for completed
    // tasks, even when its day, 27 February, lies before the selected range.
    const struct
    {
        TCalendarTaskPaneViewKind kind;
        QStringList rows;      // without the tasks that have no due date
        bool addsNoDueDate;    // whether showing them adds the open task without one
    } cases[] = {
        {ctpvkAllTasks, allDue, true},
        {ctpvkTasksOfToday, Rows({"overdue", "due today", "completed today"}), true},
        {ctpvkTasksOfSelectedDays, Rows({"overdue", "due today", "completed today", "completed yesterday"}), true},
        {ctpvkTaskOfNext7Days, Rows({"overdue", "due today", "completed today", "in three days"}), true},
        {ctpvkOverdueTasks, Rows({"overdue"}), true},
        {ctpvkCompletedTasksOfSelectedDays, Rows({"completed today", "completed yesterday"}), false},
    };
    for (const auto &c : cases) {
        for (const bool showNoEndTime : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (showNoEndTime ? " with" : " without")
                                            << " tasks without due date");
            Options().CalendarTaskPaneViewKind = c.kind;
            Options().ShowNoEndTimeTaskInCalendarTaskPane = showNoEndTime;
            // Changing the options does not refresh the list here, so the pane is told to filter
            // again.
            Pane().Refilter();
            QStringList expected = c.rows;
            // The task without a due date is open, so the kind that lists completed tasks leaves
            // it out even when such tasks are to be shown.
            if (showNoEndTime && c.addsNoDueDate) {
                expected << QStringLiteral("no due date");
                expected.sort();
            }
            EXPECT_EQ(Listed(), expected);
            // Tells whether a change of the selected days affects the list; that holds for just
            // the two kinds that use the range.
            EXPECT_EQ(Pane().DependsOnSelectedDays(),
                      c.kind == ctpvkTasksOfSelectedDays || c.kind == ctpvkCompletedTasksOfSelectedDays);
            if (!expected.isEmpty()) {
                EXPECT_GE(Pane().Grid()->FocusedRow(), 0) << "the first row is focused";
            }
        }
    }
}

TEST_F(CalendarTaskPaneTest, TheSelectedDaysKindsNeedTheRangeCallback)
{
    // A kind that needs no range, so the pane can be built without the callback and the exceptions
    // come from the direct calls below.
    Options().CalendarTaskPaneViewKind = ctpvkAllTasks;
    TCalendarTaskPaneFrame noRange(nullptr, &viewAction, {});
    EXPECT_THROW(noRange.FilterText(ctpvkCompletedTasksOfSelectedDays, false), EAssertionFailed);
    EXPECT_THROW(noRange.FilterText(ctpvkTasksOfSelectedDays, true), EAssertionFailed);
    EXPECT_EQ(noRange.FilterText(42, false), QString()) << "an unknown stored kind filters nothing";
}

TEST_F(CalendarTaskPaneTest, MarkCompleteSkipsCompletedTasksAndCompletesARecurringMasterOnce)
{
    TTask::TPtr master = TTask::Create();
    master->SetContent(QStringLiteral("water plants"));
    master->SetWholeDayFlag(true);
    master->SetEndTime(EventAt(2024, 3, 1));
    master->SetRecurrencePattern(TRecurrencePatternType::Daily);
    master->SetDailySubPattern(TDailySubPattern::EveryNDays);
    // The task repeats each day from 1 March without an end, so completing it once must move it to
    // 2 March.
    master->SetRecurrenceFrequency(1);
    master->SetRecurrenceStartDate(EventAt(2024, 3, 1));
    master->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
    master->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID()),
                             QStringLiteral("root"));
    master->Save();
    // Remembered before the command runs: completing the task a second time could give it a new
    // completion time, and the comparison further down would show it.
    const QVariant completedBefore =
        THeDataGateway::Connection()
            .OpenQuery(QStringLiteral("SELECT C_CompletionTime FROM T_Task WHERE C_Content = 'completed yesterday'"), 0)
            ->GetDataSet()
            .Field(0)
            .Value();

    Options().CalendarTaskPaneViewKind = ctpvkAllTasks;
    Options().ShowNoEndTimeTaskInCalendarTaskPane = true;
    Pane().Refilter();
    TycGridView *grid = Pane().Grid();
    // The master, an open task and a completed one.
    grid->selectionModel()->clearSelection();
    // Each row is added to the selection, and the Rows flag extends the single cell to its full
    // row.
    for (const char *content : {"water plants", "in three days", "completed yesterday"})
        grid->selectionModel()->select(grid->Model().index(RowOf(QString::fromLatin1(content)), 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A task that is not listed gives row -1 and selects nothing, so this stops the test before
    // the command runs on too few rows.
    ASSERT_EQ(grid->SelectedRowCount(), 3);
    // Sent by hand to have the actions updated as they would be before the menu opens. One
    // completed task in the selection must not disable the command.
    Pane().PopupMenu()->aboutToShow();
    EXPECT_TRUE(Pane().Action(QStringLiteral("actMarkAsCompleted"))->isEnabled());
    Pane().Action(QStringLiteral("actMarkAsCompleted"))->trigger();

    // The completed copy points back to its master through C_RegularTaskID.
    EXPECT_EQ(CountWhere(QStringLiteral("C_RegularTaskID = %1").arg(master->GetID())), 1) << "one completed copy";
    // Loaded again from the data file, because the object created above still holds the values
    // from before the command.
    TTask::TPtr stored = TTask::Create(master->GetID(), false);
    EXPECT_EQ(stored->GetEndTime(), EventAt(2024, 3, 2)) << "the master moved on";
    EXPECT_NE(stored->GetState(), TTaskState::Completed);
    EXPECT_EQ(CountWhere(QStringLiteral("C_Content = 'in three days' AND C_State = 2")), 1);
    EXPECT_EQ(THeDataGateway::Connection()
                  .OpenQuery(QStringLiteral("SELECT C_CompletionTime FROM T_Task WHERE C_Content = 'completed yesterday'"), 0)
                  ->GetDataSet()
                  .Field(0)
                  .Value(),
              completedBefore)
        << "an already completed task is left alone";
    // The pane follows: the copy is listed beside the moved master.
    EXPECT_EQ(Listed().count(QStringLiteral("water plants")), 2);
}

TEST_F(CalendarTaskPaneTest, TheCheckColumnCompletesATaskAtOnce)
{
    Options().CalendarTaskPaneViewKind = ctpvkAllTasks;
    Pane().Refilter();
    TycGridView *grid = Pane().Grid();
    const int check = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_CompletedFlag"));
    // Sets the check state through the model, as ticking the box in the grid would. No separate
    // save follows; the change alone must complete the task.
    ASSERT_TRUE(grid->Model().setData(grid->Model().index(RowOf(QStringLiteral("in eight days")), check), Qt::Checked,
                                      Qt::CheckStateRole));
    // Lets queued events run before the table is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(CountWhere(QStringLiteral("C_Content = 'in eight days' AND C_State = 2")), 1);
}

TEST_F(CalendarTaskPaneTest, PopupCommandsAndTheStoredLayout)
{
    Options().CalendarTaskPaneViewKind = ctpvkAllTasks;
    QStringList names;
    for (QAction *action : Pane().PopupMenu()->actions())
        names << action->text();
    EXPECT_EQ(names, (QStringList{"New Task", "Edit", "Delete", "Mark Complete"}));
    // The pane does not create the task itself but passes the request to the view action it was
    // given.
    Pane().Action(QStringLiteral("actInsert"))->trigger();
    EXPECT_EQ(viewAction.newTasks, 1);

    TycGridView *grid = Pane().Grid();
    EXPECT_EQ(grid->Column(grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"))).caption,
              QStringLiteral("Tasks"));
    // These columns exist in the grid, so they can be found by name, but they must not be shown.
    for (const char *hidden : {"C_EndTime", "C_State", "C_Color", "C_WholeDayFlag"})
        EXPECT_FALSE(grid->IsColumnVisible(grid->ColumnIndexByName(QStringLiteral("grdListMainView") + hidden)))
            << hidden;
    // A descending sort is kept in the file's options and used by the next pane.
    grid->SetSortColumns({{grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content")), sdDescending}});
    // Destroys the pane, so the sort order has to be in the file's options by now; the next Pane()
    // call starts from there.
    pane.reset();
    TGridViewSetting &setting = TFileOptions::Instance().GetCalendarTaskPaneGridViewSetting();
    ASSERT_EQ(setting.SortInfo.GetCount(), 1);
    EXPECT_EQ(setting.SortInfo.Field(0).SortDirection, int(TGridSortField::SortDescending));
    // Reads the rows in grid order, unlike Listed, because the order is what is being checked.
    const QStringList listed = [this] {
        TycGridView *g = Pane().Grid();
        QStringList rows;
        for (int row = 0; row < g->Model().rowCount(); ++row)
            rows << g->Model().DisplayText(row, 1);
        return rows;
    }();
    ASSERT_FALSE(listed.isEmpty());
    // In descending order "overdue" comes before "in three days" and the contents that begin with
    // d or c.
    EXPECT_EQ(listed.front(), QStringLiteral("overdue"));

    // A new data file starts with the layout of a fresh pane.
    TGridViewSetting fresh;
    fresh.LoadFromXML(TCalendarTaskPaneFrame::DefaultGridViewSettingXML());
    EXPECT_NE(fresh.FindColumn(QStringLiteral("grdListMainViewC_CompletedFlag")), nullptr);
    ASSERT_EQ(fresh.SortInfo.GetCount(), 1);
    EXPECT_EQ(fresh.SortInfo.Field(0).FieldName, QStringLiteral("C_Content"));
}

TEST_F(CalendarTaskPaneTest, TheListFollowsTheRecordListFontOnlyOnAFontChange)
{
    Options().CalendarTaskPaneViewKind = ctpvkAllTasks;
    // The size must differ from 15 at the start, or the last check would pass without any change.
    ASSERT_NE(Pane().Grid()->font().pointSize(), 15);
    TOptions::Instance().SetFont(ofRecordList, QFont(QStringLiteral("DejaVu Serif"), 15));
    // The new font is already stored, but this notice carries only the calendar bit, so the grid
    // has to keep its old one.
    TOptionsNotificationMgr::Instance().Notify(ockCalendar);
    EXPECT_NE(Pane().Grid()->font().pointSize(), 15) << "the calendar bit alone leaves the font";
    TOptionsNotificationMgr::Instance().Notify(ockFonts);
    EXPECT_EQ(Pane().Grid()->font().pointSize(), 15);
}
