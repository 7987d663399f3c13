// The event editor on a data file in a temporary folder, on a fixed clock
// (2024-03-01 08:00): new events saved and read back, the whole-day event's
// exclusive end, start and end kept consistent, the reminder amount, the
// importance, the overdue band, the recurrence page and the editor of one
// occurrence of a series.
#include "EditorFileTestSupport.h"
#include "CalendarEditors.h"
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "EditEventForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "EventLabel.h"
#include "EventRecord.h"
#include "EventTaskAttachmentFrame.h"
#include "EventTaskUtils.h"
#include "RecurrencePatterns.h"
#include "RecurrenceSettingFrame.h"
#include "CalendarMgr.h"
#include "Contact.h"
#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEditTypes.h"
#include "ycOptionsNotification.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "ViewsModule.h"
#include "dateedit/ycDateEdit.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "databound/ycDBEdit.h"
#include "ycInfoClass.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A control of the window found by its name, as the person finds it by its caption.
class TFinder
{
public:
    explicit TFinder(const QWidget *root) : m_root(root) {}
    template <class W>
    W *Get(const char *name) const
    {
        // Searches all levels below the root. A name that is not found fails the test and is
        // printed, but null still goes back to the caller, because EXPECT does not end the test.
        W *child = m_root->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

private:
    const QWidget *m_root;
};

TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

// The editor's controls, found by name as the user finds them by caption.
struct TControls
{
    // Takes the editor window but looks up the controls below its general page only. The pointers
    // belong to the window and are valid only as long as it lives.
    explicit TControls(QWidget *window)
        : editor(window->findChild<QWidget *>(QStringLiteral("tsGeneral"))),
          edtContent(Find<TycDBEdit>(editor, "edtContent")),
          edtPlace(Find<TycDBEdit>(editor, "edtPlace")),
          edtStartDate(Find<TycDateEdit>(editor, "edtStartDate")),
          edtEndDate(Find<TycDateEdit>(editor, "edtEndDate")),
          cbStartTime(Find<QComboBox>(editor, "cbStartTime")),
          cbEndTime(Find<QComboBox>(editor, "cbEndTime")),
          cbRemindFlag(Find<QCheckBox>(editor, "cbRemindFlag")),
          cbRemindBeforeTimeAmount(Find<QComboBox>(editor, "cbRemindBeforeTimeAmount")),
          cbRemindBeforeTimeUnit(Find<QComboBox>(editor, "cbRemindBeforeTimeUnit")),
          pnlPriorityInfo(Find<QWidget>(editor, "pnlPriorityInfo")),
          pnlOverdueInfo(Find<QWidget>(editor, "pnlOverdueInfo")),
          slGeneralInfo(Find<QWidget>(editor, "slGeneralInfo"))
    {
    }

    // Static, so the constructor can call it while the other members are still being set.
    template <class W>
    static W *Find(QWidget *editor, const char *name)
    {
        W *child = editor->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The general page: the recurrence page has controls of the same names.
    QWidget *editor;
    // Members are initialised in the order they are declared, not in the order of the
    // constructor's list. The page pointer has to stay above the controls, which are all looked up
    // through it.
    TycDBEdit *edtContent;
    TycDBEdit *edtPlace;
    TycDateEdit *edtStartDate;
    TycDateEdit *edtEndDate;
    QComboBox *cbStartTime;
    QComboBox *cbEndTime;
    QCheckBox *cbRemindFlag;
    QComboBox *cbRemindBeforeTimeAmount;
    QComboBox *cbRemindBeforeTimeUnit;
    QWidget *pnlPriorityInfo;
    QWidget *pnlOverdueInfo;
    QWidget *slGeneralInfo;
};

class EditEventFormTest : public EditorFileTest
{
protected:
    EditEventFormTest() : EditorFileTest(QStringLiteral("events.hef")) {}

    // Stores an event and returns its id, by which the tests open it. For a whole-day event the
    // end is the midnight after its last day: 1 May alone is saved as 1 May to 2 May.
    static int SaveEvent(TDateTime start, TDateTime end, bool wholeDay = false)
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(QStringLiteral("Meeting"));
        event->SetWholeDayFlag(wholeDay);
        event->SetStartTime(start);
        event->SetEndTime(end);
        event->Save();
        return event->GetID();
    }

    // A daily series of ten from start, each of the given minutes.
    static int SaveSeries(TRecurrencePatternType pattern, TDateTime start, qint64 minutes)
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(QStringLiteral("Meeting"));
        event->SetStartTime(start);
        event->SetEndTime(TEventTaskUtils::AddMinutes(start, minutes));
        TRecurrenceInfo info;
        TRecurrenceInfo::SetDefaults(info, minutes, start);
        info.SetPattern(pattern);
        info.SetRangeType(TRecurrenceRangeType::EndAfterOccurrences);
        // The end date is worked out from the number of occurrences, so the pattern, the range
        // type and the defaults have to be in the info before the pattern object is made from it.
        info.SetRangeEndDate(TRecurrencePatternFactory::CreatePattern(info)->GetNthOccurrence(
            info.GetOccurrenceCount(), info.GetRangeStartDate()));
        // The info is a separate object: without this copy the event would be saved as a single
        // one.
        TRecurrenceInfo::CopyRecurrenceInfo(info, *event);
        event->Save();
        return event->GetID();
    }

