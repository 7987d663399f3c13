// The event and task record views: a recurring event at its next occurrence
// (or its range end once over), whole-day texts, the task row colours, and
// the split date and time fields offered to import and export.
#include "panes/EventTaskAllFieldsFrames.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "lists/EventViewDataSet.h"
#include "panes/EventViewFilterFrame.h"
#include "panes/TaskViewFilterFrame.h"
#include "pages/EventViewForm.h"
#include "pages/TaskViewForm.h"
#include "ViewTestSupport.h"

#include "EventItems.h"
#include "EventRecord.h"
#include "RecurrenceInfo.h"
#include "TaskRecord.h"
#include "db/ycDataSet.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "ycOptions.h"
#include "util/ycXmlSerializer.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

// The whole part counts days and the fraction is the time of day, built from minutes over the 1440
// in a day: At(2025, 3, 12, 12) is that date plus 720 / 1440, so plus 0.5. Left out, hour and
// minute give midnight, which the whole-day records below rely on.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDate(year, month, day) + (hour * 60 + minute) / 1440.0;
}

// Times in the grid's short form, without seconds whatever the locale.
QString ShortTime(const QTime &time)
{
    return QLocale().toString(time, TDateUtils::GetShortTimeFormat(QLocale()));
}

// Formats through the default QLocale, so the expected texts follow the machine's settings instead
// of being written out. The time of day is dropped in the conversion to QDate.
QString ShortDate(TDateTime value)
{
    return QLocale().toString(DateTimeToQDate(value), QLocale::ShortFormat);
}

// Runs the event and task forms on a clock that stands still. A test builds records with NewEvent
// or NewTask, saves them, opens a form and then addresses its rows by record id through RowOf,
// Text, Cell and Role, so no test depends on where a row is sorted.
class EventTaskViewFormTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        // The expected dates and day counts are worked out from this moment. Noon matters: on the
        // same day an event at 14:00 is still ahead, while a task due at 9:00 is already late.
        SetClock(At(2025, 3, 12, 12)); // a Wednesday
    }
    void TearDown() override
    {
        // The provider is set through a free function and not held by the fixture, so the frozen
        // clock has to be taken out here or it would outlive the test.
        SetNowProvider({});
        ViewFileTest::TearDown();
    }
    // The moment is captured by value, so time does not advance during a test. Calling this again
    // replaces the moment, which is how some tests let hours or days pass under a form that is
    // already open.
    void SetClock(TDateTime now) { SetNowProvider([now]() { return now; }); }

    // The event lives in memory until the caller saves it, which leaves room to add a pattern or
    // change an occurrence first. The tests ask for its id after Save.
    TEvent::TPtr NewEvent(const QString &content, TDateTime start, TDateTime end)
    {
        TEvent::TPtr event = TEvent::Create();
        Prepare(*event, content, NoneID);
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(end);
        return event;
    }
    // Every `days` days from `first`, `count` times (0: without end).
    static void Repeat(TEvent &event, TDateTime first, int days, int count)
    {
        // Every series here is a daily pattern with a step, the weekly ones too: a step of 7 from
        // a Monday stays on Mondays.
        event.SetRecurrencePattern(TRecurrencePatternType::Daily);
        event.SetDailySubPattern(TDailySubPattern::EveryNDays);
        event.SetRecurrenceFrequency(days);
        // The cast to a whole number cuts off the time of day, leaving the bare date. The hours of
        // an occurrence come from the start and end times given to NewEvent.
        event.SetRecurrenceStartDate(TDateTime(qint64(first)));
        event.SetRecurrenceTimes(count);
        event.SetRecurrenceRangeType(count > 0 ? TRecurrenceRangeType::EndAfterOccurrences
                                               : TRecurrenceRangeType::NoEndDate);
        // The end date is the day of the last occurrence, and the first one counts, hence count -
        // 1: three daily occurrences from 1 January 2024 end on 3 January, not on the 4th. An
        // endless series gets no end date.
        if (count > 0)
            event.SetRecurrenceEndDate(TDateTime(qint64(first)) + days * (count - 1));
    }
    // Sets no start, due date or state, so a test that needs a task without dates can save it as
    // it comes. Like an event, it has to be saved by the caller.
    TTask::TPtr NewTask(const QString &content)
    {
        TTask::TPtr task = TTask::Create();
        Prepare(*task, content, NoneID);
        task->SetContent(content);
        return task;
    }

    template <class Form>
    std::unique_ptr<Form> Open()
    {
        // The caller owns the form. Held in a local variable of the test, it is destroyed before
        // TearDown runs, so while the form exists the fixed clock is still in place.
        auto form = std::make_unique<Form>();
        form->resize(1000, 600);
        form->show();
        form->ShowAll();
        return form;
    }
    // Text, Cell and Role use this data set row directly as the row of the grid's model, so they
    // hold only while both list the same rows in the same order. The row is looked up again on
    // each call because an edit or a filter can move it.
    static int RowOf(TInfoViewBaseForm &view, int id)
    {
        return view.GetInfoDataSet()->RowOf(id);
    }
    // The column is named without the prefix its grid column carries: "StartDate" stands for
    // "grdListMainViewStartDate", and a column of a stored field keeps its own prefix, as in
    // "C_Content". The result is the text as displayed, not the stored value.
    static QString Text(TInfoViewBaseForm &view, int id, const char *column)
    {
        TycGridView *grid = view.GetGridView();
        const int index = grid->ColumnIndexByName(QStringLiteral("grdListMainView") + QLatin1String(column));
        return grid->Model().data(grid->Model().index(RowOf(view, id), index), Qt::DisplayRole).toString();
    }
    // Finds the cell as Text does but hands back the index, for callers that want to edit it or
    // read another role from it.
    static QModelIndex Cell(TInfoViewBaseForm &view, int id, const char *column)
    {
        TycGridView *grid = view.GetGridView();
        return grid->Model().index(RowOf(view, id),
                                   grid->ColumnIndexByName(QStringLiteral("grdListMainView") + QLatin1String(column)));
    }
    // Opens the cell's editor as a click on the focused row would.
    template <class Editor>
    static Editor *EditCell(TInfoViewBaseForm &view, int id, const char *column)
    {
        // A closed editor can still be a child of the viewport while it waits for its deferred
        // deletion, and findChild below could then return that old one. Sending the pending
        // deletions first leaves just the new editor to be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // editors closed before
        TycGridView *grid = view.GetGridView();
        const QModelIndex cell = Cell(view, id, column);
        // A row that cannot take the focus gives null, as does an editor of another class than
        // asked for, so callers check the pointer before typing into it.
        if (!grid->SetFocusedRow(cell.row()))
            return nullptr;
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        return grid->viewport()->findChild<Editor *>();
    }
    // Reads the role from the content cell, which stands here for the whole row. The raw QVariant
    // is returned so that a caller can tell "no colour set" from a colour.
    static QVariant Role(TInfoViewBaseForm &view, int id, int role)
    {
        TycGridView *grid = view.GetGridView();
        const int index = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"));
        return grid->Model().data(grid->Model().index(RowOf(view, id), index), role);
    }
};

} // namespace

