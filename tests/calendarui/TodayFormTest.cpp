/*
 * Drives the Today page through its event and task lists and checks the rows shown, the records
 * opened and the records saved. The fixture replaces the event and task editors with windowless
 * ones and keeps the former factories, so a test can read which record a click opened. Tests save
 * records and set the number of days first; the page is built at its first use and reads both
 * then. A later change of the options needs a refresh or a notification. Mouse moves are sent to
 * the list as events, because hovering selects the row that commands work on.
 */
#include "AdapterTestSupport.h"
#include "DateRangeViewDataSets.h"
#include "editors/EditInfoBaseForm.h"
#include "TaskRecord.h"
#include "TodayEventTaskViewFrames.h"
#include "TodayForm.h"
#include "WorkPage.h"
#include "ycFileOptions.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace {

// Stands in for a record type's editor: it loads the record and shows
// nothing, so a test sees what was opened.
class TStandInEditForm : public TEditInfoBaseForm
{
public:
    explicit TStandInEditForm(const TInfoClass &infoClass) : m_infoClass(infoClass) {}
    const TInfoClass &InfoClass() const override { return m_infoClass; }

private:
    // A reference, not a copy, so the class description must outlive the editor; the fixture
    // passes the static ones of TEvent and TTask.
    const TInfoClass &m_infoClass;
};

// Notes the requested page switches instead of making them, in the order they come, and reports
// Today as the current page.
class RecordingShower : public IWorkPageShower
{
public:
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override { shown.append({kind, infoTypeID}); }
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override
    {
        kind = wpkToday;
        infoTypeID = NoneID;
    }
    QList<std::pair<TWorkPageKind, int>> shown;
};

// Keeps the options row in memory, so a test can hand the file options an exact stored text
// without a data file behind it. A save replaces the row that the next load returns.
class MemoryOptionsStore : public IFileOptionsStore
{
public:
    bool IsConnected() const override { return true; }
    TFileOptionsRow Load() override { return row; }
    void Save(const TFileOptionsRow &saved) override { row = saved; }
    TFileOptionsRow row;
};

// The clock stands at Friday 2024-03-01 08:00.
class TodayPage : public AdapterFixture
{
protected:
    void SetUp() override
    {
        AdapterFixture::SetUp();
        for (const TInfoClass *infoClass : {&TEvent::StaticInfoClass(), &TTask::StaticInfoClass()}) {
            // The factory in force is kept before it is replaced, so TearDown can put it back for
            // later tests.
            savedEditors.append({infoClass, TEditInfoBaseForm::EditFormClassOf(*infoClass)});
            // The lambda captures the fixture, so it must not stay registered after the test. The
            // class pointer is captured by value and points to a static object, so it stays good
            // after the loop.
            TEditInfoBaseForm::RegisterEditForm(*infoClass, [this, infoClass]() -> TEditInfoBaseForm * {
                auto *editor = new TStandInEditForm(*infoClass);
                // Held by QPointer: an editor deleted elsewhere turns null here, and the delete in
                // TearDown then does nothing.
                editors.append(editor);
                return editor;
            });
        }
    }
    void TearDown() override
    {
        // The page goes first, while the editors, the factories and the base fixture's data are
        // still there.
        page.reset();
        for (const QPointer<TEditInfoBaseForm> &editor : std::as_const(editors))
            delete editor.data();
        for (const auto &[infoClass, factory] : std::as_const(savedEditors))
            TEditInfoBaseForm::RegisterEditForm(*infoClass, factory);
        SetCurrentWorkPageShower(nullptr);
        AdapterFixture::TearDown();
    }

    // Changes the option only. Before the first call of Page() that is enough; a page already
    // built has to be told, by Refresh() or an ockToday notification.
    void SetDays(int days) { TFileOptions::Instance().GetGeneralFileOptions().ShowDaysInToday = days; }