    // The occurrence is named by its scheduled time in the series, passed as the key, next to the
    // id of the series. A different kind of editor turns into null through the cast and fails the
    // test.
    static TEditEventForm *OpenOccurrence(int id, TDateTime time)
    {
        auto *editor = dynamic_cast<TEditEventForm *>(
            TEditInfoBaseForm::OpenInfoWithKey(TEvent::StaticInfoClass(), NoneID, QVariant(time), id));
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // A fresh object for reading, separate from the one an open editor holds. A test that wants to
    // change a stored event passes true instead.
    static TEvent::TPtr Stored(int id) { return TEvent::Create(id, false); }

    // Asks the tab bar and not the page itself, because the page behind the current tab is hidden
    // although its tab is shown.
    static bool TabShown(TEditEventForm *editor, QWidget *page)
    {
        return TFinder(editor).Get<QTabWidget>("pcMain")->isTabVisible(TFinder(editor).Get<QTabWidget>("pcMain")->indexOf(page));
    }

    static TEditEventForm *Open(int id)
    {
        auto *editor = dynamic_cast<TEditEventForm *>(
            TEditInfoBaseForm::OpenInfo(TEvent::StaticInfoClass(), NoneID, id));
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The record inside the editor, with changes that are not yet saved; Stored gives what the
    // file holds. The result is dereferenced at once, so the editor must not be null and must hold
    // an event.
    static TEvent &EventOf(TEditEventForm *editor) { return *dynamic_cast<TEvent *>(editor->Record()); }

    // Puts the text into an editable box as if typed, and leaves the box.
    static void Enter(QComboBox *box, const QString &text)
    {
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand
        // to make the editor take the value.
        box->setEditText(text);
        emit box->lineEdit()->editingFinished();
    }

    static QString DateText(const TycDateEdit *edit)
    {
        // ISO form keeps the comparison free of the locale, and an empty date becomes an empty
        // string instead of a converted date.
        return edit->IsEmptyDate() ? QString() : DateTimeToQDate(edit->Date()).toString(Qt::ISODate);
    }
};

} // namespace

TEST_F(EditEventFormTest, ANewEventIsSavedWithWhatWasEnteredAndReadBack)
{
    TEditInfoBaseForm *base = TEditInfoBaseForm::NewInfo(
        TEvent::StaticInfoClass(),
        [](TInfoObject &record) {
            // The callback fills the new record for the editor, which is why the first checks
            // already find 1 May and 9:00 in the controls.
            auto &event = dynamic_cast<TEvent &>(record);
            event.SetStartTime(At(2024, 5, 1, 9, 0));
            event.SetEndTime(At(2024, 5, 1, 10, 30));
        },
        NoneID);
    auto *editor = dynamic_cast<TEditEventForm *>(base);
    ASSERT_NE(editor, nullptr);
    const TControls form(editor);
    EXPECT_EQ(DateText(form.edtStartDate), QStringLiteral("2024-05-01"));
    EXPECT_EQ(form.cbStartTime->currentText(), TDateUtils::FormatShortTime(At(2024, 5, 1, 9, 0)));

    QTest::keyClicks(form.edtContent, QStringLiteral("Dentist"));
    // Key presses alone leave the text in the control. This hands it to the record, as leaving the
    // field would.
    form.edtContent->DataLink().UpdateRecord();
    QTest::keyClicks(form.edtPlace, QStringLiteral("Main Street"));
    form.edtPlace->DataLink().UpdateRecord();
    // Only the start date is moved. The end has to follow by itself: 1 May 10:30 becomes 2 May
    // 10:30, which keeps the 90 minutes.
    form.edtStartDate->SetDate(At(2024, 5, 2));
    form.cbRemindFlag->setChecked(true);
    Enter(form.cbRemindBeforeTimeAmount, QStringLiteral("45"));
    editor->HighPriorityAction()->trigger();
    QComboBox *labels = TFinder(editor).Get<QComboBox>("cbLabel");
    ASSERT_GT(labels->count(), 1);
    // Choosing an index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is sent separately.
    labels->setCurrentIndex(1);
    emit labels->activated(1); // as a choice from the list
    const int label = labels->itemData(1).toInt();
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    // The checks below have to see what was written to the file, not what is still in memory.
    Reopen();
    TEvent::TPtr stored = TEvent::Create(id, false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Dentist"));
    EXPECT_EQ(stored->GetPlace(), QStringLiteral("Main Street"));
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetStartTime(), At(2024, 5, 2, 9, 0)));
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetEndTime(), At(2024, 5, 2, 10, 30)));
    EXPECT_EQ(stored->GetRemindType(), TRemindType::BeforeStart);
    EXPECT_EQ(stored->GetRemindBeforeMinutes(), 45);
    EXPECT_EQ(stored->GetPriority(), TEventTaskPriority::High);
    EXPECT_EQ(stored->GetLabelID(), label);
}