TEST_F(EventTaskViewFormTest, RecurringEventShowsItsNextOccurrenceOrItsRangeEnd)
{
    // 11 March 2024 is a Monday. Counted in weeks, the first occurrence after the clock's
    // Wednesday noon is Monday 17 March 2025, 53 weeks on, and five days away. The row should show
    // that date with the series' own hours, 9:00 to 10:30.
    auto weekly = NewEvent(QStringLiteral("weekly"), At(2024, 3, 11, 9), At(2024, 3, 11, 10, 30));
    Repeat(*weekly, At(2024, 3, 11), 7, 0); // Mondays since a year ago
    weekly->Save();
    auto ended = NewEvent(QStringLiteral("ended"), At(2024, 1, 1, 8), At(2024, 1, 1, 9));
    // Three days from 1 January 2024, so the series was over long before the clock's date and has
    // no next occurrence to show.
    Repeat(*ended, At(2024, 1, 1), 1, 3);
    ended->Save();
    auto plain = NewEvent(QStringLiteral("plain"), At(2025, 3, 13, 14), At(2025, 3, 13, 15));
    plain->Save();

    auto view = Open<TEventViewForm>();
    // Taken from the event itself, as both the date and the time of the ended row are expected to
    // come from this one value.
    const TDateTime endOfSeries = ended->GetRecurrenceEndDateTime();
    const struct
    {
        int id;
        QString date, time, daysLeft, endTime;
    } cases[] = {
        {weekly->GetID(), ShortDate(At(2025, 3, 17)), ShortTime(QTime(9, 0)),
         QStringLiteral("5"), ShortTime(QTime(10, 30))},
        {ended->GetID(), ShortDate(endOfSeries), ShortTime(DateTimeToQDateTime(endOfSeries).time()),
         QString(), QString()},
        {plain->GetID(), ShortDate(At(2025, 3, 13)), ShortTime(QTime(14, 0)),
         QString(), ShortTime(QTime(15, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(*view, c.id, "StartDate"), c.date);
        EXPECT_EQ(Text(*view, c.id, "StartTime"), c.time);
        // An empty expected text means that the column is not checked for this record, not that
        // the cell should be blank.
        if (!c.daysLeft.isEmpty()) {
            EXPECT_EQ(Text(*view, c.id, "DaysLeft"), c.daysLeft);
        }
        if (!c.endTime.isEmpty()) {
            EXPECT_EQ(Text(*view, c.id, "EndTime"), c.endTime);
        }
    }
    // Only the row moved: the series keeps its stored start, also when its
    // content is edited in the list.
    TycGridView *grid = view->GetGridView();
    const QModelIndex content =
        grid->Model().index(RowOf(*view, weekly->GetID()), grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content")));
    // Goes through the grid's model as typing in the cell would, and leaves the record in edit
    // until the Post below.
    ASSERT_TRUE(grid->Model().setData(content, QStringLiteral("weekly meeting"), Qt::EditRole));
    view->GetDataSet()->Post();
    // Read anew by id, since the weekly object in memory would still hold the content it was saved
    // with.
    TEvent::TPtr stored = TEvent::Create(weekly->GetID(), false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("weekly meeting"));
    // The row shows 17 March 2025 as its start. If the Post wrote the shown date back with the
    // content, the series would lose its first year of occurrences.
    EXPECT_EQ(stored->GetStartTime(), At(2024, 3, 11, 9));
    EXPECT_EQ(Text(*view, weekly->GetID(), "StartDate"), ShortDate(At(2025, 3, 17)));
}

// The delete question: answered by the test, counted.
struct TDeleteAnswer
{
    // The callback raises the count and hands back the other two: ok is its result, false meaning
    // the user cancelled, and thisOccurrence picks the single occurrence over the series.
    int asked = 0;
    bool ok = true;
    bool thisOccurrence = true;
};

TEST_F(EventTaskViewFormTest, DeletingAnOccurrenceFromTheListRemovesItAlsoWhenChanged)
{
    // Static, so the lambda can use it without a capture. It keeps its values between runs in one
    // process, hence the reset on the next line.
    static TDeleteAnswer answer;
    answer = {};
    // Of the two callbacks the first stays empty, as this test answers only the delete question.
    TEventViewForm::SetOccurrenceQuestions({}, [](const QString &, bool &thisOccurrence, QWidget *) {
        ++answer.asked;
        thisOccurrence = answer.thisOccurrence;
        return answer.ok;
    });
    // Clears the callbacks in a destructor, so they are removed also when an ASSERT leaves the
    // test early. Declared before the view, it is destroyed after it.
    struct TRestore
    {
        ~TRestore() { TEventViewForm::SetOccurrenceQuestions({}, {}); }
    } restore;

    auto daily = NewEvent(QStringLiteral("daily"), At(2025, 1, 1, 18), At(2025, 1, 1, 19));
    Repeat(*daily, At(2025, 1, 1), 1, 0);
    // Tonight's occurrence gets content of its own and is therefore stored as a special item.
    // Deleting it must both mark the time as deleted and drop that item, or the changed copy would
    // remain.
    daily->EditOccurrence(At(2025, 3, 12, 18)).SetContent(QStringLiteral("moved"));
    daily->Save();
    auto ended = NewEvent(QStringLiteral("ended"), At(2024, 1, 1, 8), At(2024, 1, 1, 9));
    Repeat(*ended, At(2024, 1, 1), 1, 3);
    ended->Save();

    auto view = Open<TEventViewForm>();
    ASSERT_TRUE(view->GetGridView()->SetFocusedRow(RowOf(*view, daily->GetID())));
    // The first try is cancelled: the question counts as asked, but the occurrence must still be
    // there.
    answer.ok = false;
    view->ExecuteDelete();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_FALSE(TEvent::Create(daily->GetID(), false)->IsDeletedOccurrence(At(2025, 3, 12, 18)));

    answer.ok = true;
    view->ExecuteDelete();
    TEvent::TPtr stored = TEvent::Create(daily->GetID(), false);
    EXPECT_TRUE(stored->IsDeletedOccurrence(At(2025, 3, 12, 18)));
    EXPECT_EQ(stored->FindSpecialItem(At(2025, 3, 12, 18)), nullptr);
    // Asked from noon on the 12th, the series skips the deleted 18:00 of that day and goes on to
    // the 13th. The record's own deleted flag stays 0 below, as the series lives on.
    EXPECT_EQ(stored->GetOccurrenceAt(At(2025, 3, 12, 12)), At(2025, 3, 13, 18));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Event WHERE C_ID = %1").arg(daily->GetID())).toInt(), 0);

    // A series that is over has no occurrence to ask about: it goes whole.
    ASSERT_TRUE(view->GetGridView()->SetFocusedRow(RowOf(*view, ended->GetID())));
    view->GetGridView()->SelectFocusedRow();
    view->ExecuteDelete();
    // Still 2, from the two tries on the daily event: the ended series was deleted without a
    // question, and here the flag of the whole record is set.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Event WHERE C_ID = %1").arg(ended->GetID())).toInt(), 1);
}

TEST_F(EventTaskViewFormTest, AllDayEventsShowAllDayAndAnEndDateNeverBeforeTheStart)
{
    // The stored end of a whole-day event is the midnight after its last day. From 20 March to
    // midnight of the 22nd it covers the 20th and 21st, so the end date shown is the 21st.
    auto twoDays = NewEvent(QStringLiteral("two days"), At(2025, 3, 20), At(2025, 3, 22));
    twoDays->Save();
    // Older records stored a whole day ending on its own start day.
    auto sameDay = NewEvent(QStringLiteral("same day"), At(2025, 3, 25), At(2025, 3, 25));
    sameDay->Save();

    auto view = Open<TEventViewForm>();
    EXPECT_EQ(Text(*view, twoDays->GetID(), "StartTime"), QStringLiteral("All Day"));
    EXPECT_EQ(Text(*view, twoDays->GetID(), "EndTime"), QStringLiteral("All Day"));
    EXPECT_EQ(Text(*view, twoDays->GetID(), "EndDate"), ShortDate(At(2025, 3, 21)));
    // Taking a day off this end would give 24 March, before the start, so the start day is shown
    // instead.
    EXPECT_EQ(Text(*view, sameDay->GetID(), "EndDate"), ShortDate(At(2025, 3, 25)));
}

TEST_F(EventTaskViewFormTest, ImportAndExportOfferTheSplitDateAndTimeFields)
{
    auto view = Open<TEventViewForm>();
    const TFieldNameDisplayNamePairDynArray importable = view->GetImportableFields();
    // Has to stop the test when it fails, since the loop below starts four from the end and would
    // otherwise begin at a negative index.
    ASSERT_GE(importable.size(), 4);
    const QStringList expected = {QStringLiteral("StartTime_Date"), QStringLiteral("StartTime_Time"),
                                  QStringLiteral("EndTime_Date"), QStringLiteral("EndTime_Time")};
    // Only the last four names are compared, so the fields offered before them may change freely,
    // while the split fields must stay at the end and in this order.
    QStringList tail;
    for (qsizetype i = importable.size() - 4; i < importable.size(); ++i)
        tail << importable[i].FieldName;
    EXPECT_EQ(tail, expected);
    const TExportableFieldInfoDynArray exportable = view->GetExportableFields(TGridViewSetting());
    ASSERT_EQ(exportable.size(), 4);
    EXPECT_EQ(exportable[0].ColumnName, QStringLiteral("grdListMainViewStartDate"));
    EXPECT_EQ(exportable[3].DisplayName, QStringLiteral("End Time"));
    // Searching by date works on the stored C_EndTime, not on the split date and time columns that
    // import and export are offered.
    const TFindFieldInfoDynArray dates = view->GetFindFields(1);
    ASSERT_GE(dates.size(), 2);
    EXPECT_EQ(dates.last().FieldNames, QStringList{QStringLiteral("C_EndTime")});
}

TEST_F(EventTaskViewFormTest, TaskRowsGreyWhenCompletedAndRedWhenOverdue)
{
    // Its due date has passed, but being completed comes first: the row is grey and struck out,
    // not red.
    auto completed = NewTask(QStringLiteral("completed yesterday"));
    completed->SetEndTime(At(2025, 3, 10));
    completed->SetWholeDayFlag(true);
    completed->SetState(TTaskState::Completed);
    completed->SetCompletionTime(At(2025, 3, 11, 15));
    completed->Save();
    // A whole-day task has until the end of its day. Due on 12 March, it is still plain at 23:59
    // and turns red at midnight of the 13th.
    auto dueToday = NewTask(QStringLiteral("due today"));
    dueToday->SetEndTime(At(2025, 3, 12));
    dueToday->SetWholeDayFlag(true);
    dueToday->Save();
    // With a time of day the limit is exact: due at 9:00, the task is plain at 8:00 and red at
    // noon of the same day.
    auto timedPast = NewTask(QStringLiteral("due this morning"));
    timedPast->SetEndTime(At(2025, 3, 12, 9));
    timedPast->SetWholeDayFlag(false);
    timedPast->Save();
    // Without a due date a task cannot be late, which the case in 2030 checks.
    auto noDue = NewTask(QStringLiteral("no due date"));
    noDue->Save();

    const QColor red(255, 0, 0);
    const QColor grey(128, 128, 128);
    const struct
    {
        TDateTime now;
        int id;
        QVariant colour;
        bool struckOut;
    } cases[] = {
        {At(2025, 3, 12, 12), completed->GetID(), grey, true},
        {At(2025, 3, 12, 23, 59), dueToday->GetID(), QVariant(), false},
        {At(2025, 3, 13, 0), dueToday->GetID(), red, false},
        {At(2025, 3, 12, 12), timedPast->GetID(), red, false},
        {At(2025, 3, 12, 8), timedPast->GetID(), QVariant(), false},
        {At(2030, 1, 1), noDue->GetID(), QVariant(), false},
    };
    auto view = Open<TTaskViewForm>();
    for (const auto &c : cases) {
        SCOPED_TRACE(ShortDate(c.now).toStdString());
        // The clock changes while the same view stays open, so the colours have to be worked out
        // when a cell is asked for them and not kept from the time of loading.
        SetClock(c.now);
        const QVariant colour = Role(*view, c.id, Qt::ForegroundRole);
        // A colour is reduced to QColor before comparing, while an invalid value stays invalid, so
        // a row without any colour is not mistaken for one with a default colour.
        EXPECT_EQ(colour.isValid() ? QVariant(colour.value<QColor>()) : QVariant(), c.colour);
        const QVariant font = Role(*view, c.id, Qt::FontRole);
        EXPECT_EQ(font.isValid() && font.value<QFont>().strikeOut(), c.struckOut);
    }
}

TEST_F(EventTaskViewFormTest, RowColourSkipsTheNoColourValues)
{
    const struct
    {
        QVariant stored;
        bool coloured;
    } cases[] = {{QVariant(), false}, {536870911, false}, {536870912, false}, {0x0000FF, true}};
    for (const auto &c : cases)
        EXPECT_EQ(EventTaskRowBackground(c.stored).isValid(), c.coloured) << c.stored.toString().toStdString();
    // The lowest byte of the stored number is red, the reverse of the usual RRGGBB order: 0x0000FF
    // gives (255, 0, 0), not blue.
    EXPECT_EQ(EventTaskRowBackground(0x0000FF).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(EventTaskViewFormTest, TaskFiltersSelectTheRowsOfTheirKind)
{
    // The current-week filter depends on this option. Were the week to start on Sunday, "last
    // sunday" would fall into it and "sunday" out of it.
    TOptions::Instance().SetFirstDayOfWeek(1);
    // A NullDate leaves that field of the task untouched. Each task is a whole-day one, and the
    // completed one gets a completion time of 11 March whatever its due date.
    const auto task = [this](const QString &name, TDateTime start, TDateTime due, bool completed) {
        TTask::TPtr record = NewTask(name);
        if (start != NullDate)
            record->SetStartTime(start);
        if (due != NullDate)
            record->SetEndTime(due);
        record->SetWholeDayFlag(true);
        if (completed) {
            record->SetState(TTaskState::Completed);
            record->SetCompletionTime(At(2025, 3, 11, 10));
        }
        record->Save();
        return record->GetContent();
    };
    // Today is Wednesday 12 March 2025: the week runs from Monday 10 to Sunday 16.
    task(QStringLiteral("monday"), NullDate, At(2025, 3, 10), false);
    // Has a start date and no due date, yet is expected in the week and month lists, so those
    // filters look at the start as well. Not having a due date, it also counts as not overdue.
    task(QStringLiteral("sunday"), At(2025, 3, 16), NullDate, false);
    task(QStringLiteral("last sunday"), NullDate, At(2025, 3, 9), false);
    task(QStringLiteral("next monday"), NullDate, At(2025, 3, 17), false);
    task(QStringLiteral("no due date"), NullDate, NullDate, false);
    // Due on 1 March and completed on the 11th: it belongs to the month but not to the current
    // week, so the completion time does not count. Being completed, it appears neither as overdue
    // nor as not overdue.
    task(QStringLiteral("done"), NullDate, At(2025, 3, 1), true);

    const struct
    {
        int kind;
        QStringList rows;
    } cases[] = {
        {tfkCurrentWeek, {QStringLiteral("monday"), QStringLiteral("sunday")}},
        {tfkCurrentMonth,
         {QStringLiteral("done"), QStringLiteral("last sunday"), QStringLiteral("monday"), QStringLiteral("next monday"),
          QStringLiteral("sunday")}},
        {tfkNotOverdue, {QStringLiteral("next monday"), QStringLiteral("no due date"), QStringLiteral("sunday")}},
        {tfkOverdue, {QStringLiteral("last sunday"), QStringLiteral("monday")}},
        {tfkCompleted, {QStringLiteral("done")}},
    };
    auto view = Open<TTaskViewForm>();
    TycGridView *grid = view->GetGridView();
    const int content = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TTaskViewFilter filter;
        filter.FilterKind = c.kind;
        // Each condition replaces the one before it. If they added up, the month case would show
        // no more than the two rows of the week.
        view->ApplyFilterCondition(filter.GetCondition());
        QStringList shown;
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            shown << grid->Model().DisplayText(row, content);
        // Sorted because the grid's own order is not under test; the expected lists are therefore
        // written in alphabetical order.
        shown.sort();
        EXPECT_EQ(shown, c.rows);
    }
}

TEST_F(EventTaskViewFormTest, FilterPanesShowTheStoredKindQuietlyAndTellAClick)
{
    TTaskViewFilterFrame tasks;
    QStringList conditions;
    tasks.SetChangeCallback([&conditions](const QString &condition) { conditions << condition; });
    TTaskViewFilter stored;
    stored.FilterKind = tfkCompleted;
    // Restoring a stored filter checks its button without calling back, otherwise loading a saved
    // view would look like a choice made by the user. The click further down does call back, and
    // exactly once.
    tasks.SetFilterXml(TXmlSerializer::ToXML(stored));
    EXPECT_TRUE(tasks.findChild<QRadioButton *>(QStringLiteral("rbCompleted"))->isChecked());
    EXPECT_TRUE(conditions.isEmpty());
    tasks.findChild<QRadioButton *>(QStringLiteral("rbNotCompleted"))->click();
    EXPECT_EQ(conditions, QStringList{QStringLiteral("C_State <> 2")});

    TEventViewFilterFrame events;
    events.SetChangeCallback([&conditions](const QString &condition) { conditions << condition; });
    events.findChild<QRadioButton *>(QStringLiteral("rbHighPriority"))->click();
    // Both panes write to the same list, so the event pane's condition is looked for at its end.
    EXPECT_EQ(conditions.last(), QStringLiteral("C_Priority = 2"));
    EXPECT_TRUE(events.GetFilterXml().contains(QStringLiteral("FilterKind")));
}

// Radio buttons shown narrower than their texts, by name.
QStringList CutButtons(const QWidget &pane)
{
    // Compares each button's width with the width its size hint asks for, so it is meaningful once
    // the layout has run. Names are returned rather than a count, so a failure tells which buttons
    // are cut.
    QStringList cut;
    for (const QRadioButton *button : pane.findChildren<QRadioButton *>()) {
        if (button->width() < button->sizeHint().width())
            cut << button->objectName();
    }
    return cut;
}

// A pane as wide as the navigator leaves it: the two columns when their
// texts fit, else one column, taller, whose texts are never cut.
TEST_F(EventTaskViewFormTest, FilterPanesStackTheirChoicesRatherThanCutThem)
{
    // A child of a window, as in the navigator, so nothing keeps it at its
    // minimum width.
    QWidget host;
    // The host owns both panes as their parent, so they are created with new and not deleted here.
    host.resize(800, 600);
    auto *events = new TEventViewFilterFrame(&host);
    auto *tasks = new TTaskViewFilterFrame(&host);
    host.show();
    for (TInfoViewFilterFrame *pane : {static_cast<TInfoViewFilterFrame *>(events),
                                       static_cast<TInfoViewFilterFrame *>(tasks)}) {
        // One button from each column. Their x positions tell the layouts apart: different with
        // two columns, equal once everything is stacked.
        const auto *all = pane->findChild<QRadioButton *>(QStringLiteral("rbAll"));
        const auto *secondColumn = pane->findChild<QRadioButton *>(
            pane == events ? QStringLiteral("rbToday") : QStringLiteral("rbCurrentWeek"));
        pane->resize(pane->sizeHint());
        pane->show();
        QCoreApplication::processEvents();
        const int twoColumnHeight = pane->GetPreferredHeight();
        EXPECT_EQ(CutButtons(*pane), QStringList()) << pane->objectName().toStdString();
        EXPECT_GT(secondColumn->x(), all->x()) << "two columns";

        int changes = 0;
        QObject::connect(pane, &TInfoViewFilterFrame::PreferredHeightChanged, pane, [&changes]() { ++changes; });
        // Twenty pixels less than the two columns ask for, which forces the change to one. The
        // width is kept in a variable because the pane's hint may differ once it is stacked.
        const int narrow = pane->sizeHint().width() - 20;
        pane->resize(narrow, pane->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(changes, 1);
        EXPECT_GT(pane->GetPreferredHeight(), twoColumnHeight);
        // Gives the pane the height it has just asked for, as its container would. This must not
        // announce another change: the count reaches 2 only after the widening below.
        pane->resize(narrow, pane->GetPreferredHeight());
        QCoreApplication::processEvents();
        EXPECT_EQ(CutButtons(*pane), QStringList()) << pane->objectName().toStdString();
        EXPECT_EQ(all->x(), secondColumn->x()) << "one column";

        // Wide enough for two columns again, so the pane must return to its first height and
        // announce that once.
        pane->resize(2 * narrow, twoColumnHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(pane->GetPreferredHeight(), twoColumnHeight);
    }
}

TEST_F(EventTaskViewFormTest, EventFiltersTestTheRowsAsShown)
{
    // Takes the pointer by value, so the named events are moved in and must not be used
    // afterwards.
    const auto save = [](TEvent::TPtr event) {
        event->Save();
        return event->GetContent();
    };
    // Today is Wednesday 12 March 2025, noon.
    auto weekly = NewEvent(QStringLiteral("weekly"), At(2024, 3, 11, 9), At(2024, 3, 11, 10));
    Repeat(*weekly, At(2024, 3, 11), 7, 0); // shown on Monday 17 March
    save(std::move(weekly));
    // Stored with a start on 1 January 2025, it would be overdue if the filters tested the stored
    // date. They must test the occurrence shown, at 18:00 today.
    auto daily = NewEvent(QStringLiteral("daily"), At(2025, 1, 1, 18), At(2025, 1, 1, 19));
    Repeat(*daily, At(2025, 1, 1), 1, 0); // shown tonight
    save(std::move(daily));
    auto ended = NewEvent(QStringLiteral("ended"), At(2024, 1, 1, 8), At(2024, 1, 1, 9));
    Repeat(*ended, At(2024, 1, 1), 1, 3); // shown at its range end
    save(std::move(ended));
    save(NewEvent(QStringLiteral("this afternoon"), At(2025, 3, 12, 14), At(2025, 3, 12, 15)));
    save(NewEvent(QStringLiteral("in ten days"), At(2025, 3, 22, 14), At(2025, 3, 22, 15)));
    save(NewEvent(QStringLiteral("last week"), At(2025, 3, 5, 14), At(2025, 3, 5, 15)));
    // 20 April is 39 days after the clock's date, so this event is outside the 30-day filter while
    // still not overdue.
    auto important = NewEvent(QStringLiteral("important"), At(2025, 4, 20, 9), At(2025, 4, 20, 10));
    important->SetPriority(TEventTaskPriority::High);
    save(std::move(important));

    // Sorts the names as the shown rows are sorted below, so the table can list them in any order.
    const auto rows = [](std::initializer_list<const char *> names) {
        QStringList result;
        for (const char *name : names)
            result << QString::fromLatin1(name);
        result.sort();
        return result;
    };
    const struct
    {
        int kind;
        QStringList rows;
    } cases[] = {
        {efkAll, rows({"daily", "ended", "important", "in ten days", "last week", "this afternoon", "weekly"})},
        {efkToday, rows({"daily", "this afternoon"})},
        {efkLater7Days, rows({"daily", "this afternoon", "weekly"})},
        {efkLater30Days, rows({"daily", "in ten days", "this afternoon", "weekly"})},
        {efkNotOverdue, rows({"daily", "important", "in ten days", "this afternoon", "weekly"})},
        {efkOverdue, rows({"ended", "last week"})},
        {efkHighPriority, rows({"important"})},
    };
    auto view = Open<TEventViewForm>();
    TycGridView *grid = view->GetGridView();
    const int content = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TEventViewFilter filter;
        filter.FilterKind = c.kind;
        view->ApplyFilterCondition(filter.GetCondition());
        QStringList shown;
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            shown << grid->Model().DisplayText(row, content);
        shown.sort();
        EXPECT_EQ(shown, c.rows);
    }
}

TEST_F(EventTaskViewFormTest, AChangedOccurrenceIsShownAndEditedInPlaceOfTheSeries)
{
    auto daily = NewEvent(QStringLiteral("daily"), At(2025, 1, 1, 18), At(2025, 1, 1, 19));
    Repeat(*daily, At(2025, 1, 1), 1, 0);
    // The occurrence is addressed by its scheduled time, 18:00, and keeps that key after its start
    // is moved to 20:00. That is why the lookups at the end still ask for 18:00.
    TEventItem &tonight = daily->EditOccurrence(At(2025, 3, 12, 18));
    tonight.SetContent(QStringLiteral("moved"));
    tonight.SetStartTime(At(2025, 3, 12, 20));
    tonight.SetEndTime(At(2025, 3, 12, 21));
    daily->Save();

    auto view = Open<TEventViewForm>();
    EXPECT_EQ(Text(*view, daily->GetID(), "C_Content"), QStringLiteral("moved"));
    EXPECT_EQ(Text(*view, daily->GetID(), "StartTime"), ShortTime(QTime(20, 0)));
    TycGridView *grid = view->GetGridView();
    const QModelIndex content = grid->Model().index(RowOf(*view, daily->GetID()),
                                                    grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content")));
    // The row stands for the changed occurrence, so the new content must go to its special item,
    // leaving both the series' content and the occurrence's moved hours alone.
    ASSERT_TRUE(grid->Model().setData(content, QStringLiteral("moved again"), Qt::EditRole));
    view->GetDataSet()->Post();
    TEvent::TPtr stored = TEvent::Create(daily->GetID(), false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("daily")) << "the series keeps its content";
    EXPECT_EQ(stored->GetStartTime(), At(2025, 1, 1, 18));
    ASSERT_NE(stored->FindSpecialItem(At(2025, 3, 12, 18)), nullptr);
    EXPECT_EQ(stored->FindSpecialItem(At(2025, 3, 12, 18))->GetContent(), QStringLiteral("moved again"));
    EXPECT_EQ(stored->FindSpecialItem(At(2025, 3, 12, 18))->GetStartTime(), At(2025, 3, 12, 20));
}

TEST_F(EventTaskViewFormTest, AnEndedSeriesRowStandsForNoOccurrence)
{
    // The list's open and delete take such a row as the series (the delete
    // test above shows it goes whole without the question).
    auto ended = NewEvent(QStringLiteral("ended"), At(2024, 1, 1, 8), At(2024, 1, 1, 9));
    Repeat(*ended, At(2024, 1, 1), 1, 3);
    ended->Save();
    auto weekly = NewEvent(QStringLiteral("weekly"), At(2024, 3, 11, 9), At(2024, 3, 11, 10));
    Repeat(*weekly, At(2024, 3, 11), 7, 0);
    weekly->Save();

    auto view = Open<TEventViewForm>();
    // The form returns the base class of its data set, and ShownOccurrence belongs to the event
    // one. The cast gives null for any other class, which the next line checks.
    auto *dataSet = dynamic_cast<TEventViewDataSet *>(view->GetInfoDataSet());
    ASSERT_NE(dataSet, nullptr);
    TEventViewDataSet::TShownOccurrence shown;
    ASSERT_TRUE(dataSet->ShownOccurrence(ended->GetID(), shown));
    EXPECT_TRUE(shown.ended);
    // With no occurrence left, the time given is the end of the range. Callers have to look at the
    // ended flag before taking it for an occurrence.
    EXPECT_EQ(shown.scheduledTime, ended->GetRecurrenceEndDateTime());
    ASSERT_TRUE(dataSet->ShownOccurrence(weekly->GetID(), shown));
    EXPECT_FALSE(shown.ended);
    EXPECT_EQ(shown.scheduledTime, At(2025, 3, 17, 9));
    EXPECT_FALSE(shown.changed);
}

TEST_F(EventTaskViewFormTest, EventDetailsCountTheDaysFromTheListMomentAndNeverListTheEnd)
{
    auto weekly = NewEvent(QStringLiteral("weekly"), At(2024, 3, 11, 9), At(2024, 3, 11, 10));
    Repeat(*weekly, At(2024, 3, 11), 7, 0);
    weekly->Save();
    auto view = Open<TEventViewForm>();
    auto *details = dynamic_cast<TEventAllFieldsFrame *>(view->DetailsFrame());
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(view->GetGridView()->SetFocusedRow(RowOf(*view, weekly->GetID())));
    // From this moment 17 March is three days away, but the list was filled on the 12th and says
    // 5. The details must repeat the list's number, so that the two do not contradict each other
    // side by side.
    SetClock(At(2025, 3, 14, 12)); // two days after the list was opened
    details->RefreshInfo();
    EXPECT_EQ(details->RowText(QStringLiteral("grdAllFieldsDaysLeft")), QStringLiteral("5"));
    EXPECT_EQ(details->RowText(QStringLiteral("grdAllFieldsStartDate")), ShortDate(At(2025, 3, 17)));
    EXPECT_FALSE(details->IsRowVisible(QStringLiteral("grdAllFieldsEndDate")));
    EXPECT_FALSE(details->IsRowVisible(QStringLiteral("grdAllFieldsEndTime")));
}

TEST_F(EventTaskViewFormTest, RowHandlersChainAndGiveTheirPlaceBack)
{
    auto view = Open<TTaskViewForm>();
    TycGridModel &model = view->GetGridView()->Model();
    int asked = 0;
    // What the grid had before: the form's own handler (the task colours).
    auto previous = model.SetCellHandler([&asked](int, int, int role) {
        ++asked;
        return role == Qt::ToolTipRole ? QVariant(QStringLiteral("own")) : QVariant();
    });
    {
        // Installs itself over the handler above on construction and asks that one first, adding
        // the row colour where it gives none. The inner scope ends its life before the check that
        // follows.
        TEventViewEventHandler colours(model, view->GetGridView()->ColumnIndexByName(
                                                  QStringLiteral("grdListMainViewC_Color")));
        auto task = NewTask(QStringLiteral("red row"));
        task->SetColor(0x0000FF);
        task->Save();
        const QModelIndex cell = model.index(RowOf(*view, task->GetID()), 1);
        EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), QStringLiteral("own")) << "the previous handler first";
        EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    }
    const int before = asked;
    model.data(model.index(0, 1), Qt::BackgroundRole);
    EXPECT_EQ(asked, before + 1) << "freed, the handler put the previous one back";
    // The counting handler refers to a local variable that is destroyed before the view, so it
    // must be out of the model by the end of the test.
    model.SetCellHandler(std::move(previous));
}

TEST_F(EventTaskViewFormTest, FilterPanesAskForRoomForAllTheirButtonsRightAfterCreation)
{
    TEventViewFilterFrame events;
    TTaskViewFilterFrame tasks;
    for (TInfoViewFilterFrame *frame : {static_cast<TInfoViewFilterFrame *>(&events),
                                        static_cast<TInfoViewFilterFrame *>(&tasks)}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        // The height has to be right without a show or a layout pass, since a container may
        // reserve the space before the pane appears.
        const int height = frame->GetPreferredHeight(); // asked before the pane was ever shown
        frame->resize(400, height);
        frame->show();
        QCoreApplication::processEvents();
        const QList<QRadioButton *> buttons = frame->findChildren<QRadioButton *>();
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        EXPECT_GE(buttons.size(), 7);
        for (const QRadioButton *button : buttons) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_LE(button->geometry().bottom(), height) << button->objectName().toStdString();
        }
    }
}

TEST_F(EventTaskViewFormTest, DaysLeftCountsAlsoWhereShortDatesHaveTwoDigitYears)
{
    // A default-constructed QLocale copies the current default, so this has to be taken before the
    // default is changed. The loop uses EXPECT, so a failing case does not skip the restoring line
    // at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // "3/17/25"
    // Calendar days count, not elapsed time. From noon on the 12th to 9:00 on the 17th is less
    // than five full days, yet the text is "5"; midnight of the 13th is twelve hours off and
    // already "Tomorrow".
    const struct
    {
        TDateTime start;
        QString text;
    } cases[] = {{At(2025, 3, 17, 9), QStringLiteral("5")},
                 {At(2025, 3, 13), QStringLiteral("Tomorrow")},
                 {At(2025, 3, 12, 23), QStringLiteral("Today")},
                 {At(2025, 3, 11), QStringLiteral("Overdue")}};
    for (const auto &c : cases)
        EXPECT_EQ(EventDaysLeftText(c.start, At(2025, 3, 12, 12)), c.text) << c.text.toStdString();
    QLocale::setDefault(saved);
}

TEST_F(EventTaskViewFormTest, APendingEditSavedWithoutAGridPostStillLeavesTheSeriesWhereItWas)
{
    auto weekly = NewEvent(QStringLiteral("weekly"), At(2024, 3, 11, 9), At(2024, 3, 11, 10, 30));
    Repeat(*weekly, At(2024, 3, 11), 7, 0);
    weekly->Save();
    auto view = Open<TEventViewForm>();
    TycGridView *grid = view->GetGridView();
    const QModelIndex content = grid->Model().index(RowOf(*view, weekly->GetID()),
                                                    grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Content")));
    ASSERT_TRUE(grid->Model().setData(content, QStringLiteral("weekly call"), Qt::EditRole));
    // What leaving the row, opening an editor or closing the view does.
    ASSERT_TRUE(view->GetInfoDataSet()->SavePendingChanges());
    TEvent::TPtr stored = TEvent::Create(weekly->GetID(), false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("weekly call"));
    // This way of saving does not pass through the Post that the grid edit test uses, so it has to
    // keep the shown date of 17 March out of the record by itself, for the start and the end
    // alike.
    EXPECT_EQ(stored->GetStartTime(), At(2024, 3, 11, 9));
    EXPECT_EQ(stored->GetEndTime(), At(2024, 3, 11, 10, 30));
    EXPECT_EQ(Text(*view, weekly->GetID(), "StartDate"), ShortDate(At(2025, 3, 17)));
}

TEST_F(EventTaskViewFormTest, APriorityPickedInTheListIsSavedAtOnceAStateWhenTheRowIsLeft)
{
    auto task = NewTask(QStringLiteral("call back"));
    task->SetPriority(TEventTaskPriority::Low);
    task->SetState(TTaskState::NotStarted);
    task->Save();
    auto view = Open<TTaskViewForm>();
    TycGridView *grid = view->GetGridView();
    const int row = RowOf(*view, task->GetID());
    const struct
    {
        const char *column;
        bool savedAtOnce;
    } cases[] = {{"C_Priority", true}, {"C_State", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        auto *combo = EditCell<QComboBox>(*view, task->GetID(), c.column);
        ASSERT_NE(combo, nullptr);
        // Both fields begin at their first entry, stored as 0, so one step down gives the 1
        // expected below.
        QTest::keyClick(combo, Qt::Key_Down); // from the first entry to the second
        grid->FinishCellEdit();               // what leaving the cell does
        // The focus is still on the same row, so a value found in the table now was saved by the
        // pick itself and not by leaving the row.
        EXPECT_EQ(grid->FocusedRow(), row);
        // Filled in two steps: the column goes in here for %1, and the id replaces %2 at each
        // query.
        const QString stored = QStringLiteral("SELECT %1 FROM T_Task WHERE C_ID = %2").arg(QLatin1String(c.column));
        EXPECT_EQ(Scalar(stored.arg(task->GetID())).toInt(), c.savedAtOnce ? 1 : 0);
        // Browse means nothing is left to save; Edit means that the state is still waiting in the
        // data set. SavePendingChanges then writes it, and also succeeds for the priority, where
        // nothing is pending.
        EXPECT_EQ(view->GetDataSet()->State(), c.savedAtOnce ? TDataSetState::Browse : TDataSetState::Edit);
        ASSERT_TRUE(view->GetInfoDataSet()->SavePendingChanges());
        EXPECT_EQ(Scalar(stored.arg(task->GetID())).toInt(), 1);
    }
    EXPECT_TRUE(messages->Boxes().isEmpty());
}

TEST_F(EventTaskViewFormTest, PercentCompleteTakesOnlyWholeNumbersUpToAHundred)
{
    auto task = NewTask(QStringLiteral("half done"));
    task->SetState(TTaskState::InProgress);
    task->SetCompletionPercent(50);
    task->Save();
    auto view = Open<TTaskViewForm>();
    auto *editor = EditCell<QLineEdit>(*view, task->GetID(), "C_CompletionPercent");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("50"));
    // Keys arrive one at a time, and one that would make the text invalid is dropped while the
    // rest go on: "101" stops at "10", "1a00" loses its letter and becomes 100, "-5" loses its
    // sign. The last case leaves 5 in the editor, the value expected in the record afterwards, so
    // the order matters.
    const struct
    {
        const char *typed;
        const char *kept;
    } cases[] = {{"101", "10"}, {"abc", ""}, {"1a00", "100"}, {"100", "100"}, {"7", "7"}, {"-5", "5"}};
    for (const auto &c : cases) {
        editor->clear();
        QTest::keyClicks(editor, QLatin1String(c.typed));
        EXPECT_EQ(editor->text(), QLatin1String(c.kept)) << c.typed;
    }
    view->GetGridView()->FinishCellEdit();
    ASSERT_TRUE(view->GetInfoDataSet()->SavePendingChanges());
    EXPECT_EQ(TTask::Create(task->GetID(), false)->GetCompletionPercent(), 5);

    // Emptied, the cell is no number: it keeps its value, without a message.
    editor = EditCell<QLineEdit>(*view, task->GetID(), "C_CompletionPercent");
    ASSERT_NE(editor, nullptr);
    editor->clear();
    view->GetGridView()->FinishCellEdit();
    // Read from the data set's field, where an emptied editor would have left a 0 or a blank had
    // it been taken as a value.
    EXPECT_EQ(view->GetDataSet()->FieldByName(QStringLiteral("C_CompletionPercent")).AsInteger(), 5);
    EXPECT_TRUE(messages->Boxes().isEmpty());
}

TEST_F(EventTaskViewFormTest, TaskPriorityAndStateCellsAreCentred)
{
    auto task = NewTask(QStringLiteral("centred"));
    task->Save();
    auto view = Open<TTaskViewForm>();
    const struct
    {
        const char *column;
        Qt::Alignment alignment;
    } cases[] = {{"C_Priority", Qt::AlignCenter},
                 {"C_State", Qt::AlignCenter},
                 {"C_Content", Qt::AlignLeft | Qt::AlignVCenter},
                 {"C_CompletionPercent", Qt::AlignLeft | Qt::AlignVCenter}};
    for (const auto &c : cases) {
        // Read from the cell's index, so it is the alignment the model gives the view. The two
        // text-like columns are included to show that centring is limited to certain columns.
        const QVariant alignment = Cell(*view, task->GetID(), c.column).data(Qt::TextAlignmentRole);
        EXPECT_EQ(alignment.toInt(), c.alignment.toInt()) << c.column;
    }
}