    TTodayForm &Page()
    {
        // Built on demand, so that records and options set earlier in a test are in place when the
        // page first loads. Later calls return the same page until it is reset.
        if (!page) {
            page = std::make_unique<TTodayForm>();
            page->resize(1000, 500);
            page->show();
            QCoreApplication::processEvents();
        }
        return *page;
    }
    TTodayEventViewFrame &Events() { return *Page().EventFrame(); }
    TTodayTaskViewFrame &Tasks() { return *Page().TaskFrame(); }

    int SaveEvent(const QString &content, TDateTime start, TDateTime end, bool wholeDay = false,
                  const QString &place = {})
    {
        TEvent::TPtr event = NewEvent(content, start, end);
        event->SetWholeDayFlag(wholeDay);
        event->SetPlace(place);
        event->Save();
        return event->GetID();
    }
    int SaveTask(const QString &content, TDateTime due, bool completed = false)
    {
        TTask::TPtr task = TTask::Create();
        task->SetContent(content);
        // Start and due are the same moment, so one date decides where the task falls.
        task->SetStartTime(due);
        task->SetEndTime(due);
        if (completed)
            task->SetState(TTaskState::Completed);
        const int root = TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID());
        task->GetFolders().Add(root, QStringLiteral("root"));
        task->Save();
        return task->GetID();
    }
    // The shown rows of a list as "group: time | content" (events) or
    // "due | content" (tasks).
    static QStringList Rows(const TTodayEventTaskViewBaseFrame &frame, bool grouped)
    {
        QStringList rows;
        const QAbstractItemModel *model = frame.Grid()->model();
        for (int top = 0; top < model->rowCount(); ++top) {
            // A flat list has its records at the top level, addressed with -1 as the child. In a
            // grouped list the top rows are headings, and a heading without children adds nothing
            // to the result.
            if (!grouped) {
                rows << frame.RowText(top, -1, 0) + QStringLiteral(" | ") + frame.RowText(top, -1, 1);
                continue;
            }
            const QString group = frame.RowText(top);
            for (int child = 0; child < model->rowCount(model->index(top, 0)); ++child)
                rows << group + QStringLiteral(": ") + frame.RowText(top, child, 0) + QStringLiteral(" | ")
                            + frame.RowText(top, child, 1);
        }
        return rows;
    }
    QStringList EventRows() { return Rows(Events(), true); }
    QStringList TaskRows() { return Rows(Tasks(), false); }

    // QTest::mouseMove moves the cursor only; the tree must see the move.
    static void HoverOver(TTodayEventTaskViewBaseFrame &frame, int id)
    {
        QWidget *viewport = frame.Grid()->viewport();
        // The rectangle is in viewport coordinates, which the event needs as its local position.
        // An invalid index would give an empty rectangle, so the record must be listed.
        const QPoint at = frame.Grid()->visualRect(frame.IndexOfRecord(id)).center();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Delivered at once, not posted, so the caller can check the selection straight after.
        QApplication::sendEvent(viewport, &move);
    }
    void ClickRecord(TTodayEventTaskViewBaseFrame &frame, int id, Qt::KeyboardModifiers modifiers)
    {
        const QModelIndex index = frame.IndexOfRecord(id);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(index.isValid());
        // The page follows the mouse, so the row is hovered before it is clicked, as with a real
        // mouse.
        HoverOver(frame, id);
        QTest::mouseClick(frame.Grid()->viewport(), Qt::LeftButton, modifiers,
                          frame.Grid()->visualRect(index).center());
    }

    // Formatted with the default locale, so the expected texts do not depend on a 12 or 24 hour
    // clock.
    static QString Time(int h, int m) { return QLocale().toString(QTime(h, m), QLocale::ShortFormat); }

    std::unique_ptr<TTodayForm> page;
    QList<QPointer<TEditInfoBaseForm>> editors;
    QList<std::pair<const TInfoClass *, TEditInfoBaseForm::TFactory>> savedEditors;
};

