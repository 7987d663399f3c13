/*
 * Drives the holiday import dialog through its own widgets and checks the outcome in the event
 * table and in the recorded message boxes. Holiday files go into a temporary language folder
 * before the dialog is first asked for, because it is built on first use and reads the folder
 * then; a reset makes the next call read it again. The import runs inside the click on its button,
 * so whatever has to happen midway is queued as a timer beforehand. Later cases break the event
 * table under a run and expect the dialog to close with nothing imported.
 */
#include "AdapterTestSupport.h"
#include "CalendarUIModule.h"
#include "EventLabel.h"
#include "ImportHolidaysForm.h"
#include "ShellApplication.h"
#include "SpoiltTable.h"
#include "ShellServices.h"
#include "ycAppInfo.h"
#include "db/ycDB.h"
#include "ycLangID.h"
#include "ycLocal.h"
#include "util/ycMsgBox.h"
#include "util/ycMsgBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class ImportHolidaysTest : public AdapterFixture
{
protected:
    void SetUp() override
    {
        AdapterFixture::SetUp();
        // The closing slash is needed, since folder names are appended to this path directly.
        appPath = dir.filePath(QStringLiteral("app/"));
        QDir().mkpath(appPath + QStringLiteral("Language/Eng/Holiday"));
        TAppInfo::SetAppPath(appPath);
        // Drops an instance left from before, so the next one is made with the program path set
        // above.
        TLocal::FreeInstance();
    }
    void TearDown() override
    {
        // The dialog goes first, while the services and the data file it works with still exist.
        form.reset();
        TShellServices::Clear();
        TAppInfo::SetAppPath(QString());
        TLocal::FreeInstance();
        AdapterFixture::TearDown();
    }

    QString HolidayFolder() const { return appPath + QStringLiteral("Language/Eng/Holiday/"); }
    // A holiday file with these Gregorian "date,name" entries.
    QString WriteHolidayFile(const QString &path, const QString &title, int langID, const QString &entries)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Entries go on one line as date and name in turn, such as "1.1,New Year,12.25,Christmas".
        // The arg() calls are chained, so a title holding a marker like %2 would have it replaced
        // by the next value.
        file.write(QStringLiteral("[Info]\nTitle=%1\nPlace=Testland\nLangID=%2\n\n[Gregorian]\n1=%3\n")
                       .arg(title)
                       .arg(langID)
                       .arg(entries)
                       .toUtf8());
        return path;
    }
    void AllowImportAll()
    {
        // This setting adds the "[All Predefined Holidays]" entry. A dialog that is already open
        // does not show it, so callers write the file before building one.
        QFile file(HolidayFolder() + QStringLiteral("Holiday.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nAllowImportAllHolidays=1\n");
    }

    TImportHolidaysForm &Form()
    {
        // Built on first use, which lets a test prepare the folder first and start over with
        // form.reset().
        if (!form) {
            form = std::make_unique<TImportHolidaysForm>();
            form->show();
        }
        return *form;
    }
    template <typename T>
    T *Control(const char *name)
    {
        T *control = Form().findChild<T *>(QLatin1String(name));
        // Names the missing control in the test output before the caller uses the null pointer.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList GroupTexts()
    {
        QStringList texts;
        auto *groups = Control<QComboBox>("cbPredefinedHolidayGroups");
        for (int i = 0; i < groups->count(); ++i)
            texts << groups->itemText(i);
        return texts;
    }
    QStringList HolidayNames()
    {
        QStringList names;
        auto *list = Control<QListWidget>("clbHolidays");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    bool ImportEnabled() { return Control<QPushButton>("btnImport")->isEnabled(); }
    int HolidayEvents() const
    {
        // Counts by label, so events without the holiday label are left out of the number.
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_LabelID = %1").arg(HolidayEventLabelID), ckReadOnly);
        rows->GetDataSet().First();
        return rows->GetDataSet().Fields().front()->Value().toInt();
    }
    // Runs the action once the import has started (from its first progress step).
    static void DuringImport(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    QString appPath;
    std::unique_ptr<TImportHolidaysForm> form;
    TMsgBoxRecorder boxes;
};

TEST_F(ImportHolidaysTest, LanguageFolderWithoutHolidayFilesOffersNothingToImport)
{
    struct Case
    {
        bool allowAll;
        QStringList groups;
    };
    // The order matters: the setting file written for the second case stays in the folder, so the
    // case without it has to come first.
    const Case cases[] = {{false, {}}, {true, {QStringLiteral("[All Predefined Holidays]")}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allowAll);
        if (c.allowAll)
            AllowImportAll();
        form.reset();
        EXPECT_EQ(GroupTexts(), c.groups);
        EXPECT_TRUE(HolidayNames().isEmpty());
        EXPECT_TRUE(Control<QLabel>("lblHolidayGroupTitle")->text().isEmpty());
        // Offering the all-holidays entry is not enough; with no holiday in the list there is
        // nothing to import.
        EXPECT_FALSE(ImportEnabled());
        EXPECT_FALSE(Control<QPushButton>("btnSelectAll")->isEnabled());
    }
}

TEST_F(ImportHolidaysTest, GroupOfTheUsersLanguageIsPickedElseLanguageNeutralOne)
{
    const int userLangID = TLangID::GetUserDefaultLangID();
    // The user's language depends on the machine, so the other one is chosen to differ from it
    // whatever it is.
    const int otherLangID = userLangID == 2052 ? 1033 : 2052;
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0, QStringLiteral("1.1,New Year"));
    WriteHolidayFile(HolidayFolder() + QStringLiteral("b.qhl"), QStringLiteral("Other"), otherLangID,
                     QStringLiteral("2.2,Other Day"));
    // Takes the user's language and has no title, so one file tests both the choice of group and
    // the fallback to the file name.
    WriteHolidayFile(HolidayFolder() + QStringLiteral("c.qhl"), QString(), userLangID, QStringLiteral("3.3,Own Day"));
    // Without a title the file name stands for the group.
    EXPECT_EQ(GroupTexts(), (QStringList{"Neutral", "Other", "c.qhl"}));
    EXPECT_EQ(Control<QComboBox>("cbPredefinedHolidayGroups")->currentText(), QStringLiteral("c.qhl"));
    EXPECT_EQ(Control<QLabel>("lblHolidayGroupTitle")->text(), QStringLiteral("c.qhl:"));
    EXPECT_EQ(HolidayNames(), QStringList{"Own Day"});

    // Without a file in the user's language the choice falls to the one with language 0, and not
    // to the other language.
    QFile::remove(HolidayFolder() + QStringLiteral("c.qhl"));
    form.reset();
    EXPECT_EQ(Control<QComboBox>("cbPredefinedHolidayGroups")->currentText(), QStringLiteral("Neutral"));
    EXPECT_EQ(HolidayNames(), QStringList{"New Year"});

    AllowImportAll();
    form.reset();
    // The all-holidays entry comes first and is the one picked; it lists the holidays of both
    // remaining files together.
    EXPECT_EQ(Control<QComboBox>("cbPredefinedHolidayGroups")->currentIndex(), 0);
    EXPECT_EQ(HolidayNames(), (QStringList{"New Year", "Other Day"}));
}

TEST_F(ImportHolidaysTest, FileRadioBrowsesAndCancelledBrowseLeavesTheListEmpty)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0, QStringLiteral("1.1,New Year"));
    const QString own = WriteHolidayFile(dir.filePath(QStringLiteral("own.qhl")), QStringLiteral("Own"), 0,
                                         QStringLiteral("4.1,Fools Day,7.4,Independence Day"));
    Form();
    // Choosing the file option opens a modal file dialog inside click(). The timer is queued first
    // so that it can dismiss that dialog from within; otherwise the test would wait for good.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    Control<QRadioButton>("rbImportFromHolidaysFile")->click();
    // The predefined holidays must not stay listed once the file option is chosen, even though no
    // file was picked.
    EXPECT_TRUE(HolidayNames().isEmpty());
    EXPECT_FALSE(ImportEnabled());
    EXPECT_FALSE(Control<QComboBox>("cbPredefinedHolidayGroups")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("btnBrowseHolidaysFile")->isEnabled());

    QTimer::singleShot(0, [own] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // This is the name of the line edit in Qt's own file dialog. If it is not found,
            // selectFile() sets the choice instead.
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(own);
            else
                dialog->selectFile(own);
            // QFileDialog::accept() is protected while QDialog::accept() is public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    Control<QPushButton>("btnBrowseHolidaysFile")->click();
    EXPECT_EQ(Control<QLineEdit>("edtHolidaysFile")->text(), own);
    EXPECT_EQ(Control<QLabel>("lblHolidayGroupTitle")->text(), QStringLiteral("Own:"));
    EXPECT_EQ(HolidayNames(), (QStringList{"Fools Day", "Independence Day"}));
    EXPECT_TRUE(ImportEnabled());

    // Going back to the predefined option lists that group's holidays again in place of the
    // file's.
    Control<QRadioButton>("rbImportPredefinedHolidays")->click();
    EXPECT_EQ(HolidayNames(), QStringList{"New Year"});
}

TEST_F(ImportHolidaysTest, ImportNeedsATickedHolidayAndAValidDayCount)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0,
                     QStringLiteral("1.1,New Year,12.25,Christmas"));
    EXPECT_EQ(Control<QComboBox>("cbRemindBeforeDays")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Control<QComboBox>("cbRemindBeforeDays")->count(), 5);
    EXPECT_TRUE(ImportEnabled());

    Control<QPushButton>("btnUnselectAll")->click();
    EXPECT_FALSE(ImportEnabled());
    // Reversing an empty selection ticks both holidays.
    Control<QPushButton>("btnReverseSelect")->click();
    EXPECT_TRUE(ImportEnabled());
    auto *list = Control<QListWidget>("clbHolidays");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    list->item(0)->setCheckState(Qt::Unchecked);
    // One ticked holiday is enough; the button goes off with the last one.
    EXPECT_TRUE(ImportEnabled());
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(ImportEnabled());
    // Ticks both again, so that the days box is the sole reason for the button going off below.
    Control<QPushButton>("btnSelectAll")->click();

    // An empty days box cannot be imported with; without reminding it does not matter.
    Control<QComboBox>("cbRemindBeforeDays")->setCurrentText(QString());
    EXPECT_FALSE(ImportEnabled());
    Control<QCheckBox>("cbRemind")->setChecked(false);
    EXPECT_FALSE(Control<QComboBox>("cbRemindBeforeDays")->isEnabled());
    EXPECT_TRUE(ImportEnabled());
}