// The first two fields are the times as stored, the other two the ISO dates the editor is to show
// for them.
struct TWholeDayCase
{
    TDateTime start;
    TDateTime end;
    const char *shownStart;
    const char *shownEnd;
};

class WholeDayEnd : public EditEventFormTest, public ::testing::WithParamInterface<TWholeDayCase>
{
};

TEST_P(WholeDayEnd, TheExclusiveStoredEndShowsAsTheLastDay)
{
    const TWholeDayCase &c = GetParam();
    TEditEventForm *editor = Open(SaveEvent(c.start, c.end, true));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(DateText(TControls(editor).edtStartDate), QString::fromLatin1(c.shownStart));
    EXPECT_EQ(DateText(TControls(editor).edtEndDate), QString::fromLatin1(c.shownEnd));
    // isVisibleTo asks whether the control would show together with the editor, so the answer does
    // not depend on the window being on the screen.
    EXPECT_FALSE(TControls(editor).cbStartTime->isVisibleTo(editor));
    EXPECT_FALSE(TControls(editor).cbEndTime->isVisibleTo(editor));
}

// Stored 1 May to 4 May covers three days and shows 3 May, one day less than the stored end. In
// the last case taking a day off would give 30 April, before the start, so the end stays at 1 May.
INSTANTIATE_TEST_SUITE_P(Events, WholeDayEnd,
                         ::testing::Values(TWholeDayCase{At(2024, 5, 1), At(2024, 5, 2), "2024-05-01", "2024-05-01"},
                                           TWholeDayCase{At(2024, 5, 1), At(2024, 5, 4), "2024-05-01", "2024-05-03"},
                                           // An end not after the start day is shown as it is.
                                           TWholeDayCase{At(2024, 5, 1), At(2024, 5, 1), "2024-05-01", "2024-05-01"}));

TEST_F(EditEventFormTest, ChoosingAWholeDayEventsLastDayStoresTheMidnightAfterIt)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1), At(2024, 5, 2), true));
    ASSERT_NE(editor, nullptr);
    // The reverse of the display rule: the user picks 3 May as the last day, the record gets 4 May
    // 0:00, and the control goes on showing 3 May.
    TControls(editor).edtEndDate->SetDate(At(2024, 5, 3));
    EXPECT_TRUE(TDateUtils::SameDateTime(EventOf(editor).GetEndTime(), At(2024, 5, 4)));
    EXPECT_EQ(DateText(TControls(editor).edtEndDate), QStringLiteral("2024-05-03"));
}

// One edit of an event that runs from 9:00 to 10:30: which of the two times is typed, the text,
// and both times expected after it.
struct TMoveCase
{
    const char *name;
    bool moveStart;
    const char *time;
    TDateTime expectedStart;
    TDateTime expectedEnd;
};

class StartAndEnd : public EditEventFormTest, public ::testing::WithParamInterface<TMoveCase>
{
};

TEST_P(StartAndEnd, StayConsistent)
{
    const TMoveCase &c = GetParam();
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 30)));
    ASSERT_NE(editor, nullptr);
    Enter(c.moveStart ? TControls(editor).cbStartTime : TControls(editor).cbEndTime, QString::fromLatin1(c.time));
    const TEvent &event = EventOf(editor);
    EXPECT_TRUE(TDateUtils::SameDateTime(event.GetStartTime(), c.expectedStart));
    EXPECT_TRUE(TDateUtils::SameDateTime(event.GetEndTime(), c.expectedEnd));
    // The boxes are checked as well as the record, because the time that moved along has to be
    // shown again and not just stored.
    EXPECT_EQ(TControls(editor).cbStartTime->currentText(), TDateUtils::FormatShortTime(c.expectedStart));
    EXPECT_EQ(TControls(editor).cbEndTime->currentText(), TDateUtils::FormatShortTime(c.expectedEnd));
}

