// One occurrence of a weekly event, opened from the Calendar page by a
// double-click and by Enter and from the reminder window, changed on its own.

#include "WholeProgram.h"

#include "CalendarForm.h"
#include "EditEventForm.h"
#include "EventRecord.h"
#include "HeCxSchedulerStorage.h"
#include "QueryEventKindForm.h"
#include "ReminderForm.h"
#include "ShellServices.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerStorage.h"
#include "scheduler/SchedulerView.h"
#include "dateedit/ycDateEdit.h"
#include "util/ycDateUtils.h"
#include "ycInfoTypes.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Drives the running program through its own windows: a weekly event is made, one occurrence is
// found in the scheduler's storage, opened, retitled and saved, and the result is read back from
// the editor or the database. The series is a row of T_Event and a changed occurrence a row of
// T_EventItem, tied to it by event ID and scheduled time. The helpers are chained, each taking the
// page, item or editor the one before it returned. Times count in days, so a minute is 1/1440 and
// the next weekly occurrence is 7 later.
constexpr TDateTime kMinute = 1.0 / (24 * 60);

class CalendarWorkflow : public WholeProgram {
protected:
    // A weekly event made in its editor; its ID.
    int NewWeeklyEvent(const QString &content)
    {
        Go(QStringLiteral("Events"));
        EXPECT_TRUE(Command("actActionNewInfo"));
        TEditEventForm *editor = ShownWindow<TEditEventForm>();
        EXPECT_NE(editor, nullptr);
        // The ASSERT macros can't be used in a function that returns a value, so EXPECT records
        // the failure and this return keeps the null editor from being used.
        if (!editor)
            return NoneID;
        TypeText(Child<QLineEdit>(editor, "edtContent"), content);
        Child<QCheckBox>(editor, "cbRecurrenceFlag")->setChecked(true);
        Child<QAction>(editor, "actFileSaveAndClose")->trigger();
        EXPECT_FALSE(editor->isVisible());
        // The text is the only key to the new row, so it must be unique among the events, and it
        // must hold no single quote because it is pasted into the SQL as it is.
        return Scalar(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Content = '%1'").arg(content)).toInt();
    }

    TCalendarForm *CalendarAt(TDateTime day)
    {
        Go(QStringLiteral("Calendar"));
        auto *page = qobject_cast<TCalendarForm *>(Form().CurrentWorkPage());
        EXPECT_NE(page, nullptr);
        if (page)
            page->SetViewKindAndDate(cvkWeek, day);
        return page;
    }
    // All occurrences of a series share its event ID, so the scheduled time picks the one wanted.
    // Gives null when none matches, which callers must check before using the item.
    static TSchedulerItem *ItemAt(TCalendarForm *page, int id, TDateTime scheduled)
    {
        TSchedulerStorage *storage = page->Adapter()->Storage();
        for (int i = 0; i < storage->Count(); ++i) {
            TSchedulerItem *item = storage->Item(i);
            if (THeCxSchedulerStorage::GetEventID(item) == id
                && TDateUtils::SameDateTime(THeCxSchedulerStorage::GetScheduledTime(item), scheduled))
                return item;
        }
        return nullptr;
    }
    // The question "this occurrence or the series" answered with this occurrence.
    static void AnswerThisOccurrence()
    {
        // Must be called before the click or key that raises the question: a modal form holds that
        // call until it is answered, so nothing after it could answer.
        OnNextModal<TQueryEventKindForm>([](TQueryEventKindForm *form) {
            form->ThisOccurrenceButton()->setChecked(true);
            form->accept();
        });
    }
    static void DoubleClick(TCalendarForm *page, TSchedulerItem *item)
    {
        TSchedulerView *view = page->Scheduler()->ActiveView();
        (void)view->grab(); // lays the items out
        // The view was drawn first because ItemRect needs a finished layout, and the answer is
        // armed before the double-click that needs it.
        AnswerThisOccurrence();
        QTest::mouseDClick(view, Qt::LeftButton, {}, view->ItemRect(item).center());
    }
    static void PressEnter(TCalendarForm *page, TSchedulerItem *item)
    {
        // A key press carries no position, so the item has to be selected and the view focused for
        // Enter to reach this occurrence.
        page->Scheduler()->SelectItem(item, false);
        TSchedulerView *view = page->Scheduler()->ActiveView();
        view->setFocus();
        AnswerThisOccurrence();
        QTest::keyClick(view, Qt::Key_Return);
    }
    static TDateTime ShownStartDate(TEditEventForm *editor)
    {
        return Child<TycDateEdit>(editor, "edtStartDate")->Date();
    }
    static void Retype(QLineEdit *edit, const QString &text)
    {
        // With the old text selected, typing replaces it; otherwise the new subject would be mixed
        // with the old one.
        edit->selectAll();
        TypeText(edit, text);
    }
    // Gives the occurrence open in the editor a subject of its own and saves it.
    static void RetitleAndSave(TEditEventForm *editor, const QString &content)
    {
        Retype(Child<QLineEdit>(editor, "edtContent"), content);
        Child<QAction>(editor, "actFileSaveAndClose")->trigger();
        EXPECT_FALSE(editor->isVisible());
    }
    // The editor of the occurrence opened by a double-click on its item.
    static TEditEventForm *OpenByDoubleClick(TCalendarForm *page, int id, TDateTime scheduled)
    {
        TSchedulerItem *item = ItemAt(page, id, scheduled);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        DoubleClick(page, item);
        return ShownWindow<TEditEventForm>();
    }
    QString OccurrenceContent(int id, TDateTime scheduled)
    {
        // Times are doubles, so they are compared within 0.00001 day, about 0.86 seconds. Eight
        // decimals keep the rounding far below that; the default format has six significant digits
        // and would turn 45000.41667 into 45000.4, hours away from the stored time.
        return Scalar(QStringLiteral("SELECT C_Content FROM T_EventItem WHERE C_EventID = %1 "
                                     "AND ABS(C_ScheduledTime - %2) < 0.00001")
                          .arg(id)
                          .arg(scheduled, 0, 'f', 8))
            .toString();
    }
};

TEST_F(CalendarWorkflow, OneOccurrenceOpensByDoubleClickAndByEnterAndChangesAlone)
{
    const int id = NewWeeklyEvent(QStringLiteral("Weekly review"));
    ASSERT_GT(id, 0);
    // The test never typed a start time, so the one the editor saved is read back, and the later
    // occurrences are counted from it.
    const TDateTime first
        = Scalar(QStringLiteral("SELECT C_StartTime FROM T_Event WHERE C_ID = %1").arg(id)).toDouble();
    const TDateTime second = first + 7, third = first + 14;

    TCalendarForm *page = CalendarAt(second);
    ASSERT_NE(page, nullptr);
    TEditEventForm *editor = OpenByDoubleClick(page, id, second);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TDateUtils::DateOf(ShownStartDate(editor)), TDateUtils::DateOf(second));
    RetitleAndSave(editor, QStringLiteral("Weekly review in room 4"));