TEST_F(ImportHolidaysTest, CancellingDuringTheImportClosesWithCancelAndCreatesNoEvent)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0,
                     QStringLiteral("1.1,New Year,12.25,Christmas"));
    // Three ways to cancel: the button, closing the window and reject(). They have to ask the same
    // question and end alike.
    const std::function<void(TImportHolidaysForm &)> ways[] = {
        [](TImportHolidaysForm &f) { f.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); },
        [](TImportHolidaysForm &f) { f.close(); },
        [](TImportHolidaysForm &f) { f.reject(); },
    };
    for (const auto &cancel : ways) {
        form.reset();
        // The recorder outlives the dialogs of the loop, so texts from the previous way are
        // dropped before counting.
        boxes.Clear();
        // "No" first: the import goes on until the second request.
        boxes.QueueAnswer(mbaNo);
        boxes.QueueAnswer(mbaYes);
        TImportHolidaysForm &f = Form();
        // Queued before the click below and run while the import is under way, as IsImporting()
        // confirms.
        DuringImport([&f, cancel] {
            EXPECT_TRUE(f.IsImporting());
            EXPECT_TRUE(f.findChild<QProgressBar *>(QStringLiteral("pbProgress"))->isVisible());
            EXPECT_FALSE(f.findChild<QPushButton *>(QStringLiteral("btnSelectAll"))->isEnabled());
            cancel(f);
            // The first request was answered with No, so the dialog stays and the second request
            // asks again.
            EXPECT_TRUE(f.isVisible());
            cancel(f);
        });
        Control<QPushButton>("btnImport")->click();
        // Two requests, two questions, and no message about success after them.
        EXPECT_EQ(boxes.Texts(), (QStringList{"Do you want to cancel importing?", "Do you want to cancel importing?"}));
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        // Cancelling midway leaves no holiday behind, not even one handled before the answer.
        EXPECT_EQ(HolidayEvents(), 0);
    }
}