// A start moved to 11:00 takes the 90 minutes along, to 12:30. An end at 8:00 lies before the
// start, so the start is pulled back to it and the length becomes zero. An end at 13:00 is fine as
// it is and only makes the event longer.
INSTANTIATE_TEST_SUITE_P(
    Events, StartAndEnd,
    ::testing::Values(TMoveCase{"StartKeepsTheDuration", true, "11:00", At(2024, 5, 1, 11, 0), At(2024, 5, 1, 12, 30)},
                      TMoveCase{"EndBeforeTheStartMovesTheStart", false, "08:00", At(2024, 5, 1, 8, 0),
                                At(2024, 5, 1, 8, 0)},
                      TMoveCase{"LaterEndLeavesTheStart", false, "13:00", At(2024, 5, 1, 9, 0),
                                At(2024, 5, 1, 13, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditEventFormTest, TheReminderAmountIsRedisplayedInTheLargestWholeUnit)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    const TControls form(editor);
    form.cbRemindFlag->setChecked(true);
    // The unit is looked up by its data, so the test does not depend on the order of the list or
    // its language.
    form.cbRemindBeforeTimeUnit->setCurrentIndex(form.cbRemindBeforeTimeUnit->findData(int(TTimeUnit::Minute)));
    struct
    {
        const char *typed;
        qint64 minutes;
        const char *shown;
        // 120 minutes make two whole hours and are shown as 2 with the hour unit. 90 minutes are
        // no whole number of hours and stay in minutes.
        TTimeUnit unit;
    } const cases[] = {{"90", 90, "90", TTimeUnit::Minute}, {"120", 120, "2", TTimeUnit::Hour},
                       {"1", 1, "1", TTimeUnit::Minute}};
    for (const auto &c : cases) {
        // The unit is set back on every pass, because the case "120" leaves it at hours. Without
        // this the "1" after it would be entered as one hour, not one minute.
        form.cbRemindBeforeTimeUnit->setCurrentIndex(form.cbRemindBeforeTimeUnit->findData(int(TTimeUnit::Minute)));
        // Typed key by key: the box's list must not complete "1" to a preset.
        QLineEdit *amount = form.cbRemindBeforeTimeAmount->lineEdit();
        // Selecting everything makes the first key replace the old amount instead of adding to it.
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromLatin1(c.typed));
        emit amount->editingFinished();
        EXPECT_EQ(EventOf(editor).GetRemindBeforeMinutes(), c.minutes) << c.typed;
        EXPECT_EQ(form.cbRemindBeforeTimeAmount->currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(form.cbRemindBeforeTimeUnit->currentData().toInt(), int(c.unit)) << c.typed;
    }
    form.cbRemindFlag->setChecked(false);
    // Switching the reminder off clears its type in the record and also locks the amount box.
    EXPECT_EQ(EventOf(editor).GetRemindType(), TRemindType::None);
    EXPECT_FALSE(form.cbRemindBeforeTimeAmount->isEnabled());
}

TEST_F(EditEventFormTest, TheImportanceActionsExcludeEachOtherAndShowTheBand)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
    editor->HighPriorityAction()->trigger();
    // Triggering the second action has to switch off the first: an event has one priority, so both
    // can't be checked.
    editor->LowPriorityAction()->trigger();
    EXPECT_FALSE(editor->HighPriorityAction()->isChecked());
    EXPECT_EQ(EventOf(editor).GetPriority(), TEventTaskPriority::Low);
    EXPECT_TRUE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
    // Triggering the checked action once more unchecks it, which takes the priority back to normal
    // and hides the band.
    editor->LowPriorityAction()->trigger();
    EXPECT_EQ(EventOf(editor).GetPriority(), TEventTaskPriority::Normal);
    EXPECT_FALSE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
}

// A stored event and whether it counts as overdue at the fixed time of the fixture.
struct TOverdueCase
{
    const char *name;
    TDateTime start;
    TDateTime end;
    bool wholeDay;
    bool overdue;
};

class OverdueBand : public EditEventFormTest, public ::testing::WithParamInterface<TOverdueCase>
{
};

// The clock stands at 2024-03-01 08:00.
TEST_P(OverdueBand, ShowsFromTheDayAfterTheLastDayOrOnceTheEndHasPassed)
{
    const TOverdueCase &c = GetParam();
    TEditEventForm *editor = Open(SaveEvent(c.start, c.end, c.wholeDay));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TControls(editor).pnlOverdueInfo->isVisibleTo(editor), c.overdue);
    // The band and slGeneralInfo appear and disappear together, so both are checked against the
    // same flag.
    EXPECT_EQ(TControls(editor).slGeneralInfo->isVisibleTo(editor), c.overdue);
}

