// The Calendar, Event and Task pages of the options dialog: the working-hour
// checks, which saves report which change, the alternate calendar, the Today
// settings with and without a data file, and renaming labels.
#include "AdapterTestSupport.h"
#include "CalendarMgr.h"
#include "CalendarOptionsFrame.h"
#include "CalendarUIModule.h"
#include "EventOptionsFrame.h"
#include "OptionsForm.h"
#include "OptionsPageRegistry.h"
#include "ShellServices.h"
#include "TaskOptionsFrame.h"
#include "ycAppInfo.h"
#include "db/ycDB.h"
#include "util/ycException.h"
#include "ycFileOptions.h"
#include "ycLocal.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptionsNotification.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace {

// Drives the option pages one at a time, without the dialog around them. A test gets a loaded page
// from NewPage, edits the controls it finds by object name, asks through Leave whether the page
// may be left, and calls SaveOptions. It then compares the returned change kinds with what reached
// TOptions, the data file's options or the label tables. The app path and TLocal are shared by the
// whole process, so SetUp points them at a temporary folder before the base fixture starts and
// TearDown puts them back.
class CalendarOptionsTest : public AdapterFixture
{
protected:
    void SetUp() override
    {
        // A language that offers every calendar, so the alternate calendar
        // can be chosen.
        appPath = languageDir.filePath(QStringLiteral("app/"));
        // Opening a QFile for writing creates the file but not a missing folder, so the folder has
        // to be made first.
        QDir().mkpath(appPath + QStringLiteral("Language/Eng"));
        QFile local(appPath + QStringLiteral("Language/Eng/Local.ini"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write("[General]\nAllowUseAllCalendars=1\n");
        local.close();
        TAppInfo::SetAppPath(appPath);
        // Dropped after the path is set, so the next instance is created with the new path. Both
        // steps come before the base SetUp, which therefore already runs with them.
        TLocal::FreeInstance();
        AdapterFixture::SetUp();
        TCalendarUIModule::Register();
    }
    void TearDown() override
    {
        // The pages go while the services and the base fixture still exist. Left to the member's
        // destructor they would outlive both, because that runs after TearDown.
        pages.clear();
        TShellServices::Clear();
        AdapterFixture::TearDown();
        // The temporary folder is deleted together with the fixture, so later tests must not be
        // left with a path into it or a TLocal made from it.
        TAppInfo::SetAppPath(QString());
        TLocal::FreeInstance();
    }

    // The page the dialog would build at that place, loaded.
    template <typename Page>
    Page &NewPage(int index)
    {
        const TOptionsPageFactory factory = TOptionsPageRegistry::Factory(index);
        EXPECT_TRUE(bool(factory));
        // The cast checks that the registry has the expected kind of page at this index.
        auto *page = dynamic_cast<Page *>(factory(nullptr));
        EXPECT_NE(page, nullptr);
        // The vector owns the page until TearDown. It holds pointers, so the reference returned
        // here stays valid when a test builds a second page and the vector grows.
        pages.emplace_back(page);
        page->LoadOptions();
        return *page;
    }
    template <typename T>
    static T *Control(QWidget &page, const char *name)
    {
        // The search goes through nested widgets and matches both name and type, so a control of
        // that name but another class also gives null.
        T *control = page.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Leaving the page; the message shown, empty when it may be left. The
    // dialog must have been asked to show the page before the message.
    QString Leave(TOptionsBaseFrame &page)
    {
        // Emptied first, so that LastText cannot return a message from an earlier call.
        boxes.Clear();
        bool shownFirst = false;
        // The flag records the situation at the moment of the callback: the right page was passed
        // and no message had been recorded yet. A page that showed its message first would leave
        // it false.
        const bool leaves = page.CheckBeforeLeave(
            [&](TOptionsBaseFrame *shown) { shownFirst = shown == &page && boxes.Boxes().isEmpty(); });
        if (leaves) {
            EXPECT_TRUE(boxes.Boxes().isEmpty());
            return {};
        }
        EXPECT_TRUE(shownFirst);
        return boxes.LastText();
    }
    QString LabelName(const QString &table, int id)
    {
        // Reads the table rather than the page, so the tests see what was really written to the
        // data file.
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_Name FROM %1 WHERE C_ID = %2").arg(table).arg(id), ckReadOnly);
        rows->GetDataSet().First();
        return rows->GetDataSet().Fields().front()->Value().toString();
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        // setText clears the edit's modified flag, so the flag has to be set after it, not before.
        edit->setText(text);
        edit->setModified(true); // as typing leaves it
    }

    QTemporaryDir languageDir;
    QString appPath;
    TMsgBoxRecorder boxes;
    // Owns the pages built by NewPage; emptied in TearDown.
    std::vector<std::unique_ptr<TOptionsBaseFrame>> pages;
};

TEST_F(CalendarOptionsTest, WorkingHoursMustBeTimesWithTheEndAfterTheStart)
{
    auto &page = NewPage<TCalendarOptionsFrame>(opiCalendar);
    EXPECT_EQ(page.GetTitle(), QStringLiteral("Calendar"));
    struct Case
    {
        // An empty message means the page may be left; focus names the combo box that must be
        // marked as wrong, or is null when nothing is refused.
        const char *start, *finish, *message, *focus;
    };
    // Equal times are refused just like reversed ones, so the end must be strictly later. A wrong
    // order is blamed on the start box, an unreadable time on the box that holds it; an empty text
    // counts as unreadable.
    const Case cases[] = {
        {"08:00", "17:00", "", nullptr},
        {"17:00", "08:00", "Start time cannot be later than end time.", "cbWorkStart"},
        {"09:00", "09:00", "Start time cannot be later than end time.", "cbWorkStart"},
        {"nine", "17:00", "Invalid time format.", "cbWorkStart"},
        {"08:00", "", "Invalid time format.", "cbWorkFinish"},
    };
    page.show();
    for (const Case &c : cases) {
        // The boxes are editable, so the text need not be one of the list's entries; that is how
        // "nine" and the empty text get in.
        Control<QComboBox>(page, "cbWorkStart")->setCurrentText(QLatin1String(c.start));
        Control<QComboBox>(page, "cbWorkFinish")->setCurrentText(QLatin1String(c.finish));
        EXPECT_EQ(Leave(page), QLatin1String(c.message)) << c.start << "-" << c.finish;
        if (c.focus) {
            QLineEdit *refused = Control<QComboBox>(page, c.focus)->lineEdit();
            // The whole refused text is selected, so the user's next keystroke replaces it.
            EXPECT_EQ(refused->selectedText(), refused->text()) << c.focus;
        }
    }
    // An hour with a single digit is accepted too: "7:30" is stored as the time 07:30.
    Control<QComboBox>(page, "cbWorkStart")->setCurrentText(QStringLiteral("7:30"));
    Control<QComboBox>(page, "cbWorkFinish")->setCurrentText(QStringLiteral("16:00"));
    EXPECT_EQ(page.SaveOptions(), ockCalendar);
    EXPECT_EQ(TOptions::Instance().GetWorkStart(), QTime(7, 30));
    EXPECT_EQ(TOptions::Instance().GetWorkFinish(), QTime(16, 0));
}

// The page shows the locale's rule a stored 0 stands for; left untouched,
// the 0 is kept, so the weeks go on following the locale.
TEST_F(CalendarOptionsTest, UntouchedLocaleFirstWeekRuleIsKept)
{
    // Set only while the page is built and loaded, and removed straight after so that later tests
    // do not run under it. German weeks follow the rule that the first week has at least four
    // days, which is the text expected below.
    qputenv("LC_ALL", "de_DE.UTF-8");
    TOptions::Instance().SetFirstWeekOfYear(0);
    auto &page = NewPage<TCalendarOptionsFrame>(opiCalendar);
    qunsetenv("LC_ALL");
    auto *rules = Control<QComboBox>(page, "cbFirstWeekOfYear");
    EXPECT_EQ(rules->currentText(), QStringLiteral("First 4-day week"));
    // The box shows a concrete rule although the stored value is 0. Saving must not write that
    // rule back, or the setting would stop following the locale.
    EXPECT_EQ(page.SaveOptions(), 0);
    EXPECT_EQ(TOptions::Instance().GetFirstWeekOfYearSetting(), 0);

    // The entry is looked up by the value it stores, not by its row. Choosing it replaces the 0
    // with an explicit 2.
    rules->setCurrentIndex(rules->findData(2));
    EXPECT_EQ(page.SaveOptions(), ockCalendar);
    EXPECT_EQ(TOptions::Instance().GetFirstWeekOfYearSetting(), 2);
}

TEST_F(CalendarOptionsTest, WorkdaysAndFirstDayOfWeekAreStoredAsWeekdayNumbers)
{
    auto &page = NewPage<TCalendarOptionsFrame>(opiCalendar);
    auto *days = Control<QListWidget>(page, "clbWorkdays");
    ASSERT_EQ(days->count(), 7);
    // Sunday first; Monday to Friday ticked by default.
    EXPECT_EQ(days->item(0)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(days->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(days->item(1)->checkState(), Qt::Checked);
    // Rows and weekday numbers agree except for Sunday: row 5 is Friday, number 5, while row 0 is
    // Sunday, number 7.
    days->item(0)->setCheckState(Qt::Checked); // Sunday
    days->item(5)->setCheckState(Qt::Unchecked); // Friday
    auto *firstDay = Control<QComboBox>(page, "cbFirstDayOfWeek");
    firstDay->setCurrentIndex(firstDay->findData(1));
    EXPECT_EQ(page.SaveOptions(), ockCalendar);
    // Bit n stands for weekday n and bit 0 is unused. Sunday plus Monday to Thursday gives 128 + 2
    // + 4 + 8 + 16 = 158, which needs all eight bits of the quint8.
    EXPECT_EQ(TOptions::Instance().GetWorkdays(), quint8((1 << 7) | (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4)));
    EXPECT_EQ(TOptions::Instance().GetFirstDayOfWeek(), 1);
    // The first save has become the new stored state, so a second one finds nothing to report.
    EXPECT_EQ(page.SaveOptions(), 0);
}

TEST_F(CalendarOptionsTest, UntickingTheAlternateCalendarClearsIt)
{
    TCalendarMgr *mgr = TCalendarMgr::Instance();
    ASSERT_GE(mgr->Count(), 2);
    const TCalendar *lunar = nullptr;
    // Takes the last calendar that is not the default one; with at least two calendars there is
    // one to find.
    for (int i = 0; i < mgr->Count(); ++i)
        if (mgr->GetCalendar(i) != mgr->GetDefaultCalendar())
            lunar = mgr->GetCalendar(i);
    ASSERT_NE(lunar, nullptr);
    // Stored before the page is built, because the page takes its state from the options when it
    // loads.
    TOptions::Instance().SetSpareCalendarGUID(lunar->GetCalendarGUID());

    auto &page = NewPage<TCalendarOptionsFrame>(opiCalendar);
    auto *use = Control<QCheckBox>(page, "cbUseSpareCalendar");
    auto *list = Control<QComboBox>(page, "cbCalendarList");
    // The page is not shown in this test, so isVisible would be false in any case; isHidden tells
    // whether the group itself was hidden.
    EXPECT_FALSE(Control<QGroupBox>(page, "glAdvanced")->isHidden());
    EXPECT_TRUE(use->isChecked());
    EXPECT_TRUE(list->isEnabled());
    // The list identifies calendars by ID while the option holds a GUID, so both are compared
    // through the same calendar. The default calendar is not offered as its own alternate.
    EXPECT_EQ(list->currentData().toInt(), lunar->GetID());
    EXPECT_EQ(list->findData(mgr->GetDefaultCalendar()->GetID()), -1);

    // A click sends the signals a user's click would, which the enabling of the list depends on.
    use->click();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(page.SaveOptions(), ockCalendar);
    EXPECT_FALSE(TOptions::Instance().HasSpareCalendar());

    // Ticking the box again without touching the list stores the same calendar as before.
    use->click();
    EXPECT_EQ(page.SaveOptions(), ockCalendar);
    EXPECT_EQ(TOptions::Instance().GetSpareCalendarGUID(), lunar->GetCalendarGUID());
}

TEST_F(CalendarOptionsTest, TodaySettingsGoToTheDataFileAndNeedOne)
{
    auto &page = NewPage<TCalendarOptionsFrame>(opiCalendar);
    auto *days = Control<QSpinBox>(page, "edtShowDaysInToday");
    EXPECT_EQ(days->value(), TFileOptions::Instance().GetGeneralFileOptions().ShowDaysInToday);
    days->setValue(12);
    // This number lives in the data file's options, not in TOptions, and has a change kind of its
    // own.
    EXPECT_EQ(page.SaveOptions(), ockToday);
    EXPECT_EQ(TFileOptions::Instance().GetGeneralFileOptions().ShowDaysInToday, 12);
    // The spin box limits the value itself: 500 becomes 100 before a save can see it.
    days->setValue(500);
    EXPECT_EQ(days->value(), 100);

    // Without a data file: the Today box is off, the rest still saves, and
    // the alternate calendar the file's calendars cannot show is kept.
    const QUuid spare = QUuid::createUuid();
    // A fresh GUID matches no existing calendar, so it can survive only if the save leaves the
    // option alone.
    TOptions::Instance().SetSpareCalendarGUID(spare);
    THeDBFileBase::Instance()->Close();
    ASSERT_FALSE(TFileOptions::Instance().IsFileOpen());
    // A new page is needed, since the first one was loaded while the file was still open.
    auto &closed = NewPage<TCalendarOptionsFrame>(opiCalendar);
    EXPECT_FALSE(Control<QGroupBox>(closed, "gbToday")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(closed, "cbUseSpareCalendar")->isEnabled());
    // A disabled spin box still accepts a value set from code, so the save itself has to ignore
    // it; the 0 below shows that it does.
    Control<QSpinBox>(closed, "edtShowDaysInToday")->setValue(3);
    EXPECT_EQ(closed.SaveOptions(), 0);
    EXPECT_EQ(TOptions::Instance().GetSpareCalendarGUID(), spare);
    EXPECT_FALSE(Control<QGroupBox>(NewPage<TEventOptionsFrame>(opiEvent), "gbLabels")->isEnabled());
}

TEST_F(CalendarOptionsTest, OnlyTheCustomEventLabelsCanBeRenamed)
{
    auto &page = NewPage<TEventOptionsFrame>(opiEvent);
    EXPECT_EQ(page.GetTitle(), QStringLiteral("Event"));
    const struct
    {
        const char *edit, *name;
        bool editable;
    } cases[] = {
        {"edtImportant", "Important", false}, {"edtBusiness", "Business", false},
        {"edtAnniversary", "Anniversary", false}, {"edtReserved1", "Custom 1", true},
        {"edtReserved4", "Custom 4", true},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = Control<QLineEdit>(page, c.edit);
        EXPECT_EQ(edit->text(), QLatin1String(c.name)) << c.edit;
        EXPECT_EQ(edit->isReadOnly(), !c.editable) << c.edit;
    }
    EXPECT_EQ(page.SaveOptions(), 0);
    // The outer spaces are removed on saving: "  Travel " is stored as "Travel". This edit belongs
    // to row 9 of the table, and row 2 is read to show that a fixed label is untouched.
    Type(Control<QLineEdit>(page, "edtReserved2"), QStringLiteral("  Travel "));
    EXPECT_EQ(Leave(page), QString());
    EXPECT_EQ(page.SaveOptions(), ockEventLabels);
    EXPECT_EQ(LabelName(QStringLiteral("T_EventLabel"), 9), QStringLiteral("Travel"));
    EXPECT_EQ(LabelName(QStringLiteral("T_EventLabel"), 2), QStringLiteral("Important"));
    // After the save the edit no longer counts as changed, so the same name is not reported twice.
    EXPECT_EQ(page.SaveOptions(), 0);
}

TEST_F(CalendarOptionsTest, TaskLabelNamesMustBeFilledAndDistinct)
{
    auto &page = NewPage<TTaskOptionsFrame>(opiTask);
    EXPECT_EQ(page.GetTitle(), QStringLiteral("Task"));
    QLineEdit *third = Control<QLineEdit>(page, "edtReserved3");
    const struct
    {
        // The same edit is used for each case in turn. Spaces alone count as empty, and names are
        // compared without regard to case or outer spaces, so " custom 5" collides with "Custom
        // 5".
        const char *typed, *message;
    } cases[] = {
        {"   ", "Name cannot be empty!"},
        {" custom 5", "Name cannot be duplicate!"},
        {"Errands", ""},
    };
    for (const auto &c : cases) {
        Type(third, QLatin1String(c.typed));
        EXPECT_EQ(Leave(page), QLatin1String(c.message)) << c.typed;
    }
}

TEST_F(CalendarOptionsTest, TwoTaskLabelsSwapNamesInOneSave)
{
    auto &page = NewPage<TTaskOptionsFrame>(opiTask);
    // Each new name is still stored for the other label, so the duplicate check has to compare the
    // edits with one another, not with the names in the table.
    Type(Control<QLineEdit>(page, "edtReserved1"), QStringLiteral("Custom 2"));
    Type(Control<QLineEdit>(page, "edtReserved2"), QStringLiteral("Custom 1"));
    EXPECT_EQ(Leave(page), QString());
    int heard = 0;
    // The listener refers to a local variable, so it is removed again before the test ends.
    TOptionsNotificationMgr::Instance().AddListener(this, [&heard](TOptionsChangeKinds) { ++heard; });
    EXPECT_EQ(page.SaveOptions(), ockTaskLabels);
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 2), QStringLiteral("Custom 2"));
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 3), QStringLiteral("Custom 1"));
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 4), QStringLiteral("Custom 3"));
    EXPECT_EQ(heard, 0); // the dialog broadcasts, not the page
}