TEST_F(ImportHolidaysTest, ImportReportsItsRealCountAndSkipsDuplicates)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0,
                     QStringLiteral("1.1,New Year,12.25,Christmas,7.4,Independence Day"));
    // Unticks Independence Day, so two of the three holidays are imported.
    Control<QListWidget>("clbHolidays")->item(2)->setCheckState(Qt::Unchecked);
    Control<QPushButton>("btnImport")->click();
    EXPECT_EQ(Form().result(), QDialog::Accepted);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Import Succeeded! 2 record(s) imported."));
    EXPECT_EQ(HolidayEvents(), 2);
    EXPECT_EQ(Form().ImportedCount(), 2);

    // The new dialog starts with its holidays ticked again. Two are in the file already and are
    // skipped, so one is reported and the total becomes three.
    form.reset();
    Control<QPushButton>("btnImport")->click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Import Succeeded! 1 record(s) imported."));
    EXPECT_EQ(HolidayEvents(), 3);
}

TEST_F(ImportHolidaysTest, AnErrorDuringTheImportEndsItAndClosesTheDialog)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0,
                     QStringLiteral("1.1,New Year,12.25,Christmas"));
    TImportHolidaysForm &f = Form();
    // The duplicate check reads the events table: without it the run fails.
    DuringImport([] { GetCurrentConnection()->ExecSQL(QStringLiteral("ALTER TABLE T_Event RENAME TO T_Gone")); });
    // No exception leaves this click: the dialog catches the error, shows it in one box and closes
    // as rejected.
    Control<QPushButton>("btnImport")->click();
    EXPECT_FALSE(f.IsImporting());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("T_Event"))) << boxes.LastText().toStdString();
    // The count reads T_Event under its own name, so it works only because the rename made during
    // the run was undone together with the import.
    EXPECT_EQ(HolidayEvents(), 0);
}