// A whole-day event of 29 February ends at 1 March 0:00 and is past by 8:00, while one of 1 March
// runs until the next midnight. With an end equal to its start it still counts as the whole of 29
// February. Of the timed ones, an end at 7:00 has passed and one at 9:00 has not, even though that
// event has begun.
INSTANTIATE_TEST_SUITE_P(
    Events, OverdueBand,
    ::testing::Values(TOverdueCase{"WholeDayYesterday", At(2024, 2, 29), At(2024, 3, 1), true, true},
                      TOverdueCase{"WholeDayToday", At(2024, 3, 1), At(2024, 3, 2), true, false},
                      TOverdueCase{"WholeDayEndNotAfterStart", At(2024, 2, 29), At(2024, 2, 29), true, true},
                      TOverdueCase{"EndedThisMorning", At(2024, 3, 1, 6, 0), At(2024, 3, 1, 7, 0), false, true},
                      TOverdueCase{"EndsLater", At(2024, 3, 1, 7, 0), At(2024, 3, 1, 9, 0), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditEventFormTest, TheCalendarPageOpensStoredEventsInTheEventEditor)
{
    const int id = SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0));
    // The calendar page reaches the editor through this registered function and not by calling the
    // form itself, so the test takes the same way.
    const auto &open = TCalendarEditors::OpenInfo();
    ASSERT_TRUE(bool(open));
    open(TEvent::StaticInfoClass(), id);
    // The editor is looked for in the registry by type, id and key. The empty key stands for the
    // event as a whole; an occurrence has its time there.
    TEditInfoBaseForm *editor = TEditInfoFormRegistry::Instance().FindEditor(TEvent::StaticInfoClass().GetInfoTypeID(), id, QVariant());
    ASSERT_NE(dynamic_cast<TEditEventForm *>(editor), nullptr);
    EXPECT_EQ(TControls(editor).edtContent->text(), QStringLiteral("Meeting"));
}

// --- the recurrence page ---

TEST_F(EditEventFormTest, RepeatingAnExistingEventKeepsItsDayTimeAndLength)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 30)));
    ASSERT_NE(editor, nullptr);
    // The recurrence frame is created only when the event begins to repeat, so a single event has
    // neither the frame nor the tab.
    EXPECT_EQ(editor->RecurrenceFrame(), nullptr);
    EXPECT_FALSE(TabShown(editor, TFinder(editor).Get<QWidget>("tsRecurrence")));
    TFinder(editor).Get<QCheckBox>("cbRecurrenceFlag")->setChecked(true);
    ASSERT_NE(editor->RecurrenceFrame(), nullptr);
    EXPECT_TRUE(TabShown(editor, TFinder(editor).Get<QWidget>("tsRecurrence")));
    // This is the frame's own copy of the pattern, filled from the event when the box was checked.
    // The 90 minutes are the span from 9:00 to 10:30.
    const TRecurrenceInfo &info = editor->RecurrenceFrame()->WorkingCopy();
    EXPECT_EQ(DateTimeToQDate(info.GetRangeStartDate()), QDate(2024, 5, 1));
    EXPECT_TRUE(TDateUtils::SameTime(info.GetStartTimeOfDay(), At(2024, 5, 1, 9, 0)));
    EXPECT_EQ(info.GetDuration(), 90);
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    TEvent::TPtr stored = Stored(id);
    EXPECT_EQ(stored->GetPattern(), TRecurrencePatternType::Weekly);
    // Each weekday has one bit, at the position of its number. 1 May 2024 is a Wednesday, number
    // 3, so the set is 1 << 3 = 8.
    EXPECT_EQ(stored->GetWeeklySubPattern(), TWeekdaySet(1u << 3)); // Wednesday
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(*stored), 90);
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetStartTime(), At(2024, 5, 1, 9, 0)));
}

TEST_F(EditEventFormTest, ASeriesShowsItsDescriptionAndKeepsItsTimesOnTheRecurrencePage)
{
    TEditEventForm *editor = Open(SaveSeries(TRecurrencePatternType::Daily, At(2024, 5, 1, 9, 0), 60));
    ASSERT_NE(editor, nullptr);
    const TFinder f(editor);
    EXPECT_TRUE(f.Get<QWidget>("pnlRecurrenceInfo")->isVisibleTo(editor));
    EXPECT_TRUE(f.Get<QLabel>("lblRecurrenceInfo")->text().startsWith(QStringLiteral("Occurs every day")))
        << f.Get<QLabel>("lblRecurrenceInfo")->text().toStdString();
    // The times of a series are edited on the recurrence page, so the start date on the general
    // page is hidden while the event repeats.
    EXPECT_FALSE(TControls(editor).edtStartDate->isVisibleTo(editor));
    EXPECT_TRUE(TabShown(editor, f.Get<QWidget>("tsRecurrence")));
    // Looking changes nothing: closing asks no question.
    EXPECT_TRUE(editor->CanCloseRecord());
    EXPECT_TRUE(messages->Texts().isEmpty());

    // Unchecked, the saved event no longer recurs.
    f.Get<QCheckBox>("cbRecurrenceFlag")->setChecked(false);
    // With the box unchecked the event is a single one again, so its own date control comes back.
    EXPECT_TRUE(TControls(editor).edtStartDate->isVisibleTo(editor));
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_FALSE(Stored(editor->Record()->GetID())->IsRecurring());
}