TEST_F(TodayPage, OneDayListsTodaysEventsUnderTodayWithTheWeekday)
{
    SetDays(1);
    SaveEvent(QStringLiteral("Meeting"), EventAt(2024, 3, 1, 10), EventAt(2024, 3, 1, 11), false,
              QStringLiteral("Room 5"));
    // Not flagged, but it spans the whole of March 1 from 00:00 to 00:00, and is expected as an
    // all-day event. The next one lasts half an hour and is all-day by its flag alone.
    SaveEvent(QStringLiteral("Midnight to midnight"), EventAt(2024, 3, 1), EventAt(2024, 3, 2));
    SaveEvent(QStringLiteral("Flagged"), EventAt(2024, 3, 1, 9), EventAt(2024, 3, 1, 9, 30), true);
    SaveEvent(QStringLiteral("Tomorrow"), EventAt(2024, 3, 2, 10), EventAt(2024, 3, 2, 11));
    SaveEvent(QStringLiteral("Yesterday"), EventAt(2024, 2, 29, 10), EventAt(2024, 2, 29, 11));
    // The meeting was saved first but comes last: all-day events stand above timed ones. With one
    // day shown, February 29 and March 2 both fall outside.
    EXPECT_EQ(EventRows(), (QStringList{
                               QStringLiteral("Today (Friday): All Day Event | Midnight to midnight"),
                               QStringLiteral("Today (Friday): All Day Event | Flagged"),
                               QStringLiteral("Today (Friday): ") + Time(10, 0) + QStringLiteral(" - ") + Time(11, 0)
                                   + QStringLiteral(" | Meeting (Room 5)"),
                           }));
}

TEST_F(TodayPage, GroupRowsNameTodayTomorrowThenTheShortDate)
{
    const TDateTime today = EventAt(2024, 3, 1);
    EXPECT_EQ(TTodayEventViewFrame::DayGroupText(today, today), QStringLiteral("Today (Friday)"));
    // A TDateTime counts in days, so today + 1.5 is Saturday at noon. The time of day must not
    // change the group.
    EXPECT_EQ(TTodayEventViewFrame::DayGroupText(today + 1.5, today), QStringLiteral("Tomorrow (Saturday)"));
    const QString shortDate = QLocale().toString(QDate(2024, 3, 4), QLocale::ShortFormat);
    EXPECT_EQ(TTodayEventViewFrame::DayGroupText(today + 3, today), shortDate + QStringLiteral(" (Monday)"));
}

TEST_F(TodayPage, ASeriesIsListedByTheOccurrenceItsRowShows)
{
    // Weekly on Mondays since October: its next occurrence is Monday the 4th.
    TEvent::TPtr weekly = NewEvent(QStringLiteral("Team"), EventAt(2023, 10, 2, 9), EventAt(2023, 10, 2, 10));
    weekly->SetRecurrencePattern(TRecurrencePatternType::Weekly);
    // The weekdays are a bit mask; bit 1 alone, the value 2, is Monday here.
    weekly->SetWeeklySubPattern(1 << 1);
    weekly->SetRecurrenceFrequency(1);
    weekly->SetRecurrenceStartDate(EventAt(2023, 10, 2));
    weekly->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
    weekly->Save();
    const QString monday =
        QLocale().toString(QDate(2024, 3, 4), QLocale::ShortFormat) + QStringLiteral(" (Monday)");

    // Seven days from March 1 reach March 7, so Monday the 4th is inside. The series itself began
    // in October, so its stored start would not put it in this range.
    SetDays(7);
    EXPECT_EQ(EventRows(), (QStringList{monday + QStringLiteral(": ") + Time(9, 0) + QStringLiteral(" - ")
                                        + Time(10, 0) + QStringLiteral(" | Team")}));
    SetDays(3); // Friday to Sunday
    // The rows read above have already built the page, so the new number of days must be announced
    // to it.
    TOptionsNotificationMgr::Instance().Notify(ockToday);
    EXPECT_TRUE(EventRows().isEmpty());
    // The row was shown in memory only: the stored series did not move.
    EXPECT_TRUE(TDateUtils::SameDateTime(TEvent::Create(weekly->GetID(), false)->GetStartTime(),
                                         EventAt(2023, 10, 2, 9)));
}

