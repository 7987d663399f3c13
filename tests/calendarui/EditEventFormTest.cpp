// The event editor on a data file in a temporary folder, on a fixed clock
// (2024-03-01 08:00): new events saved and read back, the whole-day event's
// exclusive end, start and end kept consistent, the reminder amount, the
// importance and the overdue band.
#include "CalendarEditors.h"
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "EditEventForm.h"
#include "EditInfoFormRegistry.h"
#include "EventRecord.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "ViewsModule.h"
#include "ycDateEdit.h"
#include "ycDateTime.h"
#include "ycDateUtils.h"
#include "ycDBEdit.h"
#include "ycInfoClass.h"
#include "ycMsgBoxRecorder.h"
#include "ycOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

// The editor's controls, found by name as the user finds them by caption.
struct TControls
{
    explicit TControls(QWidget *editor)
        : edtContent(Find<TycDBEdit>(editor, "edtContent")),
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

    template <class W>
    static W *Find(QWidget *editor, const char *name)
    {
        W *child = editor->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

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

class EditEventFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        SetNowProvider([] { return At(2024, 3, 1, 8, 0); });
        TOptions::FreeInstance();
        TCalendarModel::Register();
        TViewsModule::Register();
        TCalendarUIModule::Register();
        THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
        messages = std::make_unique<TMsgBoxRecorder>();
        fileName = dir.filePath(QStringLiteral("events.hef"));
        THeDBFileBase::Instance()->CreateAndOpen(fileName, QString());
    }

    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCalendarEditors::Clear();
        THeDBFileBase::FreeInstance();
        TOptions::FreeInstance();
        messages.reset();
        SetNowProvider({});
        qunsetenv("QUORVANE_HOME");
        QLocale::setDefault(savedLocale);
    }

    void Reopen()
    {
        THeDBFileBase::FreeInstance();
        THeDBFileBase::Instance()->OpenFile(fileName, QString());
    }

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

    static TEditEventForm *Open(int id)
    {
        auto *editor = dynamic_cast<TEditEventForm *>(
            TEditInfoBaseForm::OpenInfo(TEvent::StaticInfoClass(), NoneID, id));
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    static TEvent &EventOf(TEditEventForm *editor) { return *dynamic_cast<TEvent *>(editor->Record()); }

    // Puts the text into an editable box as if typed, and leaves the box.
    static void Enter(QComboBox *box, const QString &text)
    {
        box->setEditText(text);
        emit box->lineEdit()->editingFinished();
    }

    static QString DateText(const TycDateEdit *edit)
    {
        return edit->IsEmptyDate() ? QString() : DateTimeToQDate(edit->Date()).toString(Qt::ISODate);
    }

    QTemporaryDir dir;
    QString fileName;
    QLocale savedLocale;
    std::unique_ptr<TMsgBoxRecorder> messages;
};

} // namespace

TEST_F(EditEventFormTest, ANewEventIsSavedWithWhatWasEnteredAndReadBack)
{
    TEditInfoBaseForm *base = TEditInfoBaseForm::NewInfo(
        TEvent::StaticInfoClass(),
        [](TInfoObject &record) {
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
    form.edtContent->DataLink().UpdateRecord();
    QTest::keyClicks(form.edtPlace, QStringLiteral("Main Street"));
    form.edtPlace->DataLink().UpdateRecord();
    form.edtStartDate->SetDate(At(2024, 5, 2));
    form.cbRemindFlag->setChecked(true);
    Enter(form.cbRemindBeforeTimeAmount, QStringLiteral("45"));
    editor->HighPriorityAction()->trigger();
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    TEvent::TPtr stored = TEvent::Create(id, false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Dentist"));
    EXPECT_EQ(stored->GetPlace(), QStringLiteral("Main Street"));
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetStartTime(), At(2024, 5, 2, 9, 0)));
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetEndTime(), At(2024, 5, 2, 10, 30)));
    EXPECT_EQ(stored->GetRemindType(), TRemindType::BeforeStart);
    EXPECT_EQ(stored->GetRemindBeforeMinutes(), 45);
    EXPECT_EQ(stored->GetPriority(), TEventTaskPriority::High);
}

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
    EXPECT_FALSE(TControls(editor).cbStartTime->isVisibleTo(editor));
    EXPECT_FALSE(TControls(editor).cbEndTime->isVisibleTo(editor));
}