// Runs the same check for each pattern type, as each one has its own settings to carry into the
// page and back.
class StoredSeries : public EditEventFormTest, public ::testing::WithParamInterface<TRecurrencePatternType>
{
};

// A stored series read into the recurrence page reads back the same.
TEST_P(StoredSeries, LookingAtItChangesNothing)
{
    TEditEventForm *editor = Open(SaveSeries(GetParam(), At(2024, 5, 1, 9, 0), 90));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->RecurrenceFrame(), nullptr);
    // Going to the page and back is the round trip under test, since leaving it takes the pattern
    // into the event. A value altered on the way would make the close check ask about saving.
    TFinder(editor).Get<QTabWidget>("pcMain")->setCurrentWidget(TFinder(editor).Get<QWidget>("tsRecurrence"));
    TFinder(editor).Get<QTabWidget>("pcMain")->setCurrentWidget(TFinder(editor).Get<QWidget>("tsGeneral"));
    EXPECT_TRUE(editor->CanCloseRecord());
    EXPECT_TRUE(messages->Texts().isEmpty()) << messages->LastText().toStdString();
}

// The four types start from the same date and length, so a failure points to the pattern and not
// to the times.
INSTANTIATE_TEST_SUITE_P(Events, StoredSeries,
                         ::testing::Values(TRecurrencePatternType::Daily, TRecurrencePatternType::Weekly,
                                           TRecurrencePatternType::Monthly, TRecurrencePatternType::Yearly));

TEST_F(EditEventFormTest, LeavingTheRecurrencePageWithAWeekWithoutDaysKeepsThePage)
{
    TEditEventForm *editor = Open(SaveSeries(TRecurrencePatternType::Weekly, At(2024, 5, 1, 9, 0), 60));
    ASSERT_NE(editor, nullptr);
    const TFinder f(editor);
    f.Get<QTabWidget>("pcMain")->setCurrentWidget(f.Get<QWidget>("tsRecurrence"));
    // Finds a weekday's box by its caption, inside the recurrence frame only. The cast on the last
    // return gives both returns of the lambda the same type.
    const auto weekday = [editor](const QString &name) {
        for (QCheckBox *box : editor->RecurrenceFrame()->findChildren<QCheckBox *>())
            if (box->text() == name)
                return box;
        return static_cast<QCheckBox *>(nullptr);
    };
    ASSERT_NE(weekday(QStringLiteral("Wednesday")), nullptr);
    // The series starts on Wednesday, 1 May, so that is the one day set. The click below clears it
    // and leaves a week with no day at all.
    ASSERT_TRUE(weekday(QStringLiteral("Wednesday"))->isChecked());
    weekday(QStringLiteral("Wednesday"))->click();
    f.Get<QTabWidget>("pcMain")->setCurrentWidget(f.Get<QWidget>("tsGeneral"));
    // The switch is refused, so the tab control still stands on the recurrence page after the
    // request for the other one.
    EXPECT_EQ(f.Get<QTabWidget>("pcMain")->currentWidget(), f.Get<QWidget>("tsRecurrence"));
    EXPECT_EQ(messages->LastText(), QStringLiteral("The recurrence info is not valid."));
    // Saving refuses the same way.
    messages->Clear();
    EXPECT_FALSE(editor->SaveRecord());
    EXPECT_EQ(messages->LastText(), QStringLiteral("The recurrence info is not valid."));

    // A valid pattern is taken into the event on the way out.
    weekday(QStringLiteral("Friday"))->click();
    f.Get<QTabWidget>("pcMain")->setCurrentWidget(f.Get<QWidget>("tsGeneral"));
    EXPECT_EQ(f.Get<QTabWidget>("pcMain")->currentWidget(), f.Get<QWidget>("tsGeneral"));
    // Friday is number 5, so only 1 << 5 is left: the cleared Wednesday has to be gone from the
    // event as well.
    EXPECT_EQ(EventOf(editor).GetWeeklySubPattern(), TWeekdaySet(1u << 5));
    EXPECT_TRUE(f.Get<QLabel>("lblRecurrenceInfo")->text().contains(QStringLiteral("Friday")));
}

TEST_F(EditEventFormTest, ABirthdayEventsRecurrenceCannotBeEdited)
{
    TContact::TPtr contact = TContact::Create();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->Save();
    TAnniversarySource source;
    // The contact is saved first, because the source refers to it by its id.
    source.contactID = contact->GetID();
    source.name = QStringLiteral("Ann");
    source.date = At(1990, 6, 15);
    source.calendarID = TCalendarMgr::Instance()->GetDefaultCalendarID();
    TEvent::TPtr birthday = TEvent::GetContactEvent(source, TAnniversaryType::Birthday, true, 0);
    birthday->Save();
    TEditEventForm *editor = Open(birthday->GetID());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(TFinder(editor).Get<QCheckBox>("cbRecurrenceFlag")->isEnabled());
    // The frame exists because a birthday event repeats, but it is disabled: the pattern can be
    // looked at and not changed.
    ASSERT_NE(editor->RecurrenceFrame(), nullptr);
    EXPECT_FALSE(editor->RecurrenceFrame()->isEnabled());
}