TEST_F(TodayPage, OverdueTasksAreListedWhateverTheNumberOfDays)
{
    SaveTask(QStringLiteral("Overdue"), EventAt(2024, 1, 10));
    SaveTask(QStringLiteral("Done long ago"), EventAt(2024, 1, 11), true);
    SaveTask(QStringLiteral("Today"), EventAt(2024, 3, 1));
    SaveTask(QStringLiteral("In five days"), EventAt(2024, 3, 6));
    // Only the text after the first separator is compared, which leaves out the due date and its
    // locale-dependent form.
    const auto contents = [this] {
        QStringList result;
        for (const QString &row : TaskRows())
            result << row.section(QStringLiteral(" | "), 1);
        return result;
    };
    SetDays(1);
    // January 10 is listed with one day shown, because the task is still open; the completed one
    // of January 11 is not. March 6 lies five days ahead and appears only with seven days.
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("Overdue"), QStringLiteral("Today")}));
    SetDays(7);
    Page().Refresh();
    EXPECT_EQ(contents(), (QStringList{QStringLiteral("Overdue"), QStringLiteral("Today"),
                                       QStringLiteral("In five days")}));
}

TEST_F(TodayPage, APlainClickOpensTheTaskEditorAShiftClickDoesNot)
{
    const int id = SaveTask(QStringLiteral("Call back"), EventAt(2024, 3, 1));
    Page();
    // The shifted click comes first, while no editor has been opened, so an empty list proves that
    // it opened nothing.
    ClickRecord(Tasks(), id, Qt::ShiftModifier);
    EXPECT_TRUE(editors.isEmpty());
    ClickRecord(Tasks(), id, Qt::NoModifier);
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(&editors.first()->InfoClass(), &TTask::StaticInfoClass());
    ASSERT_NE(editors.first()->Record(), nullptr);
    EXPECT_EQ(editors.first()->Record()->GetID(), id);
    // From the keyboard, Enter opens the current row.
    const int other = SaveTask(QStringLiteral("Write back"), EventAt(2024, 3, 1, 12));
    // The task was saved while the page was open; the pending events let the list take it up
    // before its row is looked for.
    QCoreApplication::processEvents();
    Tasks().Grid()->setCurrentIndex(Tasks().IndexOfRecord(other));
    QTest::keyClick(Tasks().Grid(), Qt::Key_Return);
    ASSERT_EQ(editors.size(), 2);
    EXPECT_EQ(editors.last()->Record()->GetID(), other);
}

TEST_F(TodayPage, TheRowUnderTheMouseIsSelectedAndLeftWhenTheMouseGoes)
{
    const int first = SaveTask(QStringLiteral("First"), EventAt(2024, 3, 1));
    const int second = SaveTask(QStringLiteral("Second"), EventAt(2024, 3, 1, 12));
    Page();
    QWidget *viewport = Tasks().Grid()->viewport();
    HoverOver(Tasks(), first);
    EXPECT_EQ(Tasks().SelectedIDs(), QList<int>{first});
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    HoverOver(Tasks(), second);
    EXPECT_EQ(Tasks().SelectedIDs(), QList<int>{second});
    QEvent leave(QEvent::Leave);
    // Leaving is sent to the tree itself, whereas the moves go to its viewport.
    QApplication::sendEvent(Tasks().Grid(), &leave);
    EXPECT_TRUE(Tasks().SelectedIDs().isEmpty());
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TodayPage, MarkCompleteSavesTheTaskUnderTheMouseWhichStaysListedStruckOut)
{
    const int id = SaveTask(QStringLiteral("Water the plants"), EventAt(2024, 3, 1));
    Page();
    // Nothing has been hovered yet, so the command has no task to work on. Triggering a disabled
    // action does nothing, which is why the hover must come before the trigger.
    EXPECT_FALSE(Tasks().MarkCompleteAction()->isEnabled());
    HoverOver(Tasks(), id);
    Tasks().MarkCompleteAction()->trigger();
    // Read anew by its ID, so this checks the saved state and not an object the page holds.
    EXPECT_EQ(TTask::Create(id, false)->GetState(), TTaskState::Completed);
    QCoreApplication::processEvents();
    // The index is looked up after the events have run, since a reload of the list would make an
    // earlier one stale.
    const QModelIndex row = Tasks().IndexOfRecord(id);
    ASSERT_TRUE(row.isValid());
    EXPECT_TRUE(row.data(Qt::FontRole).value<QFont>().strikeOut());
}