TEST_F(CalendarOptionsTest, ARenameRolledBackIsSavedAgainNextTime)
{
    auto &page = NewPage<TTaskOptionsFrame>(opiTask);
    TycConnectionBase &db = *GetCurrentConnection();
    // The trigger makes the database refuse this one name and lets other updates through, so the
    // failure comes in the middle of a save and not from the page's own checks.
    db.ExecSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON T_TaskLabel WHEN NEW.C_Name = 'Errands' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Type(Control<QLineEdit>(page, "edtReserved1"), QStringLiteral("Errands"));
    EXPECT_THROW(page.SaveOptions(), Exception);
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 2), QStringLiteral("Custom 1"));
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 3), QStringLiteral("Custom 2"));

    db.ExecSQL(QStringLiteral("DROP TRIGGER refuse"));
    // Nothing is typed again. The failed save must have left the edit marked as changed, otherwise
    // this call would return 0 and the name would be lost.
    EXPECT_EQ(page.SaveOptions(), ockTaskLabels);
    EXPECT_EQ(LabelName(QStringLiteral("T_TaskLabel"), 2), QStringLiteral("Errands"));
}

} // namespace

namespace {

// The options dialog on its Calendar, Event and Task pages, for a person to look at.
TEST_F(CalendarOptionsTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QV_REMINDER_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_REMINDER_SHOTS to write the pictures";
    QDir().mkpath(folder);
    const struct
    {
        int page;
        const char *file;
    } shots[] = {{opiCalendar, "/options-calendar.png"}, {opiEvent, "/options-event.png"},
                 {opiTask, "/options-task.png"}};
    for (const auto &shot : shots) {
        // A new dialog is made for each picture and opened directly on the page wanted.
        TOptionsForm form(shot.page);
        form.show();
        // Lets the pending layout and paint events run, so that the picture shows the finished
        // dialog.
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.grab().save(folder + QLatin1String(shot.file)));
    }
}

} // namespace