// --- one occurrence of a series ---

TEST_F(EditEventFormTest, AnOccurrenceEditsOnlyThatOccurrence)
{
    const int id = SaveSeries(TRecurrencePatternType::Daily, At(2024, 5, 1, 9, 0), 60);
    // The series runs daily from 1 May at 9:00, so 3 May at 9:00 is the scheduled time of its
    // third occurrence.
    TEditEventForm *editor = OpenOccurrence(id, At(2024, 5, 3, 9, 0));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsOccurrenceMode());
    const TControls form(editor);
    EXPECT_FALSE(TabShown(editor, TFinder(editor).Get<QWidget>("tsRecurrence")));
    // These actions are switched off in an occurrence's editor, and each name is printed when its
    // check fails.
    for (const char *name : {"actActionCopyTo", "actActionFolder", "actActionContact", "actActionCategory"})
        EXPECT_FALSE(editor->Action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(TFinder(editor).Get<TEventTaskAttachmentFrame>("fraAttachment")->IsReadOnly());
    EXPECT_EQ(DateText(form.edtStartDate), QStringLiteral("2024-05-03"));
    // Opening the occurrence alone must not count as a change, so closing raises no question.
    EXPECT_TRUE(editor->CanCloseRecord());
    EXPECT_TRUE(messages->Texts().isEmpty());

    Enter(form.cbStartTime, TDateUtils::FormatShortTime(At(2024, 5, 3, 14, 0)));
    form.edtContent->selectAll();
    QTest::keyClicks(form.edtContent, QStringLiteral("Moved meeting"));
    ASSERT_TRUE(editor->SaveRecord());
    // Still the occurrence after the save.
    ASSERT_TRUE(editor->IsOccurrenceMode());
    // Checked again because the save could bring the controls up to date from the record and turn
    // the action on.
    EXPECT_FALSE(editor->Action(QStringLiteral("actActionCopyTo"))->isEnabled());
    EXPECT_EQ(form.edtContent->text(), QStringLiteral("Moved meeting"));

    Reopen();
    TEvent::TPtr stored = Stored(id);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Meeting"));
    // A changed occurrence is found by its scheduled time, 9:00, even though it now starts at
    // 14:00. The series keeps its own title.
    TEventItem *item = stored->FindSpecialItem(At(2024, 5, 3, 9, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetContent(), QStringLiteral("Moved meeting"));
    EXPECT_TRUE(TDateUtils::SameDateTime(item->GetStartTime(), At(2024, 5, 3, 14, 0)));
}

// changedBefore tells whether the occurrence already has a stored version of its own when its
// editor opens.
struct TOccurrenceDeleteCase
{
    const char *name;
    bool changedBefore;
};

class OccurrenceDelete : public EditEventFormTest, public ::testing::WithParamInterface<TOccurrenceDeleteCase>
{
};

// Deleting from an occurrence's editor deletes that occurrence, whether it
// was changed before or not; the series stays.
TEST_P(OccurrenceDelete, DeletesThatOccurrenceOnly)
{
    const int id = SaveSeries(TRecurrencePatternType::Daily, At(2024, 5, 1, 9, 0), 60);
    const TDateTime time = At(2024, 5, 3, 9, 0);
    if (GetParam().changedBefore) {
        TEvent::TPtr event = TEvent::Create(id, true);
        // EditOccurrence gives the changeable version of this one occurrence. It reaches the file
        // only when the event it belongs to is saved.
        event->EditOccurrence(time).SetContent(QStringLiteral("Changed"));
        event->Save();
    }
    TEditEventForm *editor = OpenOccurrence(id, time);
    ASSERT_NE(editor, nullptr);
    // The question has to name the title of the occurrence itself, which differs from that of the
    // series once it was changed.
    const QString title = GetParam().changedBefore ? QStringLiteral("Changed") : QStringLiteral("Meeting");
    // The answer is queued first, because the question is asked and answered while the action is
    // still running.
    messages->QueueAnswer(mbaYes);
    editor->Action(QStringLiteral("actFileDelete"))->trigger();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to delete \"%1\"?").arg(title));
    EXPECT_FALSE(editor->isVisible());

    Reopen();
    TEvent::TPtr stored = Stored(id);
    ASSERT_TRUE(stored->IsRecurring());
    EXPECT_TRUE(stored->IsDeletedOccurrence(time));
    // An occurrence that had been changed must lose its stored version too, or it would be deleted
    // and changed at once.
    EXPECT_EQ(stored->FindSpecialItem(time), nullptr);
    // The next day's occurrence is still there, so the deletion did not spread along the series.
    EXPECT_FALSE(stored->IsDeletedOccurrence(At(2024, 5, 4, 9, 0)));
}