    // The page was set to the week of the second occurrence, yet the third, seven days later, is
    // looked up in the storage without moving the page.
    TSchedulerItem *item = ItemAt(page, id, third);
    ASSERT_NE(item, nullptr);
    PressEnter(page, item);
    editor = ShownWindow<TEditEventForm>();
    ASSERT_NE(editor, nullptr) << "Enter on an occurrence opened no editor";
    EXPECT_EQ(TDateUtils::DateOf(ShownStartDate(editor)), TDateUtils::DateOf(third));
    // The third occurrence still has the subject of the series, so the change to the second did
    // not spread.
    EXPECT_EQ(Child<QLineEdit>(editor, "edtContent")->text(), QStringLiteral("Weekly review"));
    // Closed without saving, so this occurrence must leave no row behind; the count of one below
    // depends on it.
    Child<QAction>(editor, "actFileClose")->trigger();

    // After a restart the values can't come from forms or objects still in memory, only from what
    // was stored.
    Restart();
    EXPECT_EQ(OccurrenceContent(id, second), QStringLiteral("Weekly review in room 4"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Content FROM T_Event WHERE C_ID = %1").arg(id)).toString(),
        QStringLiteral("Weekly review"));
}

// The start is now, rounded to a whole minute, plus ten. At 10:07:40 that is minute 608, so 10:08,
// and the start is 10:18; fifteen minutes before is 10:03, already past, so the reminder is due
// without a long wait.
TEST_F(CalendarWorkflow, TheReminderWindowOpensTheChangedOccurrence)
{
    // Due now: a weekly series that starts in ten minutes and reminds fifteen before.
    const TDateTime start
        = TDateUtils::DateOf(Now()) + qRound((Now() - TDateUtils::DateOf(Now())) / kMinute) * kMinute + 10 * kMinute;
    int id = NoneID;
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(QStringLiteral("Stand-up"));
        event->SetStartTime(start);
        event->SetEndTime(start + 30 * kMinute);
        event->SetRecurrencePattern(TRecurrencePatternType::Weekly);
        // The set holds one bit per weekday, shifted by the day's number: day 3 gives 8. It is
        // taken from the start itself, so it also fits when ten minutes from now is already
        // tomorrow.
        event->SetWeeklySubPattern(TWeekdaySet(1u << DayOfWeekISO(start)));
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
        event->SetRecurrenceStartDate(TDateUtils::DateOf(start));
        event->SetRemindType(TRemindType::BeforeStart);
        event->SetRemindBeforeMinutes(15);
        event->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID()),
            QStringLiteral("root"));
        event->Save();
        id = event->GetID();
    }

    TCalendarForm *page = CalendarAt(start);
    ASSERT_NE(page, nullptr);
    TEditEventForm *editor = OpenByDoubleClick(page, id, start);
    ASSERT_NE(editor, nullptr);
    RetitleAndSave(editor, QStringLiteral("Stand-up in room 4"));

    TReminderForm *reminder = nullptr;
    // The window is looked up again at each poll, since it may not exist yet, and is accepted only
    // when its single row has the new subject. The pointer found last is used after the wait,
    // which gives up after 15 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&reminder]() {
            reminder = ShownWindow<TReminderForm>();
            auto *list = reminder ? reminder->findChild<QTreeWidget *>(QStringLiteral("lvDueList")) : nullptr;
            return list && list->topLevelItemCount() == 1
                && list->topLevelItem(0)->text(0) == QStringLiteral("Stand-up in room 4");
        },
        15000));
    auto *list = Child<QTreeWidget>(reminder, "lvDueList");
    list->setCurrentItem(list->topLevelItem(0));
    // Opens the current row, so that is set first. No answer is armed here, unlike for a
    // double-click in the calendar.
    Child<QPushButton>(reminder, "btnOpen")->click();
    editor = ShownWindow<TEditEventForm>();
    ASSERT_NE(editor, nullptr);
    // The series is still called "Stand-up", so this subject shows that the changed occurrence was
    // opened and not the series.
    EXPECT_EQ(Child<QLineEdit>(editor, "edtContent")->text(), QStringLiteral("Stand-up in room 4"));
    EXPECT_EQ(TDateUtils::DateOf(ShownStartDate(editor)), TDateUtils::DateOf(start));
}

} // namespace