// The events' pages spoilt under the run: the dialog closes with the damage,
// which goes on to the question about the file, and shows no engine text.
TEST_F(ImportHolidaysTest, DamageMetByTheImportClosesTheDialogAndPassesTheDamageOn)
{
    WriteHolidayFile(HolidayFolder() + QStringLiteral("a.qhl"), QStringLiteral("Neutral"), 0,
                     QStringLiteral("1.1,New Year,12.25,Christmas"));
    TImportHolidaysForm &f = Form();
    // Holds what RestorePages() needs to mend the table; an empty result would mean that nothing
    // was spoilt and the test proves nothing.
    const auto held = SpoilTable(QStringLiteral("T_Event"));
    ASSERT_FALSE(held.isEmpty());
    bool damage = false;
    try {
        // Emitting the signal calls the connected handler directly, so an exception from the
        // import comes back to the catch below.
        emit Control<QPushButton>("btnImport")->clicked(false);
    } catch (const Exception &error) {
        damage = TShellApplication::IsDamage(error);
    }
    EXPECT_TRUE(damage);
    EXPECT_FALSE(f.IsImporting());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    // Unlike the plain error in the test before, damage is not shown by the dialog; it is left to
    // the caller.
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    // The pages have to be back before the table can be counted.
    ASSERT_TRUE(RestorePages(held));
    EXPECT_EQ(HolidayEvents(), 0);
}

TEST_F(ImportHolidaysTest, StartUpRegistersTheImportService)
{
    // Emptied first, so the service found below can only come from this Register() call.
    TShellServices::Clear();
    TCalendarUIModule::Register();
    // Asks just whether the service is set and does not run it, as that could open the dialog.
    EXPECT_TRUE(bool(TShellServices::ImportHolidays()));
}

} // namespace

namespace {

TEST_F(ImportHolidaysTest, Screenshot)
{
    // Names the folder for the picture. Without it the test is skipped, so a normal run writes no
    // image.
    const QString folder = qEnvironmentVariable("QV_REMINDER_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_REMINDER_SHOTS to write the picture";
    // The setting and the holiday file come before the first Form() call, so the picture shows a
    // filled list.
    AllowImportAll();
    WriteHolidayFile(HolidayFolder() + QStringLiteral("us.qhl"), QStringLiteral("United States"), 1033,
                     QStringLiteral("1.1,New Year's Day,7.4,Independence Day,12.25,Christmas Day"));
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    EXPECT_TRUE(Form().grab().save(folder + QStringLiteral("/import-holidays.png")));
}

} // namespace