INSTANTIATE_TEST_SUITE_P(Events, OccurrenceDelete,
                         ::testing::Values(TOccurrenceDeleteCase{"Unchanged", false},
                                           TOccurrenceDeleteCase{"Changed", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditEventFormTest, AChangeOfTheEventFromAnOccurrenceIsAskedForAndSaved)
{
    const int id = SaveSeries(TRecurrencePatternType::Daily, At(2024, 5, 1, 9, 0), 60);
    TEditEventForm *editor = OpenOccurrence(id, At(2024, 5, 3, 9, 0));
    ASSERT_NE(editor, nullptr);
    // What the reminder sound dialog does: it sets the event's sound.
    EventOf(editor).SetRemindSoundFile(QStringLiteral("bell.wav"));
    // Queued before the close, which asks its question before it returns.
    messages->QueueAnswer(mbaYes);
    editor->close();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to save the changes of \"Meeting\"?"));
    Reopen();
    // The sound belongs to the series and not to the occurrence, so it is read from the stored
    // event itself.
    EXPECT_EQ(Stored(id)->GetRemindSoundFile(), QStringLiteral("bell.wav"));
}

TEST_F(EditEventFormTest, AnOccurrenceOpenedTwiceWithinAMillisecondHasOneEditor)
{
    const int id = SaveSeries(TRecurrencePatternType::Daily, At(2024, 5, 1, 9, 0), 60);
    const TDateTime computed = At(2024, 5, 3, 9, 0);
    // The stored scheduled time of the same occurrence, a few bits off.
    const TDateTime stored = computed + 0.2 / MSecsPerDay;
    TEditEventForm *first = OpenOccurrence(id, computed);
    TEditEventForm *second = OpenOccurrence(id, stored);
    EXPECT_EQ(first, second);
    // Another occurrence has its own editor.
    EXPECT_NE(OpenOccurrence(id, At(2024, 5, 4, 9, 0)), first);
}

// --- the controls and the record ---

// The date editor's empty date is not a date: the record gets its own empty
// date, which the record's check refuses by name.
TEST_F(EditEventFormTest, AnEmptyDateIsTheModelsEmptyDate)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    const TControls form(editor);
    form.edtEndDate->ClearDate();
    // The record is compared with NullDate itself, and the time box goes empty too, as there is no
    // day left for the time to belong to.
    EXPECT_EQ(EventOf(editor).GetEndTime(), NullDate);
    EXPECT_TRUE(form.cbEndTime->currentText().isEmpty());
    EXPECT_FALSE(editor->SaveRecord());
    EXPECT_EQ(messages->LastText(), QStringLiteral("End Time cannot be empty!"));

    // A new date is enough to make the same editor able to save again after the refusal.
    form.edtEndDate->SetDate(At(2024, 5, 2));
    ASSERT_TRUE(editor->SaveRecord());
    Reopen();
    EXPECT_EQ(DateTimeToQDate(Stored(editor->Record()->GetID())->GetEndTime()), QDate(2024, 5, 2));
}

TEST_F(EditEventFormTest, ADateTypedAndNotConfirmedIsSaved)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    TycDateBox *box = TControls(editor).edtStartDate->DateBox();
    ASSERT_NE(box, nullptr);
    // Setting the text of the box does not confirm it, which leaves the state of a user who types
    // a date and saves at once. The formatter writes the text in the form the box expects.
    box->setText(TycDateText::Format(At(2024, 5, 7)));
    ASSERT_TRUE(editor->SaveRecord());
    Reopen();
    TEvent::TPtr stored = Stored(editor->Record()->GetID());
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetStartTime(), At(2024, 5, 7, 9, 0)));
    // The typed date has to go through the same rule as a confirmed one: the end moves along from
    // 1 May to 7 May and keeps its 10:00.
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetEndTime(), At(2024, 5, 7, 10, 0)));
}

TEST_F(EditEventFormTest, RenamedEventLabelsAreRenamedInTheLabelList)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    QComboBox *labels = TFinder(editor).Get<QComboBox>("cbLabel");
    ASSERT_GT(labels->count(), 1);
    // The item's data is the id of the label. It stays the same when the name changes, so it is
    // used to find the entry again afterwards.
    const QVariant value = labels->itemData(1);
    TEventTaskLabelGatewayBase::UpdateName(QStringLiteral("TEventLabel"), value.toInt(), QStringLiteral("Gym"));
    // The new name is only in storage until this notification, which tells the open editor to
    // bring its list up to date.
    TOptionsNotificationMgr::Instance().Notify(ockEventLabels);
    EXPECT_EQ(labels->itemText(labels->findData(value)), QStringLiteral("Gym"));
}