TEST_F(TodayPage, TheTaskLinkSwitchesToTheTaskPageOnceTheClickIsOver)
{
    RecordingShower shower;
    SetCurrentWorkPageShower(&shower);
    auto *link = Page().findChild<QLabel *>(QStringLiteral("lblGotoTask"));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    // The click itself must not switch the page, as that could take the link away while it is
    // still handling the mouse. The request is left to the event loop, which runs next.
    EXPECT_TRUE(shower.shown.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(shower.shown.size(), 1);
    EXPECT_EQ(shower.shown.first().first, wpkInfo);
    EXPECT_EQ(shower.shown.first().second, TTask::StaticInfoClass().GetInfoTypeID());
}

TEST_F(TodayPage, NewTaskAndNewAllDayEventStartToday)
{
    QTest::mouseClick(Page().findChild<QLabel *>(QStringLiteral("lblNewTask")), Qt::LeftButton);
    Page().NewAllDayEvent();
    // Both commands open their editor at once, in the order called: the task is first, the event
    // second.
    ASSERT_EQ(editors.size(), 2);
    auto *task = dynamic_cast<TTask *>(editors.at(0)->Record());
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(TDateUtils::SameDateTime(task->GetStartTime(), EventAt(2024, 3, 1)));
    EXPECT_TRUE(TDateUtils::SameDateTime(task->GetEndTime(), EventAt(2024, 3, 1)));
    auto *event = dynamic_cast<TEvent *>(editors.at(1)->Record());
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->GetWholeDayFlag());
    EXPECT_TRUE(TDateUtils::SameDateTime(event->GetStartTime(), EventAt(2024, 3, 1)));
    // The end of an all-day event is the midnight after its last day, so one day on March 1 ends
    // on March 2 at 00:00.
    EXPECT_TRUE(TDateUtils::SameDateTime(event->GetEndTime(), EventAt(2024, 3, 2)));
    // 1440 minutes are 24 hours, so the reminder comes one day before.
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 1440);
}

TEST_F(TodayPage, EventsTakeThreeFifthsOfTheWidth)
{
    Page().resize(1000, 500);
    QCoreApplication::processEvents();
    const int client = Page().ClientArea()->width();
    // Measured against the client area, not the 1000 of the window, and rounded down by the
    // integer division: a client width of 998 would give 598.
    EXPECT_EQ(Page().findChild<QWidget *>(QStringLiteral("pnlEvent"))->width(), client * 3 / 5);
}

TEST_F(TodayPage, OptionsWithoutTheDaysListAWeek)
{
    // Written before the Today days were stored: no ShowDaysInToday at all.
    MemoryOptionsStore store;
    store.row.generalFileOptions = QStringLiteral("<TGeneralFileOptions StartupShowWorkPageKind=\"1\"/>");
    TFileOptions::Instance().FileOpened(store);
    // A week counts today as its first day: March 1 to 7. This event falls on the last day listed,
    // the next one on the first day beyond it.
    SaveEvent(QStringLiteral("In six days"), EventAt(2024, 3, 7, 10), EventAt(2024, 3, 7, 11));
    SaveEvent(QStringLiteral("In a week"), EventAt(2024, 3, 8, 10), EventAt(2024, 3, 8, 11));
    const QStringList rows = EventRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral("| In six days")));
    // The page goes before the options are closed, and both happen while the store, a local of
    // this test, still exists.
    page.reset();
    TFileOptions::Instance().FileClosing();
}

} // namespace