INSTANTIATE_TEST_SUITE_P(Events, WholeDayEnd,
                         ::testing::Values(TWholeDayCase{At(2024, 5, 1), At(2024, 5, 2), "2024-05-01", "2024-05-01"},
                                           TWholeDayCase{At(2024, 5, 1), At(2024, 5, 4), "2024-05-01", "2024-05-03"},
                                           // An end not after the start day is shown as it is.
                                           TWholeDayCase{At(2024, 5, 1), At(2024, 5, 1), "2024-05-01", "2024-05-01"}));

TEST_F(EditEventFormTest, ChoosingAWholeDayEventsLastDayStoresTheMidnightAfterIt)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1), At(2024, 5, 2), true));
    ASSERT_NE(editor, nullptr);
    TControls(editor).edtEndDate->SetDate(At(2024, 5, 3));
    EXPECT_TRUE(TDateUtils::SameDateTime(EventOf(editor).GetEndTime(), At(2024, 5, 4)));
    EXPECT_EQ(DateText(TControls(editor).edtEndDate), QStringLiteral("2024-05-03"));
}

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
    EXPECT_EQ(TControls(editor).cbStartTime->currentText(), TDateUtils::FormatShortTime(c.expectedStart));
    EXPECT_EQ(TControls(editor).cbEndTime->currentText(), TDateUtils::FormatShortTime(c.expectedEnd));
}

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
    form.cbRemindBeforeTimeUnit->setCurrentIndex(form.cbRemindBeforeTimeUnit->findData(int(TTimeUnit::Minute)));
    struct
    {
        const char *typed;
        qint64 minutes;
        const char *shown;
        TTimeUnit unit;
    } const cases[] = {{"90", 90, "90", TTimeUnit::Minute}, {"120", 120, "2", TTimeUnit::Hour}};
    for (const auto &c : cases) {
        form.cbRemindBeforeTimeUnit->setCurrentIndex(form.cbRemindBeforeTimeUnit->findData(int(TTimeUnit::Minute)));
        Enter(form.cbRemindBeforeTimeAmount, QString::fromLatin1(c.typed));
        EXPECT_EQ(EventOf(editor).GetRemindBeforeMinutes(), c.minutes) << c.typed;
        EXPECT_EQ(form.cbRemindBeforeTimeAmount->currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(form.cbRemindBeforeTimeUnit->currentData().toInt(), int(c.unit)) << c.typed;
    }
    form.cbRemindFlag->setChecked(false);
    EXPECT_EQ(EventOf(editor).GetRemindType(), TRemindType::None);
    EXPECT_FALSE(form.cbRemindBeforeTimeAmount->isEnabled());
}

TEST_F(EditEventFormTest, TheImportanceActionsExcludeEachOtherAndShowTheBand)
{
    TEditEventForm *editor = Open(SaveEvent(At(2024, 5, 1, 9, 0), At(2024, 5, 1, 10, 0)));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
    editor->HighPriorityAction()->trigger();
    editor->LowPriorityAction()->trigger();
    EXPECT_FALSE(editor->HighPriorityAction()->isChecked());
    EXPECT_EQ(EventOf(editor).GetPriority(), TEventTaskPriority::Low);
    EXPECT_TRUE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
    editor->LowPriorityAction()->trigger();
    EXPECT_EQ(EventOf(editor).GetPriority(), TEventTaskPriority::Normal);
    EXPECT_FALSE(TControls(editor).pnlPriorityInfo->isVisibleTo(editor));
}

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
    EXPECT_EQ(TControls(editor).slGeneralInfo->isVisibleTo(editor), c.overdue);
}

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
    const auto &open = TCalendarEditors::OpenInfo();
    ASSERT_TRUE(bool(open));
    open(TEvent::StaticInfoClass(), id);
    TEditInfoBaseForm *editor = TEditInfoFormRegistry::Instance().FindEditor(TEvent::StaticInfoClass().GetInfoTypeID(), id, QVariant());
    ASSERT_NE(dynamic_cast<TEditEventForm *>(editor), nullptr);
    EXPECT_EQ(TControls(editor).edtContent->text(), QStringLiteral("Meeting"));
}
